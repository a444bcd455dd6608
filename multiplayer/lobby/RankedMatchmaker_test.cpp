/*
 * Tests the search schedule, the matchmaker and the intro exchange without a real server. The
 * schedule tests compare filter strings; the matchmaker tests put a scripted room service behind
 * the real facade, step the engine by hand and then read the recorded calls and step lines. The
 * exchange tests pass intros straight to OnIntro. The fixtures install process-wide instances in
 * SetUp and clear them in TearDown, so a test that needs another configuration has to replace it
 * after SetUp.
 */
#include "multiplayer/lobby/RankedMatchmaker.h"

#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/config/ConfigBase.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Runtime.h"
#include "engine/testing/EngineTest.h"
#include "multiplayer/lobby/IntroExchange.h"
#include "multiplayer/lobby/RankedConnectionDescription.h"
#include "multiplayer/network/testing/FacadeTestKit.h"
#include "platform/Analytics.h"
#include "screens/navigation/NavigationManager.h"

namespace {

using Schedule = RankedConnectionDescription::ConnectionTry;

// Runs to numConnectionTries inclusive, the same count of attempts AfterAttempt allows, so 10
// tries give 11 filters.
std::vector<std::string> Filters(const Schedule& step, float v) {
  std::vector<std::string> filters;
  for (int k = 0; k <= step.numConnectionTries; ++k) filters.push_back(step.Band(v, k).Filter());
  return filters;
}

TEST(RankedConnectionDescriptionTest, TheDefaultStepWidensTheBandInTenStepsToAThousand) {
  const std::vector<std::string> filters = Filters(Schedule{}, 1500);
  ASSERT_EQ(filters.size(), 11u);
  // The bounds are strict, so attempt 0 admits just 1500 among whole values. Each later attempt
  // adds 100 on both sides: 1400 to 1600, 1300 to 1700, and at the tenth 500 to 2500.
  EXPECT_EQ(filters.front(), "C0 > 1499 AND C0 < 1501");
  EXPECT_EQ(filters[1], "C0 > 1400 AND C0 < 1600");
  EXPECT_EQ(filters[2], "C0 > 1300 AND C0 < 1700");
  EXPECT_EQ(filters.back(), "C0 > 500 AND C0 < 2500");
  EXPECT_EQ(Filters(Schedule{}, 120).front(), "C0 > 119 AND C0 < 121");
}

// With one try there is no room for widening, so attempts 0 and 1 both use the full 1000; with
// none, the single attempt does. A band needs a width of at least 2, because between strict bounds
// such as 1499 and 1500 no whole value fits.
TEST(RankedConnectionDescriptionTest, FewTriesUseTheFullWidthAndNarrowBandsAreWidened) {
  Schedule one;
  one.numConnectionTries = 1;
  EXPECT_EQ(Filters(one, 1500), (std::vector<std::string>{"C0 > 500 AND C0 < 2500", "C0 > 500 AND C0 < 2500"}));
  Schedule none;
  none.numConnectionTries = 0;
  EXPECT_EQ(Filters(none, 1500), (std::vector<std::string>{"C0 > 500 AND C0 < 2500"}));
  Schedule narrow;
  narrow.maxSkillLevelDifference = 1;
  narrow.numConnectionTries = 2;
  EXPECT_EQ(narrow.Band(1500, 1).Filter(), "C0 > 1499 AND C0 < 1501") << "width 1 widened to 2";
  // 1500.5 with a difference of 1 spans 1499.5 to 1501.5, and the expected whole bounds enclose it
  // at 1499 and 1502.
  EXPECT_EQ(narrow.Band(1500.5f, 2).Filter(), "C0 > 1499 AND C0 < 1502") << "width 3 kept";
  Schedule exact;
  exact.maxSkillLevelDifference = 1;
  exact.numConnectionTries = 1;
  EXPECT_EQ(exact.Band(1500, 1).Filter(), "C0 > 1499 AND C0 < 1501") << "width exactly 2 kept";
}

// StepAt clamps at both ends: -1 gives the first step, 7 the last of two. The matchmaker relies on
// this, as its step index can run past the schedule.
TEST(RankedConnectionDescriptionTest, StepsClampAndTheAssetReads) {
  RankedConnectionDescription description;
  EXPECT_EQ(description.GetDefault().StepAt(3).numConnectionTries, 10) << "no schedule: the defaults";
  nlohmann::json j = nlohmann::json::parse(R"({"connect": [{"connectionTry": [
      {"numConnectionTries": 2, "repeatTimes": 2}, {"numConnectionTries": 4, "waitInRoom": [1, 2]}]}]})");
  from_json(j, description);
  const auto schedule = description.GetDefault();
  EXPECT_EQ(schedule.StepAt(-1).numConnectionTries, 2);
  EXPECT_EQ(schedule.StepAt(0).repeatTimes, 2);
  EXPECT_EQ(schedule.StepAt(1).waitInRoom.max, 2.0f);
  EXPECT_EQ(schedule.StepAt(7).numConnectionTries, 4) << "past the end: the last step";
  // The first entry names neither this field nor waitInRoom, so both keep their defaults through
  // the read.
  EXPECT_EQ(schedule.StepAt(0).timeBetweenConnectTries, 0.1f);
  EXPECT_EQ(schedule.StepAt(0).waitInRoom.min, 8.0f);
}

// A room service that connects and joins lobbies but never answers a join or a create.
class SilentService : public facade_testing::SpyClient {
 public:
  bool unreachable = false;  // every connect fails
  // Returns true even when unreachable: the failure arrives later as a report, which is the path
  // OnFailedToConnect handles. The lobby report comes only with automatic joining on, so the
  // matchmaker has to switch that on before it connects.
  bool Connect(const std::string& appId, const std::string& appName) override {
    SpyClient::Connect(appId, appName);
    if (unreachable) {
      Enqueue(RoomReport::Of(RoomReport::Kind::FailedToConnect, RoomError::ServerError));
      return true;
    }
    if (autoJoinLobby()) Enqueue(RoomReport::Of(RoomReport::Kind::JoinedLobby));
    return true;
  }
  // Supplies the second lobby report, without which the matchmaker would stay in its lobby wait.
  bool JoinLobby(const TypedLobby& lobby) override {
    SpyClient::JoinLobby(lobby);
    Enqueue(RoomReport::Of(RoomReport::Kind::JoinedLobby));
    return true;
  }
  using SpyClient::Enqueue;
};

// Sets up a Rookie search at skill 1500 against a SilentService, with short fixed times so that
// whole runs fit into a few simulated seconds.
class RankedMatchmakerTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ConfigBase::SetInstance(std::make_shared<ConfigBase>());
    auto owned = std::make_unique<SilentService>();
    // Taken before the move below hands ownership to the facade; the pointer is good for as long
    // as net keeps the client.
    spy = owned.get();
    net = std::make_shared<ZbNetworkRoomService>(std::move(owned), "app-id");
    net->Init();
    ZbNetwork::SetInstance(net);
    auto description = std::make_shared<RankedConnectionDescription>();
    RankedConnectionDescription::ConnectionTry step;
    // Equal ends take the chance out of the random wait in the own room: it is 1 s.
    step.waitInRoom = {1, 1};
    step.answerTimeout = 0.5f;
    // One schedule with a single step; StepAt keeps returning that step however far the index
    // moves.
    description->connect = {{{step}}};
    RankedConnectionDescription::SetInstance(description);
    maker = engine::GameObject::Create("Lobby")->AddComponent<RankedMatchmaker>();
    maker->roomType = MultiplayerRoomType::Rookie;
    maker->skillLevel = 1500;
    maker->onStep = [this](const std::string& line) { steps.push_back(line); };
    // Without a player id SendIntro would send nothing.
    maker->exchange.pid = "100001";
  }
  // These instances outlive a test, so leaving them set would carry this service and schedule into
  // the next one.
  void TearDown() override {
    ZbNetwork::SetInstance(nullptr);
    RankedConnectionDescription::SetInstance(nullptr);
    ConfigBase::SetInstance(nullptr);
    EngineTest::TearDown();
  }
  // Advances in frames of 0.05 s, so the 20 frames of a restart take about 1 s. Adding up floats
  // can give a frame more or less than the division suggests.
  void Run(float seconds) {
    for (float t = 0; t < seconds; t += 0.05f) engine::Runtime::Step(0.05f);
  }
  // The pointers refer to entries inside spy->calls, so gather them again after running more
  // frames instead of keeping an old list.
  std::vector<const facade_testing::SpyClient::Call*> CallsOf(const std::string& what) const {
    std::vector<const facade_testing::SpyClient::Call*> found;
    for (const auto& c : spy->calls) {
      if (c.what == what) found.push_back(&c);
    }
    return found;
  }

  SilentService* spy = nullptr;
  std::shared_ptr<ZbNetworkRoomService> net;
  engine::Ref<RankedMatchmaker> maker;
  std::vector<std::string> steps;
};

TEST_F(RankedMatchmakerTest, ElevenTimedOutAttemptsThenAnOwnRoomThatTimesOutThenTheSearchAgain) {
  maker->Begin();
  // About 1 s goes to the restart; the rest covers both lobby joins and the first attempts.
  Run(2.0f);
  ASSERT_FALSE(CallsOf("join lobby").empty());
  EXPECT_EQ(CallsOf("join lobby").front()->name, RankedMatchmaker::RoomName(MultiplayerRoomType::Rookie));
  EXPECT_EQ(RankedMatchmaker::RoomName(MultiplayerRoomType::Rookie),
            ConfigBase::instance().GetMatchServerAppName() + "Rookie");
  // Each attempt waits its half second of silence, then the next follows 0.1 s later; the own
  // room comes after the eleventh.
  for (int frame = 0; frame < 400 && CallsOf("create").empty(); ++frame) engine::Runtime::Step(0.05f);
  // Eleven waits of 0.5 s and ten pauses of 0.1 s come to about 6.5 s, or 130 frames, well within
  // the loop's limit of 400. The limit keeps a search that never hosts from hanging the test.
  const auto joins = CallsOf("join random");
  ASSERT_EQ(joins.size(), 11u);
  EXPECT_EQ(joins.front()->filter, "C0 > 1499 AND C0 < 1501");
  EXPECT_EQ(joins.back()->filter, "C0 > 500 AND C0 < 2500");
  EXPECT_EQ(joins.front()->lobby.name, maker->RoomName());
  EXPECT_EQ(joins.front()->lobby.type, LobbyType::SqlLobby);
  const auto creates = CallsOf("create");
  ASSERT_EQ(creates.size(), 1u);
  EXPECT_EQ(creates.front()->options.customProperties.at("C0"), RoomValue(1500.0));
  EXPECT_EQ(creates.front()->options.customProperties.at("levelName"), RoomValue(maker->RoomName()));
  // C0 is the one property the join filters name, so it is the one the lobby has to list.
  EXPECT_EQ(creates.front()->options.propertiesListedInLobby, std::vector<std::string>{"C0"});
  EXPECT_EQ(std::count(steps.begin(), steps.end(), "Join attempt timed out"), 11);
  // Just over the 0.5 s answer timeout, so the unanswered creation fails once.
  Run(0.6f);
  EXPECT_EQ(std::count(steps.begin(), steps.end(), "Own room timed out"), 1);
  // Room for another restart of about 1 s and the first new join.
  Run(2.0f);
  EXPECT_GT(CallsOf("join random").size(), 11u) << "the search starts again";
  EXPECT_NE(maker->phase(), RankedMatchmaker::Phase::Matched);
}

// A room service that cannot be reached: the facade reports the error, the lobby says so and
// tells its owner, and sets up again (a player's screen keeps trying; the owner may stop it).
TEST_F(RankedMatchmakerTest, AnUnreachableServiceIsAnErrorToldEachTime) {
  spy->unreachable = true;
  std::vector<std::string> errors, statuses;
  maker->onError = [&](const std::string& text) { errors.push_back(text); };
  maker->onStatus = [&](const std::string& text) { statuses.push_back(text); };
  maker->Begin();
  // Each failed connect leads through ConnectionError to Begin and another restart of about 1 s,
  // so 2.5 s hold at least two errors.
  Run(2.5f);
  ASSERT_GE(errors.size(), 2u);
  EXPECT_EQ(errors.front(), "Error with the connection, retry later...");
  EXPECT_NE(std::find(statuses.begin(), statuses.end(), errors.front()), statuses.end());
  EXPECT_TRUE(net->isInError());
  // Joins are sent only after the lobby report, which a failed connect never produces.
  EXPECT_TRUE(CallsOf("join random").empty());
  // Stopping inside the handler leaves the phase Idle, so ConnectionError does not begin again and
  // exactly one more error is counted.
  maker->onError = [&](const std::string& text) {
    errors.push_back(text);
    maker->Stop();
  };
  errors.clear();
  Run(2.0f);
  EXPECT_EQ(errors.size(), 1u);
  EXPECT_EQ(maker->phase(), RankedMatchmaker::Phase::Idle);
  // Reachable again: the next connect clears the error.
  spy->unreachable = false;
  maker->Begin();
  Run(2.0f);
  EXPECT_FALSE(net->isInError());
  EXPECT_FALSE(CallsOf("join random").empty());
}

TEST_F(RankedMatchmakerTest, ARefusedJoinEndsItsAttemptAtOnce) {
  maker->Begin();
  // The restart takes about 1 s, so this ends while the first attempt is still within its 0.5 s
  // wait.
  Run(1.5f);
  const size_t before = CallsOf("join random").size();
  ASSERT_GE(before, 1u);
  spy->Enqueue(RoomReport::Of(RoomReport::Kind::JoinRandomFailed));
  // Long enough for the 0.1 s pause before the next attempt, too short for that attempt to time
  // out as well.
  Run(0.2f);
  EXPECT_EQ(CallsOf("join random").size(), before + 1);
  // Shows that the extra join came from the refusal and not from an expired wait.
  EXPECT_EQ(std::count(steps.begin(), steps.end(), "Join attempt timed out"), 0);
}

TEST_F(RankedMatchmakerTest, TheLobbyReportsItsOpeningAndItsEndWithItsRoundedTime) {
  const engine::Ref<Analytics> analytics = Analytics::instance();
  ASSERT_TRUE(analytics);
  // The analytics object keeps its events, so each check notes the count beforehand and looks only
  // at what was added. Names and values are parallel lists; an event without a value holds
  // nullopt.
  const auto reportedSince = [&](size_t from) {
    std::vector<std::pair<std::string, std::optional<float>>> found;
    for (size_t i = from; i < analytics->composedEvents().size(); ++i) {
      found.emplace_back(analytics->composedEvents()[i], analytics->composedValues()[i]);
    }
    return found;
  };
  using Reports = std::vector<std::pair<std::string, std::optional<float>>>;

  // Left with the back key after 13 s of searching, own room included.
  engine::GameObject::Create("Navigation")->AddComponent<NavigationManager>();
  // A second matchmaker beside the fixture's, which was never begun and therefore does nothing in
  // Update.
  engine::Ref<RankedMatchmaker> lobby = engine::GameObject::Create("Lobby2")->AddComponent<RankedMatchmaker>();
  lobby->roomType = MultiplayerRoomType::Rookie;
  lobby->skillLevel = 1500;
  lobby->exchange.pid = "100001";
  int left = 0;
  int setUps = 0;
  lobby->onLeft = [&] { ++left; };
  lobby->onSetUp = [&] { ++setUps; };
  size_t from = analytics->composedEvents().size();
  lobby->Open();
  // One run takes about 8 s: 1 s of restart, 6.5 s of attempts and 0.5 s for the unanswered room.
  // The 13 s thus reach into a second run, which NextRun starts through Restart without calling
  // onSetUp.
  Run(13.0f);
  EXPECT_EQ(reportedSince(from), (Reports{{"Multiplayer:OpenLobby", std::nullopt}}));
  EXPECT_EQ(setUps, 1) << "the own room's time-out searches again without a new set-up";
  from = analytics->composedEvents().size();
  // Nobody is connected, so Update accepts the back key and calls Leave.
  engine::InputInjector::PressKey(engine::KeyCode::Escape);
  engine::Runtime::Step(0.05f);
  engine::Runtime::Step(0.05f);
  EXPECT_EQ(left, 1);
  EXPECT_EQ(lobby->phase(), RankedMatchmaker::Phase::Idle);
  // Leave reports twice, first with the lobby's time and then the bare result. Some 13 s are
  // expected as 15, so a few frames more or less do not matter.
  EXPECT_EQ(reportedSince(from),
            (Reports{{"Multiplayer:Lobby2:Rookie:fail:", 15.0f}, {"Multiplayer:Lobby2:Rookie:fail", std::nullopt}}));

  // Opened again: the timer starts from 0; a match found after 2 s reports 0 s.
  from = analytics->composedEvents().size();
  lobby->Open();
  Run(2.0f);
  // Called directly, since it only reports and needs no opponent; 2 s are expected as 0.
  lobby->MatchLoading();
  EXPECT_EQ(reportedSince(from), (Reports{{"Multiplayer:OpenLobby", std::nullopt},
                                          {"Multiplayer:Lobby2:Rookie:success:", 0.0f},
                                          {"Multiplayer:Lobby2:Rookie:success", std::nullopt}}));
}

// An acceptable intro from a peer; the stamp decides who serves, and the guid is the room name the
// peer offers.
MIntro PeerIntro(float stamp, const std::string& guid) {
  MIntro intro;
  intro.version = MIntro::currentVersion;
  intro.timeStamp = stamp;
  intro.myName = "B";
  intro.eloRank = 1600;
  intro.level = 1600;
  intro.opponentCoins = 300;
  intro.supportRoomNameGUID = guid;
  intro.opponentPid = "100002";
  return intro;
}

class IntroExchangeTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ConfigBase::SetInstance(std::make_shared<ConfigBase>());
  }
  void TearDown() override {
    ConfigBase::SetInstance(nullptr);
    EngineTest::TearDown();
  }
  // Fixes the stamp, so that a test decides the outcome of the comparison with the peer's.
  static IntroExchange Exchange(float stamp, const std::string& guid) {
    IntroExchange e;
    e.introTimeStamp = stamp;
    e.supportRoomNameGUID = guid;
    e.pid = "own";
    e.roomType = MultiplayerRoomType::Pro;
    e.createIntro = [] {
      MIntro intro;
      intro.version = 1;  // the exchange writes the current version
      return intro;
    };
    return e;
  }
};

TEST_F(IntroExchangeTest, TheGreaterStampServesFirstAndNamesTheSupportRoomOnBothSides) {
  facade_testing::SpiedFacade net;
  IntroExchange a = Exchange(3.2f, "room-A");
  IntroExchange b = Exchange(7.9f, "room-B");
  a.OnIntro(PeerIntro(7.9f, "room-B"), *net.network);
  b.OnIntro(PeerIntro(3.2f, "room-A"), *net.network);
  ASSERT_TRUE(a.isHandShakeReceived && b.isHandShakeReceived);
  EXPECT_TRUE(a.isHandShakeSent) << "an intro received first is answered";
  EXPECT_EQ(a.p.activeTag, 1) << "A: the opponent (B) serves";
  EXPECT_EQ(b.p.activeTag, 0) << "B: the local player (B) serves";
  EXPECT_EQ(a.p.supportRoomNameGUID, "room-B");
  EXPECT_EQ(b.p.supportRoomNameGUID, "room-B");
  ASSERT_NE(IntroRecord::Of(a.p), nullptr);
  EXPECT_EQ(IntroRecord::Of(a.p)->version, MIntro::currentVersion) << "the own intro, not the peer's";
  EXPECT_EQ(IntroRecord::Of(a.p)->timeStamp, 3.2f);
  EXPECT_EQ(a.p.roomType, MultiplayerRoomType::Pro);
  EXPECT_TRUE(a.p.useRoomParams);
  EXPECT_EQ(a.p.player2Pid, "100002");

  // A later intro changes nothing.
  MIntro late = PeerIntro(1.0f, "room-C");
  // Had it counted, A's 3.2 would beat 1.0 and turn both the serve and the room name around.
  a.OnIntro(late, *net.network);
  EXPECT_EQ(a.p.activeTag, 1);
  EXPECT_EQ(a.p.supportRoomNameGUID, "room-B");
}

// A tie gives no server, so neither side may accept; a new stamp is drawn from 0 to 20 and the
// intro is sent again.
TEST_F(IntroExchangeTest, EqualStampsAcceptNothingAndSendAgainWithANewStamp) {
  facade_testing::SpiedFacade net;
  IntroExchange a = Exchange(5.0f, "room-A");
  a.OnIntro(PeerIntro(5.0f, "room-B"), *net.network);
  EXPECT_FALSE(a.isHandShakeReceived);
  EXPECT_TRUE(a.isHandShakeSent);
  EXPECT_EQ(net.spy->raised.size(), 1u) << "sent again";
  EXPECT_NE(a.introTimeStamp, 5.0f);
  EXPECT_GE(a.introTimeStamp, 0.0f);
  EXPECT_LE(a.introTimeStamp, 20.0f);
  // One above whatever stamp was drawn, so the second comparison cannot tie.
  a.OnIntro(PeerIntro(a.introTimeStamp + 1, "room-B"), *net.network);
  EXPECT_TRUE(a.isHandShakeReceived);
}

TEST_F(IntroExchangeTest, WithoutAPlayerIdNothingIsSentAndTheFriendsLobbyFillsItsOwnWay) {
  facade_testing::SpiedFacade net;
  IntroExchange a = Exchange(1.0f, "room-A");
  a.pid.clear();
  EXPECT_FALSE(a.SendIntro(*net.network));
  // The flag is set although nothing went out, which keeps Supervise from calling SendIntro again
  // on every frame.
  EXPECT_TRUE(a.isHandShakeSent);
  EXPECT_TRUE(net.spy->raised.empty());

  IntroExchange f = Exchange(1.0f, "room-A");
  f.lobby = IntroExchange::Lobby::Friends;
  f.arenaName = "Garage";
  f.OnIntro(PeerIntro(2.0f, "room-B"), *net.network);
  // The friends lobby overrides the Pro set by Exchange and takes the arena from its own field.
  EXPECT_EQ(f.p.roomType, MultiplayerRoomType::Training);
  EXPECT_FALSE(f.p.useRoomParams);
  EXPECT_EQ(f.p.arenaName, "Garage");
}

TEST_F(IntroExchangeTest, ThePeersClaimsAreHeldToTheirRanges) {
  facade_testing::SpiedFacade net;
  const float cap = static_cast<float>(ConfigBase::instance().eloCap);
  // The first four values are what the peer sends, the last four what the exchange should keep.
  // The rows go beyond both ends: a rating of 1e9 drops to the cap and -100 rises to 300, while
  // the last row is in range and passes unchanged.
  struct Case {
    float rating;
    int level, coins, wins;
    float ratingTaken;
    int levelTaken, coinsTaken, winsTaken;
  } cases[] = {
      {1e9f, 1 << 30, -5, -7, cap, IntroExchange::kMaxPeerLevel, 0, 0},
      {-100, -1, 1 << 30, 3, 300, 0, IntroExchange::kMaxPeerCoins, 3},
      {1500, 12, 50, 2, 1500, 12, 50, 2},
  };
  for (const Case& c : cases) {
    // A new exchange for each row, because one that has accepted an intro ignores the next.
    IntroExchange a = Exchange(1.0f, "room-A");
    MIntro peer = PeerIntro(2.0f, "room-B");
    peer.eloRank = c.rating;
    peer.level = c.level;
    peer.opponentCoins = c.coins;
    peer.multiplayerWins = c.wins;
    a.OnIntro(peer, *net.network);
    EXPECT_EQ(a.p.eloRank, c.ratingTaken) << c.rating;
    EXPECT_EQ(a.p.opponentLevel, c.levelTaken);
    EXPECT_EQ(a.p.opponentCoins, c.coinsTaken);
    EXPECT_EQ(a.p.multiplayerWins, c.winsTaken);
  }
  EXPECT_EQ(IntroExchange::GetName(""), "Opponent");
  EXPECT_EQ(IntroExchange::GetName("Ann"), "Ann");
  EXPECT_EQ(IntroExchange::GetName("You"), "Opponent") << "a player without a name of its own";
  // A peer without a name is "Opponent" on every label that shows it.
  IntroExchange a = Exchange(1.0f, "room-A");
  MIntro peer = PeerIntro(2.0f, "room-B");
  peer.myName.clear();
  a.OnIntro(peer, *net.network);
  EXPECT_EQ(a.p.opponentName, "Opponent");
}

// A place is taken only when every entry is a place on its board; else none, and the lobby asks
// the server.
TEST_F(IntroExchangeTest, ThePeersLeaderboardPlaceIsTakenOnlyWhenEveryEntryIsOnItsBoard) {
  using Lead = PlayerPositions::PlayerPosition::LeadPosition;
  // Places count from 0, so an entry is valid when 0 <= index < total: 4 of 50 is taken, 50 of 50
  // is not.
  const auto lead = [](int32_t index, int32_t total) {
    Lead l;
    l.leadName = "weekly";
    l.leaderboardIndex = index;
    l.totalInLead = total;
    return l;
  };
  const int32_t kMax = std::numeric_limits<int32_t>::max();
  const int32_t kMin = std::numeric_limits<int32_t>::min();
  struct Case {
    std::vector<Lead> leads;
    bool taken;
  } cases[] = {
      {{lead(0, 1)}, true},
      {{lead(4, 50)}, true},
      {{lead(kMax - 1, kMax)}, true},
      {{}, true},  // ranked on no board: "Not Ranked"
      {{lead(-1, 50)}, false},
      {{lead(kMin, 50)}, false},
      {{lead(0, 0)}, false},
      {{lead(50, 50)}, false},
      {{lead(60, 50)}, false},
      {{lead(0, -1)}, false},
      {{lead(-5, -1)}, false},
      {{lead(4, 50), lead(-1, 50)}, false},  // one bad entry refuses the whole place
      {{lead(4, 50), lead(1, 2)}, true},
  };
  for (const Case& c : cases) {
    MIntro peer = PeerIntro(2.0f, "room-B");
    PlayerPositions::PlayerPosition place;
    // Differs from the intro's own player id, so the check below can tell which of the two is
    // stored.
    place.playerId = "sent-id";
    place.leadPositions = c.leads;
    peer.playerPosition = place;
    // c refers into the array, so the subtraction gives the row's index for the failure message.
    SCOPED_TRACE("case " + std::to_string(&c - cases));
    const auto taken = IntroExchange::PeerPlace(peer);
    ASSERT_EQ(taken.has_value(), c.taken);
    if (!taken) continue;
    EXPECT_EQ(taken->playerId, "100002") << "stored under the intro's player id";
    EXPECT_EQ(taken->leadPositions, c.leads);
  }
  // An intro that carries no place at all gives none, unlike a place with an empty list, which is
  // taken.
  MIntro none = PeerIntro(2.0f, "room-B");
  EXPECT_FALSE(IntroExchange::PeerPlace(none).has_value());
}

}  // namespace
