#include "tools/CustomisationImportPreview.h"

#include "core/ZbFormat.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "screens/UITools.h"
#include "social/looks/CustomisationSelectLayer.h"
#include "social/looks/PersonaModel.h"

using Look = CustomisationConfig::Look;

void CustomisationImportPreview::OnEnable() {
  CreateLookSetPickers();
  for (PersonaModelConfig& config : modelConfigs) {
    if (config.controller) {
      config.controller->SetRotationEnabled(config.camera, config.transformToRotate, &config.settings,
                                            config.isEnabled);
    }
  }
}

void CustomisationImportPreview::CreateLookSetPickers() {
  activeLooks.clear();
  const auto config = CustomisationConfig::instance();
  setCount = config ? static_cast<int>(config->lookSets.size()) : 0;
  const engine::Ref<engine::GameObject> parent = table ? table : gameObject();
  const engine::Ref<engine::Component> self(this);
  for (int i = 0; i < setCount; ++i) {
    if (i >= static_cast<int>(pickers.size())) {
      const engine::Ref<engine::GameObject> object =
          engine::GameObject::Create(ZbFormat::IndexName(i), parent->transform());
      object->transform()->SetLocalPosition({400.0f * static_cast<float>(i), 0.0f, 0.0f});
      pickers.push_back(object->AddComponent<LookSetPicker>());
    }
    pickers[static_cast<size_t>(i)]->Init(i, self);
  }
  for (size_t i = static_cast<size_t>(setCount); i < pickers.size(); ++i) UITools::SetActive(pickers[i], false);
}

void CustomisationImportPreview::ApplySelectedLook(const Look& look, int setId) {
  const auto config = CustomisationConfig::instance();
  if (!config || setId < 0 || setId >= static_cast<int>(config->lookSets.size())) return;
  const auto& looks = config->lookSets[static_cast<size_t>(setId)].looks;
  for (size_t i = 0; i < looks.size(); ++i) {
    if (&looks[i] == &look) activeLooks[setId] = static_cast<int>(i);
  }
  for (const PersonaModelConfig& model : modelConfigs) {
    if (model.model) look.ApplyLook(*model.model, model.shaderUseType, *config);
  }
}

void CustomisationImportPreview::ApplyActiveLooks() const {
  const auto config = CustomisationConfig::instance();
  if (!config) return;
  for (const auto& [setId, lookId] : activeLooks) {
    if (setId < 0 || setId >= static_cast<int>(config->lookSets.size())) continue;
    const auto& looks = config->lookSets[static_cast<size_t>(setId)].looks;
    if (lookId < 0 || lookId >= static_cast<int>(looks.size())) continue;
    for (const PersonaModelConfig& model : modelConfigs) {
      if (model.model) looks[static_cast<size_t>(lookId)].ApplyLook(*model.model, model.shaderUseType, *config);
    }
  }
}

void CustomisationImportPreview::Update() {
  const auto config = CustomisationConfig::instance();
  const int sets = config ? static_cast<int>(config->lookSets.size()) : 0;
  if (sets != setCount) {
    CreateLookSetPickers();
    return;
  }
  const Persona persona = SelectGender(Persona(gender), gender);
  for (int i = 0; i < sets && i < static_cast<int>(pickers.size()); ++i) {
    int available = 0;
    for (const Look& look : config->lookSets[static_cast<size_t>(i)].looks)
      available += look.IsAvailable(persona.gender);
    if (available != pickers[static_cast<size_t>(i)]->looksCount) {
      CreateLookSetPickers();
      return;
    }
  }
  ApplyActiveLooks();
  if (engine::Input::GetKeyDown(engine::KeyCode::P)) {
    engine::Time::SetTimeScale(engine::Time::timeScale() != 0.0f ? 0.0f : 1.0f);
  }
}

Persona CustomisationImportPreview::SelectGender(const Persona& myPersona, PersonaGender newGender) const {
  const auto remembered = genderSpecificLooks.find(newGender);
  return CustomisationSelectLayer::SelectGender(
      myPersona, newGender, remembered != genderSpecificLooks.end() ? &remembered->second : nullptr);
}

void CustomisationImportPreview::SaveGenderSpecificLooks(const Persona& myPersona) {
  genderSpecificLooks[myPersona.gender] = myPersona;
}

const Look* CustomisationImportPreview::GetSimilarGenderLook(const std::string& name, PersonaGender gender,
                                                             CustomisationConfig::LookSetType type) {
  return LookSetPicker::GetSimilarGenderLook(name, gender, type);
}
