/*
 * Checks how the start script chooses a game type, builds and records scene objects, and hands
 * over to the match controller. CountingGameType takes the place of real rules: its Init creates
 * two players through the controller and its StartMatch just counts, so a case can tell how far a
 * start got. Cases build a scene on fresh parameters, then either call the script's methods
 * directly or step the runtime so that Start and Update run. Cases that rebuild the scene for each
 * row reset the runtime first, because objects and parameters would otherwise carry over from the
 * row before.
 */
#include "matchscene/TableTennisGameStartScript.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/CommandLine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/TypeName.h"
#include "engine/testing/EngineTest.h"
#include "matchscene/TableTennisMatchController.h"
#include "matchscene/online/TableTennisMultiplayerMatchController.h"
#include "matchscene/rules/TableTennisGameTypeBase.h"
#include "matchscene/rules/TableTennisHitTargets.h"
#include "matchscene/testing/MatchTestKit.h"
#include "presentation/camera/CameraBehavioursDB.h"
#include "presentation/camera/TTCameraController.h"
#include "presentation/hud/MatchUI.h"
#include "presentation/hud/UIPlayerScoreBoard.h"
#include "presentation/looks/ArenaCustomizer.h"
#include "presentation/testing/CameraTestKit.h"
#include "social/looks/PersonaModel.h"
#include "ui/Label.h"

namespace {

using namespace match_testing;

// A game type that records the calls of the match.
class CountingGameType : public TableTennisGameTypeBase {
 public:
  // Raised after the base Init and before the players are created, so it reads 1 even when a
  // player creation fails.
  int inits = 0;
  // Stays 0 when the controller stops between the game type's Init and StartGame.
  int starts = 0;
  // Puts the human at table side -1 and the opponent at 1, in that order, so they take positions 0
  // and 1 in the controller's list. The returned handles are ignored: the controller itself
  // remembers a failed creation and checks for it once Init is back.
  void Init(engine::Ref<TableTennisMatchController> m, std::shared_ptr<MatchParameters::MatchParams> p) override {
    TableTennisGameTypeBase::Init(m, p);
    ++inits;
    m->CreateHumanPlayer(-1, true);
    m->CreateOpponentPlayer(1, true);
  }
  // Starts no serve, so after a start the players and the ball stay as their creation left them.
  void StartMatch(int) override { ++starts; }
};

// Gives each case renewed match parameters and a log capture. The capture lasts for the whole
// case, so a case that loops over rows and looks for the same message again has to clear it in
// between.
class StartScriptTest : public engine::testing::EngineTest {
 protected:
  // The engine's set-up comes first. The parameters are shared through MatchParameters, and a
  // start can store new ones there, so they are renewed before each case.
  void SetUp() override {
    EngineTest::SetUp();
    FreshMatchParams();
  }
  engine::LogCapture log;
};

// Pins the order of choice. Outside a test match the list is scanned from the front: a matching
// entry that is not a test entry wins at once, and failing that the last default is taken. A test
// match takes a test entry whatever its match type, and falls back to the same scan when there is
// none.
TEST_F(StartScriptTest, GameTypeForMatch) {
  struct Config {
    MatchType type;
    bool isDefault;
    bool isTest;
  };
  struct Row {
    std::string what;
    std::vector<Config> configs;
    bool testMatch;
    MatchType asked;
    int expected;  // index into configs, -1 for none
  };
  // In the second row HitTargets matches no entry, so of the defaults at 0 and 2 the later one is
  // expected. In the first row the match at 1 beats the defaults on both sides of it.
  const std::vector<Row> rows = {
      {"defaults around a match",
       {{MatchType::Tutorial, true, false},
        {MatchType::SinglePlayer, false, false},
        {MatchType::Tutorial, true, false}},
       false,
       MatchType::SinglePlayer,
       1},
      {"last default before none",
       {{MatchType::Tutorial, true, false},
        {MatchType::SinglePlayer, false, false},
        {MatchType::ReturnBalls, true, false}},
       false,
       MatchType::HitTargets,
       2},
      {"a default after the answer does not count",
       {{MatchType::SinglePlayer, false, false}, {MatchType::Tutorial, true, false}},
       false,
       MatchType::SinglePlayer,
       0},
      {"a test config is skipped",
       {{MatchType::SinglePlayer, false, true}, {MatchType::Tutorial, true, false}},
       false,
       MatchType::SinglePlayer,
       1},
      {"test match prefers the test config",
       {{MatchType::SinglePlayer, false, false}, {MatchType::Tutorial, false, true}},
       true,
       MatchType::SinglePlayer,
       1},
      {"test match without a test config scans",
       {{MatchType::Tutorial, false, false}, {MatchType::SinglePlayer, false, false}},
       true,
       MatchType::SinglePlayer,
       1},
      {"nothing configured", {{MatchType::Tutorial, false, false}}, false, MatchType::SinglePlayer, -1},
  };
  for (const Row& r : rows) {
    // The reset has to come before the parameters and the scene, which are built on the emptied
    // runtime.
    engine::Runtime::Reset();
    FreshMatchParams();
    MatchScene scene = BuildMatchScene(false);
    // Filled in the order of the row's configs, so one index names both the config and the game
    // type made for it.
    std::vector<engine::Ref<CountingGameType>> made;
    for (const Config& c : r.configs)
      made.push_back(AddGameType<CountingGameType>(scene, c.type, c.isDefault, c.isTest));
    scene.starter->testMatch = r.testMatch;
    // The lookup is called on its own; no match is started and no game type is initialised.
    const engine::Ref<TableTennisGameTypeBase> got = scene.starter->GetGameTypeForMatch(r.asked);
    // The value -1 has to be handled apart, since it cannot index the list of made game types.
    if (r.expected < 0) {
      EXPECT_FALSE(got) << r.what;
    } else {
      EXPECT_TRUE(got == made[r.expected]) << r.what;
    }
  }
}

// An index outside the list must still give a room, as long as there is one.
TEST_F(StartScriptTest, RoomLookIsClampedIntoTheList) {
  MatchScene scene = BuildMatchScene(false);
  for (int i = 0; i < 3; ++i) {
    TableTennisGameStartScript::RoomLookDescriptor room;
    room.look = static_cast<TableTennisGameStartScript::RoomLook>(i);
    scene.starter->rooms.push_back(room);
  }
  struct Row {
    int look;
    int index;
  };
  // Three rooms leave 0 to 2 as valid positions: look 4 comes down to 2, while -1 and -100 come up
  // to 0.
  for (const Row& r : {Row{4, 2}, Row{2, 2}, Row{0, 0}, Row{1, 1}, Row{-1, 0}, Row{-100, 0}}) {
    // Addresses are compared, so the result has to be the entry inside the starter's own list and
    // not an equal copy. Such a pointer holds until the list changes.
    EXPECT_EQ(scene.starter->GetRoomLookDescriptor(r.look), &scene.starter->rooms[r.index]) << r.look;
  }
  // With no rooms there is no position to clamp to, so the lookup gives null and CreateRoom has to
  // report that instead of using the entry.
  scene.starter->rooms.clear();
  EXPECT_EQ(scene.starter->GetRoomLookDescriptor(0), nullptr);
  scene.starter->CreateRoom(0);
  EXPECT_TRUE(log.Contains("No room for room look 0"));
}

// Goes through the component's Start, not a direct StartMatch call, and so covers the lookup of
// the game type as well.
TEST_F(StartScriptTest, StartOnCreationActivatesOnlyTheChosenGameType) {
  MatchScene scene = BuildMatchScene(false);
  auto single = AddGameType<CountingGameType>(scene, MatchType::SinglePlayer);
  auto tutorial = AddGameType<CountingGameType>(scene, MatchType::Tutorial);
  scene.starter->startOnAwake = true;
  // Half speed differs from the default of 1, so the later check can tell that the start really
  // applied the starter's value.
  scene.starter->timeScale = 0.5f;
  // The step runs Start, which creates the controller and carries the match through Init and
  // StartGame.
  engine::Runtime::Step();
  ASSERT_TRUE(scene.match());
  EXPECT_TRUE(single->gameObject()->activeSelf());
  EXPECT_FALSE(tutorial->gameObject()->activeSelf());
  EXPECT_EQ(single->inits, 1);
  EXPECT_EQ(single->starts, 1);
  EXPECT_EQ(tutorial->inits, 0);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
  // The word is the game type's isMatchReady, logged just before its StartMatch is called. It is
  // still false here, and the match starts all the same.
  EXPECT_TRUE(log.Has("Start game False"));
  EXPECT_EQ(scene.match()->players.size(), 2u);
}

// A game type is on offer, so nothing but the switched-off startOnAwake keeps the step from
// creating a controller.
TEST_F(StartScriptTest, StartOnAwakeOffStartsNothing) {
  MatchScene scene = BuildMatchScene(false);
  AddGameType<CountingGameType>(scene, MatchType::SinglePlayer);
  engine::Runtime::Step();
  EXPECT_FALSE(scene.match());
}

// The refusal must come before the controller object is made; the empty record list shows that
// nothing was left behind to be destroyed.
TEST_F(StartScriptTest, PassAndPlayIsRefusedBeforeAnythingIsCreated) {
  MatchScene scene = BuildMatchScene(false);
  scene.starter->StartMatch(MatchType::PassAndPlay, {});
  EXPECT_FALSE(scene.match());
  EXPECT_TRUE(scene.starter->instantiatedSceneObjects.empty());
  EXPECT_TRUE(log.Has(engine::LogLevel::Error, "PassAndPlay is not implemented"));
}

// The controller's Init makes the ball and sets up the display before it looks at the game type,
// then returns if there is none. The names and the zero score therefore appear although no player
// exists.
TEST_F(StartScriptTest, WithoutGameTypeTheControllerIdlesWithBallAndDisplay) {
  MatchScene scene = BuildMatchScene(true);
  scene.starter->StartMatch(MatchType::SinglePlayer, {});
  ASSERT_TRUE(scene.match());
  EXPECT_TRUE(scene.match()->ball);
  EXPECT_TRUE(scene.match()->ball->gameObject()->activeSelf());
  EXPECT_TRUE(scene.match()->players.empty());
  EXPECT_EQ(scene.ui->scoreBoards[0]->score->text(), "0");
  EXPECT_EQ(scene.ui->scoreBoards[0]->name->text(), "ANNA");
  EXPECT_EQ(scene.ui->scoreBoards[1]->name->text(), "BO");
  EXPECT_TRUE(scene.ui->match() == scene.match().get());
}

// Lets the first and then the second player fail. Either failure must keep the game type from
// starting.
TEST_F(StartScriptTest, UnsupportedPlayerKindStopsTheMatch) {
  for (int side : {1, 2}) {
    engine::Runtime::Reset();
    MatchParameters::MatchParams& params = FreshMatchParams();
    (side == 1 ? params.p1Type : params.p2Type) = static_cast<PlayerType>(7);
    MatchScene scene = BuildMatchScene(false);
    auto gameType = AddGameType<CountingGameType>(scene, MatchType::SinglePlayer);
    // Both passes share one capture. Without this the second pass could find the "Match not
    // started" message of the first.
    log.Clear();
    scene.starter->StartMatch(MatchType::SinglePlayer, gameType);
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "Unsupported player type 7 for player " + std::to_string(side)));
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "Match not started: a player could not be created"));
    // The failure is judged after the game type's Init has returned, so the other player is still
    // created. That is why the list holds one player whichever side fails.
    EXPECT_EQ(gameType->starts, 0) << side;
    EXPECT_EQ(scene.match()->players.size(), 1u) << side;
  }
}

// Whatever the starter creates for a match must be in its record, so that one call can remove all
// of it.
TEST_F(StartScriptTest, CreatedObjectsAreRecordedAndDestroyed) {
  MatchScene scene = BuildMatchScene(false);
  auto gameType = AddGameType<CountingGameType>(scene, MatchType::SinglePlayer);
  scene.starter->StartMatch(MatchType::SinglePlayer, gameType);
  // Controller, ball and two players.
  ASSERT_EQ(scene.starter->instantiatedSceneObjects.size(), 4u);
  // The controller comes first in the record because its own Init asks for the ball, and the game
  // type's Init asks for the players after that.
  EXPECT_EQ(scene.starter->instantiatedSceneObjects[0]->name(), scene.match()->TypeName());
  EXPECT_TRUE(scene.starter->instantiatedSceneObjects[0]->transform()->parent() ==
              scene.starter->transform()->parent());
  // Destroying empties the starter's list, so the handles are copied beforehand to be checked
  // afterwards.
  const auto recorded = scene.starter->instantiatedSceneObjects;
  scene.starter->DestroyInstantiatedSceneObjects();
  EXPECT_TRUE(scene.starter->instantiatedSceneObjects.empty());
  // The handles are checked after a step, which leaves room for a destruction that takes effect at
  // the end of the frame. A handle to a destroyed object then tests as false.
  engine::Runtime::Step();
  for (const auto& go : recorded) EXPECT_FALSE(go);
}

// With live templates the player is the scene's own object. It must not be recorded, or clearing
// the record would destroy the template too.
TEST_F(StartScriptTest, LiveTemplatesAreUsedAsTheyAre) {
  MatchScene scene = BuildMatchScene(false);
  scene.starter->dontInstantiatePlayerTemplates = true;
  const engine::Ref<TableTennisPlayerBase> human = scene.starter->CreateHumanPlayer();
  ASSERT_TRUE(human);
  EXPECT_TRUE(human->gameObject() == scene.starter->humanPlayerTemplate);
  EXPECT_TRUE(human->gameObject()->activeSelf());
  EXPECT_TRUE(scene.starter->instantiatedSceneObjects.empty());
}

// The look comes from the parameters' arena name. A name the customizer has no look for, such as
// Nowhere, ends up as ClubRoom.
TEST_F(StartScriptTest, ArenaLookIsAppliedAfterThePlayersExist) {
  struct Row {
    std::string arenaName;
    std::string applied;
  };
  for (const Row& r : {Row{"Tournament", "Tournament"}, Row{"Nowhere", "ClubRoom"}, Row{"", "ClubRoom"}}) {
    engine::Runtime::Reset();
    FreshMatchParams().arenaName = r.arenaName;
    MatchScene scene = BuildMatchScene(false);
    // The customizer has to be in place before the start, because the look is applied during
    // StartMatch.
    scene.starter->arenaCustomizer = engine::GameObject::Create("Arena")->AddComponent<ArenaCustomizer>();
    auto gameType = AddGameType<CountingGameType>(scene, MatchType::SinglePlayer);
    scene.starter->StartMatch(MatchType::SinglePlayer, gameType);
    EXPECT_EQ(scene.starter->arenaCustomizer->appliedLook, r.applied) << r.arenaName;
    EXPECT_TRUE(scene.starter->arenaCustomizer->matchController == scene.match());
  }
}

// The order of the result matters as well as its content. Two players with three parts each, one
// persona with two and one named part make nine transforms.
TEST_F(StartScriptTest, TheAmbientChangeReachesThePlayersModelsThenTheScenesPersonasThenNamedParts) {
  MatchScene scene = BuildMatchScene(false);
  auto gameType = AddGameType<CountingGameType>(scene, MatchType::SinglePlayer);
  scene.starter->StartMatch(MatchType::SinglePlayer, gameType);
  ASSERT_EQ(scene.match()->players.size(), 2u);
  // Adds n new parts to the model and returns the same model, so that it can wrap the creation of
  // one.
  auto parts = [](const engine::Ref<PersonaModel>& model, int n) {
    for (int i = 0; i < n; ++i) {
      model->partsToUpdateForAmbientShader.push_back(engine::GameObject::Create("Part")->transform());
    }
    return model;
  };
  std::vector<engine::Ref<engine::Transform>> expected;
  for (const auto& player : scene.match()->players) {
    // The templates' own character model, its ambient parts replaced by three of the test's.
    engine::Ref<PersonaModel> own = player->gameObject()->GetComponent<PersonaModel>();
    if (!own) own = player->gameObject()->AddComponent<PersonaModel>();
    // Parts that came with the template would add to the three of the test and upset the expected
    // count.
    own->partsToUpdateForAmbientShader.clear();
    const auto model = parts(own, 3);
    expected.insert(expected.end(), model->partsToUpdateForAmbientShader.begin(),
                    model->partsToUpdateForAmbientShader.end());
  }
  auto customizer = engine::GameObject::Create("Arena")->AddComponent<ArenaCustomizer>();
  const auto persona = parts(engine::GameObject::Create("Persona")->AddComponent<PersonaModel>(), 2);
  customizer->personas.push_back(persona);
  expected.insert(expected.end(), persona->partsToUpdateForAmbientShader.begin(),
                  persona->partsToUpdateForAmbientShader.end());
  const auto floor = engine::GameObject::Create("floor")->transform();
  // The entry's key is a different word from the name asked for below, while the object's own name
  // differs from it just in case.
  customizer->modelTransforms = {{"Ground", floor}};
  expected.push_back(floor);
  // The first name is no object: it stands for the ambient parts of the players and then of the
  // personas. The named part follows because it is asked for second.
  const auto resolved = customizer->GetTransformListForNames({"AMBIENT", "Floor"}, scene.match());
  // Has to be an assertion that ends the case, since the loop below indexes both lists by the
  // expected size.
  ASSERT_EQ(resolved.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_TRUE(resolved[i] == expected[i]) << i;
}

// Covers the three outcomes: no machine set, a copy, and the live object itself.
TEST_F(StartScriptTest, BallMachineIsCopiedUnlessTemplatesAreLive) {
  MatchScene scene = BuildMatchScene(false);
  EXPECT_FALSE(scene.starter->CreateBallMachine());
  // The ball template serves as the machine here because any object will do for a copy.
  scene.starter->ballMachine = scene.starter->ballTemplate;
  const engine::Ref<engine::GameObject> copy = scene.starter->CreateBallMachine();
  ASSERT_TRUE(copy);
  EXPECT_FALSE(copy == scene.starter->ballMachine);
  EXPECT_FALSE(copy->activeSelf());
  // One entry for two calls: the earlier call without a machine recorded nothing.
  EXPECT_EQ(scene.starter->instantiatedSceneObjects.size(), 1u);
  scene.starter->dontInstantiatePlayerTemplates = true;
  EXPECT_TRUE(scene.starter->CreateBallMachine() == scene.starter->ballMachine);
}

// The handles are compared, so the parameters in force must be the very object passed in. No game
// type is looked up on this path: a Tutorial match gets a controller without one.
TEST_F(StartScriptTest, StartMatchWithParametersStoresThem) {
  MatchScene scene = BuildMatchScene(false);
  auto params = std::make_shared<MatchParameters::MatchParams>();
  params->matchType = MatchType::Tutorial;
  scene.starter->StartMatch(params);
  EXPECT_TRUE(MatchParameters::InitParameters() == params);
  ASSERT_TRUE(scene.match());
  EXPECT_FALSE(scene.match()->gameType);
}

// This match type needs no configured game type; the scene has none, and the start makes its own.
TEST_F(StartScriptTest, HitTargetsStartsWithANewGameTypeOfItsOwn) {
  MatchScene scene = BuildMatchScene(false);
  auto targets = std::make_shared<MatchParameters::MatchParams>();
  targets->matchType = MatchType::HitTargets;
  scene.starter->StartMatch(targets);
  ASSERT_TRUE(scene.match());
  // The cast gives a null handle for any other game type, which the next assertion catches.
  const engine::Ref<TableTennisHitTargets> gameType = scene.match()->gameType.As<TableTennisHitTargets>();
  ASSERT_TRUE(gameType);
  // Created under the starter's parent, recorded, active and bound to the match.
  EXPECT_EQ(gameType->gameObject()->name(), engine::TypeNameOf<TableTennisHitTargets>());
  EXPECT_TRUE(gameType->transform()->parent() == scene.starter->transform()->parent());
  EXPECT_TRUE(gameType->gameObject()->activeSelf());
  EXPECT_TRUE(gameType->match == scene.match());
  const auto& made = scene.starter->instantiatedSceneObjects;
  // Checks that the object is in the record without fixing its position there.
  EXPECT_NE(std::find(made.begin(), made.end(), gameType->gameObject()), made.end());
  // The drill has the local player only.
  EXPECT_EQ(scene.match()->players.size(), 1u);
}

// Switching the simulator on in the starter is not enough; it becomes active just for the online
// match.
TEST_F(StartScriptTest, OnlyAnOnlineMatchGetsTheOnlineController) {
  MatchScene scene = BuildMatchScene(false);
  scene.starter->networkSimulator = engine::GameObject::Create("Simulator");
  scene.starter->enableNetworkSimulator = true;
  struct Row {
    MatchType type;
    bool online;
  };
  // The online row comes first on purpose of the check: the later rows run in the same scene, so
  // they also show that a local match turns the simulator off again.
  for (const Row& r :
       {Row{MatchType::MultiPlayer, true}, Row{MatchType::SinglePlayer, false}, Row{MatchType::Tutorial, false}}) {
    scene.starter->StartMatch(r.type, {});
    ASSERT_TRUE(scene.match()) << static_cast<int>(r.type);
    EXPECT_EQ(static_cast<bool>(scene.match().As<TableTennisMultiplayerMatchController>()), r.online)
        << static_cast<int>(r.type);
    EXPECT_EQ(scene.starter->networkSimulator->activeSelf(), r.online) << static_cast<int>(r.type);
  }
}

// The switch is read when the component is created. The option set further down therefore shows in
// PauseKeyRequested, not in the starter that already exists.
TEST_F(StartScriptTest, ThePauseKeyIsOffUnlessTheRunAsksForIt) {
  MatchScene scene = BuildMatchScene(false);
  EXPECT_FALSE(scene.starter->pauseKeyEnabled);
  engine::Time::SetTimeScale(1.0f);
  engine::InputInjector::PressKey(engine::KeyCode::P);
  engine::Runtime::Step();
  engine::Runtime::Step();
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_FALSE(scene.starter->paused);
  engine::CommandLine::Set("pause-key", "1");
  EXPECT_TRUE(TableTennisGameStartScript::PauseKeyRequested());
  // The option is not tied to this scene, so it is removed again; otherwise starters created later
  // could pick it up.
  engine::CommandLine::Set("pause-key", std::nullopt);
}

// Each press must flip the clock between 0 and the starter's own scale, and refresh the camera as
// well.
TEST_F(StartScriptTest, PauseKeyTogglesTheClock) {
  MatchScene scene = BuildMatchScene(false);
  scene.starter->pauseKeyEnabled = true;
  // A camera whose only behaviour cuts to its pose when it starts and then stands still, so each
  // refresh shows as the camera back at that pose.
  auto db = std::make_shared<CameraBehavioursDB>();
  // This refers to the entry inside the database and is read again in the last check, so the entry
  // has to stay in place until then.
  TTCameraBehaviourStaticCamera& still = db->staticCameras.emplace_back();
  still.gameIntervalType = TTCameraBehaviour::GameplayIntervalType::RegularPlayCamera;
  still.position = {0.0f, 3.0f, -4.0f};
  still.lookAtPoint = {0.0f, 0.0f, 0.0f};
  // With no speed the camera cannot drift back to its pose by itself; it gets there by a cut
  // alone.
  still.moveSpeed = still.rotationSpeed = 0.0f;
  const camera_testing::CameraRig camera = camera_testing::MakeCameraRig(db);
  scene.starter->cameraController = camera.controller;
  scene.starter->timeScale = 0.7f;
  // No match is started here, so the clock is given the starter's scale by hand.
  engine::Time::SetTimeScale(0.7f);
  struct Row {
    float scale;
    bool paused;
  };
  // Pause, resume, pause. The 0.7 in the middle shows that resuming goes back to the starter's
  // scale and not to 1.
  for (const Row& r : {Row{0.0f, true}, Row{0.7f, false}, Row{0.0f, true}}) {
    // Moves the camera far from its pose, so that finding it back there proves a refresh for this
    // very press.
    camera.transform()->SetPosition({9.0f, 9.0f, 9.0f});
    // The key goes down and up with a step after each, so every row is a separate press and a held
    // key is not counted twice.
    engine::InputInjector::KeyDown(engine::KeyCode::P);
    engine::Runtime::Step();
    engine::InputInjector::KeyUp(engine::KeyCode::P);
    engine::Runtime::Step();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), r.scale);
    EXPECT_EQ(scene.starter->paused, r.paused);
    EXPECT_EQ(camera.transform()->position(), still.position);
  }
}

}  // namespace
