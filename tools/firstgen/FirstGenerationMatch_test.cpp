#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/CommandLine.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/testing/TempDataDir.h"
#include "match/setup/GameDoneListener.h"
#include "match/setup/MatchParameters.h"
#include "match/table/Table.h"
#include "progression/ZbPlayerSettings.h"
#include "shell/HeadlessMatch.h"
#include "tools/firstgen/AiPlayer.h"
#include "tools/firstgen/Ball.h"
#include "tools/firstgen/FirstGenerationReport.h"
#include "tools/firstgen/FirstGenerationScene.h"
#include "tools/firstgen/GameStartScript.h"
#include "tools/firstgen/HumanPlayer.h"
#include "tools/firstgen/MatchController.h"
#include "tools/firstgen/SingleTableTennis.h"

namespace firstgen {
namespace {

using engine::CommandLine;

class FirstGenerationMatchTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override {
    Reset();
    CommandLine::Clear();
  }
  static void Reset() {
    engine::Runtime::Reset();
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
  static Result Play(int seed, int points) {
    Reset();
    CommandLine::Clear();
    CommandLine::Set("match", std::string());
    CommandLine::Set("generation", std::string("first"));
    CommandLine::Set("points", std::to_string(points));
    CommandLine::Set("autopilot", std::string("1"));
    engine::Random::InitState(seed);
    engine::Runtime::SetFrameRate(60);
    HeadlessMatch::Register();
    FirstGenerationScene::Register();
    engine::SceneManager::LoadSceneNow(HeadlessMatch::kScene);
    Result result;
    engine::Ref<FirstGenerationReport> report = engine::Object::FindObjectOfType<FirstGenerationReport>();
    if (!report) return result;
    report->quitWhenDone = false;
    for (int frame = 0; frame < 60 * 3600 && !report->finished; ++frame) engine::Runtime::Step();
    result.lines = report->lines;
    result.finished = report->finished;
    result.strokes = report->strokes;
    result.rallies = report->rallies;
    return result;
  }
  TempDataDir dir;
};

TEST_F(FirstGenerationMatchTest, ASeededMatchEndsWithAWinnerAndPlaysTheSameAgain) {
  const Result first = Play(7, 5);
  ASSERT_TRUE(first.finished);
  ASSERT_FALSE(first.lines.empty());
  EXPECT_EQ(first.lines.back().rfind("Match over: ", 0), 0u) << first.lines.back();
  EXPECT_GE(first.rallies, 5);
  // Rallies go on past the serve and its return.
  EXPECT_GT(first.strokes, 2 * first.rallies) << first.lines.back();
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
  EXPECT_EQ(starter->GetRoomLookDescriptor(9), &starter->rooms.back());
  EXPECT_EQ(starter->GetRoomLookDescriptor(-1), nullptr);
  EXPECT_EQ(match.Other(*match.players[1]), match.players[0]);
  EXPECT_FALSE(match.GetPlayer(-2));
  EXPECT_FALSE(match.GetPlayer(2));

  // Pause and resume restore the start script's time scale; nothing pauses a finished match.
  starter->timeScale = 0.5f;
  EXPECT_FALSE(match.isGameWon());
  match.OnPause();
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  match.OnResume(false);
  EXPECT_EQ(engine::Time::timeScale(), 0.5f);
  match.gameDone = true;
  EXPECT_TRUE(match.isGameWon());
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
  engine::ScopedConnection watch = match.onStroke.Connect([&](PlayerBase& player, const HitBallParams& shot) {
    if (&player == ai.get() && shot.isServe) serves.push_back(shot);
  });
  match.gameType->SetServingPlayer(match.players[1]);
  match.gameType->StartServe();
  for (int i = 0; i < 600 && serves.empty(); ++i) engine::Runtime::Step();
  ASSERT_EQ(serves.size(), 1u);
  EXPECT_NEAR(serves[0].ballPosition.x, -Table::halfwidth, 1e-3f);
  EXPECT_GE(serves[0].ballPosition.y, ai->racketY - 1e-4f);
  EXPECT_GT(serves[0].landingPosition.z, -Table::halfLength);
  EXPECT_LT(serves[0].landingPosition.z, 0.0f);  // onto the human's half
  EXPECT_TRUE(match.ball->flightPlan.isServeBall);
}

// Records each call of the game-done listener.
class RecordingListener : public GameDoneListener {
 public:
  void OnGameDone(const GameDoneMatch& match) override {
    winners.push_back(match.WinnerTeamTag());
    differences.push_back(match.GetTotalPointsDifference());
  }
  std::vector<int> winners;
  std::vector<int> differences;
};

TEST_F(FirstGenerationMatchTest, TheMatchParametersListenerHearsOfTheWonMatchOnceWithItsWinnerAndMargin) {
  engine::Runtime::SetFrameRate(60);
  engine::Random::InitState(5);
  CommandLine::Set("autopilot", std::string("1"));
  auto listener = std::make_shared<RecordingListener>();
  auto params = MatchParameters::MatchParams::CreateDefault();
  params->pointsToWinGame = 3;
  params->gamesToWinMatch = 1;
  params->gameDoneListener = listener;
  MatchParameters::InitParameters(params);
  const engine::Ref<GameStartScript> starter = FirstGenerationScene::Build();
  engine::Runtime::Step();
  ASSERT_TRUE(starter->match);
  const engine::Ref<MatchController> match = starter->match;
  for (int frame = 0; frame < 60 * 600 && !match->gameDone; ++frame) engine::Runtime::Step();
  ASSERT_TRUE(match->gameDone);
  for (int frame = 0; frame < 120; ++frame) engine::Runtime::Step();
  ASSERT_EQ(listener->winners.size(), 1u);
  const auto& score = match->gameType->score;
  const int difference = score[0].totalPoints - score[1].totalPoints;
  EXPECT_EQ(listener->winners[0], difference > 0 ? 0 : 1);
  EXPECT_EQ(listener->differences[0], difference);
  EXPECT_EQ(listener->winners[0], match->WinnerTeamTag());
}

}  // namespace
}  // namespace firstgen
