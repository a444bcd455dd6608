/*
 * Runs the name and flag screen: Build lays it out, OnEnable fills it from the player's record,
 * and OnDone stores what it then shows. Showing it rebuilds the carousel's entries from the
 * country table but reuses the buttons made earlier. The carousel's centre is an index into those
 * entries, so the entries must be rebuilt before the centre is set.
 */
#include "social/profile/NameAndCountrySelectController.h"

#include "engine/Templates.h"
#include "platform/ZbInput.h"
#include "progression/ZbPlayerSettings.h"
#include "save/records/PlayerModel.h"
#include "screens/ScreenParts.h"
#include "screens/UITools.h"
#include "screens/navigation/NavigationManager.h"
#include "social/profile/PlayerNameText.h"
#include "ui/Button.h"
#include "ui/EventSystem.h"
#include "ui/Label.h"
#include "ui/Sprite.h"
#include "ui/UIInput.h"

using Controller = NameAndCountrySelectController;

void Controller::OnEnable() {
  const FullScreenShower* show = Seam<FullScreenShower>::Find();
  if (fullScreen && show) (*show)();
  ZbPlayerSettings& player = ZbPlayerSettings::instance();
  // The record is saved here only on the first showing; later ones find the mark already set.
  if (!player.Model().shownMainMenuTutorial) {
    player.Model().shownMainMenuTutorial = true;
    player.Save();
  }
  tableReposition = 0;
  const auto& stored = player.Model().name;
  // An unset name shows as "You". Left untouched, it goes to SetName as "You", which the settings
  // screen reads as no name.
  if (nameLabel) nameLabel->SetValue(!stored || *stored == "You" ? "You" : *stored);
  UpdateCountriesDisplay();
  // UpdateCountriesDisplay has just found this index. When no country has the stored flag it is
  // -1, and Step then goes to the first entry.
  carousel.centred = storedFlagEntry;
  // A step of 0 keeps the centre and hides the other entries.
  carousel.Step(0);
  isCentered = false;
}

void Controller::UpdateCountriesDisplay() {
  carousel.entries.clear();
  storedFlagEntry = -1;
  const int stored = ZbPlayerSettings::instance().Model().flag;
  const std::vector<GameConstants::Country>& countries = GameConstants::Instance().Countries();
  for (size_t i = 0; i < countries.size(); ++i) {
    const GameConstants::Country& country = countries[i];
    // Only countries beyond the buttons made so far get a new one.
    if (i >= buttons.size()) {
      const engine::Ref<engine::GameObject> made =
          table ? engine::Templates::Instantiate(CountrySelectButton::kTemplate, table)
                : engine::Ref<engine::GameObject>();
      // Without the holder or the template no further entry can be made, so the carousel keeps
      // those added up to here.
      if (!made) break;
      buttons.push_back(made->GetComponent<CountrySelectButton>());
    }
    const engine::Ref<CountrySelectButton>& button = buttons[i];
    if (!button) continue;
    button->Init(country);
    button->gameObject()->SetName(country.countryName);
    // The size before the push is the index the new entry gets. It can differ from i, since a
    // country whose button is missing is skipped.
    if (static_cast<int>(country.flag) == stored) storedFlagEntry = static_cast<int>(carousel.entries.size());
    carousel.entries.push_back({button->gameObject(), country});
  }
  // Buttons left from a longer country table stay in the list, hidden, for later use.
  for (size_t i = countries.size(); i < buttons.size(); ++i) UITools::SetActive(buttons[i], false);
}

void Controller::OnDone() {
  ZbPlayerSettings& player = ZbPlayerSettings::instance();
  // With no entries there is no centre, and the stored flag is left alone.
  if (const FlagCarousel::Entry* entry = carousel.Centred()) player.PickFlag(static_cast<int>(entry->country.flag));
  // An empty name is passed on as it is; the settings screen's demand for a name has no
  // counterpart here.
  player.SetName(player_name_text::Clean(nameLabel ? nameLabel->value() : std::string()));
  if (auto navigation = NavigationManager::instance()) navigation->Pop(false, true);
}

engine::Ref<Controller> Controller::Build(const engine::Ref<engine::GameObject>& root, const std::string& name) {
  using engine::Vector3;
  using namespace screen_parts;
  auto go = AddScreen(root, name, "Your name and flag");
  auto layer = go->AddComponent<Controller>();
  const engine::Ref<Controller> self = layer;
  auto field = AddSprite(go, "Name", "input-field", Vector3(960, 800, 0), 700, 90, 2);
  field->gameObject()->AddComponent<ui::Collider>();
  layer->nameLabel = field->gameObject()->AddComponent<ui::UIInput>();
  layer->nameLabel->label = AddLabel(field->gameObject(), "Text", "", {}, 3);
  // A player without a name sees "You": typing replaces it.
  layer->nameLabel->placeholder = "You";
  field->gameObject()->AddComponent<ZbInput>();
  // UpdateCountriesDisplay instantiates this template, so it must be registered before the screen
  // is first shown.
  CountrySelectButton::RegisterTemplate();
  // The carousel shows its centred entry alone, at the holder's place (no table layout).
  layer->table = UITools::Child(go, "Flags", Vector3(960, 560, 0))->transform();
  // The handlers hold a Ref and test it on the click, so an empty one does nothing.
  AddButton(go, "PreviousFlag", "<", Vector3(700, 560, 0), [self] {
    if (self) self->carousel.Step(-1);
  });
  AddButton(go, "NextFlag", ">", Vector3(1220, 560, 0), [self] {
    if (self) self->carousel.Step(1);
  });
  AddButton(go, "Back", "Done", Vector3(200, 100, 0), [self] {
    if (self) self->OnDone();
  });
  return layer;
}
