/*
 * Builds the whole scene in code: small helpers make buttons, screens and solid meshes, one
 * builder for each part puts them together, and Build hands the results to the navigation. Screens
 * are created inactive, so their components can be filled in before they are first enabled. Click
 * handlers hold a Ref to their target and test it before use. The receiver made with the 3D racket
 * is passed on to the game calibration screen, which ties the two together.
 */
#include "multiplayer/local/ServerDetectionScene.h"

#include <functional>

#include "engine/Camera.h"
#include "engine/Mesh.h"
#include "engine/Renderer.h"
#include "engine/Templates.h"
#include "engine/Transform.h"
#include "engine/display/PrimitiveMeshes.h"
#include "multiplayer/local/CallibrationControllerLayer.h"
#include "multiplayer/local/CallibrationGameLayer.h"
#include "multiplayer/local/EnableButton.h"
#include "multiplayer/local/RacketControlDataReceiver.h"
#include "multiplayer/local/RacketControlDataSender.h"
#include "multiplayer/local/ServerDetectionLayer.h"
#include "multiplayer/local/ServerDetectionNavigation.h"
#include "multiplayer/local/ServerDisplayButton.h"
#include "multiplayer/local/ServerRolePicker.h"
#include "screens/ScreenParts.h"
#include "screens/UITools.h"
#include "screens/dialogs/TableTennisDialog.h"
#include "ui/Button.h"
#include "ui/EventSystem.h"
#include "ui/Label.h"
#include "ui/Panel.h"
#include "ui/ScrollView.h"
#include "ui/Sprite.h"
#include "ui/Table.h"

using engine::GameObject;
using engine::Ref;
using engine::Vector3;

namespace {

using screen_parts::AddLabel;

// Makes a sprite with a collider, a button and a caption one depth above it. onClick may be empty,
// in which case the caller can add a handler later, as the racket role button does. captionLabel,
// when not null, receives the caption for callers that change its text afterwards.
Ref<ui::Sprite> AddButton(const Ref<GameObject>& parent, const std::string& name, const std::string& caption,
                          Vector3 at, std::function<void()> onClick, int depth,
                          Ref<ui::Label>* captionLabel = nullptr) {
  auto sprite = UITools::Child(parent, name, at)->AddComponent<ui::Sprite>();
  sprite->SetAtlas("UI");
  sprite->SetSpriteName("btn-blue");
  sprite->SetDimensions(420, 110);
  sprite->SetDepth(depth);
  sprite->gameObject()->AddComponent<ui::Collider>();
  auto button = sprite->gameObject()->AddComponent<ui::Button>();
  // Calling an empty std::function throws, so an empty one is not put in the list.
  if (onClick) button->onClick.push_back(std::move(onClick));
  auto label = AddLabel(sprite->gameObject(), "Caption", caption, {}, depth + 1, {900, 60});
  if (captionLabel) *captionLabel = label;
  return sprite;
}

Ref<GameObject> AddScreen(const Ref<GameObject>& root, const std::string& name, const std::string& title, int depth) {
  auto screen = UITools::Child(root, name);
  // Comes before any component is added, so that none is enabled until the screen is shown with
  // its fields set.
  screen->SetActive(false);
  screen->AddComponent<ui::Panel>()->SetDepth(depth);
  AddLabel(screen, "Title", title, Vector3(960, 980, 0), depth + 1, {900, 60});
  return screen;
}

// Position and size are relative to the parent. The mesh is shared and stays unchanged; the
// object's scale gives the part its proportions.
Ref<GameObject> Solid(const char* name, const Ref<GameObject>& parent, const std::shared_ptr<engine::Mesh>& mesh,
                      Vector3 position, Vector3 size, engine::Color color) {
  auto go = GameObject::Create(name, parent->transform());
  go->transform()->SetLocalPosition(position);
  go->transform()->SetLocalScale(size);
  go->AddComponent<engine::MeshFilter>()->sharedMesh = mesh;
  go->AddComponent<engine::Renderer>()->material.color = color;
  return go;
}

// Builds one server button from the template. The caption starts empty and is handed to the
// ServerDisplayButton, whose Init writes the address and port into it.
void BuildServerButton(Ref<GameObject> root) {
  auto button = root->AddComponent<ServerDisplayButton>();
  Ref<ui::Label> caption;
  const Ref<ServerDisplayButton> self = button;
  AddButton(
      root, "Button", "", {},
      [self] {
        if (self) self->OnClickConnect();
      },
      20, &caption);
  button->serverName = caption;
}

// The racket: blade and handle under the racket object, under the calibration wrapper.
Ref<RacketControlDataReceiver> BuildRacket() {
  // Incoming samples set the racket's own local rotation, so the calibration offset needs a parent
  // object to sit on.
  auto wrapper = GameObject::Create("RacketCallibrationWrapper");
  auto racketObject = GameObject::Create("Racket", wrapper->transform());
  // The cylinder is flattened along its own y axis and then turned 90 degrees about x, so that its
  // flat faces look along z, the axis on which the racket camera stands. Scale acts before
  // rotation, so the 0.008 remains the thickness.
  Solid("Blade", racketObject, engine::PrimitiveMeshes::Cylinder(), Vector3(0, 0.08f, 0), Vector3(0.15f, 0.008f, 0.16f),
        engine::Color(0.8f, 0.1f, 0.1f, 1.0f))
      ->transform()
      ->SetLocalRotation(engine::Quaternion::Euler(90, 0, 0));
  // With primitives one unit wide, the handle spans y from -0.1 to 0 and the blade from 0 to 0.16,
  // so they meet at the racket's origin, the point it turns about.
  Solid("Handle", racketObject, engine::PrimitiveMeshes::Cube(), Vector3(0, -0.05f, 0), Vector3(0.025f, 0.1f, 0.02f),
        engine::Color(0.55f, 0.35f, 0.2f, 1.0f));
  auto receiver = racketObject->AddComponent<RacketControlDataReceiver>();
  receiver->racketCallibrationWrapper = wrapper;
  // Hidden at first; the game calibration screen brings it up for a connected phone.
  racketObject->SetActive(false);
  return receiver;
}

// The role picker, with the server list behind its racket button.
Ref<GameObject> BuildRolePicker(const Ref<GameObject>& root) {
  auto pickerScreen = AddScreen(root, "ServerRolePicker", "Racket link", 10);
  auto picker = pickerScreen->AddComponent<ServerRolePicker>();
  const Ref<ServerRolePicker> pickerRef = picker;
  // The picker keeps the sprite and not the button, because it shows the picked role by changing
  // the sprite's name.
  picker->gameButton = AddButton(
      pickerScreen, "GameButton", "Be the game", Vector3(660, 700, 0),
      [pickerRef] {
        if (pickerRef) pickerRef->OnPickGameRole();
      },
      12);
  auto list = UITools::Child(pickerScreen, "ServerList", Vector3(1260, 0, 0));
  // Enabling the list restarts the link and begins a search, so it must stay inactive until the
  // racket role is picked. This also leaves time to fill in the template and table below.
  list->SetActive(false);
  auto detection = list->AddComponent<ServerDetectionLayer>();
  detection->serverButtonTemplate = ServerDetectionScene::kButtonTemplate;
  AddLabel(list, "Heading", "Game phones near you", Vector3(0, 820, 0), 12, {900, 60});
  auto scroll = UITools::Child(list, "Scroll", Vector3(0, 700, 0));
  detection->scrollView = scroll->AddComponent<ui::ScrollView>();
  detection->scrollView->movement = ui::ScrollView::Movement::Vertical;
  auto table = UITools::Child(scroll, "Table");
  detection->table = table->AddComponent<ui::Table>();
  detection->table->columns = 1;
  // No click handler is passed, because the handler needs the EnableButton, which can be added
  // only once this button's object exists.
  auto racketRole = AddButton(pickerScreen, "RacketButton", "Be the racket", Vector3(1260, 700, 0), {}, 12);
  const Ref<EnableButton> enable = racketRole->gameObject()->AddComponent<EnableButton>();
  enable->layer2 = list;
  racketRole->gameObject()->GetComponent<ui::Button>()->onClick.push_back([enable] {
    if (enable) enable->EnableLayer2();
  });
  return pickerScreen;
}

// The racket phone's calibration.
Ref<GameObject> BuildControllerCalibration(const Ref<GameObject>& root) {
  auto controllerScreen = AddScreen(root, "CallibrationController", "Point the phone at the game's screen", 10);
  auto controller = controllerScreen->AddComponent<CallibrationControllerLayer>();
  // The sender sits on the screen's own object, so it is active only while that screen is shown.
  controller->racket = controllerScreen->AddComponent<RacketControlDataSender>();
  const Ref<CallibrationControllerLayer> controllerRef = controller;
  AddButton(
      controllerScreen, "Submit", "Calibrate", Vector3(660, 500, 0),
      [controllerRef] {
        if (controllerRef) controllerRef->OnCallibrationSubmitted();
      },
      12);
  // The layer rewrites this caption at each toggle, so the label is fetched from AddButton and
  // handed over.
  Ref<ui::Label> autosendLabel;
  AddButton(
      controllerScreen, "Autosend", "Enable Autosend", Vector3(1260, 500, 0),
      [controllerRef] {
        if (controllerRef) controllerRef->PressAutoSendingButton();
      },
      12, &autosendLabel);
  controller->autosendButtonLabel = autosendLabel;
  controller->attitude = AddLabel(controllerScreen, "Attitude", "", Vector3(960, 860, 0), 12, {900, 60});
  controller->rotationRate = AddLabel(controllerScreen, "RotationRate", "", Vector3(960, 800, 0), 12, {900, 60});
  controller->rotationRateUnbiased =
      AddLabel(controllerScreen, "RotationRateUnbiased", "", Vector3(960, 740, 0), 12, {900, 60});
  return controllerScreen;
}

// The game phone's calibration, of the scene's racket.
Ref<GameObject> BuildGameCalibration(const Ref<GameObject>& root, const Ref<RacketControlDataReceiver>& receiver) {
  auto gameScreen = AddScreen(root, "CallibrationGame", "", 10);
  auto game = gameScreen->AddComponent<CallibrationGameLayer>();
  game->instructionsText = AddLabel(gameScreen, "Instructions", "", Vector3(960, 140, 0), 12, {900, 60});
  // The layer takes a list of rackets; this scene has one, and it is the same receiver that moves
  // the 3D racket.
  game->rackets.push_back(receiver);
  game->callibrations.push_back({"Point your racket phone at this screen and tap Calibrate",
                                 RacketCallibrationDB::ReferencePointDefinition::PositionType::PointAtScreen});
  return gameScreen;
}

// The app-wide dialog of the connect sequence. The holder stays active (the dialog is the scene's
// from the start); its screen shows when pushed.
void BuildConnectDialog(const Ref<GameObject>& root) {
  auto dialogHolder = UITools::Child(root, "TableTennisDialog");
  auto dialog = dialogHolder->AddComponent<TableTennisDialog>();
  // Depth 40 places the dialog above the other screens, which use depth 10.
  auto dialogScreen = AddScreen(dialogHolder, "Dialog", "", 40);
  dialog->dialogSceneObject = dialogScreen;
  dialog->textLabel = AddLabel(dialogScreen, "Text", "", Vector3(960, 540, 0), 42, {900, 60});
}

}  // namespace

// The cameras and the racket come first, since the navigation and the game calibration screen are
// given references to them. The navigation is enabled only after its layers and the dialog exist.
void ServerDetectionScene::Build(const Ref<GameObject>& root, const std::string& loadingLayerTemplate) {
  // The check keeps a second build of the scene from registering the template again.
  if (!engine::Templates::Exists(kButtonTemplate)) engine::Templates::Register(kButtonTemplate, &BuildServerButton);

  // The cameras: the background behind the menus, and the racket's, 1.2 m in front of it.
  auto backgroundCamera = GameObject::Create("Main Camera");
  backgroundCamera->AddComponent<engine::Camera>();
  backgroundCamera->transform()->SetPosition(Vector3(0, 0, -10));
  auto racketCamera = GameObject::Create("Main Camera");
  racketCamera->AddComponent<engine::Camera>();
  racketCamera->transform()->SetPosition(Vector3(0, 0, -1.2f));
  racketCamera->SetActive(false);

  const Ref<RacketControlDataReceiver> receiver = BuildRacket();

  // The navigation and its screens.
  auto navigationObject = UITools::Child(root, "Navigation");
  // Held inactive because the navigation's OnEnable chooses between the two cameras; run earlier,
  // it would find both fields empty and switch nothing.
  navigationObject->SetActive(false);
  auto nav = navigationObject->AddComponent<ServerDetectionNavigation>();
  nav->loadingLayerTemplate = loadingLayerTemplate;
  nav->racketCamera = racketCamera;
  nav->backgroundCamera = backgroundCamera;
  nav->startLayer = BuildRolePicker(root);
  nav->controllerCallibrationLayer = BuildControllerCalibration(root);
  nav->gameCallibrationLayer = BuildGameCalibration(root, receiver);
  BuildConnectDialog(root);

  // Has to stay last: it runs OnEnable, which shows the background camera and hides the racket's.
  navigationObject->SetActive(true);
}
