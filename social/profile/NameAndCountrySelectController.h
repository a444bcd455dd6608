#pragma once

#include <string>
#include <vector>

#include "core/Seam.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "screens/navigation/UILayer.h"
#include "social/profile/CountrySelectButton.h"
#include "social/profile/PlayerSettingsLayer.h"

namespace ui {
class UIInput;
}

// The name and flag screen, opened from the outfit screen and the first start: the typed name and
// the flag carousel, stored by Done or the back key.
class NameAndCountrySelectController : public UILayer {
 public:
  // Shown as a full screen over the character; otherwise it is pushed modally.
  bool fullScreen = false;
  engine::Ref<ui::UIInput> nameLabel;
  // The holder of the country entries.
  engine::Ref<engine::Transform> table;
  // The entries made so far, one per country of the table in order; kept between showings.
  std::vector<engine::Ref<CountrySelectButton>> buttons;
  // The shown entries with their countries (the entry objects' country map).
  FlagCarousel carousel;
  int storedFlagEntry = -1;
  int tableReposition = 0;
  bool isCentered = false;

  // The seam of what the full-screen form needs of the menu around it (header none, the character
  // at full width at its name view); filled by the shell, empty does nothing.
  struct FullScreenShower : SeamCall<void()> {
    using SeamCall::SeamCall;
  };

  // Builds the screen (hidden) under root.
  static engine::Ref<NameAndCountrySelectController> Build(const engine::Ref<engine::GameObject>& root,
                                                           const std::string& name);

  // Stores the centred flag and the typed name as typed (within the name's bounds), then pops.
  void OnDone();
  // One entry per country, made from the template where missing and set to its country, the
  // entries beyond the countries hidden; the stored flag's entry found again.
  void UpdateCountriesDisplay();

  void OnEnable() override;
  void OnBackPressed() override { OnDone(); }
};
