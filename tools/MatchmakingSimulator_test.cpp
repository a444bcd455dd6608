/*
 * Checks the matchmaking simulator by stepping the engine's runtime frame by frame and reading
 * what the run leaves behind. Most tests build a scene from a few hand-made player descriptions,
 * let some simulated seconds pass, then compare the log lines, the spawned players and the
 * service's rooms. Two of them call the room service directly, and one loads the registered scene
 * with a command line option as the tool does. Timing rests on the fixed frame rate and the seeded
 * random numbers of the fixture, so a change to either can shift the expected values.
 */
#include "tools/MatchmakingSimulator.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/CommandLine.h"
#include "engine/GameObject.h"
#include "engine/JsonFields.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "tools/FakeRoom.h"
#include "tools/MatchTestPlayer.h"
#include "tools/MultiplayerConnectMain.h"
#include "tools/RoomServiceClone.h"

namespace {

using Description = MultiplayerConnectMain::PlayerDescription;

// Makes a description with a single connection stage. The spawn delay is a range with equal ends,
// so the driver's random draw gives exactly that delay and the tests can count on the time.
Description Player(const std::string& name, float skill, float delay, int tries, float maxDifference,
                   FloatRange wait = {5, 5}) {
  Description desc;
  desc.name = name;
  desc.skillLevel = skill;
  desc.timeToWaitTillActive = {delay, delay};
  Description::ConnectionTry stage;
  stage.numConnectionTries = tries;
  stage.maxSkillLevelDifference = maxDifference;
  stage.waitInRoom = wait;
  stage.repeatTimes = -1;
  desc.connectionTry = {stage};
  return desc;
}

// The fixture gives each test a fresh runtime with the simulator registered, a frame rate of 60
// and a fixed seed. Build leaves the application running at the end of a run, so a test can still
// inspect the scene, and RunFor moves simulated time on.
class MatchmakingSimulatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Runtime::Reset();
    MatchmakingSimulator::Register();
    engine::Runtime::SetFrameRate(60);
    engine::Random::InitState(11);
  }
  void TearDown() override {
    engine::Runtime::Reset();
    // The options are cleared as well, so the player count one test sets does not reach the next.
    engine::CommandLine::Clear();
  }
  static engine::Ref<MatchmakingSimulator> Build(std::vector<Description> players, bool random = false, int count = 0) {
    MatchmakingSimulatorSettings settings;
    settings.players = std::move(players);
    settings.chooseRandomPlayers = random;
    settings.numRandomPlayers = count;
    engine::Ref<MatchmakingSimulator> simulator = MatchmakingSimulator::Build(settings);
    // With the default of true, Finish would ask the application to quit in the middle of a test.
    simulator->quitWhenDone = false;
    return simulator;
  }
  static void RunFor(float seconds) {
    // Seconds become whole frames, the fraction dropped: 0.25 s is 15 frames, which is more than
    // the 12 frames of the service's default 0.2 s delay.
    for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) engine::Runtime::Step();
  }
  static std::vector<std::string> Lines(const engine::LogCapture& log, const std::string& prefix) {
    std::vector<std::string> found;
    for (const engine::LogLine& line : log.lines()) {
      // Searching backwards from position 0 can match only at the start of the line, so this is a
      // prefix test.
      if (line.text.rfind(prefix, 0) == 0) found.push_back(line.text);
    }
    return found;
  }
};

TEST_F(MatchmakingSimulatorTest, TwoPlayersOfOneSkillMeetInTheFirstOnesRoomWithTheirConnectTimes) {
  engine::LogCapture log;
  // With 2 tries and a maximum difference of 100 the half widths are 0, 50 and 100, which gives
  // the three windows expected below. The second delay counts from the first spawn, as the driver
  // waits between players.
  engine::Ref<MatchmakingSimulator> simulator = Build({Player("", 1000, 0, 2, 100), Player("", 1000, 2, 2, 100)});
  RunFor(4);
  ASSERT_TRUE(simulator->finished);
  EXPECT_EQ(Lines(log, "ROOM CREATED "), std::vector<std::string>{"ROOM CREATED P-0-Room c0 1000"});
  EXPECT_EQ(
      Lines(log, "JOIN RANDOM ROOM - P-0"),
      (std::vector<std::string>{"JOIN RANDOM ROOM - P-0 filter[1000,1000]", "JOIN RANDOM ROOM - P-0 filter[950,1050]",
                                "JOIN RANDOM ROOM - P-0 filter[900,1100]"}));
  EXPECT_EQ(Lines(log, "MATCH CREATED - "),
            std::vector<std::string>{"MATCH CREATED - P-1 filter[1000,1000] ROOM P-0-Room c0 1000"});
  const auto& spawned = simulator->driver->spawned;
  ASSERT_EQ(spawned.size(), 2u);
  // P-0: three joins (0.2 s each, 0.1 s apart) and its room (0.2 s), then P-1 comes at 2 s and
  // joins at once.
  EXPECT_NEAR(spawned[0]->connectDuration, 2.2f, 0.1f);
  EXPECT_NEAR(spawned[1]->connectDuration, 0.2f, 0.05f);
  EXPECT_TRUE(spawned[0]->isConnected() && spawned[1]->isConnected());
  // Both hold the same shared room object, not two rooms that happen to have equal names.
  EXPECT_EQ(spawned[0]->room, spawned[1]->room);
  EXPECT_EQ(spawned[0]->transform()->parent()->gameObject()->name(), "P-0-Room");
  EXPECT_EQ(spawned[0]->room->roomTransform->parent()->gameObject()->name(), "ActiveMatches");
  // A room that has become a match is no longer among the open ones, which the "0 rooms open" of
  // the last report line also shows.
  EXPECT_TRUE(simulator->service->rooms.empty());
  ASSERT_FALSE(simulator->lines.empty());
  // Only the start of the time is compared, so its later digits may vary by a frame.
  EXPECT_EQ(simulator->lines.back().rfind("Matchmaking done after 2.2", 0), 0u) << simulator->lines.back();
  EXPECT_NE(simulator->lines.back().find(" s: 2 of 2 players in a match, 0 rooms open"), std::string::npos);
}

TEST_F(MatchmakingSimulatorTest, EachCyclesWindowGrowsFromZeroToTheMaximumAndNoTriesMeanAnEmptyWindow) {
  std::vector<float> widths;
  for (int k = 0; k <= 10; ++k) widths.push_back(MatchTestPlayer::HalfWidth(1000, k, 10));
  EXPECT_EQ(widths, (std::vector<float>{0, 100, 200, 300, 400, 500, 600, 700, 800, 900, 1000}));
  // No tries would mean a division by 0; the width must come out negative instead, so that the
  // window's min lies above its max.
  EXPECT_LT(MatchTestPlayer::HalfWidth(1000, 0, 0), 0.0f);
  EXPECT_EQ(RoomServiceClone::Window(5, -5), "[empty]");

  engine::LogCapture log;
  // Even with 0 tries the player asks for one join, with the empty window, before it opens its own
  // room.
  engine::Ref<MatchmakingSimulator> simulator = Build({Player("", 1500, 0, 0, 1000, {1, 1})});
  RunFor(0.5f);
  ASSERT_EQ(simulator->driver->spawned.size(), 1u);
  EXPECT_EQ(simulator->driver->spawned[0]->joinAttempts, 1);
  EXPECT_EQ(Lines(log, "JOIN RANDOM ROOM - "), std::vector<std::string>{"JOIN RANDOM ROOM - P-0 filter[empty]"});
  EXPECT_EQ(Lines(log, "ROOM CREATED "), std::vector<std::string>{"ROOM CREATED P-0-Room c0 1500"});
  for (const engine::LogLine& line : log.lines()) EXPECT_EQ(line.text.find("nan"), std::string::npos) << line.text;
}

TEST_F(MatchmakingSimulatorTest, StagesMoveOnAfterTheirRepeatsAndTheLastStageStays) {
  // One try makes two joins a cycle, the first with half width 0 and the second with the full one.
  // The odd indexes below are therefore the widest joins of cycles 0, 1 and 2.
  Description desc = Player("", 1000, 0, 1, 100, {1, 1});
  desc.connectionTry[0].repeatTimes = 1;
  Description::ConnectionTry wide = desc.connectionTry[0];
  wide.maxSkillLevelDifference = 300;
  wide.repeatTimes = 1;
  desc.connectionTry.push_back(wide);
  engine::LogCapture log;
  Build({desc});
  // Waiting 1 s in each room keeps the cycles short enough for three of them to fit into 6 s.
  RunFor(6);
  const std::vector<std::string> joins = Lines(log, "JOIN RANDOM ROOM - ");
  ASSERT_GE(joins.size(), 6u);
  EXPECT_EQ(joins[1], "JOIN RANDOM ROOM - P-0 filter[900,1100]");
  EXPECT_EQ(joins[3], "JOIN RANDOM ROOM - P-0 filter[700,1300]");
  // The third cycle has no further stage to move to, so it repeats the 300 of the last one.
  EXPECT_EQ(joins[5], "JOIN RANDOM ROOM - P-0 filter[700,1300]");
}

TEST_F(MatchmakingSimulatorTest, APlayerNeverJoinsTheRoomItSitsIn) {
  // The delay of 100 s keeps the driver from spawning its own player while the test works on the
  // service.
  engine::Ref<MatchmakingSimulator> simulator = Build({Player("", 1000, 100, 1, 100)});
  RoomServiceClone& service = *simulator->service;
  engine::Ref<MatchTestPlayer> alone = engine::GameObject::Create("Alone")->AddComponent<MatchTestPlayer>();
  alone->roomServiceClone = simulator->service;
  auto room = std::make_shared<FakeRoom>();
  room->c0 = 1000;
  room->name = "Alone-Room";
  service.CreateRoom(alone, room);
  RunFor(0.3f);
  ASSERT_EQ(service.rooms.size(), 1u);
  // The window of 0 to 2000 holds the room's 1000, so skill cannot be the reason that the join
  // finds nothing.
  service.JoinRandomRoom(alone, 0, 2000);
  RunFor(0.3f);
  EXPECT_EQ(service.rooms.size(), 1u);
  EXPECT_FALSE(alone->isConnected());
  service.RemoveRoom(room);
  EXPECT_TRUE(service.rooms.empty());
  // Closing the room must also move its occupant back under the lobby object.
  EXPECT_EQ(alone->transform()->parent()->gameObject()->name(), "Lobby");
}

TEST_F(MatchmakingSimulatorTest, RunsNameTheirPlayersAndPrewarmSpawnsEveryDescriptionAtOnce) {
  engine::Ref<MatchmakingSimulator> ordered = Build({Player("", 1, 0, 1, 1), Player("Ann", 1, 0, 1, 1)});
  RunFor(0.1f);
  ASSERT_EQ(ordered->driver->spawned.size(), 2u);
  EXPECT_EQ(ordered->driver->spawned[0]->gameObject()->name(), "P-0");
  EXPECT_EQ(ordered->driver->players[0].name, "P-0");  // written into the description
  EXPECT_EQ(ordered->driver->spawned[1]->gameObject()->name(), "Ann");
  engine::Runtime::Reset();
  MatchmakingSimulator::Register();

  engine::Ref<MatchmakingSimulator> random = Build({Player("", 1, 0.5f, 1, 1), Player("Ann", 1, 0.5f, 1, 1)}, true, 3);
  RunFor(2);
  ASSERT_EQ(random->driver->spawned.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    // The draw decides which description each player comes from, so either base name is right, but
    // the number must follow the spawn order.
    const std::string name = random->driver->spawned[static_cast<size_t>(i)]->gameObject()->name();
    EXPECT_TRUE(name == "P-" + std::to_string(i) || name == "Ann-" + std::to_string(i)) << name;
  }
  EXPECT_EQ(random->driver->players[0].name, "");  // descriptions unchanged
  engine::Runtime::Reset();
  MatchmakingSimulator::Register();

  engine::Ref<MatchmakingSimulator> separate = Build({Player("A", 1, 5, 1, 1), Player("B", 2, 5, 1, 1)}, true, 10);
  // Changing the driver after Build still works, because its Start reads the mode only once the
  // runtime steps.
  separate->driver->eachPlayerSeparate = true;
  separate->driver->prewarm = true;
  engine::Runtime::Step();
  // Both descriptions have a delay of 5 s, so two players after a single frame can only come from
  // prewarm.
  ASSERT_EQ(separate->driver->spawned.size(), 2u);
  EXPECT_EQ(separate->driver->spawned[0]->gameObject()->name(), "A-0");
  // The number counts across all descriptions, hence B-1 and not B-0.
  EXPECT_EQ(separate->driver->spawned[1]->gameObject()->name(), "B-1");
}

TEST_F(MatchmakingSimulatorTest, SettingsRefuseWhatCannotRun) {
  struct Case {
    const char* json;
    const char* key;
  };
  // The faults inside a player are thrown by the readers of the descriptions and their stages, the
  // others by the simulator's own checks. In the last case an empty stage object is accepted with
  // its defaults, which leaves the band width as the one thing to refuse.
  const Case cases[] = {
      {R"({"players": []})", "players"},
      {R"({"players": [{"name": "A", "connectionTry": []}]})", "connectionTry"},
      {R"({"players": [{"name": "A"}]})", "connectionTry"},
      {R"({"players": [{"connectionTry": [{"numConnectionTries": -1}]}]})", "numConnectionTries"},
      {R"({"players": [{"connectionTry": [{"waitInRoom": {"min": 5, "max": 1}}]}]})", "waitInRoom"},
      {R"({"skillBandWidth": 0, "players": [{"connectionTry": [{}]}]})", "skillBandWidth"},
  };
  for (const Case& c : cases) {
    MatchmakingSimulatorSettings settings;
    try {
      from_json(nlohmann::json::parse(c.json), settings);
      // Reached only when nothing was thrown, which means the bad settings were accepted.
      ADD_FAILURE() << c.json;
    } catch (const engine::json::SchemaError& e) {
      EXPECT_NE(std::string(e.what()).find(c.key), std::string::npos) << e.what();
    }
  }
}

// The tool scene of the shipped settings: a seeded run reports the same lines again.
TEST_F(MatchmakingSimulatorTest, ASeededToolRunReportsEveryPlayerAndTheBandsTheSameTwice) {
  std::vector<std::vector<std::string>> runs;
  for (int run = 0; run < 2; ++run) {
    engine::Runtime::Reset();
    MatchmakingSimulator::Register();
    // Seeding again in each pass is what makes the two runs comparable; one seed before the loop
    // would let the second run continue the first one's random sequence.
    engine::Random::InitState(5);
    engine::CommandLine::Set("players", std::string("12"));
    // Loading by name goes through the registered scene function, so the settings asset and the
    // --players option are covered too, which Build alone would skip.
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow(MatchmakingSimulator::kScene));
    engine::Ref<MatchmakingSimulator> simulator = engine::Object::FindObjectOfType<MatchmakingSimulator>();
    ASSERT_TRUE(simulator);
    simulator->quitWhenDone = false;
    // 3660 frames are 61 s at 60 a second, one more than the default limit of 60 s, so a run with
    // unmatched players still gets to finish.
    for (int frame = 0; frame < 60 * 61 && !simulator->finished; ++frame) engine::Runtime::Step();
    ASSERT_TRUE(simulator->finished);
    runs.push_back(simulator->lines);
  }
  EXPECT_EQ(runs[0], runs[1]);
  int players = 0, bands = 0;
  for (const std::string& line : runs[0]) {
    // The comparison adds 1 for a match and 0 otherwise.
    players += line.rfind("Player ", 0) == 0;
    bands += line.rfind("Band ", 0) == 0;
  }
  EXPECT_EQ(players, 12);
  EXPECT_GE(bands, 1);
}

// The rooms are kept by skill value, yet a join still takes the earliest opened room in its window.
TEST_F(MatchmakingSimulatorTest, AJoinTakesTheEarliestOpenedRoomInItsWindowWhateverItsValue) {
  engine::Ref<MatchmakingSimulator> simulator = Build({Player("", 1000, 100, 1, 100)});
  RoomServiceClone& service = *simulator->service;
  std::vector<std::shared_ptr<FakeRoom>> opened;
  for (const float c0 : {1200.0f, 1000.0f, 1100.0f, 1000.0f}) {
    engine::Ref<MatchTestPlayer> opener = engine::GameObject::Create("Opener")->AddComponent<MatchTestPlayer>();
    opener->roomServiceClone = simulator->service;
    auto room = std::make_shared<FakeRoom>();
    room->c0 = c0;
    room->name = "Room" + std::to_string(opened.size());
    service.CreateRoom(opener, room);
    opened.push_back(room);
    // Each room is answered before the next is asked for, so the order of the list is the order of
    // opening.
    RunFor(0.25f);
  }
  ASSERT_EQ(service.rooms.size(), 4u);
  const auto join = [&](float min, float max) {
    engine::Ref<MatchTestPlayer> joiner = engine::GameObject::Create("Joiner")->AddComponent<MatchTestPlayer>();
    joiner->roomServiceClone = simulator->service;
    service.JoinRandomRoom(joiner, min, max);
    RunFor(0.25f);
  };
  // Rooms 1, 2 and 3 fit this window, and room 1 was opened first.
  join(950, 1150);
  EXPECT_TRUE(opened[1]->isInMatch());
  // Rooms 0, 2 and 3 are left and all fit; room 0 wins by age although its 1200 is the highest
  // value.
  join(900, 1300);
  EXPECT_TRUE(opened[0]->isInMatch());
  // Both ends of a window count as inside, so a window of zero width still finds the remaining
  // room at exactly 1000.
  join(1000, 1000);
  EXPECT_TRUE(opened[3]->isInMatch());
  // Only the room at 1100 is still open, below this window, so the join finds nothing.
  join(1150, 1300);
  EXPECT_EQ(service.rooms.size(), 1u);
  EXPECT_FALSE(opened[2]->isInMatch());
  service.RemoveRoom(opened[2]);
  EXPECT_TRUE(service.rooms.empty());
  // The join that found no room counts as answered too.
  EXPECT_EQ(service.joinsAnswered, 4);
  EXPECT_EQ(service.roomsOpened, 4);
}

}  // namespace
