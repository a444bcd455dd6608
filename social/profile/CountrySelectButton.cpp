/*
 * Fills one entry of a country list with a flag and a name, and registers the template that builds
 * such an entry.
 */
#include "social/profile/CountrySelectButton.h"

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "screens/ScreenParts.h"
#include "screens/UITools.h"
#include "ui/Sprite.h"

void CountrySelectButton::Init(const GameConstants::Country& country) {
  gameObject()->SetActive(true);
  myCountry = country;
  UITools::ChangeSprite(countryFlag, country.spriteName);
  UITools::ChangeText(countryName, country.countryName);
}

void CountrySelectButton::RegisterTemplate() {
  engine::Templates::Register(kTemplate, [](engine::Ref<engine::GameObject> root) {
    // Init only changes these two widgets and creates none, so both fields have to be set here.
    auto button = root->AddComponent<CountrySelectButton>();
    button->countryFlag = root->AddComponent<ui::Sprite>();
    button->countryFlag->SetAtlas("UI");
    button->countryFlag->SetDimensions(150, 100);
    button->countryFlag->SetDepth(2);
    button->countryName = screen_parts::AddLabel(root, "Name", "", engine::Vector3(0, -80, 0), 3);
  });
}
