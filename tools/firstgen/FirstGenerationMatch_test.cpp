/*
 * Plays first-generation matches frame by frame without a display and checks their rules, reports
 * and ties to the rest of the game. Some tests go through the headless command's scene and read
 * its report, while others build the match scene directly and inspect the controller, the players
 * and the serve. The career tests follow an opponent from its button or parameters to the recorded
 * stars and the way back to the menu. Random seeds and match parameters are shared global state,
 * so each test sets them before the scene is built, and the fixture resets the runtime, settings
 * and parameters around each test.
 */
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/testing/SeamOverride.h"
#include "engine/CommandLine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/testing/TempDataDir.h"
#include "match/setup/GameDoneListener.h"
#include "match/setup/MatchParameters.h"
#include "match/table/Table.h"
#include "matchscene/MatchEndServices.h"
#include "presentation/hud/MatchUI.h"
#include "presentation/screens/MultiplayerGameDone.h"
#include "progression/ZbPlayerSettings.h"
#include "progression/career/CareerGroupScreens.h"
#include "progression/career/CareerSettings.h"
#include "save/records/CareerDAO.h"
#include "save/store/ProtoIO.h"
#include "screens/ControlTapper.h"
#include "shell/HeadlessMatch.h"
#include "shell/Module.h"
#include "shell/ScreenNavigation.h"
#include "shell/menu/MainNavigationManager.h"
#include "tools/Module.h"
#include "tools/firstgen/AiPlayer.h"
#include "tools/firstgen/Ball.h"
#include "tools/firstgen/FirstGenerationReport.h"
#include "tools/firstgen/FirstGenerationScene.h"
#include "tools/firstgen/FirstGenerationSettings.h"
#include "tools/firstgen/GameStartScript.h"
#include "tools/firstgen/HumanPlayer.h"
#include "tools/firstgen/MatchController.h"
#include "tools/firstgen/SingleTableTennis.h"

namespace firstgen {
namespace {

// The human's autopilot is a switch of the developer build only: in a player build the human
// waits for touches, so a test that needs it to play is skipped there.
constexpr bool kAutopilotBuilt = TT_DEVELOPER_BUILD;
constexpr const char* kNoAutopilot = "needs the human's autopilot, which only a developer build has";

using engine::CommandLine;

// Resets the shared state both before and after a test, so neither an earlier suite nor this one
// leaks into the next. Reset leaves the command line alone, which is why TearDown and Play clear
// it themselves.
class FirstGenerationMatchTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override {
    Reset();
    CommandLine::Clear();
  }
  static void Reset() {
    engine::Runtime::Reset();
    // A test may end paused or slowed down, and a scale of 0 would hold up the next match.
    engine::Time::SetTimeScale(1.0f);
    ZbPlayerSettings::ResetInstance();
    MatchParameters::InitParameters(nullptr);
  }

  struct Result {
    std::vector<std::string> lines;
    bool finished = false;
    int strokes = 0;
    int rallies = 0;
  };
  // The headless command's scene, played to its end (at most an hour of match time).
  // missChance replaces the authored share of balls the autopilot lets go.
  static Result Play(int seed, int points, std::optional<float> missChance = std::nullopt) {
    Reset();
    if (missChance) FirstGenerationSettings::instance()->humanAutoMissChance = *missChance;
    CommandLine::Clear();
    CommandLine::Set("match", std::string());
    CommandLine::Set("generation", std::string("first"));
    CommandLine::Set("points", std::to_string(points));
    CommandLine::Set("autopilot", std::string("1"));
    // Seeded before the scene loads, so that draws made while the match is being built repeat as
    // well.
    engine::Random::InitState(seed);
    engine::Runtime::SetFrameRate(60);
    HeadlessMatch::Register();
    FirstGenerationScene::Register();
    engine::SceneManager::LoadSceneNow(HeadlessMatch::kScene);
    Result result;
    engine::Ref<FirstGenerationReport> report = engine::Object::FindObjectOfType<FirstGenerationReport>();
    // A scene without a report gives a result with finished still false, which the callers' first
    // assertion catches.
    if (!report) return result;
    report->quitWhenDone = false;
    // An hour at 60 frames a second is 216000 steps. A match that gets stuck ends the loop with
    // finished false instead of hanging the test.
    for (int frame = 0; frame < 60 * 3600 && !report->finished; ++frame) engine::Runtime::Step();
    result.lines = report->lines;
    result.finished = report->finished;
    result.strokes = report->strokes;
    result.rallies = report->rallies;
    return result;
  }
  // As a member it is made before SetUp and destroyed after TearDown, so the settings are reset
  // while the folder still exists.
  TempDataDir dir;
};

TEST_F(FirstGenerationMatchTest, ASeededMatchEndsWithAWinnerAndPlaysTheSameAgain) {
  const Result first = Play(7, 5);
  ASSERT_TRUE(first.finished);
  ASSERT_FALSE(first.lines.empty());
  EXPECT_EQ(first.lines.back().rfind("Match over: ", 0), 0u) << first.lines.back();
  // The winner needs 5 points and a rally gives at most one, so fewer than 5 rallies can't finish
  // the match.
  EXPECT_GE(first.rallies, 5);
  // Rallies go on past the serve and its return.
  EXPECT_GT(first.strokes, 2 * first.rallies) << first.lines.back();
  // Play resets the state and seeds again, so equal lines mean that the whole match depends on the
  // seed and the settings alone.
  const Result again = Play(7, 5);
  EXPECT_EQ(again.lines, first.lines);
}

TEST_F(FirstGenerationMatchTest, TheStartScriptBuildsTheMatchWithTheHumanServingFromTheNearHalf) {
  engine::Runtime::SetFrameRate(60);
  CommandLine::Set("autopilot", std::string("1"));
  auto params = MatchParameters::MatchParams::CreateDefault();
  params->roomLook = 9;  // past the end: the last room
  params->pointsToWinGame = 3;
  params->gamesToWinMatch = 2;
  MatchParameters::InitParameters(params);
  const engine::Ref<GameStartScript> starter = FirstGenerationScene::Build();
  // Build returns the start script only; the match it points to is there after the first step.
  engine::Runtime::Step();
  ASSERT_TRUE(starter->match);
  MatchController& match = *starter->match;
  ASSERT_EQ(match.players.size(), 2u);
  EXPECT_TRUE(match.players[0].As<HumanPlayer>());
  EXPECT_EQ(match.players[0]->tableSide, -1);
  EXPECT_TRUE(match.players[1].As<AiPlayer>());
  EXPECT_EQ(match.players[1]->tableSide, 1);
  EXPECT_EQ(match.gameType->pointsToWin, 3);
  EXPECT_EQ(match.gameType->gamesToWin, 2);
  EXPECT_EQ(match.gameType->servingPlayer, match.players[0]);
  EXPECT_TRUE(match.players[0]->isInServe);
  // An index past the end gives the last room, so 9 and the final entry share one address, while a
  // negative index gives null.
  EXPECT_EQ(starter->GetRoomLookDescriptor(9), &starter->rooms.back());
  EXPECT_EQ(starter->GetRoomLookDescriptor(-1), nullptr);
  EXPECT_EQ(match.Other(*match.players[1]), match.players[0]);
  // Indices on both sides of the two valid ones, 0 and 1, give an empty reference rather than
  // wrapping round.
  EXPECT_FALSE(match.GetPlayer(-2));
  EXPECT_FALSE(match.GetPlayer(2));

  // Pause and resume restore the start script's time scale; nothing pauses a finished match.
  starter->timeScale = 0.5f;
  EXPECT_FALSE(match.isGameWon());
  match.OnPause();
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  // The scale comes back as 0.5, the start script's value, and not as a fixed 1.
  match.OnResume(false);
  EXPECT_EQ(engine::Time::timeScale(), 0.5f);
  match.gameDone = true;
  EXPECT_TRUE(match.isGameWon());
  // With the match done the pause is ignored: the scale stays at 0.5, where the pause above took
  // it to 0.
  match.OnPause();
  EXPECT_EQ(engine::Time::timeScale(), 0.5f);
}

TEST_F(FirstGenerationMatchTest, TheComputerServesFromTheMinusXCornerAboveItsEndLine) {
  engine::Runtime::SetFrameRate(60);
  engine::Random::InitState(3);
  MatchParameters::InitParameters(MatchParameters::MatchParams::CreateDefault());
  const engine::Ref<GameStartScript> starter = FirstGenerationScene::Build();
  engine::Runtime::Step();
  ASSERT_TRUE(starter->match);
  MatchController& match = *starter->match;
  const engine::Ref<AiPlayer> ai = match.players[1].As<AiPlayer>();
  ASSERT_TRUE(ai);
  std::vector<HitBallParams> serves;
  // The connection is declared after the objects its lambda refers to, so it is destroyed, and the
  // lambda let go, before they are.
  engine::ScopedConnection watch = match.onStroke().Connect([&](PlayerBase& player, const HitBallParams& shot) {
    if (&player == ai.get() && shot.isServe) serves.push_back(shot);
  });
  // The match opens with the human serving, so the serve is handed to the computer and started
  // again.
  match.gameType->SetServingPlayer(match.players[1]);
  match.gameType->StartServe();
  // Allows 600 frames, ten seconds at 60 a second, and stops at the first serve.
  for (int i = 0; i < 600 && serves.empty(); ++i) engine::Runtime::Step();
  ASSERT_EQ(serves.size(), 1u);
  EXPECT_NEAR(serves[0].ballPosition.x, -Table::halfwidth, 1e-3f);
  // The small tolerance absorbs float rounding when the ball sits exactly at the racket's height.
  EXPECT_GE(serves[0].ballPosition.y, ai->racketY - 1e-4f);
  // The human plays on side -1, so its half runs from -halfLength at the end line to 0 at the net.
  EXPECT_GT(serves[0].landingPosition.z, -Table::halfLength);
  EXPECT_LT(serves[0].landingPosition.z, 0.0f);  // onto the human's half
  EXPECT_TRUE(match.ball->flightPlan.isServeBall);
}

// Records each call of the game-done listener.
class RecordingListener : public GameDoneListener {
 public:
  // Stores the values at the moment of the call, so a later change to the match can't hide what
  // the listener was told.
  void OnGameDone(const GameDoneMatch& match) override {
    winners.push_back(match.WinnerTeamTag());
    differences.push_back(match.GetTotalPointsDifference());
  }
  std::vector<int> winners;
  std::vector<int> differences;
};

TEST_F(FirstGenerationMatchTest, TheMatchParametersListenerHearsOfTheWonMatchOnceWithItsWinnerAndMargin) {
  if (!kAutopilotBuilt) GTEST_SKIP() << kNoAutopilot;
  engine::Runtime::SetFrameRate(60);
  engine::Random::InitState(5);
  CommandLine::Set("autopilot", std::string("1"));
  auto listener = std::make_shared<RecordingListener>();
  auto params = MatchParameters::MatchParams::CreateDefault();
  params->pointsToWinGame = 3;
  // A single game makes the sign of the total point difference name the winner. Over several games
  // the loser could have scored more points in all.
  params->gamesToWinMatch = 1;
  params->gameDoneListener = listener;
  MatchParameters::InitParameters(params);
  const engine::Ref<GameStartScript> starter = FirstGenerationScene::Build();
  engine::Runtime::Step();
  ASSERT_TRUE(starter->match);
  const engine::Ref<MatchController> match = starter->match;
  for (int frame = 0; frame < 60 * 600 && !match->gameDone; ++frame) engine::Runtime::Step();
  ASSERT_TRUE(match->gameDone);
  // Two more seconds of frames after the end, so a repeated notification would show up as a second
  // entry.
  for (int frame = 0; frame < 120; ++frame) engine::Runtime::Step();
  ASSERT_EQ(listener->winners.size(), 1u);
  const auto& score = match->gameType->score;
  const int difference = score[0].totalPoints - score[1].totalPoints;
  // The difference is the first player's total minus the second's: 3 to 1 gives 2 and winner tag
  // 0, while 1 to 3 gives -2 and tag 1.
  EXPECT_EQ(listener->winners[0], difference > 0 ? 0 : 1);
  EXPECT_EQ(listener->differences[0], difference);
  EXPECT_EQ(listener->winners[0], match->WinnerTeamTag());
}

// An earlier-career group of one opponent, "Rival", as the loaded career.
std::shared_ptr<CareerSettings> OneOpponentCareer() {
  // Both star thresholds, 2 and 3, are margins that one game to 3 can reach. The career is made
  // the shared instance and also returned, so a test can read the opponent's stars after the
  // match.
  auto career = std::make_shared<CareerSettings>();
  CareerSettings::CareerGroup group;
  group.groupName = "Club";
  CareerSettings::CareerOpponent opponent;
  opponent.name = "Rival";
  opponent.scoreDiffFor2Stars = 2;
  opponent.scoreDiffFor3Stars = 3;
  opponent.pointsToWinGame = 3;
  opponent.gamesToWinMatch = 1;
  group.opponents.push_back(opponent);
  career->groups.push_back(group);
  career->Init();
  CareerSettings::SetInstance(career);
  return career;
}

// An earlier-career opponent's match played in the first-generation scene: the opponent's values
// set the match, its stars are recorded at the end, and the result screen leaves for the menu.
TEST_F(FirstGenerationMatchTest, ACareerOpponentsMatchPlayedInTheFirstGenerationRecordsItsStars) {
  if (!kAutopilotBuilt) GTEST_SKIP() << kNoAutopilot;
  engine::Runtime::SetFrameRate(60);
  engine::Random::InitState(11);
  CommandLine::Set("autopilot", std::string("1"));
  engine::LogCapture log;
  int menus = 0;
  // Declared after the counter, so it is destroyed before the counter that the menu lambda refers
  // to.
  const SeamOverride<MatchEndServices::SceneLoaders> keepLoaders;
  MatchEndServices::SceneLoaders loaders;
  loaders.menu = [&menus] { ++menus; };
  Seam<MatchEndServices::SceneLoaders>::Emplace(std::move(loaders));
  FirstGenerationScene::Register();
  const std::shared_ptr<CareerSettings> career = OneOpponentCareer();
  // A reference into the career's vectors, read again after the match for the stars. Neither
  // vector may grow while it is in use.
  const CareerSettings::CareerOpponent& rival = career->groups[0].opponents[0];

  // Set before the scene loads, because the start script takes the match's points and games from
  // these parameters.
  MatchParameters::InitParameters(rival.ToMatchParameters());
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow(FirstGenerationScene::kScene));
  engine::Ref<GameStartScript> starter;
  // The start script and its match appear only as frames run, so both are looked for after each
  // step, for ten frames at most.
  for (int frame = 0; frame < 10 && !(starter && starter->match); ++frame) {
    engine::Runtime::Step();
    starter = engine::Object::FindObjectOfType<GameStartScript>();
  }
  ASSERT_TRUE(starter && starter->match);
  const engine::Ref<MatchController> match = starter->match;
  const auto& params = MatchParameters::InitParameters();
  EXPECT_EQ(params->player2Name, "Rival");
  EXPECT_TRUE(params->gameDoneListener);
  EXPECT_EQ(match->gameType->pointsToWin, 3);
  EXPECT_EQ(match->gameType->gamesToWin, 1);

  for (int frame = 0; frame < 60 * 600 && !match->gameDone; ++frame) engine::Runtime::Step();
  ASSERT_TRUE(match->gameDone);
  // The star checks below need a win by the human, and seed 11 gives one. A change to the order or
  // number of random draws can turn the result, and then the seed has to be chosen again.
  ASSERT_EQ(match->WinnerTeamTag(), 0) << "the seed's match is won";
  const int margin = std::max(match->GetTotalPointsDifference(), 0);
  EXPECT_TRUE(log.Has("Game Done Listener Notified!!! " + std::to_string(margin)));
  EXPECT_GT(rival.starCount(), 0);
  EXPECT_EQ(rival.starCount(), rival.StarCountForScoreDiff(margin));
  std::optional<CareerDAO> stored;
  // Read from the file and not from the loaded career, so stars that were counted but never saved
  // would fail here.
  ASSERT_TRUE(ProtoIO::LoadFromFileLocal(CareerSettings::kFileName, stored));
  EXPECT_EQ(stored->groups[0].stages[0].stars, rival.starCount());

  // Closing the result screen returns to the menu at the normal time scale.
  MultiplayerGameDone* screen = match->ui && match->ui->gameDone ? match->ui->gameDone.get() : nullptr;
  ASSERT_NE(screen, nullptr);
  // Continue is pressed only once the screen's animation is done, within 30 seconds. The count of
  // 0 below shows that the screen doesn't leave for the menu by itself.
  for (int frame = 0; frame < 60 * 30 && !screen->animFinished; ++frame) engine::Runtime::Step();
  EXPECT_EQ(menus, 0);
  screen->OnContinue();
  EXPECT_EQ(menus, 1);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  // The fixture's Reset doesn't cover the career, so the test drops its own instance.
  CareerSettings::ResetInstance();
}

// The earlier career's opponent buttons of the game's menu load the match scene, as every menu's
// match does, with the game's registrations (the first generation's among them).
TEST_F(FirstGenerationMatchTest, ACareerOpponentsButtonOfTheMenuLoadsTheMatchScene) {
  RegisterShellModule();
  RegisterToolsModule();
  const std::shared_ptr<CareerSettings> career = OneOpponentCareer();
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow(ScreenNavigation::kMultiplayerMenuScene));
  const auto navigation = engine::Object::FindObjectOfType<MainNavigationManager>();
  ASSERT_TRUE(navigation && navigation->careerGroupLayer);
  const engine::Ref<CareerGroupLayer> opponents = navigation->careerGroupLayer->GetComponent<CareerGroupLayer>();
  ASSERT_TRUE(opponents);
  opponents->ShowWithGroup(career->groups[0]);
  ASSERT_EQ(opponents->buttons.size(), 1u);
  // Gives the opponent list some frames to come up before its button is tapped at the place where
  // it is drawn.
  for (int frame = 0; frame < 20; ++frame) engine::Runtime::Step();
  // The opponent's button, tapped at its drawn centre as a player taps it.
  std::string why;
  ASSERT_TRUE(ControlTapper::TapNow(opponents->buttons[0]->gameObject(), &why)) << why;
  // The tap only starts the way to the match, so up to 100 frames may pass before the active scene
  // changes.
  for (int frame = 0; frame < 100 && engine::SceneManager::activeSceneName() != ScreenNavigation::kMatchScene;
       ++frame) {
    engine::Runtime::Step();
  }
  EXPECT_EQ(engine::SceneManager::activeSceneName(), ScreenNavigation::kMatchScene);
  EXPECT_EQ(MatchParameters::InitParameters()->player2Name, "Rival");
  // The menu leads to the current match scene: the first generation's start script must not be in
  // it even though its scene is registered.
  EXPECT_FALSE(engine::Object::FindObjectOfType<GameStartScript>());
  CareerSettings::ResetInstance();
}

// The autopilot's misses, from the scene's share: none, every ball, or the authored share, where
// each side wins points and rallies still go on.
TEST_F(FirstGenerationMatchTest, TheAutopilotLetsItsShareOfTheBallsGo) {
  // Counts the report lines that contain the text anywhere, so the score or other words around it
  // don't matter.
  auto count = [](const Result& result, const std::string& text) {
    return std::count_if(result.lines.begin(), result.lines.end(),
                         [&](const std::string& line) { return line.find(text) != std::string::npos; });
  };
  // All three matches use seed 7 and 5 points, so the share of balls let go is the only setting
  // that differs.
  const Result never = Play(7, 5, 0.0f);
  ASSERT_TRUE(never.finished);
  EXPECT_EQ(count(never, "not returned (You)"), 0);
  const Result always = Play(7, 5, 1.0f);
  ASSERT_TRUE(always.finished);
  EXPECT_GT(count(always, "not returned (You)"), 0);
  // Only serves and their returns are struck: the human returns nothing.
  EXPECT_LE(always.strokes, 2 * always.rallies);
  // No share is passed, so this run relies on Reset having dropped the 1.0 set for the match
  // before.
  const Result authored = Play(7, 5);
  ASSERT_TRUE(authored.finished);
  EXPECT_GT(count(authored, "not returned (You)"), 0);
  // With the authored share the human must both miss balls and win points, so a share that made
  // the match one-sided would fail one of these checks.
  EXPECT_GT(count(authored, "point to You"), 0);
  EXPECT_GT(authored.strokes, 2 * authored.rallies);
}

}  // namespace
}  // namespace firstgen
