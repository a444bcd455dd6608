/*
 * Runs the screen where the player changes name, gender and looks. myPersona is the working copy:
 * OnEnable fills it from the player's settings, UpdateCustomisationView hands it to the tabs, the
 * skin row and the gender buttons, and SaveSelection stores it. Build creates the objects and
 * connects their clicks to these methods. References are tested before use, so a layer with some
 * parts left unset still runs.
 */
#include "social/looks/CustomisationLayer.h"

#include "progression/ZbPlayerSettings.h"
#include "screens/ScreenParts.h"
#include "screens/UITools.h"
#include "screens/navigation/NavigationManager.h"
#include "social/looks/CustomisationSelectLayer.h"
#include "social/looks/CustomisationTabController.h"
#include "social/looks/GenderCustomisationButton.h"
#include "social/looks/PersonaModel.h"
#include "social/looks/SkinCustomisationController.h"
#include "social/profile/PlayerNameText.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/Panel.h"
#include "ui/ScrollView.h"
#include "ui/Sprite.h"
#include "ui/UIInput.h"

// Build assigns no cameras, so a layer made there has nothing to switch unless they are set
// elsewhere.
void CustomisationLayer::SetActiveCameraIfNotNull(const engine::Ref<engine::GameObject>& camera, bool active) {
  if (camera) camera->SetActive(active);
}

// Starts over from the settings each time the screen is enabled, replacing whatever myPersona held
// before. The persona and the display models must be in place before the final update, which
// passes them on to the controls.
void CustomisationLayer::OnEnable() {
  SetActiveCameraIfNotNull(mainBackgroundCamera, false);
  SetActiveCameraIfNotNull(customisationCamera, true);
  ZbPlayerSettings& player = ZbPlayerSettings::instance();
  UITools::ChangeText(name, player_name_text::ForLabel(player.GetName()));
  // The input field gets the name as stored, while the label above gets the form prepared by
  // ForLabel. What is edited is thus the real name and not its display text.
  if (nameLabel) nameLabel->SetValue(player.GetName());
  myPersona = Persona(player);
  // The menu character, when the scene gave the tabs none.
  const engine::Ref<PersonaModel> character = CustomisationSelectLayer::MenuCharacter();
  for (const auto& tab : customisationTabs) {
    // Only gaps are filled: a model given by Build or the scene is kept.
    if (tab && !tab->displayModel) tab->displayModel = character;
  }
  if (skinController && !skinController->displayModel) skinController->displayModel = character;
  UpdateCustomisationView();
}

// Mirrors OnEnable, handing the view back to the background camera.
void CustomisationLayer::OnDisable() {
  SetActiveCameraIfNotNull(customisationCamera, false);
  SetActiveCameraIfNotNull(mainBackgroundCamera, true);
}

void CustomisationLayer::UpdateCustomisationView() {
  for (const auto& tab : customisationTabs) {
    if (tab) tab->UpdateWithPersona(myPersona);
  }
  if (skinController) skinController->UpdateWithPersona(myPersona);
  // Both gender buttons are told about every change, since choosing one also changes the state of
  // the other.
  if (maleButton) maleButton->DisplayEnabledStatusUpdate(myPersona);
  if (femaleButton) femaleButton->DisplayEnabledStatusUpdate(myPersona);
}

void CustomisationLayer::OnGenderSelect(Gender gender) {
  // A click on the current gender stops here, so the looks already chosen are not run through
  // SelectGender again.
  if (myPersona.gender == gender) return;
  // No persona is remembered per gender here: looks without a variant take the defaults.
  myPersona = CustomisationSelectLayer::SelectGender(myPersona, gender, nullptr);
  UpdateCustomisationView();
}

void CustomisationLayer::SaveSelection() {
  // The typed text goes through Clean before it is stored. Without a name field the stored name is
  // left alone and only the persona is saved.
  if (nameLabel) ZbPlayerSettings::instance().SetName(player_name_text::Clean(nameLabel->value()));
  myPersona.SavePreferences();
}

// The model may be null; the tabs and the skin row then get the menu character in OnEnable.
engine::Ref<CustomisationLayer> CustomisationLayer::Build(const engine::Ref<engine::GameObject>& root,
                                                          const std::string& objectName,
                                                          engine::Ref<PersonaModel> model) {
  using engine::Vector3;
  using namespace screen_parts;
  using T = CustomisationConfig::LookSetType;
  auto go = AddScreen(root, objectName, "Your look");
  auto panel = go->AddComponent<CustomisationLayer>();
  // The click handlers capture this reference and test it before each call.
  const engine::Ref<CustomisationLayer> self = panel;
  panel->name = AddLabel(go, "PlayerName", "", Vector3(960, 880, 0));
  auto field = AddSprite(go, "Name", "input-field", Vector3(960, 800, 0), 700, 90, 2);
  panel->nameLabel = field->gameObject()->AddComponent<ui::UIInput>();
  panel->nameLabel->label = AddLabel(field->gameObject(), "Text", "", {}, 3);
  // Each row becomes one tab: its object name, its height on the screen and the kinds of look it
  // manages. Another tab needs only another row.
  const struct {
    const char* name;
    float y;
    std::vector<T> types;
  } tabs[] = {{"HairAndFace", 620, {T::Hair, T::Face}}, {"Clothes", 420, {T::Shirt, T::Pants}}};
  for (const auto& t : tabs) {
    auto tabObject = UITools::Child(go, t.name, Vector3(200, t.y, 0));
    auto tab = tabObject->AddComponent<CustomisationTabController>();
    tab->lookTypesToManage = t.types;
    tab->displayModel = model;
    tab->grid = UITools::Child(tabObject, "Grid");
    // The row scrolls sideways inside its window, left of the gender buttons.
    auto clip = tabObject->AddComponent<ui::Panel>();
    clip->clipping = true;
    clip->clipSize = engine::Vector2(1180, 140);
    clip->clipOffset = engine::Vector2(430, 0);
    tab->view = tabObject->AddComponent<ui::ScrollView>();
    panel->customisationTabs.push_back(tab);
  }
  auto skins = UITools::Child(go, "Skins", Vector3(300, 250, 0));
  panel->skinController = skins->AddComponent<SkinCustomisationController>();
  panel->skinController->displayModel = model;
  // The offsets are relative to "Skins": 0, 340, 680 and 1020.
  for (int i = 0; i < 4; ++i) {
    // A button's width apart, each with its ring.
    auto button = AddButton(skins, "Skin" + std::to_string(i), "", Vector3(i * 340.0f, 0, 0), nullptr);
    // The button was made without a handler, because its handler needs this component, which can
    // only be added once the button exists.
    auto skin = button->gameObject()->AddComponent<SkinSelectButton>();
    skin->lookPreview = button->GetComponent<ui::Sprite>();
    skin->enabledHighlight = AddSprite(button->gameObject(), "Highlight", "ring", {}, 330, 120, 9)->gameObject();
    const engine::Ref<SkinSelectButton> skinRef = skin;
    button->onClick.push_back([skinRef] {
      if (skinRef) skinRef->OnCustomiseClick();
    });
    panel->skinController->customisationButtons.push_back(skin);
  }
  for (const auto gender : {Gender::Male, Gender::Female}) {
    const bool male = gender == Gender::Male;
    auto button =
        AddButton(go, male ? "Male" : "Female", male ? "Male" : "Female", Vector3(male ? 1500 : 1720, 700, 0), nullptr);
    auto choice = button->gameObject()->AddComponent<GenderCustomisationButton>();
    choice->myGender = gender;
    // Narrow, so that the two stand apart.
    SizeButton(button, 200, 110);
    // The ring is 210 wide and the two buttons stand 220 apart, at 1500 and 1720, so neighbouring
    // rings do not touch.
    choice->enabledHighlight = AddSprite(button->gameObject(), "Highlight", "ring", {}, 210, 120, 9)->gameObject();
    // The button gets a callback instead of the layer itself; a choice thus ends in the layer's
    // OnGenderSelect, which refreshes all controls.
    choice->customisationLayer = [self](Gender g) {
      if (self) self->OnGenderSelect(g);
    };
    const engine::Ref<GenderCustomisationButton> choiceRef = choice;
    button->onClick.push_back([choiceRef] {
      if (choiceRef) choiceRef->OnGenderSelect();
    });
    (male ? panel->maleButton : panel->femaleButton) = choice;
  }
  // Saving does not leave the screen.
  AddButton(go, "Save", "Save", Vector3(1700, 100, 0), [self] {
    if (self) self->SaveSelection();
  });
  // Leaves without calling SaveSelection, so the typed name is stored only if Save was pressed
  // first.
  AddButton(go, "Back", "Back", Vector3(200, 100, 0), [] {
    if (auto navigation = NavigationManager::instance()) navigation->Pop(false, true);
  });
  return panel;
}
