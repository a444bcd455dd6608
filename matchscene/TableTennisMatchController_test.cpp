#include "matchscene/TableTennisMatchController.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Seam.h"
#include "core/ZbGameTime.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/testing/EngineTest.h"
#include "match/flight/HitBallParams.h"
#include "match/player/HitBallParamsPhysicsFlight.h"
#include "match/setup/MenuParameters.h"
#include "matchscene/TableTennisGameStartScript.h"
#include "matchscene/rules/TableTennisGameTypeBase.h"
#include "matchscene/testing/MatchTestKit.h"
#include "presentation/camera/MatchCamera.h"
#include "presentation/camera/TTCameraController.h"
#include "presentation/hud/MatchUI.h"
#include "presentation/hud/MatchUIDisplay.h"
#include "presentation/screens/MultiplayerGameDone.h"
#include "presentation/testing/CameraTestKit.h"
#include "screens/dialogs/UIDialog.h"
#include "ui/Label.h"
#include "ui/Sprite.h"

namespace {

using namespace match_testing;

// A game type that creates two players and records every event the match routes to it.
class RecordingGameType : public TableTennisGameTypeBase {
 public:
  // One string per event, the name followed by its arguments, in order of arrival. Tests compare
  // the whole vector, so an extra, absent or reordered event fails them as well as a wrong one.
  std::vector<std::string> events;
  // Overwritten by each stroke, so it has to be read before the next one is played.
  HitBallParamsPhysicsFlight lastHit;
  bool lastHitSet = false;

  // The order of creation matters: the first player gets team tag 0 on table side -1, the second
  // tag 1 on side 1. The fixture's start helper expects exactly these two.
  void Init(engine::Ref<TableTennisMatchController> m, std::shared_ptr<MatchParameters::MatchParams> p) override {
    TableTennisGameTypeBase::Init(m, p);
    m->CreateHumanPlayer(-1, true);
    m->CreateOpponentPlayer(1, true);
  }
  // Only records and does not call the base, so no serve begins by itself and a test sees just the
  // events it causes.
  void StartMatch(int activePlayer) override { events.push_back("StartMatch " + std::to_string(activePlayer)); }
  void OnMissedServe() override { events.push_back("OnMissedServe"); }
  void OnPlayerHitBall(TableTennisPlayerBase& player, const HitBallParamsPhysicsFlight& hit) override {
    events.push_back("OnPlayerHitBall " + std::to_string(player.teamTag));
    lastHit = hit;
    lastHitSet = true;
  }
  void OnSwipe(TableTennisPlayerBase& player) override {
    events.push_back("OnSwipe " + std::to_string(player.teamTag));
  }
  // The tag is written as its number and z with six decimals: a contact tagged Table at z 0.5
  // becomes "OnBallHitObject 0 0.500000".
  void OnBallHitObject(MatchBall&, const engine::Vector3& pos, const engine::Vector3&, HitObjectTag tag) override {
    events.push_back("OnBallHitObject " + std::to_string(static_cast<int>(tag)) + " " + std::to_string(pos.z));
  }
  void PlayerWillMissShot(TableTennisPlayerBase& player) override {
    events.push_back("PlayerWillMissShot " + std::to_string(player.teamTag));
  }
  void ContinueFromLastPoint(const AwardPointParams& p) override {
    events.push_back(std::string("ContinueFromLastPoint ") + (p.isSetWon ? "set" : "-"));
  }
};

class ControllerTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    FreshMatchParams();
    endLog = std::make_shared<RecordingEndServices::Log>();
    // The services write into the log the fixture also holds, which is how a test can read what
    // they were asked to do.
    Seam<MatchEndServices>::Emplace<RecordingEndServices>(endLog);
    MenuParameters::InitParameters(std::make_shared<MenuParameters::MenuParams>());
  }
  void TearDown() override {
    Seam<MatchEndServices>::Emplace();
    EngineTest::TearDown();
  }
  // The ASSERTs need a function returning void, and a failing one leaves only this function: the
  // calling test carries on after it. Passing false builds the scene without the HUD and result
  // screen.
  void Start(bool withDisplay = true) {
    scene = BuildMatchScene(withDisplay);
    gameType = AddGameType<RecordingGameType>(scene, MatchType::SinglePlayer);
    scene.starter->StartMatch(MatchType::SinglePlayer, gameType);
    ASSERT_TRUE(scene.match());
    ASSERT_EQ(scene.match()->players.size(), 2u);
  }

  std::shared_ptr<RecordingEndServices::Log> endLog;
  MatchScene scene;
  engine::Ref<RecordingGameType> gameType;
  engine::LogCapture log;
};

TEST_F(ControllerTest, InitCreatesPlayersWithTeamTagsAndStartsWithTheLocalServer) {
  // A timescale left over from earlier slow motion; starting a match has to bring it back to 1.
  ZbGameTime::SetGameTimescale(0.3f);
  Start();
  EXPECT_FLOAT_EQ(ZbGameTime::gameTimescale(), 1.0f);
  TableTennisMatchController& m = *scene.match();
  EXPECT_EQ(scene.player(0).teamTag, 0);
  EXPECT_EQ(scene.player(0).tableSide, -1);
  EXPECT_EQ(scene.player(1).teamTag, 1);
  EXPECT_EQ(scene.player(1).tableSide, 1);
  EXPECT_TRUE(scene.player(0).match == scene.match());
  EXPECT_TRUE(scene.player(0).canAlwaysHit);
  // Exactly one event after the start, and its argument 0 makes the local player the first server.
  EXPECT_EQ(gameType->events, (std::vector<std::string>{"StartMatch 0"}));
  EXPECT_TRUE(scene.ball().match == scene.match());
  EXPECT_TRUE(m.Other(scene.player(0)) == m.GetPlayer(1));
  EXPECT_TRUE(m.Other(scene.player(1)) == m.GetPlayer(0));
  // A tag outside the players, above or below, gives an empty reference instead of failing.
  EXPECT_FALSE(m.GetPlayer(2));
  EXPECT_FALSE(m.GetPlayer(-1));
}

TEST_F(ControllerTest, PlayersReachTheMatchThroughItsInterface) {
  Start();
  TableTennisMatchController& m = *scene.match();
  for (int tag : {0, 1}) {
    MatchControllerInterface* reached = scene.player(tag).matchInterface();
    ASSERT_NE(reached, nullptr);
    // The cast converts the controller to its interface base before comparing, since a base
    // subobject may lie at a different address than the whole object.
    EXPECT_EQ(reached, static_cast<MatchControllerInterface*>(&m));
    EXPECT_EQ(reached->isMatchReady(), m.isMatchReady());
  }
  // The count belongs to the game type, and the player reads it through the match at the time of
  // the call, so a change made after the start is seen.
  gameType->numShotsInPoint = 4;
  EXPECT_EQ(scene.player(0).matchInterface()->shotsInPoint(), 4);
}

TEST_F(ControllerTest, PlayersGetTheHudsDisplayWhenTheSceneHasOne) {
  Start(true);
  const engine::Ref<MatchUIDisplay> hud = MatchUIDisplay::For(scene.ui);
  ASSERT_TRUE(hud);
  for (int tag : {0, 1}) EXPECT_EQ(scene.player(tag).display(), static_cast<MatchDisplay*>(hud.get())) << tag;
}

TEST_F(ControllerTest, WithoutAHudPlayersHaveNoDisplay) {
  Start(false);
  for (int tag : {0, 1}) EXPECT_EQ(scene.player(tag).display(), nullptr) << tag;
}

// The shipped behaviours in the first saved view: the match raises the local human's situations
// and the camera reads the match's clock and ball.
TEST_F(ControllerTest, ThePlayersDriveTheMatchCameraAndTheMatchLendsItItsClock) {
  using Interval = TTCameraBehaviour::GameplayIntervalType;
  // Built by hand because the starter must have its camera before StartMatch creates the players,
  // and the fixture's helper leaves no gap between the two.
  scene = BuildMatchScene(false);
  const engine::Ref<TTCameraController> camera = CreateMatchCamera({});
  scene.starter->cameraController = camera;
  scene.starter->timeScale = 0.8f;
  gameType = AddGameType<RecordingGameType>(scene, MatchType::SinglePlayer);
  scene.starter->StartMatch(MatchType::SinglePlayer, gameType);
  TableTennisMatchController& m = *scene.match();
  EXPECT_FLOAT_EQ(camera->matchTimeScale(), 0.8f);
  EXPECT_TRUE(camera->matchBall() == m.ball);
  scene.starter->paused = true;
  EXPECT_TRUE(camera->matchPaused());
  scene.starter->paused = false;

  // Every player the match creates drives the match camera.
  StandInPlayer& opponent = scene.player(1);
  EXPECT_EQ(opponent.camera(), static_cast<MatchCameraInterface*>(camera.get()));
  EXPECT_EQ(m.players[0]->camera(), static_cast<MatchCameraInterface*>(camera.get()));

  // A touch-controlled player in the first place, handed the camera as the match hands it.
  const auto human = camera_testing::MakeHuman({0.0f, 0.0f, -2.0f}, -1);
  // This player was not created by the match, so it has to be given the camera here before it
  // takes the first place.
  human->SetCamera(engine::Ref<engine::Component>(camera.get()));
  m.players[0] = engine::Ref<TableTennisPlayerBase>(human.get());
  // Drops the lines logged while the scene started, leaving only the camera changes caused below.
  log.Clear();
  m.StartServe(*human);
  EXPECT_EQ(camera->activePositionType, Interval::ServeCamera);
  m.StartServe(opponent);
  EXPECT_EQ(camera->activePositionType, Interval::ReceiveServeCamera);
  m.OnPlayerHitBall(opponent, HitBallParamsPhysicsFlight{});
  EXPECT_EQ(camera->activePositionType, Interval::RegularPlayCamera);
  // The opponent's coming miss is the local human's winning shot, so the camera turns to the human
  // although the event names the opponent.
  m.PlayerWillMissShot(opponent);
  EXPECT_EQ(camera->activePositionType, Interval::WinShot);
  EXPECT_TRUE(camera->cameraOptions.player.get() == human.get());
  std::vector<std::string> changes;
  for (const engine::LogLine& line : log.lines()) {
    // rfind with position 0 can match only at the start of the line, which makes this a prefix
    // test.
    if (line.text.rfind("Camera behaviour: ", 0) == 0) changes.push_back(line.text);
  }
  EXPECT_EQ(changes, (std::vector<std::string>{
                         "Camera behaviour: Serve from behind", "Camera behaviour: Receive serve from behind",
                         "Camera behaviour: Behind the player", "Camera behaviour: Winning shot slow motion"}));
}

TEST_F(ControllerTest, StartServeTakesTheBallOutOfPlay) {
  Start();
  // Set first, so that the false checked below has to come from StartServe.
  scene.ball().inGame = true;
  scene.match()->StartServe(scene.player(1));
  EXPECT_FALSE(scene.ball().inGame);
  EXPECT_EQ(scene.player(1).calls.back(), "StartServe");
  EXPECT_EQ(scene.player(0).calls.back(), "AwaitServe");
}

TEST_F(ControllerTest, StrokesReachTheGameTypeThenTheReceiver) {
  Start();
  // Every field set here differs from zero, so the zeros expected after the second stroke cannot
  // be values left from this one.
  HitBallParamsPhysicsFlight hit;
  hit.missWide = true;
  hit.hitType = 5;
  hit.hitParams.quality = 0.9f;
  hit.initFlightParams.velocity = engine::Vector3{0.0f, 1.0f, 8.0f};
  scene.match()->OnPlayerHitBall(scene.player(0), hit);
  EXPECT_EQ(gameType->events.back(), "OnPlayerHitBall 0");
  EXPECT_TRUE(gameType->lastHit.missWide);
  EXPECT_EQ(scene.player(1).calls.back(), "ReceiveBall");
  // The racket form reaches the game type as a zeroed record.
  HitBallParams racket;
  // True on purpose: the game type must still see isServe as false, because none of the racket
  // form's values are passed on to it.
  racket.isServe = true;
  racket.heightAboveNet = 0.3f;
  scene.match()->OnPlayerHitBall(scene.player(1), racket);
  EXPECT_EQ(gameType->events.back(), "OnPlayerHitBall 1");
  EXPECT_FALSE(gameType->lastHit.missWide);
  EXPECT_FALSE(gameType->lastHit.isServe);
  EXPECT_EQ(gameType->lastHit.hitType, 0);
  EXPECT_FLOAT_EQ(gameType->lastHit.hitParams.quality, 0.0f);
  EXPECT_FLOAT_EQ(gameType->lastHit.initFlightParams.velocity.z, 0.0f);
  EXPECT_EQ(scene.player(0).calls.back(), "ReceiveBall");
}

TEST_F(ControllerTest, ContactsTaggedNoneAreDropped) {
  Start();
  scene.ball().inGame = false;  // the game type filters out-of-play contacts itself
  // Four contacts go in and three come out: Table as 0, Net as 2 and Floor as 1, in the order
  // reported. The ball being out of play stops none of them.
  for (HitObjectTag tag : {HitObjectTag::Table, HitObjectTag::None, HitObjectTag::Net, HitObjectTag::Floor}) {
    scene.ball().Report(tag, 0.5f);
  }
  const std::vector<std::string> expected = {"StartMatch 0", "OnBallHitObject 0 0.500000", "OnBallHitObject 2 0.500000",
                                             "OnBallHitObject 1 0.500000"};
  EXPECT_EQ(gameType->events, expected);
}

TEST_F(ControllerTest, MissedServeSwipeAndMissAreForwarded) {
  Start();
  scene.ball().MissServe();
  EXPECT_TRUE(log.Has("SINGLEPLAYER"));
  scene.match()->OnSwipe(scene.player(0));
  scene.match()->PlayerWillMissShot(scene.player(1));
  const std::vector<std::string> expected = {"StartMatch 0", "OnMissedServe", "OnSwipe 0", "PlayerWillMissShot 1"};
  EXPECT_EQ(gameType->events, expected);
  // The miss goes two ways: the game type hears who will miss, and the other player is told that
  // the opponent will.
  EXPECT_EQ(scene.player(0).calls.back(), "OpponentWillMissShot");
}

TEST_F(ControllerTest, AwardPointClearsEveryPlayerBeforeTheGameTypeContinues) {
  Start();
  AwardPointParams p;
  p.playerThatWonPoint = scene.match()->GetPlayer(1);
  p.isSetWon = true;
  // Ends the point directly, with no rally played. Both the winner and the loser are told that the
  // ball is gone.
  scene.match()->FinishPoint(p, TableTennisMatchController::PointSource::Judged);
  EXPECT_EQ(scene.player(0).calls.back(), "BallRemovedFromGame");
  EXPECT_EQ(scene.player(1).calls.back(), "BallRemovedFromGame");
  EXPECT_EQ(gameType->events.back(), "ContinueFromLastPoint set");
}

TEST_F(ControllerTest, PauseAndResume) {
  Start();
  // A speed other than 1, so that resuming has to bring back the match's own speed and not merely
  // the normal one.
  scene.starter->timeScale = 0.8f;
  engine::Time::SetTimeScale(0.8f);
  scene.match()->OnPause();
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
  const engine::Ref<UIDialog> dialog = UIDialog::instance();
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->headerLabel->text(), "Paused");
  EXPECT_EQ(dialog->textLabel->text(), "Resume Game?");
  EXPECT_EQ(dialog->yesLabel->text(), "Resume");
  EXPECT_EQ(dialog->noLabel->text(), "Menu\n(Forfeit Game)");
  EXPECT_TRUE(scene.ui->msgMenuOpen);
  scene.ui->OnPauseMenu(true);  // "Resume"
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.8f);
  EXPECT_EQ(endLog->mainLoads, 0);
  // The first answer closed the pause without loading the menu, so the match can be paused again.
  // Forfeiting then sets the normal speed, not 0.8, and loads the menu once.
  scene.match()->OnPause();
  scene.ui->OnPauseMenu(false);  // the forfeit button
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_EQ(endLog->mainLoads, 1);
}

TEST_F(ControllerTest, PauseAfterTheMatchKeepsTheTimeScale) {
  Start();
  // Once the match is done a pause still opens the dialog but no longer stops time.
  scene.match()->gameDone = true;
  engine::Time::SetTimeScale(1.0f);
  scene.match()->OnPause();
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_TRUE(scene.ui->msgMenuOpen);
  EXPECT_EQ(UIDialog::instance()->headerLabel->text(), "Paused");
  EXPECT_TRUE(scene.match()->isGameWon());
}

TEST_F(ControllerTest, EndOfMatchSequence) {
  struct Row {
    std::string what;
    bool won;
    int xp;
    int levelAfter;
    bool shownTrainingTutorial;
    // The value showTrainingTutorial must have after the match: true only for a loss by someone
    // who has not yet been shown the training.
    bool askTrainingTutorial;
  };
  const std::vector<Row> rows = {
      {"lost, never shown the training", false, 0, 3, false, true},
      {"lost, training already shown", false, 0, 3, true, false},
      {"won", true, 0, 3, false, false},
      {"won with experience and a new level", true, 10, 4, false, false},
      {"lost with experience", false, 10, 3, false, true},
  };
  for (const Row& r : rows) {
    engine::Runtime::Reset();  // drops the recording services too: they are put in again
    FreshMatchParams();
    Seam<MatchEndServices>::Emplace<RecordingEndServices>(endLog);
    *endLog = RecordingEndServices::Log{};
    endLog->xp = r.xp;
    endLog->levelAfter = r.levelAfter;
    endLog->shownTrainingTutorial = r.shownTrainingTutorial;
    // Starts as the opposite of what the row expects, so the end of the match has to write the
    // value in every row, whether to true or to false.
    MenuParameters::InitParameters()->showTrainingTutorial = !r.askTrainingTutorial;
    Start();
    // Slowed down so that the normal speed checked at the end of the row must have been restored
    // on the way.
    engine::Time::SetTimeScale(0.5f);
    scene.match()->OnGameWon(r.won);
    EXPECT_TRUE(scene.match()->gameDone) << r.what;
    EXPECT_EQ(MenuParameters::InitParameters()->showTrainingTutorial, r.askTrainingTutorial) << r.what;
    EXPECT_EQ(endLog->tutorialMarked, 1) << r.what;
    ASSERT_TRUE(scene.gameDone->gameObject()->activeSelf()) << r.what;
    const MultiplayerGameDone::GameParams& shown = scene.gameDone->p;
    EXPECT_FALSE(scene.gameDone->rematchButton->gameObject()->activeSelf());
    // The index is the team tag of the winner: 0 for the local player, 1 for the opponent.
    EXPECT_EQ(shown.winnerIndex, r.won ? 0 : 1) << r.what;
    EXPECT_EQ(shown.winnings, 0);
    EXPECT_TRUE(shown.hideStars);
    EXPECT_EQ(shown.prevLevelName, "Level 3") << r.what;
    if (r.xp > 0) {
      EXPECT_EQ(endLog->coinsAdded, 0) << r.what;
      EXPECT_EQ(shown.newLevelName, "Level " + std::to_string(r.levelAfter)) << r.what;
      EXPECT_FLOAT_EQ(shown.currentLevel, 0.75f);
      // A level is reported only when it rises above the starting 3: the row ending at 4 reports
      // 4, while the loss with 10 experience stays at 3 and leaves -1.
      EXPECT_EQ(endLog->newLevelReported, r.levelAfter > 3 ? r.levelAfter : -1) << r.what;
      EXPECT_EQ(endLog->scoresReported, 1);
      EXPECT_TRUE(log.Has("score report"));
    } else {
      EXPECT_EQ(endLog->coinsAdded, -1) << r.what;
      EXPECT_EQ(shown.newLevelName, "Level 3");
      // Without experience the level bar must end where it began.
      EXPECT_FLOAT_EQ(shown.currentLevel, shown.prevLevel);
      EXPECT_EQ(endLog->scoresReported, 0);
    }
    // Closing the result screen returns to the menu at normal speed.
    EXPECT_EQ(endLog->mainLoads, 0);
    // The screen's animation has to finish before the continue button is pressed, and the menu
    // must not have loaded by itself before that.
    engine::Runtime::RunFor(6.0f);  // the winner's and the level's cutscenes
    ASSERT_TRUE(scene.gameDone->animFinished) << r.what;
    scene.gameDone->OnContinue();
    EXPECT_TRUE(log.Has("Done"));
    EXPECT_EQ(endLog->mainLoads, 1) << r.what;
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
  }
}

// With no result screen to close, the end of the match loads the menu at once.
TEST_F(ControllerTest, EndOfMatchWithoutAScreenReturnsToTheMenu) {
  Start(false);
  scene.match()->OnGameWon(true);
  EXPECT_EQ(endLog->mainLoads, 1);
}

TEST_F(ControllerTest, GameTypeThatOverridesNothingIgnoresEveryEvent) {
  // The fixture's helper cannot be used here, as it requires two players and the base game type
  // creates none.
  scene = BuildMatchScene(true);
  auto plain = AddGameType<TableTennisGameTypeBase>(scene, MatchType::SinglePlayer);
  scene.starter->StartMatch(MatchType::SinglePlayer, plain);
  ASSERT_TRUE(scene.match());
  EXPECT_TRUE(scene.match()->players.empty());
  scene.ball().Report(HitObjectTag::Floor);
  scene.ball().MissServe();
  engine::Runtime::Run(10);
  EXPECT_FALSE(scene.match()->gameDone);
  EXPECT_FALSE(plain->servingPlayer);
}

TEST_F(ControllerTest, AChosenHitPlanIsToldToTheHitter) {
  Start();
  struct Row {
    int chooser;
    int told;
  };
  for (const Row& r : {Row{1, 0}, Row{0, 1}}) {
    PlayerAnimationsController::HitPlan plan;
    // A different index for each chooser: player 1 sends 4 and player 0 hears
    // "OpponentChosenHitPlan 1 4", then player 0 sends 3 and player 1 hears "OpponentChosenHitPlan
    // 0 3".
    plan.hitIndex = 3 + r.chooser;
    const size_t chooserCalls = scene.player(r.chooser).calls.size();
    scene.match()->OnPlayerChosenHitPlan(scene.player(r.chooser), plan);
    EXPECT_EQ(scene.player(r.told).calls.back(),
              "OpponentChosenHitPlan " + std::to_string(r.chooser) + " " + std::to_string(plan.hitIndex));
    EXPECT_EQ(scene.player(r.chooser).calls.size(), chooserCalls) << "the chooser is not told";
  }
}

// A game type with a single player.
class SoloGameType : public TableTennisGameTypeBase {
 public:
  void Init(engine::Ref<TableTennisMatchController> m, std::shared_ptr<MatchParameters::MatchParams> p) override {
    TableTennisGameTypeBase::Init(m, p);
    m->CreateHumanPlayer(-1, true);
  }
};

TEST_F(ControllerTest, AChosenHitPlanWithOnePlayerReachesNobody) {
  scene = BuildMatchScene(true);
  auto solo = AddGameType<SoloGameType>(scene, MatchType::SinglePlayer);
  scene.starter->StartMatch(MatchType::SinglePlayer, solo);
  ASSERT_EQ(scene.match()->players.size(), 1u);
  // A copy, not a reference, so it keeps the calls made up to now. With no second player to tell,
  // the list must stay the same, which also shows that the plan is not sent back to its chooser.
  const std::vector<std::string> before = scene.player(0).calls;
  scene.match()->OnPlayerChosenHitPlan(scene.player(0), PlayerAnimationsController::HitPlan{});
  EXPECT_EQ(scene.player(0).calls, before);
}

}  // namespace
