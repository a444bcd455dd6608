/*
 * Builds the match scene, the paddle test and the headless match from one set of templates. Each
 * builder registers the templates first, then creates its objects in code and wires them to a
 * controlling script that stays inactive until its fields are filled. The headless path checks the
 * run's options, installs the match parameters, builds the same match scene and adds a report that
 * follows the start script. Registration hands these builders to the scene manager and the
 * headless runner.
 */
#include "tools/firstgen/FirstGenerationScene.h"

#include <memory>
#include <string>
#include <utility>

#include "core/Seam.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/Templates.h"
#include "engine/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "match/player/AiPlayerDefinitions.h"
#include "match/setup/MatchParameters.h"
#include "match/table/Table.h"
#include "matchscene/CourtSolids.h"
#include "presentation/hud/AiTestButton.h"
#include "presentation/hud/FireShotUI.h"
#include "presentation/hud/MatchHudBuilder.h"
#include "presentation/hud/MatchUI.h"
#include "shell/HeadlessMatch.h"
#include "tools/firstgen/AiPlayer.h"
#include "tools/firstgen/AreaMarker.h"
#include "tools/firstgen/Ball.h"
#include "tools/firstgen/CameraController.h"
#include "tools/firstgen/DebugComponents.h"
#include "tools/firstgen/FirstGenerationReport.h"
#include "tools/firstgen/FirstGenerationSettings.h"
#include "tools/firstgen/GameStartScript.h"
#include "tools/firstgen/HumanPlayer.h"
#include "tools/firstgen/PaddleControll.h"
#include "tools/firstgen/RemotePlayer.h"
#include "ui/Sprite.h"

namespace firstgen {

namespace {

// Without a loaded asset the defaults of the settings class apply, which hold no rooms, so no room
// template is registered then. The result is a reference and the local shared pointer ends with
// the call, so the asset has to stay loaded while a caller uses it.
const FirstGenerationSettings& Settings() {
  static const FirstGenerationSettings fallback;
  const std::shared_ptr<FirstGenerationSettings> settings = FirstGenerationSettings::instance();
  return settings ? *settings : fallback;
}

// A room: the floor plane and the table's box, the solids the ball meets in engine flight.
void BuildRoom(const engine::Ref<engine::GameObject>& root) {
  CourtSolids::BuildTable(root);
  engine::Ref<engine::GameObject> floor = engine::GameObject::Create("Floor", root->transform());
  floor->AddComponent<engine::PlaneCollider>();
  engine::Ref<engine::GameObject> table = engine::GameObject::Create("Table", root->transform());
  // The box is centred at half the table's height, so it reaches from the floor to the table top:
  // a top at 0.8 would give a centre at 0.4 and a height of 0.8.
  table->transform()->SetPosition({0.0f, Table::tabletopy * 0.5f, 0.0f});
  engine::Ref<engine::BoxCollider> box = table->AddComponent<engine::BoxCollider>();
  box->size = {Table::width, Table::tabletopy, Table::length};
}

}  // namespace

void FirstGenerationScene::RegisterTemplates() {
  engine::Templates::Register(kBallTemplate, [](engine::Ref<engine::GameObject> root) {
    // The settings are fetched inside the builder rather than captured, so the values are those in
    // force when the builder runs.
    const FirstGenerationSettings& settings = Settings();
    engine::Ref<engine::Rigidbody> body = root->AddComponent<engine::Rigidbody>();
    body->mass = 0.0027f;
    // A kinematic body without gravity is not moved by forces, so a new ball stays where it is
    // put.
    body->isKinematic = true;
    body->useGravity = false;
    engine::Ref<engine::SphereCollider> collider = root->AddComponent<engine::SphereCollider>();
    collider->radius = settings.ballRadius;
    // Each ball gets a material of its own, so a change to one ball's bounciness does not reach
    // another.
    auto material = std::make_shared<engine::PhysicMaterial>();
    material->name = "FirstGenerationBall";
    material->bounciness = settings.ballBounciness;
    collider->sharedMaterial = material;
    root->AddComponent<Ball>();
    CourtSolids::AddBallSolid(root);
  });
  engine::Templates::Register(kHumanTemplate, [](engine::Ref<engine::GameObject> root) {
    engine::Ref<HumanPlayer> human = root->AddComponent<HumanPlayer>();
    // The human's target area on the far half, drawn by a sprite laid flat on the table.
    engine::Ref<engine::GameObject> markerObject = engine::GameObject::Create("AreaMarker", root->transform());
    engine::Ref<AreaMarker> marker = markerObject->AddComponent<AreaMarker>();
    engine::Ref<engine::GameObject> area = engine::GameObject::Create("Area", markerObject->transform());
    // Both sprites sit on child objects of the marker, so they follow it when it moves.
    marker->marker = area->AddComponent<ui::Sprite>();
    marker->bonusSprite = engine::GameObject::Create("Bonus", markerObject->transform())->AddComponent<ui::Sprite>();
    marker->normalColor = {1.0f, 0.85f, 0.2f, 0.35f};
    marker->blinkColor = {1.0f, 0.3f, 0.1f, 0.8f};
    marker->Hide();
    human->areaMarker = marker;
    human->autoSpeed = Settings().humanAutoSpeed;
    human->pingTime = Settings().humanPingTime;
    human->autoMissChance = Settings().humanAutoMissChance;
  });
  engine::Templates::Register(kRemoteTemplate, [](engine::Ref<engine::GameObject> root) {
    engine::Ref<RemotePlayer> remote = root->AddComponent<RemotePlayer>();
    remote->racket = engine::GameObject::Create("Paddle", root->transform())->transform();
  });
  engine::Templates::Register(kAiTemplate, [](engine::Ref<engine::GameObject> root) {
    root->AddComponent<AiPlayer>()->pingTime = Settings().aiPingTime;
  });
  // The rooms share one builder and differ only in name. A name that is already registered is
  // skipped, so two looks may share a room, and calling this again for a second scene leaves the
  // rooms as they are.
  for (const FirstGenerationSettings::Room& room : Settings().rooms) {
    if (!engine::Templates::Exists(room.name)) engine::Templates::Register(room.name, &BuildRoom);
  }
}

engine::Ref<GameStartScript> FirstGenerationScene::Build() {
  RegisterTemplates();
  const FirstGenerationSettings& settings = Settings();
  engine::Ref<engine::GameObject> root = engine::GameObject::Create("FirstGenerationMatch");
  engine::Ref<MatchUI> ui = MatchHudBuilder::Build(root);
  // The match camera behind the human's end line, driven by the human camera once play starts.
  engine::Ref<engine::GameObject> cameraObject = engine::GameObject::Create("Main Camera", root->transform());
  // LookRotation takes a direction, not a point, so the camera's position is subtracted from the
  // point it looks at, the middle of the table top. The position therefore appears twice, and both
  // copies must change together or the camera no longer aims at the table.
  cameraObject->transform()->SetPositionAndRotation(
      {0.0f, 2.0f, -Table::halfLength - 2.5f},
      engine::Quaternion::LookRotation(engine::Vector3{0.0f, Table::tabletopy, 0.0f} -
                                       engine::Vector3{0.0f, 2.0f, -Table::halfLength - 2.5f}));
  cameraObject->AddComponent<engine::Camera>()->fieldOfView = 42.0f;
  engine::Ref<CameraController> camera = cameraObject->AddComponent<CameraController>();
  engine::Ref<engine::GameObject> startObject = engine::GameObject::Create("GameStartScript", root->transform());
  // The object stays inactive while the script is wired, so that it cannot start with half its
  // fields empty. New assignments belong before the activation at the end.
  startObject->SetActive(false);
  engine::Ref<GameStartScript> starter = startObject->AddComponent<GameStartScript>();
  starter->humanPlayerTemplate = kHumanTemplate;
  starter->aiPlayerTemplate = kAiTemplate;
  starter->remotePlayerTemplate = kRemoteTemplate;
  starter->ballTemplate = kBallTemplate;
  starter->ui = ui;
  starter->cameraController = camera;
  // The fire meter that the human's target area fills.
  engine::Ref<FireShotUI> fireMeter;
  // Without a display no meter is built, and the starter receives an empty reference.
  if (ui) {
    engine::Ref<engine::GameObject> meter = engine::GameObject::Create("FireShotUI", ui->transform());
    engine::Ref<ui::Sprite> bar = engine::GameObject::Create("Bar", meter->transform())->AddComponent<ui::Sprite>();
    fireMeter = meter->AddComponent<FireShotUI>();
    fireMeter->slider = bar;
    fireMeter->initialized = false;
    // Init is called by hand, after the bar has been assigned.
    fireMeter->Init();
  }
  starter->fireMeter = fireMeter;
  starter->timeScale = settings.timeScale;
  for (const FirstGenerationSettings::Room& room : settings.rooms) {
    // The name is the key under which RegisterTemplates registered the room, so both must come
    // from the same settings. The look is a plain number in the asset, already refused at load if
    // negative.
    starter->rooms.push_back({static_cast<RoomLook>(room.look), room.name});
  }
  // The display's developer button picks the computer's definition (from the match's one).
  if (ui && !ui->aiTestButton) {
    engine::Ref<engine::GameObject> button = engine::GameObject::Create("AiTestButton", ui->transform());
    ui->aiTestButton = button->AddComponent<AiTestButton>();
    button->AddComponent<DebugOnlyActive>();  // shown in a debug configuration only
  }
  if (ui && ui->aiTestButton) {
    // The parameters must be installed before Build for the button to show the chosen opponent.
    // Without a definition the button keeps its own index.
    if (const auto& definition = MatchParameters::InitParameters()->aiDefinition) {
      ui->aiTestButton->playerDefinitionIndex = definition->index();
    }
  }
  startObject->SetActive(true);
  return starter;
}

// Drops the returned starter, since a registered scene builder returns nothing.
void FirstGenerationScene::BuildScene() { Build(); }

engine::Ref<PaddleControll> FirstGenerationScene::BuildPaddleTest() {
  RegisterTemplates();
  engine::Ref<engine::GameObject> root = engine::GameObject::Create("FirstGenerationPaddleTest");
  BuildRoom(root);
  engine::Ref<engine::GameObject> cameraObject = engine::GameObject::Create("Main Camera", root->transform());
  // One eye point serves as the camera's position, the origin of its view direction and the
  // displacement given to the paddle control, so the three stay in step.
  const engine::Vector3 eye{0.0f, 2.0f, -Table::halfLength - 2.0f};
  cameraObject->transform()->SetPositionAndRotation(
      eye, engine::Quaternion::LookRotation(engine::Vector3{0.0f, Table::tabletopy, 0.0f} - eye));
  cameraObject->AddComponent<engine::Camera>();
  engine::Ref<CameraController> camera = cameraObject->AddComponent<CameraController>();
  engine::Ref<engine::GameObject> controlObject = engine::GameObject::Create("PaddleControll", root->transform());
  // Inactive until wired, as in Build, since the racket, camera and ball are set one after
  // another.
  controlObject->SetActive(false);
  engine::Ref<PaddleControll> control = controlObject->AddComponent<PaddleControll>();
  control->racket = engine::GameObject::Create("Paddle", controlObject->transform())->transform();
  control->cam = camera;
  control->cameraDisplace = eye;
  control->tableTopY = Table::tabletopy + 0.2f;
  // This relies on the ball template registered at the top of the function.
  control->ball = engine::Templates::Instantiate(kBallTemplate, root->transform())->GetComponent<Ball>();
  controlObject->SetActive(true);
  return control;
}

void FirstGenerationScene::BuildHeadless() {
  const std::optional<HeadlessMatch::Options> options = HeadlessMatch::ReadOptions();
  const std::shared_ptr<AiPlayerDefinitions> definitions = FirstGenerationSettings::AiDefinitions();
  std::optional<int> opponent;
  if (options && definitions) {
    const int count = static_cast<int>(definitions->players.size());
    // The option may be an index or an exact name, and the first match ends the loop. With three
    // opponents, "2" is compared with 0 and 1 and their names before it selects the last one.
    for (int i = 0; i < count && !opponent; ++i) {
      if (options->opponent == std::to_string(i) ||
          definitions->players[static_cast<size_t>(i)].name == options->opponent) {
        opponent = i;
      }
    }
    // The message lists the choices in the form "0 name, 1 name", so a mistyped option can be
    // corrected from the log.
    if (!opponent) {
      std::string names;
      for (int i = 0; i < count; ++i) {
        names += (i == 0 ? "" : ", ") + std::to_string(i) + " " + definitions->players[static_cast<size_t>(i)].name;
      }
      engine::Log::Error("No opponent '" + options->opponent + "' among the first-generation opponents (" + names +
                         ")");
    }
  }
  // Missing options, missing definitions and an unknown opponent all end here with code 2, which
  // differs from the report's 0 for a finished match and 1 for a setup error. Beyond this point
  // both optionals hold a value, and definitions is not null, because an opponent is only found
  // through it.
  if (!options || !opponent) {
    engine::Application::Quit(2);
    return;
  }
  std::shared_ptr<MatchParameters::MatchParams> params = MatchParameters::MatchParams::CreateDefault();
  params->pointsToWinGame = options->points;
  params->gamesToWinMatch = options->games;
  {
    if (const AiPlayerDefinition* definition = definitions->GetDefinition(*opponent)) {
      // The parameters get a copy, so changing the match's opponent leaves the loaded asset alone.
      // An unnamed definition keeps the default name of player 2.
      params->aiDefinition = std::make_shared<AiPlayerDefinition>(*definition);
      if (!definition->name.empty()) params->player2Name = definition->name;
    }
  }
  // This must precede Build, which reads the opponent from these parameters; the report later
  // takes the names and the match length from them too.
  MatchParameters::InitParameters(params);
  engine::Log::Report("Headless first-generation match: " + std::to_string(options->points) + " points, " +
                      std::to_string(options->games) + (options->games == 1 ? " game" : " games") + " to win, " +
                      params->player1Name + " against " + params->player2Name);
  const engine::Ref<GameStartScript> starter = Build();
  engine::Ref<FirstGenerationReport> report =
      engine::GameObject::Create("FirstGenerationReport")->AddComponent<FirstGenerationReport>();
  // The report can be given its starter after it is created, because its Update does nothing while
  // the starter is empty.
  report->starter = starter;
}

void FirstGenerationScene::Register() {
  engine::SceneManager::RegisterScene(kScene, &FirstGenerationScene::BuildScene);
  engine::SceneManager::RegisterScene(kPaddleScene, &FirstGenerationScene::BuildPaddleScene);
  // The key "first" is the name by which a headless run selects this builder.
  Seam<HeadlessMatch::Generations>::Emplace(
      HeadlessMatch::Generations{{{"first", &FirstGenerationScene::BuildHeadless}}});
}

}  // namespace firstgen
