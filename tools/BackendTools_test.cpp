#include "tools/BackendTools.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/CommandLine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "services/backend/testing/StandInFixture.h"
#include "services/models/PositionRecords.h"
#include "tools/FakeUpdateUser.h"
#include "tools/PlayerPositionRequestTest.h"
#include "tools/ZbLeaderboardsPopulation.h"

namespace {

// The back-end tools against a stand-in started on 127.0.0.1 and a free port.
class BackendToolsTest : public services::testing::StandInTest {
 protected:
  void SetUp() override {
    StandInTest::SetUp();
    BackendTools::Register();
  }
  void TearDown() override {
    engine::CommandLine::Clear();
    StandInTest::TearDown();
  }
  // Makes the ids known players of the stand-in (as installs of theirs).
  void KnowPlayers(int first, int last) {
    for (int pid = first; pid <= last; ++pid)
      server->LinkInstall("tool-install-" + std::to_string(pid), std::to_string(pid));
  }
  static engine::Ref<ZbLeaderboardsPopulation> Population(int start, int end) {
    engine::Ref<ZbLeaderboardsPopulation> population =
        engine::GameObject::Create("Population")->AddComponent<ZbLeaderboardsPopulation>();
    population->startPid = start;
    population->endPid = end;
    population->nameBase = "Bot";
    population->level = 3;
    population->startScore = 40;
    return population;
  }
  // Runs the population and returns how often its completion came.
  static int Run(ZbLeaderboardsPopulation& population) {
    int completions = 0;
    population.UpdateLeaderboards([&completions] { ++completions; });
    EXPECT_TRUE(StepUntil([&] { return completions > 0; }));
    for (int frame = 0; frame < 5; ++frame) engine::Runtime::Step();
    return completions;
  }
  // The stand-in's answer for the ids' board positions.
  static PlayerPositions Positions(int start, int end) {
    engine::Ref<PlayerPositionRequestTest> test =
        engine::GameObject::Create("Positions")->AddComponent<PlayerPositionRequestTest>();
    test->startPid = start;
    test->endPid = end;
    int completions = 0;
    test->GetPlayerPositionList([&completions] { ++completions; });
    EXPECT_TRUE(StepUntil([&] { return completions > 0; }));
    EXPECT_EQ(completions, 1);
    const PlayerPositions* answer = test->lastRequest ? test->lastRequest->response() : nullptr;
    return answer ? *answer : PlayerPositions{};
  }
  static std::vector<std::string> Lines(const engine::LogCapture& log, const std::string& prefix) {
    std::vector<std::string> found;
    for (const engine::LogLine& line : log.lines()) {
      if (line.text.rfind(prefix, 0) == 0) found.push_back(line.text);
    }
    return found;
  }
};

// On a new back end every generated user becomes a player of the tool's own, whose entry the
// boards then hold; a later run sends the same users as the same players.
TEST_F(BackendToolsTest, APopulationMakesAPlayerPerIdOfTheRangeThenCompletesOnceAndTheBoardsHoldThem) {
  engine::LogCapture log;
  engine::Ref<ZbLeaderboardsPopulation> population = Population(5, 7);
  population->updateCountry = "CZECH";
  EXPECT_EQ(Run(*population), 1);
  EXPECT_EQ(population->currentPid, -1);
  EXPECT_EQ(population->failedUpdates, 0);
  EXPECT_EQ(Lines(log, "pid: "), (std::vector<std::string>{"pid: 5, name: Bot, level: 3, score: 40",
                                                           "pid: 6, name: Bot, level: 3, score: 40",
                                                           "pid: 7, name: Bot, level: 3, score: 40"}));
  EXPECT_EQ(Lines(log, "Nonce: ").size(), 3u);
  EXPECT_EQ(Lines(log, "Update success "), std::vector<std::string>(3, "Update success Success"));
  const std::vector<std::string> players = population->madePlayers;
  ASSERT_EQ(players.size(), 3u);

  const auto positions = [](const std::vector<std::string>& ids) {
    std::vector<PlayerPositions::PlayerPosition> found;
    for (const std::string& id : ids) {
      const PlayerPositions answer = Positions(std::stoi(id), std::stoi(id));
      if (answer.players.size() == 1) found.push_back(answer.players[0]);
    }
    return found;
  };
  const std::vector<PlayerPositions::PlayerPosition> held = positions(players);
  ASSERT_EQ(held.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    const auto& player = held[static_cast<size_t>(i)];
    EXPECT_EQ(player.playerId, players[static_cast<size_t>(i)]);
    EXPECT_EQ(player.name, "Bot" + std::to_string(5 + i));
    EXPECT_EQ(player.country, "czech");  // sent in lower case
    EXPECT_EQ(player.score, "40");
    EXPECT_FALSE(player.leadPositions.empty());
  }

  engine::Ref<ZbLeaderboardsPopulation> again = Population(6, 6);
  EXPECT_EQ(Run(*again), 1);
  EXPECT_EQ(again->failedUpdates, 0);
  EXPECT_EQ(again->madePlayers, std::vector<std::string>{players[1]});
}

// The generated ids name the tool's users, not the back end's players: a real player whose id
// falls in the range keeps its name and score.
TEST_F(BackendToolsTest, APopulationOverTheIdsOfRealPlayersLeavesThemAsTheyAre) {
  KnowPlayers(8, 8);
  ASSERT_TRUE(server->AddScore(kAppName, {"8", "Alice", "france", 900}));
  engine::Ref<ZbLeaderboardsPopulation> population = Population(8, 8);
  EXPECT_EQ(Run(*population), 1);
  EXPECT_EQ(population->failedUpdates, 0);
  ASSERT_EQ(population->madePlayers.size(), 1u);
  EXPECT_NE(population->madePlayers[0], "8");
  const PlayerPositions answer = Positions(8, 8);
  ASSERT_EQ(answer.players.size(), 1u);
  EXPECT_EQ(answer.players[0].name, "Alice");
  EXPECT_EQ(answer.players[0].score, "900");
}

TEST_F(BackendToolsTest, AFailedUserIsLoggedAndCountedAndTheRunGoesOn) {
  engine::LogCapture log;
  // Without a back-end player a user is never sent; the run goes on to the next user.
  server->SetFault("users/getId", BackendStandIn::Fault{500, "down"});
  engine::Ref<ZbLeaderboardsPopulation> population = Population(8, 9);
  EXPECT_EQ(Run(*population), 1);
  server->SetFault("users/getId", std::nullopt);
  EXPECT_EQ(Lines(log, "pid: ").size(), 2u);
  EXPECT_TRUE(Lines(log, "Nonce: ").empty());
  EXPECT_EQ(Lines(log, "Update success "), std::vector<std::string>(2, "Update success NotSent"));
  EXPECT_EQ(population->failedUpdates, 2);
  EXPECT_EQ(population->madePlayers, std::vector<std::string>(2, ""));

  // Without a nonce the update is never sent.
  log.Clear();
  server->SetFault("client/nonce", BackendStandIn::Fault{500, "down"});
  engine::Ref<ZbLeaderboardsPopulation> again = Population(9, 9);
  EXPECT_EQ(Run(*again), 1);
  EXPECT_TRUE(Lines(log, "Nonce: ").empty());
  EXPECT_EQ(Lines(log, "Update success "), std::vector<std::string>{"Update success NotSent"});
  EXPECT_EQ(again->failedUpdates, 1);
}

TEST_F(BackendToolsTest, OneIdSendsOneUpdateAndAReversedRangeSendsNothing) {
  engine::LogCapture log;
  engine::Ref<ZbLeaderboardsPopulation> single = Population(4, 4);
  EXPECT_EQ(Run(*single), 1);
  EXPECT_EQ(Lines(log, "pid: ").size(), 1u);

  log.Clear();
  engine::Ref<ZbLeaderboardsPopulation> reversed = Population(7, 5);
  EXPECT_EQ(Run(*reversed), 1);
  EXPECT_TRUE(Lines(log, "pid: ").empty());
  EXPECT_EQ(reversed->failedUpdates, 1);
  EXPECT_TRUE(
      log.Has(engine::LogLevel::Error, "No population run for the ids 7 to 5: player ids are 0 or more, lowest first"));
}

TEST_F(BackendToolsTest, ThePositionsRequestCarriesEveryIdOfTheRangeInOrder) {
  engine::Ref<PlayerPositionRequestTest> test =
      engine::GameObject::Create("Positions")->AddComponent<PlayerPositionRequestTest>();
  test->startPid = 10;
  test->endPid = 12;
  bool done = false;
  test->GetPlayerPositionList([&done] { done = true; });
  ASSERT_TRUE(StepUntil([&] { return done; }));
  std::vector<std::string> ids;
  for (const auto& player : test->lastRequest->GetRequestData().players) ids.push_back(player.playerId);
  EXPECT_EQ(ids, (std::vector<std::string>{"10", "11", "12"}));
  EXPECT_EQ(test->lastRequest->status, ZbServerRequestsBackend::ServerRequest::RequestStatus::Success);
  const PlayerPositions answer = *test->lastRequest->response();
  ASSERT_EQ(answer.players.size(), 3u);
  EXPECT_TRUE(answer.players[0].leadPositions.empty());  // nobody of these on a board

  test->startPid = 3;
  test->endPid = 2;
  done = false;
  test->GetPlayerPositionList([&done] { done = true; });
  ASSERT_TRUE(StepUntil([&] { return done; }));
  EXPECT_TRUE(test->lastRequest->GetRequestData().players.empty());
}

// The tool scene: the command line fills the population, the test button shows red and takes
// no click while the run goes, and the run's report ends it with success.
TEST_F(BackendToolsTest, ThePopulationSceneClicksItsButtonAndReportsTheRun) {
  engine::LogCapture log;
  engine::CommandLine::Set("start-pid", std::string("20"));
  engine::CommandLine::Set("end-pid", std::string("21"));
  engine::CommandLine::Set("name-base", std::string("Tool"));
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow(BackendTools::kPopulationScene));
  const engine::Ref<BackendTools> tools = engine::Object::FindObjectOfType<BackendTools>();
  ASSERT_TRUE(tools);
  engine::Runtime::Step();
  ASSERT_TRUE(tools->updateButton);
  EXPECT_FALSE(tools->updateButton->button->isEnabled());
  EXPECT_EQ(tools->updateButton->sprite->spriteName(), FakeUpdateUser::kBusySprite);
  ASSERT_TRUE(StepUntil([] { return engine::Application::quitRequested(); }));
  EXPECT_EQ(engine::Application::exitCode(), 0);
  EXPECT_TRUE(log.Has("Population complete: 2 users, 0 failed"));
  EXPECT_TRUE(log.Has("pid: 21, name: Tool, level: 0, score: 0"));
  // Each user with the player the back end made for it (a new back end's first ids).
  EXPECT_TRUE(log.Has("User 20: Tool20, player 100001"));
  EXPECT_TRUE(log.Has("User 21: Tool21, player 100002"));
}

TEST_F(BackendToolsTest, AReversedRangeOnTheCommandLineIsBadInput) {
  engine::LogCapture log;
  engine::CommandLine::Set("start-pid", std::string("9"));
  engine::CommandLine::Set("end-pid", std::string("3"));
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow(BackendTools::kPopulationScene));
  engine::Runtime::Step();
  EXPECT_EQ(engine::Application::exitCode(), 2);
  EXPECT_TRUE(log.Has(engine::LogLevel::Error, "--end-pid 3 is below --start-pid 9: give the range lowest id first"));
  EXPECT_TRUE(Lines(log, "pid: ").empty());
}

}  // namespace
