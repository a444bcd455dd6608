/*
 * Keeps a pool of star objects that grows on demand and shows the first n of them. InitWithStars
 * makes what is lacking, switches each star on or off and places the shown ones. lastStar relies
 * on the count stored there.
 */
#include "screens/StarsTable.h"

#include <string>

#include "engine/Templates.h"
#include "engine/Transform.h"
#include "screens/UITools.h"
#include "ui/Sprite.h"

void StarsTable::InitWithStars(int n) {
  numStars = n;
  // Starting at the present size reuses the stars already made: with 3 in the list and n = 5, only
  // indices 3 and 4 are created.
  for (int i = static_cast<int>(stars.size()); i < n; ++i) {
    engine::Ref<engine::GameObject> star = starTemplate ? engine::Instantiate(starTemplate, transform())
                                                        : UITools::Child(gameObject(), "Star" + std::to_string(i));
    // Without a template each star is a plain star picture.
    if (!starTemplate) {
      auto sprite = star->AddComponent<ui::Sprite>();
      sprite->SetAtlas("UI");
      sprite->SetSpriteName("star");
      sprite->SetDimensions(36, 36);
    }
    stars.push_back(star);
  }
  for (size_t i = 0; i < stars.size(); ++i) UITools::SetActive(stars[i], static_cast<int>(i) < n);
  // Laid out in a row.
  for (int i = 0; i < n; ++i) stars[static_cast<size_t>(i)]->transform()->SetLocalPosition({i * 40.0f, 0.0f, 0.0f});
}

engine::Ref<engine::GameObject> StarsTable::lastStar() const {
  // numStars is public and may exceed the list, so the size is checked before indexing.
  if (numStars <= 0 || static_cast<int>(stars.size()) < numStars) return {};
  return stars[static_cast<size_t>(numStars - 1)];
}
