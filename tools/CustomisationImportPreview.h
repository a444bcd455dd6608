#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "social/looks/CharacterRotationController.h"
#include "social/looks/CustomisationConfig.h"
#include "social/looks/LookSetPicker.h"
#include "social/looks/Persona.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine
class PersonaModel;

// The developer's preview of the configuration's character looks on one or more models: one
// look-set picker per look set, the chosen look of every set applied to every model (again every
// frame, so edits show at once), the pickers rebuilt when the number of look sets or of a set's
// looks for the previewed gender changes (as while looks are imported), and the P key to stop and
// restart time.
class CustomisationImportPreview : public engine::Component, public LookSetPicker::Preview {
 public:
  struct PersonaModelConfig {
    engine::Ref<PersonaModel> model;
    CustomisationConfig::ShaderUseType shaderUseType = CustomisationConfig::ShaderUseType::MenuConfigPlayer;
    // Optional drag-to-orbit set-up.
    engine::Ref<CharacterRotationController> controller;
    engine::Ref<engine::Camera> camera;
    engine::Ref<engine::Transform> transformToRotate;
    CharacterRotationController::RotationControllerSettings settings;
    bool isEnabled = false;
  };

  // Where the pickers are made (this object when unset).
  engine::Ref<engine::GameObject> table;
  PersonaGender gender = PersonaGender::Male;
  std::vector<PersonaModelConfig> modelConfigs;

  std::vector<engine::Ref<LookSetPicker>> pickers;
  // Per look-set position the chosen look's position in its set: positions, not the records, so
  // that a set that grows while the preview runs never leaves a chosen look dangling.
  std::map<int, int> activeLooks;
  int setCount = 0;
  std::map<PersonaGender, Persona> genderSpecificLooks;

  PersonaGender previewGender() const override { return gender; }
  void ApplySelectedLook(const CustomisationConfig::Look& look, int setId) override;
  void CreateLookSetPickers();
  Persona SelectGender(const Persona& myPersona, PersonaGender newGender) const;
  void SaveGenderSpecificLooks(const Persona& myPersona);
  static const CustomisationConfig::Look* GetSimilarGenderLook(const std::string& name, PersonaGender gender,
                                                               CustomisationConfig::LookSetType type);

  void OnEnable() override;
  void Update() override;

 private:
  void ApplyActiveLooks() const;
};
