#include "social/looks/AiCustomisationController.h"

#include "core/ZbFormat.h"
#include "screens/ScreenParts.h"
#include "screens/UITools.h"
#include "social/looks/PersonaModel.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/Sprite.h"

void AiCustomisationSelectorButton::Init(const AILooksDB::AIPlayerLook& look,
                                         engine::Ref<AiCustomisationController> controller) {
  myLook = &look;
  myController = std::move(controller);
  UITools::ChangeText(name, look.lookName);
}

void AiCustomisationSelectorButton::OnSelectLook() {
  if (!myController || myLook == nullptr) return;
  myController->SelectLook(*myLook);
  UpdateLookSelection(true);
}

void AiCustomisationSelectorButton::UpdateLookSelection(bool isSelected) {
  const engine::Color colour = isSelected ? selectedColour : deselectedColour;
  if (background) background->SetColor(colour);
  if (auto button = GetComponent<ui::Button>()) button->SetDefaultColor(colour);
}

void AiCustomisationSelectorButton::Update() {
  if (myLook != nullptr) UITools::ChangeText(name, myLook->lookName);
}

void AiCustomisationController::InitialiseButtons() {
  const auto db = AILooksDB::instance();
  const size_t count = db ? db->looks.size() : 0;
  const engine::Ref<AiCustomisationController> self(this);
  const engine::Ref<engine::GameObject> parent = table ? table : gameObject();
  for (size_t i = 0; i < count; ++i) {
    if (i >= buttons.size()) {
      auto button = screen_parts::AddButton(parent, ZbFormat::IndexName(static_cast<int>(i)), "", {}, nullptr);
      auto selector = button->gameObject()->AddComponent<AiCustomisationSelectorButton>();
      selector->background = button->GetComponent<ui::Sprite>();
      selector->name = button->transform()->Find("Caption")->gameObject()->GetComponent<ui::Label>();
      const engine::Ref<AiCustomisationSelectorButton> selectorRef = selector;
      button->onClick.push_back([selectorRef] {
        if (selectorRef) selectorRef->OnSelectLook();
      });
      buttons.push_back(selector);
    }
    buttons[i]->gameObject()->SetActive(true);
    buttons[i]->Init(db->looks[i], self);
    buttons[i]->transform()->SetLocalPosition({0.0f, -120.0f * static_cast<float>(i), 0.0f});
  }
  for (size_t i = count; i < buttons.size(); ++i) UITools::SetActive(buttons[i]->gameObject(), false);
  laidOut_ = count;
}

void AiCustomisationController::Update() {
  const auto db = AILooksDB::instance();
  const size_t count = db ? db->looks.size() : 0;
  if (buttons.size() != count) {
    InitialiseButtons();
    return;
  }
  if (activeLook() == nullptr) {
    if (!buttons.empty()) buttons[0]->OnSelectLook();
    return;
  }
  ApplyActive();
}

const AILooksDB::AIPlayerLook* AiCustomisationController::activeLook() const {
  const auto db = AILooksDB::instance();
  if (!db || activeLookIndex < 0 || activeLookIndex >= static_cast<int>(db->looks.size())) return nullptr;
  return &db->looks[static_cast<size_t>(activeLookIndex)];
}

void AiCustomisationController::SelectLook(const AILooksDB::AIPlayerLook& look) {
  activeLookIndex = -1;
  if (const auto db = AILooksDB::instance()) {
    for (size_t i = 0; i < db->looks.size(); ++i) {
      if (&db->looks[i] == &look) activeLookIndex = static_cast<int>(i);
    }
  }
  ApplyActive();
  for (const auto& button : buttons) button->UpdateLookSelection(false);
}

void AiCustomisationController::ApplyActive() {
  const auto config = CustomisationConfig::instance();
  const AILooksDB::AIPlayerLook* active = activeLook();
  if (active == nullptr || !config) return;
  for (const CustomisationConfig::Look& component : active->lookComponents) {
    for (const PersonaModelSettings& settings : models) {
      if (settings.model) component.ApplyLook(*settings.model, settings.shaderType, *config);
    }
  }
}
