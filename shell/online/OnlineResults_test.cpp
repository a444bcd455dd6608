#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/config/ConfigBase.h"
#include "engine/Runtime.h"
#include "match/setup/MatchParameters.h"
#include "matchscene/MatchSceneContent.h"
#include "matchscene/online/TableTennisMultiplayerMatchController.h"
#include "matchscene/testing/MatchTestKit.h"
#include "multiplayer/lobby/MultiplayerRooms.h"
#include "multiplayer/network/testing/FacadeTestKit.h"
#include "platform/ZbSupportMenu.h"
#include "platform/local/LocalSupportMenu.h"
#include "presentation/screens/MultiplayerGameDone.h"
#include "progression/ZbPlayerSettings.h"
#include "services/backend/ZbServerRequestsBackend.h"
#include "services/backend/testing/StandInFixture.h"
#include "social/leaderboards/LeaderboardPositionDisplay.h"
#include "social/leaderboards/LeaderboardPositionInfoManager.h"
#include "ui/Label.h"

namespace {

using services::testing::StandInTest;

// The end of an online match against the back-end stand-in: the leaderboard report, the result
// screen's winnings and both players' places with the places gained.
class OnlineResultsTest : public StandInTest {
 protected:
  // The singletons outlive a single test, so they are replaced here, after the base fixture is up,
  // to keep one test's settings or rooms from reaching the next.
  void SetUp() override {
    StandInTest::SetUp();
    ZbPlayerSettings::ResetInstance();
    ConfigBase::SetInstance(std::make_shared<ConfigBase>());
    MultiplayerRooms::ResetInstance();  // the authored rooms
    auto support = std::make_shared<LocalSupportMenu>();
    support->SetNetworkConnected(true);
    ZbSupportMenu::SetInstance(support);
    // The facade owns the network, so the shared pointer gets a deleter that does nothing; a
    // normal one would delete the object a second time.
    ZbNetwork::SetInstance(facade.network.get() ? std::shared_ptr<ZbNetwork>(facade.network.get(), [](ZbNetwork*) {})
                                                : nullptr);
  }
  void TearDown() override {
    // Cleared while the facade member still exists, so that the global never points to a destroyed
    // network.
    ZbNetwork::SetInstance(nullptr);
    ZbSupportMenu::SetInstance(nullptr);
    ZbPlayerSettings::ResetInstance();
    StandInTest::TearDown();
    MultiplayerRooms::ResetInstance();
    ConfigBase::ResetInstance();
  }

  // Steps the runtime until the request calls back, then reads the id the back end has cached.
  // EXPECT is used because ASSERT needs a function that returns void; callers check for an empty
  // id themselves.
  std::string Pid() {
    auto backend = ZbServerRequestsBackend::instance();
    bool done = false;
    backend->StartCoroutine(backend->GetPlayerId([&done](ZbServerRequestsBackend::ServerRequest&) { done = true; }));
    EXPECT_TRUE(StepUntil([&] { return done; }));
    return backend->cachedPlayerId();
  }
  // Sets up the case that does get reported: room rules on, a reporting room, two different ids
  // and version 4. The parameters must be filled in before the scene is built, and one step runs
  // before the controller is fetched.
  void StartOnlineMatch(const std::string& pid) {
    MatchParameters::MatchParams& params = match_testing::FreshMatchParams();
    params.matchType = MatchType::MultiPlayer;
    auto& mp = params.multiplayerParams;
    mp.useRoomParams = true;
    mp.roomType = MultiplayerRoomType::PeeWee;
    mp.player1Pid = pid;
    mp.player2Pid = "peer-1";
    mp.multiplayerVersion = 4;
    content = MatchSceneContent::Build();
    engine::Runtime::Step();
    online = content.match().As<TableTennisMultiplayerMatchController>();
    ASSERT_TRUE(online);
    ASSERT_TRUE(content.gameDone);
  }

  facade_testing::SpiedFacade facade;
  MatchSceneContent content;
  engine::Ref<TableTennisMultiplayerMatchController> online;
};

TEST_F(OnlineResultsTest, AWonRankedMatchReportsItsPrizeAndShowsBothPlacesWithThePlacesGained) {
  const std::string pid = Pid();
  ASSERT_FALSE(pid.empty());
  // The three others score 900, 800 and 700 against the player's 100. Ordered by score and counted
  // from zero, "peer-1" has index 2 and the player index 3, the places expected further down.
  for (const auto& [id, score] : {std::pair{"x", 900}, std::pair{"y", 800}, std::pair{"peer-1", 700}})
    ASSERT_TRUE(server->AddScore(kAppName, {id, std::string("Player ") + id, "france", score}));
  ASSERT_TRUE(server->AddScore(kAppName, {pid, "Ann Smith", "ireland", 100}));
  StartOnlineMatch(pid);
  // The lobby's places before the match: the player 10th, the opponent unknown.
  const auto manager = LeaderboardPositionInfoManager::instance();
  PlayerPositions::PlayerPosition before;
  before.playerId = pid;
  before.leadPositions.emplace_back();
  // Indexes count from zero, so 9 is the 10th place. Only the player gets an earlier place, which
  // is why a gain is expected on the first display and none on the second.
  before.leadPositions.back().leaderboardIndex = 9;
  manager->AddPlayerPositionFromExternalSource(before);

  online->OnMultiplayerGameWon(true, true);
  EXPECT_EQ(online->leaderboardReports(), 1);
  const auto rooms = MultiplayerRooms::instance();
  EXPECT_EQ(content.gameDone->p.winnings, rooms->FindRoomByType(MultiplayerRoomType::PeeWee)->prize);
  const auto d1 = content.gameDone->display1;
  const auto d2 = content.gameDone->display2;
  ASSERT_TRUE(d1 && d2);
  // Both places are fetched over several steps, so nothing about them can be checked before each
  // display has its position.
  ASSERT_TRUE(StepUntil([&] { return d1->myPosition && d2->myPosition; }));
  EXPECT_TRUE(d1->gameObject()->activeSelf());
  ASSERT_FALSE(d1->myPosition->leadPositions.empty());
  const int index = d1->myPosition->leadPositions.front().leaderboardIndex;
  EXPECT_LT(index, 9);
  EXPECT_EQ(index, 3);
  EXPECT_EQ(d1->myLabel->text(), "Top 10") << "the stand-in's prize of the place";
  EXPECT_TRUE(d1->leadPosChangeObject->activeSelf());
  // The gain is the old place less the new one: 10 - 3 - 1 = 6, the same as going from index 9 to
  // index 3.
  EXPECT_EQ(d1->leadPosChangeLabel->text(), std::to_string(10 - index - 1));
  EXPECT_FALSE(d2->leadPosChangeObject->activeSelf()) << "no earlier place of the opponent: no gain";
  ASSERT_FALSE(d2->myPosition->leadPositions.empty());
  EXPECT_EQ(d2->myPosition->leadPositions.front().leaderboardIndex, 2);
  EXPECT_EQ(d2->myLabel->text(), "Podium");
}

// The report is skipped for a rematch, a room that does not report, a match without room rules
// and one account on both sides; a peer whose intro carries no ids is reported even with equal
// ids. Either way the callback runs.
TEST_F(OnlineResultsTest, TheLeaderboardReportIsSkippedForRematchesOtherRoomsAndOneAccount) {
  const std::string pid = Pid();
  ASSERT_FALSE(pid.empty());
  StartOnlineMatch(pid);
  struct Case {
    const char* what;
    bool rematch;
    MultiplayerRoomType room;
    bool roomRules;
    std::string peer;
    int version;
    bool reported;
  };
  // Each of the four rows after the first changes one thing from the ranked match, so a skipped
  // report points to a single cause. The last row repeats the equal ids of the row before it and
  // changes only the version, which turns the report back on.
  const std::vector<Case> cases = {
      {"a ranked match", false, MultiplayerRoomType::PeeWee, true, "peer-1", 4, true},
      {"a rematch", true, MultiplayerRoomType::PeeWee, true, "peer-1", 4, false},
      {"the training room", false, MultiplayerRoomType::Training, true, "peer-1", 4, false},
      {"no room rules", false, MultiplayerRoomType::PeeWee, false, "peer-1", 4, false},
      {"one account", false, MultiplayerRoomType::PeeWee, true, pid, 4, false},
      {"equal ids from a first-version peer", false, MultiplayerRoomType::PeeWee, true, pid, 1, true},
  };
  // A reference to the shared parameters, so each case changes them in place and the match built
  // above is used again for all rows.
  auto& mp = MatchParameters::InitParameters()->multiplayerParams;
  for (const Case& c : cases) {
    mp.isRematch = c.rematch;
    mp.roomType = c.room;
    mp.useRoomParams = c.roomRules;
    mp.player2Pid = c.peer;
    mp.multiplayerVersion = c.version;
    // The report counter keeps growing from case to case, so each row checks the difference and
    // not the total.
    const int before = online->leaderboardReports();
    bool completed = false;
    online->UpdateLeaderboards(0, [&] { completed = true; });
    EXPECT_EQ(online->leaderboardReports() - before, c.reported ? 1 : 0) << c.what;
    // The wait applies to skipped reports too, since the callback must run either way. It also
    // keeps the local flag alive while the callback, which holds a reference to it, is still due.
    EXPECT_TRUE(StepUntil([&] { return completed; })) << c.what;
  }
  // A peer without ids in its intro: no places on the result screen.
  mp.multiplayerVersion = 1;
  online->RefreshLeads();
  EXPECT_FALSE(content.gameDone->display1->gameObject()->activeSelf());
  EXPECT_FALSE(content.gameDone->display2->gameObject()->activeSelf());
}

}  // namespace
