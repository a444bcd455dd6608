/*
 * Assembles the match scene in code: display, camera, court, templates, start script, arena and
 * game types. Build first registers the recipes for players, ball, ball machine and audio, then
 * makes inactive copies of them for the start script to clone. The display and the camera come
 * early because later steps link them to the starter, the intro and the HUD's buttons. The match
 * itself isn't made here; match() reads it from the start script.
 */
#include "matchscene/MatchSceneContent.h"

#include "engine/AudioSource.h"
#include "engine/CommandLine.h"
#include "engine/Renderer.h"
#include "engine/Templates.h"
#include "engine/Transform.h"
#include "match/ball/BallTemplate.h"
#include "match/player/PlayerTemplates.h"
#include "matchscene/CourtSolids.h"
#include "matchscene/TableTennisGameStartScript.h"
#include "matchscene/TableTennisMatchController.h"
#include "matchscene/online/RemotePlayerSettings.h"
#include "matchscene/online/TableTennisRemotePlayer.h"
#include "matchscene/online/TableTennisRemotePlayerRacket.h"
#include "matchscene/rules/BallMachineController.h"
#include "matchscene/rules/TableTennisClassic.h"
#include "matchscene/rules/TableTennisHitTargets.h"
#include "matchscene/rules/TableTennisReturns.h"
#include "matchscene/rules/TutorialGameType.h"
#include "matchscene/rules/TutorialScene.h"
#include "presentation/camera/CameraButton.h"
#include "presentation/camera/CameraChangeButton.h"
#include "presentation/camera/CameraPositioningController.h"
#include "presentation/camera/MatchCamera.h"
#include "presentation/camera/TTCameraController.h"
#include "presentation/hud/BallMarker.h"
#include "presentation/hud/HitsDisplay.h"
#include "presentation/hud/MatchHudBuilder.h"
#include "presentation/hud/MatchUI.h"
#include "presentation/hud/TabletopHighlight.h"
#include "presentation/looks/ArenaCustomizer.h"
#include "presentation/looks/PlayerTemplateLooks.h"
#include "presentation/screens/IntroLayer.h"

namespace {

// An inactive copy of a template under parent, nothing in it awake: the start script copies it
// for each match.
engine::Ref<engine::GameObject> TemplateObject(const char* name, const engine::Ref<engine::GameObject>& parent) {
  // The name must have been registered already, which is why Build does its registrations before
  // anything else.
  return engine::Templates::InstantiateInactive(name, parent->transform());
}

// The hit-targets ball machine at its firing point: its head, look-at point and ball mount.
void BuildBallMachine(const engine::Ref<engine::GameObject>& root) {
  root->transform()->SetPosition(TableTennisHitTargets::ballPosition());
  engine::Ref<BallMachineController> machine = root->AddComponent<BallMachineController>();
  machine->shooterHead = engine::GameObject::Create("Head", root->transform())->transform();
  // Head and mount are both set to the firing point. The mount is a child of the head, so it
  // follows when the head turns.
  machine->shooterHead->SetPosition(TableTennisHitTargets::ballPosition());
  machine->lookAtTransform = engine::GameObject::Create("LookAt", root->transform())->transform();
  machine->ballMount = engine::GameObject::Create("Mount", machine->shooterHead)->transform();
  machine->ballMount->SetPosition(TableTennisHitTargets::ballPosition());
}

// Creates a game type on an object named after its class and lists it with the starter under the
// given match type. The component is returned so that the caller can add to it, as AddCrowd does.
template <class T>
engine::Ref<T> AddGameType(TableTennisGameStartScript& starter, const engine::Ref<engine::GameObject>& parent,
                           MatchType type, bool isDefault) {
  engine::Ref<engine::GameObject> go = engine::GameObject::Create(engine::TypeNameOf<T>(), parent->transform());
  const engine::Ref<T> gameType = go->AddComponent<T>();
  TableTennisGameStartScript::GameTypeConfig config;
  config.gameType = gameType;
  config.matchType = type;
  config.isDefault = isDefault;
  starter.gameTypes.push_back(config);
  return gameType;
}

// The crowd of a match: its murmur, looping from the moment the match's game type goes live, two
// sources for its cheers and the clips of the cheers at a rally's end, the groans when the local
// player will miss and the cheers of a long rally (assets/Sounds.md).
void AddCrowd(const engine::Ref<TableTennisClassic>& classic) {
  engine::Ref<engine::GameObject> crowd = engine::GameObject::Create("Crowd", classic->transform());
  engine::Ref<engine::AudioSource> ambient = crowd->AddComponent<engine::AudioSource>();
  ambient->clip = "CrowdAmbient";
  ambient->loop = true;
  ambient->playOnAwake = true;
  // Starts at the level the game type uses while the ball is out of play; the game type gets the
  // source just below, so it can reach the volume later.
  ambient->volume = classic->outOfPlayVolume;
  classic->audioSource = ambient;
  for (const char* name : {"Cheer1", "Cheer2"}) {
    classic->cheerAudioSources.push_back(
        engine::GameObject::Create(name, crowd->transform())->AddComponent<engine::AudioSource>());
  }
  classic->cheerEndSounds = {"CheerEnd01", "CheerEnd02", "CheerEnd03"};
  classic->cheerMissSounds = {"CheerMiss01", "CheerMiss02"};
  classic->cheerInGameSounds = {"CheerInGame01", "CheerInGame02"};
}

// What each player copies three times onto its racket: a source its strokes and steps are heard
// from, at full volume within 2 m.
void BuildPlayerAudio(const engine::Ref<engine::GameObject>& root) {
  engine::Ref<engine::AudioSource> source = root->AddComponent<engine::AudioSource>();
  source->spatial = true;
  source->minDistance = 2.0f;
}

// The arena's parts that the looks of "ArenaCustomizations" name, each with its own material, and
// the customizer that the start script applies the match's look with.
engine::Ref<ArenaCustomizer> BuildArena(const engine::Ref<engine::GameObject>& root) {
  engine::Ref<engine::GameObject> arena = engine::GameObject::Create("Arena", root->transform());
  engine::Ref<ArenaCustomizer> customizer = arena->AddComponent<ArenaCustomizer>();
  // The names serve twice: the customizer finds a part by its name, and ShapeArenaPart chooses the
  // mesh by it. "Crowd" has no mesh there, so it stays undrawn.
  for (const char* part : {"Floor", "Walls", "Barriers", "Crowd"}) {
    engine::Ref<engine::GameObject> go = engine::GameObject::Create(part, arena->transform());
    // Added before the part is shaped, because ShapeArenaPart colours the floor only through a
    // renderer it finds.
    go->AddComponent<engine::Renderer>();
    CourtSolids::ShapeArenaPart(go);
    customizer->modelTransforms.push_back({part, go->transform()});
  }
  return customizer;
}

// The HUD's camera buttons drive the scene's match camera: the group button steps its group, and
// a new racket view restarts the racket camera.
void WireCameraButtons(const MatchSceneContent& content) {
  if (!content.ui) return;
  // A copy of the reference, since the handler below captures it and outlives this function.
  const engine::Ref<TTCameraController> camera = content.cameraController;
  if (content.ui->cameraChangeButton) {
    if (const engine::Ref<CameraChangeButton> button =
            content.ui->cameraChangeButton->GetComponent<CameraChangeButton>()) {
      button->cameraController = camera;
    }
  }
  if (content.ui->cameraButton) {
    content.ui->cameraButton->onCameraChanged().ConnectFor(camera, [camera] {
      // A new racket view matters only while the racket camera is the active one; in other views
      // the handler leaves the camera as it is.
      if (camera && camera->activePositionType == TTCameraController::GameplayIntervalType::RacketCamera) {
        camera->Refresh();
      }
    });
  }
}

// The online opponent's players: the full-body one on the far half and the racket-only one.
void RegisterRemotePlayers() {
  // The recipe is only stored here and runs when a copy of the template is made, so the settings
  // are read then too.
  engine::Templates::Register(MatchSceneContent::kRemotePlayerTemplate, [](engine::Ref<engine::GameObject> root) {
    // Side 1 is the far half of the table; the body is built at that side's starting position.
    const PlayerTemplates::Body body = PlayerTemplates::BuildBody(root, 1, PlayerTemplates::StartPosition(1));
    engine::Ref<TableTennisRemotePlayer> player = root->AddComponent<TableTennisRemotePlayer>();
    player->animController = body.controller;
    player->serveHand = body.hand;
    // Without the settings the component keeps its own default values.
    if (const auto settings = RemotePlayerSettings::instance()) {
      player->minTimeToHit = settings->minTimeToHit;
      player->maxServeHeight = settings->maxServeHeight;
      player->serveTossAnimSpeed = settings->serveTossAnimSpeed;
      player->serveTimeOffsetFraction = settings->serveTimeOffsetFraction;
    }
    AddRemotePlayerLooks(body);
  });
  engine::Templates::Register(MatchSceneContent::kRemoteRacketPlayerTemplate, [](engine::Ref<engine::GameObject> root) {
    engine::Ref<TableTennisRemotePlayerRacket> racket = root->AddComponent<TableTennisRemotePlayerRacket>();
    if (const auto settings = RemotePlayerSettings::instance()) racket->racketSpeed = settings->racketSpeed;
  });
}

}  // namespace

// Tells whether the developer test match is asked for, by command line or environment. No value
// means no, and so do exactly "0", "false" and "off"; the comparison minds case, so "OFF" counts
// as yes.
bool MatchSceneContent::TestMatchRequested() {
  const std::optional<std::string> value = engine::CommandLine::Option("test-match", "TT_TEST_MATCH");
  return value && *value != "0" && *value != "false" && *value != "off";
}

// Builds only the display under the given parent and copies its main parts into the content.
// Camera, court and starter stay empty, so a caller can have the HUD without a whole match scene;
// Build uses it as its first step.
MatchSceneContent MatchSceneContent::BuildDisplay(const engine::Ref<engine::GameObject>& parent) {
  MatchSceneContent content;
  content.ui = MatchHudBuilder::Build(parent);
  content.messages = content.ui->textMessagesDisplay;
  content.gameDone = content.ui->gameDone;
  content.intro = content.ui->intro;
  return content;
}

MatchSceneContent MatchSceneContent::Build() {
  // All templates are registered first: the TemplateObject calls further down ask for them by
  // name.
  PlayerTemplates::Register(PlayerTemplateLooks());
  engine::Templates::Register(kBallTemplate, [](engine::Ref<engine::GameObject> root) {
    BuildBallTemplate(root);
    // The ball's template gets its drawn sphere in the same recipe, so each ball copied from it
    // can be seen.
    CourtSolids::AddBallSolid(root);
  });
  engine::Templates::Register(kBallMachineTemplate, &BuildBallMachine);
  engine::Templates::Register(kPlayerAudioTemplate, &BuildPlayerAudio);
  RegisterRemotePlayers();

  engine::Ref<engine::GameObject> root = engine::GameObject::Create("Match");
  MatchSceneContent content = BuildDisplay(root);
  // Set after BuildDisplay, whose result replaces the whole content; an earlier value would be
  // lost.
  content.root = root;

  content.cameraController = CreateMatchCamera(root->transform());
  // Without a camera controller, content.camera stays empty and no positioning is added; the rest
  // of the scene is still built.
  if (content.cameraController) {
    content.camera = content.cameraController->gameObject()->GetComponent<engine::Camera>();
    content.cameraController->gameObject()->AddComponent<CameraPositioningController>();
  }
  // Needs both the HUD and the camera, so it can't move above either.
  WireCameraButtons(content);

  engine::Ref<engine::GameObject> court = engine::GameObject::Create("Court", root->transform());
  // Colliders and drawn table share the court object but are built apart: a change to one doesn't
  // change the other.
  BuildCourtColliders(court);
  CourtSolids::BuildTable(court);

  // A common parent for the inactive copies, which keeps them apart from the live parts of the
  // scene.
  engine::Ref<engine::GameObject> templates = engine::GameObject::Create("Templates", root->transform());
  engine::Ref<engine::GameObject> startGo = engine::GameObject::Create("Starter", root->transform());
  content.starter = startGo->AddComponent<TableTennisGameStartScript>();
  TableTennisGameStartScript& starter = *content.starter;
  starter.humanPlayerTemplate = TemplateObject(PlayerTemplates::kHumanPlayer, templates);
  starter.aiPlayerTemplate = TemplateObject(PlayerTemplates::kComputerPlayer, templates);
  starter.tutorialPlayerTemplate = TemplateObject(PlayerTemplates::kTutorialPlayer, templates);
  starter.racketPlayerTemplate = TemplateObject(PlayerTemplates::kRacketPlayer, templates);
  starter.racketAiTemplate = TemplateObject(PlayerTemplates::kRacketComputerPlayer, templates);
  starter.remotePlayer = TemplateObject(kRemotePlayerTemplate, templates);
  starter.racketRemotePlayer = TemplateObject(kRemoteRacketPlayerTemplate, templates);
  starter.ballMachine = TemplateObject(kBallMachineTemplate, templates);
  starter.ballTemplate = TemplateObject(kBallTemplate, templates);
  starter.playerAudioTemplate = TemplateObject(kPlayerAudioTemplate, templates);
  // The starter shares the display object, so the training displays added to it at the end of
  // Build reach the starter as well.
  starter.ui = content.ui;
  starter.cameraController = content.cameraController;
  starter.arenaCustomizer = BuildArena(root);
  // The intro was built with the display, before there was a camera, so it gets its camera only
  // now.
  if (content.intro) content.intro->mainCamera = content.cameraController;

  engine::Ref<engine::GameObject> gameTypes = engine::GameObject::Create("GameTypes", root->transform());
  // The only game type marked as default. Single and multiplayer matches each have their own
  // classic game type with its own crowd, so each crowd belongs to one match type.
  AddCrowd(AddGameType<TableTennisClassic>(starter, gameTypes, MatchType::SinglePlayer, true));
  AddCrowd(AddGameType<TableTennisClassic>(starter, gameTypes, MatchType::MultiPlayer, false));
  AddGameType<TableTennisHitTargets>(starter, gameTypes, MatchType::HitTargets, false);
  AddGameType<TableTennisReturns>(starter, gameTypes, MatchType::ReturnBalls, false);
  // The tutorial match: its game type with the chain of steps.
  {
    // Filled by hand instead of through AddGameType, because TutorialScene builds the game type
    // together with its steps.
    TableTennisGameStartScript::GameTypeConfig tutorial;
    tutorial.gameType = TutorialScene::Build(gameTypes);
    tutorial.matchType = MatchType::Tutorial;
    starter.gameTypes.push_back(tutorial);
  }
  // The developer test game type, picked only with the test switch.
  if (const TestGameTypeBuilder* build = Seam<TestGameTypeBuilder>::Find()) {
    TableTennisGameStartScript::GameTypeConfig test;
    test.gameType = (*build)(gameTypes);
    test.isTestMatch = true;
    // The builder may return nothing, and an empty game type must not get into the starter's list.
    if (test.gameType) starter.gameTypes.push_back(test);
    starter.testMatch = TestMatchRequested();
  }

  // What the trainings show on the table.
  engine::Ref<engine::GameObject> uiGo = content.ui->gameObject();
  // Each of the three displays is made only if the HUD doesn't have one yet, so an existing one is
  // neither replaced nor doubled.
  if (!content.ui->hitsDisplay) {
    content.ui->hitsDisplay = engine::GameObject::Create("HitsDisplay", uiGo->transform())->AddComponent<HitsDisplay>();
  }
  if (!content.ui->tabletopHighlight) {
    content.ui->tabletopHighlight =
        engine::GameObject::Create("TabletopHighlight", uiGo->transform())->AddComponent<TabletopHighlight>();
  }
  if (!content.ui->ballMarker) {
    content.ui->ballMarker = engine::GameObject::Create("BallMarker", uiGo->transform())->AddComponent<BallMarker>();
  }
  return content;
}

// Empty without a starter and for as long as the starter holds no match, so callers test the
// result; the scene tests take one engine step before they ask.
engine::Ref<TableTennisMatchController> MatchSceneContent::match() const {
  return starter ? starter->match : engine::Ref<TableTennisMatchController>();
}
