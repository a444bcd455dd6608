/*
 * Drives a menu stage by switching scene parts on and off and by choosing what the character
 * camera and the interface camera clear before they draw. Awake places and dresses the character;
 * after that a caller picks a mode (ShowAll, ShowCharacter, ShowUIBackground or ShowGame) and,
 * separately, a camera pose through ShowView. The modes share the parts' active flags and the
 * character camera's clear flags and viewport, so each one overwrites what the last one left. The
 * carbon panel runs apart from them as a coroutine.
 */
#include "presentation/looks/CharacterDisplayView.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "presentation/looks/BodySolids.h"
#include "progression/ZbPlayerSettings.h"
#include "screens/UITools.h"
#include "social/looks/CustomisationConfig.h"
#include "social/looks/CustomizationPlayerLoader.h"
#include "social/looks/Persona.h"
#include "social/looks/PersonaModel.h"
#include "ui/UICamera.h"

namespace {

using ClearFlags = engine::Camera::ClearFlags;

constexpr float kPanelTurnSeconds = 0.5f;

// A depth-only clear keeps the colours already drawn, so the interface lands on top of the stage
// instead of wiping it.
void UiClearsDepthOnly() {
  if (const engine::Ref<engine::Camera> camera = ui::UICamera::currentCamera()) camera->clearFlags = ClearFlags::Depth;
}

}  // namespace

// The pointer leads into `views`, so it holds only until that vector changes.
const CharacterDisplayView::CustomisationView* CharacterDisplayView::GetView(ViewType type) const {
  for (const CustomisationView& view : views) {
    if (view.type == type) return &view;
  }
  return nullptr;
}

// Looked up afresh on each call; the result is empty when the transform is unset or its object has
// no camera, so callers test it.
engine::Ref<engine::Camera> CharacterDisplayView::characterCamera() const {
  return customisationCamera ? customisationCamera->gameObject()->GetComponent<engine::Camera>()
                             : engine::Ref<engine::Camera>();
}

void CharacterDisplayView::PlaceCharacter() {
  // Once `character` is set a further call ends here, so Awake does nothing after a scene
  // builder's earlier call.
  if (character || characterTemplate.empty() || !all) return;
  engine::Ref<CustomizationPlayerLoader> loader = all->gameObject()->GetComponent<CustomizationPlayerLoader>();
  if (!loader) loader = all->gameObject()->AddComponent<CustomizationPlayerLoader>();
  if (!loader) return;
  // Template and animator must be in the loader before Place(); a loader that already has an
  // instance keeps its own.
  if (!loader->instance()) {
    loader->characterTemplate = characterTemplate;
    loader->animatorController = characterController;
  }
  const engine::Ref<engine::GameObject> model = loader->Place();
  if (!model) return;
  character = model->GetComponent<PersonaModel>();
  if (!character) character = model->AddComponent<PersonaModel>();
  if (rotationController) rotationController->playerModel = model;
  BodySolids::AddToCharacter(model, BodySolids::kMenuShirt);
  DressCharacter();
}

void CharacterDisplayView::DressCharacter() {
  if (!character) return;
  // Built from the settings on each call, so calling again after a saved look changes dresses the
  // same model anew.
  const Persona persona(ZbPlayerSettings::instance());
  CustomisationConfig::ApplyLooksForPersona(*character, persona, CustomisationConfig::ShaderUseType::MenuConfigPlayer);
}

void CharacterDisplayView::ShowView(ViewType viewType, bool rotationEnabled) {
  const CustomisationView* view = GetView(viewType);
  if (view == nullptr || !view->cameraTransform) return;
  ShowView(view->cameraTransform->position(), view->cameraTransform->rotation(), view->settings, rotationEnabled);
}

void CharacterDisplayView::ShowView(engine::Vector3 position, engine::Quaternion rotation,
                                    const CharacterRotationController::RotationControllerSettings& settings,
                                    bool isEnabled) {
  // The pose goes to the leader, not to the camera itself; the controller then receives both.
  if (cameraLeader) cameraLeader->SetPositionAndRotation(position, rotation);
  if (rotationController) rotationController->SetRotationEnabled(characterCamera(), cameraLeader, &settings, isEnabled);
}

void CharacterDisplayView::ShowAll(float cameraWidth) {
  SetCameraWidth(cameraWidth);
  UITools::SetActive(all, true);
  UITools::SetActive(environment, true);
  UiClearsDepthOnly();
  if (const auto camera = characterCamera()) camera->clearFlags = ClearFlags::SolidColor;
  UITools::SetActive(uiBackground, false);
  UITools::SetActive(gameTransform, false);
}

void CharacterDisplayView::ShowCharacter(float cameraWidth) {
  SetCameraWidth(cameraWidth);
  UITools::SetActive(all, true);
  UITools::SetActive(environment, false);
  // Clearing depth alone lets the interface background stay visible around the character, where
  // ShowAll fills the frame with a solid colour.
  if (const auto camera = characterCamera()) camera->clearFlags = ClearFlags::Depth;
  UITools::SetActive(uiBackground, true);
  UITools::SetActive(gameTransform, false);
}

void CharacterDisplayView::ShowUIBackground() {
  UITools::SetActive(all, false);
  UITools::SetActive(environment, false);
  UiClearsDepthOnly();
  if (const auto camera = characterCamera()) camera->clearFlags = ClearFlags::SolidColor;
  UITools::SetActive(uiBackground, true);
  UITools::SetActive(gameTransform, false);
}

// Leaves the environment's flag, the camera's width and both cameras' clear flags as the last mode
// set them.
void CharacterDisplayView::ShowGame() {
  UITools::SetActive(all, false);
  UITools::SetActive(uiBackground, false);
  UITools::SetActive(gameTransform, true);
}

void CharacterDisplayView::HideGame() { UITools::SetActive(gameTransform, false); }

void CharacterDisplayView::Hide() {
  UITools::SetActive(all, false);
  UITools::SetActive(environment, false);
  ShowCarbonPanel(true);
}

void CharacterDisplayView::ShowCarbonPanel(bool show) {
  // Stopping comes first so that two turns never pull the panel at once.
  StopAllCoroutines();
  // Nothing turns on an inactive view, nor on one going with its scene (a screen hidden as the
  // menu ends asks for the panel).
  if (!carbonPanelRotator || !isActiveAndEnabled()) return;
  StartCoroutine(TurnCarbonPanel(show));
}

engine::Routine CharacterDisplayView::TurnCarbonPanel(bool show) {
  // Starting from the current pose lets an interrupted turn reverse without a jump, though it
  // still takes the full time.
  const engine::Quaternion start = carbonPanelRotator->localRotation();
  const engine::Quaternion end = show ? engine::Quaternion::identity() : engine::Quaternion::Euler(0, 90, 0);
  float elapsed = 0;
  while (elapsed < kPanelTurnSeconds) {
    elapsed += engine::Time::unscaledDeltaTime();
    // The panel may be destroyed between frames, so it is tested again after each wait.
    if (!carbonPanelRotator) co_return;
    carbonPanelRotator->SetLocalRotation(engine::Quaternion::Lerp(start, end, elapsed / kPanelTurnSeconds));
    co_await engine::NextFrame{};
  }
  // The last step can pass the end: 0.48 s plus a 0.05 s frame gives 0.53 / 0.5 = 1.06. Setting
  // `end` makes the final pose exact.
  if (carbonPanelRotator) carbonPanelRotator->SetLocalRotation(end);
}

void CharacterDisplayView::SetCameraWidth(float cameraWidth) {
  const engine::Ref<engine::Camera> camera = characterCamera();
  engine::Log::Info("Camera Width " + std::to_string(cameraWidth));
  engine::Log::Info(std::string("CAMERA ") + (camera ? "True" : "False") + " Name " +
                    (camera ? camera->gameObject()->name() : std::string()));
  // The viewport's position and height stay as the scene set them.
  if (camera) camera->rect.width = cameraWidth;
  UiClearsDepthOnly();
}
