#include "save/sync/ProtoModelExtensions.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/testing/EngineTest.h"
#include "save/store/Base64.h"
#include "save/store/ProtoIO.h"
#include "save/sync/ZbCloudSyncFileIOSync.h"

namespace {

using Rule = ZbResolveConflict;

// Letters stand for elements; equal letters are the same thing, and the resolved element joins
// their digits ("A1" with "A2" gives "A12").
class LetterMerger : public IMergeInterface<std::string> {
 public:
  bool MyEquals(const std::string& a, const std::string& b) const override { return a[0] == b[0]; }
  std::string MyResolver(const std::string& a, const std::string& b) const override { return a + b.substr(1); }
};

TEST(ZbResolveConflictTest, FieldRulesTakeTheRemoteFirstAndLocalOnATie) {
  EXPECT_EQ(Rule::ResolveConflictTakeMax(5, 3), 5);
  EXPECT_EQ(Rule::ResolveConflictTakeMax(3, 5), 5);
  EXPECT_EQ(Rule::ResolveConflictTakeMin(3, 5), 3);
  EXPECT_EQ(Rule::ResolveConflictTakeMin(5, 3), 3);
  // Equal values give local: told apart by a type that compares on one member only.
  struct Tagged {
    int value;
    char tag;
    bool operator<(const Tagged& other) const { return value < other.value; }
  };
  EXPECT_EQ(Rule::ResolveConflictTakeMax(Tagged{1, 'r'}, Tagged{1, 'l'}).tag, 'l');
  EXPECT_EQ(Rule::ResolveConflictTakeMin(Tagged{1, 'r'}, Tagged{1, 'l'}).tag, 'l');

  const std::optional<int> none;
  EXPECT_EQ(Rule::ResolveConflictTakeRemoteClassIfNotNull(std::optional<int>(1), std::optional<int>(2)), 1);
  EXPECT_EQ(Rule::ResolveConflictTakeRemoteClassIfNotNull(none, std::optional<int>(2)), 2);
  EXPECT_EQ(Rule::ResolveConflictTakeLocalClassIfNotNull(std::optional<int>(1), std::optional<int>(2)), 2);
  EXPECT_EQ(Rule::ResolveConflictTakeLocalClassIfNotNull(std::optional<int>(1), none), 1);

  const std::vector<int> empty;
  EXPECT_EQ(Rule::ResolveConflictTakeRemoteListIfNotEmpty(std::vector<int>{1}, std::vector<int>{2}),
            std::vector<int>{1});
  EXPECT_EQ(Rule::ResolveConflictTakeRemoteListIfNotEmpty(empty, std::vector<int>{2}), std::vector<int>{2});
  EXPECT_EQ(Rule::ResolveConflictTakeLocalListIfNotEmpty(std::vector<int>{1}, std::vector<int>{2}),
            std::vector<int>{2});
  EXPECT_EQ(Rule::ResolveConflictTakeLocalListIfNotEmpty(std::vector<int>{1}, empty), std::vector<int>{1});
}

TEST(ZbResolveConflictTest, AListMergeCollapsesEqualElementsAndRefillsFromTheEnd) {
  using List = std::vector<std::string>;
  const struct {
    List remote;
    List local;
    List merged;
  } cases[] = {
      {{"A1"}, {"A2", "B2", "C2"}, {"A12", "C2", "B2"}},
      {{}, {"A2"}, {"A2"}},
      {{"A1"}, {}, {"A1"}},
      {{"A1", "B1"}, {"C2", "D2"}, {"A1", "B1", "C2", "D2"}},
      {{"A1", "B1"}, {"B2", "A2"}, {"A12", "B12"}},
      {{"A1", "A2"}, {"A3"}, {"A123"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Rule::ResolveConflictMerge(c.remote, c.local, LetterMerger{}), c.merged);
  }
}

TEST(ProtoModelExtensionsTest, ElementMergers) {
  ScoreDAO a{1, 3, 0, 7};
  ScoreDAO b{1, 2, 5, 9};
  const ScoreDAO score = ProtoModelExtensions::ScoreDAOMerger{}.MyResolver(a, b);
  EXPECT_EQ(score, (ScoreDAO{1, 3, 5, 9}));
  EXPECT_FALSE(ProtoModelExtensions::ScoreDAOMerger{}.MyEquals(a, ScoreDAO{2, 3, 0, 7}));

  OwnedItemDAO remoteItem;
  remoteItem.name = "racket";
  remoteItem.count = 1;
  OwnedItemDAO localItem = remoteItem;
  localItem.count = 4;
  EXPECT_EQ(ProtoModelExtensions::OwnedItemDAOMerger{}.MyResolver(remoteItem, localItem).count, 1);

  CarrerStageDAO s1{"stage", 2, 100, 5};
  CarrerStageDAO s2{"stage", 3, 80, 6};
  EXPECT_EQ(ProtoModelExtensions::CarrerStageDAOMerger{}.MyResolver(s1, s2), (CarrerStageDAO{"stage", 3, 100, 6}));

  // Equal played games resolve to the second (the local) group.
  CareerGroupDAO g1;
  g1.id = 4;
  g1.playedGames = 3;
  g1.wonGames = 1;
  CareerGroupDAO g2 = g1;
  g2.wonGames = 2;
  EXPECT_EQ(ProtoModelExtensions::CareerGroupDAOMerger{}.MyResolver(g1, g2).wonGames, 2);
  g1.playedGames = 4;
  EXPECT_EQ(ProtoModelExtensions::CareerGroupDAOMerger{}.MyResolver(g1, g2).wonGames, 1);
}

TEST(ProtoModelExtensionsTest, RecordRules) {
  // Achievements: 3 remote and 5 local give 5, the first 3 combined.
  AchivementsDAO remote;
  AchivementsDAO local;
  for (int i = 0; i < 5; ++i) {
    AchivementDAO entry;
    entry.name = "l" + std::to_string(i);
    entry.numStepsCompleted = i;
    entry.numTimesCompleted = 9;
    local.achivements.push_back(entry);
    if (i < 3) {
      entry.name = "r" + std::to_string(i);
      entry.numStepsCompleted = 10 - i;
      remote.achivements.push_back(entry);
    }
  }
  auto achievements = ProtoModelExtensions::Merge(std::optional(remote), std::optional(local));
  ASSERT_TRUE(achievements);
  ASSERT_EQ(achievements->achivements.size(), 5u);
  EXPECT_EQ(achievements->achivements[0].name, "r0");
  EXPECT_EQ(achievements->achivements[2].numStepsCompleted, 8);
  EXPECT_EQ(achievements->achivements[0].numTimesCompleted, 0) << "a combined entry keeps the default";
  EXPECT_EQ(achievements->achivements[3], local.achivements[3]);
  EXPECT_EQ(achievements->achivements[4], local.achivements[4]);
  EXPECT_EQ(ProtoModelExtensions::Merge(std::optional(AchivementsDAO{}), std::optional(local)), local);

  // One merged list, and nothing else of the records.
  OwnedItemsDAO remoteItems;
  remoteItems.ownedItems.resize(1);
  remoteItems.ownedItems[0].name = "shoe";
  remoteItems.usedItems.resize(1);
  OwnedItemsDAO localItems = remoteItems;
  localItems.ownedItems.resize(2);
  localItems.ownedItems[1].name = "racket";
  auto items = ProtoModelExtensions::Merge(std::optional(remoteItems), std::optional(localItems));
  ASSERT_TRUE(items);
  EXPECT_EQ(items->ownedItems.size(), 2u);
  EXPECT_TRUE(items->usedItems.empty());
  EXPECT_EQ(ProtoModelExtensions::Merge(std::optional<OwnedItemsDAO>(), std::optional(localItems)), localItems);

  TournamentScoreDAO scores;
  scores.participants = {ScoreDAO{1, 1, 0, 0}};
  TournamentScoreDAO localScores;
  localScores.participants = {ScoreDAO{1, 0, 2, 0}, ScoreDAO{2, 1, 1, 1}};
  auto mergedScores = ProtoModelExtensions::Merge(std::optional(scores), std::optional(localScores));
  ASSERT_TRUE(mergedScores);
  EXPECT_EQ(mergedScores->participants, (std::vector<ScoreDAO>{{1, 1, 2, 0}, {2, 1, 1, 1}}));

  CarrerDAO career;
  career.flag = 3;
  career.name = "remote";
  CarrerDAO localCareer;
  localCareer.flag = 4;
  localCareer.stages = {CarrerStageDAO{"s", 1, 1, 1}};
  auto mergedCareer = ProtoModelExtensions::Merge(std::optional(career), std::optional(localCareer));
  ASSERT_TRUE(mergedCareer);
  EXPECT_EQ(mergedCareer->flag, 3);
  EXPECT_EQ(mergedCareer->name, "remote");
  EXPECT_EQ(mergedCareer->stages, localCareer.stages);

  LeagueDAO league;
  league.leagueLevel = 2;
  EXPECT_EQ(ProtoModelExtensions::Merge(std::optional(league), std::optional(LeagueDAO{}))->leagueLevel, 2);
  EXPECT_FALSE(ProtoModelExtensions::Merge(std::optional(TournamentDAO{}), std::optional(TournamentDAO{})));
}

TEST(ProtoModelExtensionsTest, PlayerRecordsMergeMemberByMember) {
  PlayerModel remote;
  PlayerModel local;
  remote.shownTutorial = false;
  local.shownTutorial = true;
  remote.score = 10;
  local.score = 20;
  remote.purchases.resize(1);
  local.purchases.resize(2);
  remote.skills.clear();
  local.skills.resize(3);
  remote.look.resize(1);
  local.look.resize(2);
  remote.timeToNextFreeCoins = 5;
  local.timeToNextFreeCoins = 8;
  remote.gamesWon = 2;
  local.gamesWonSinceLastSync = -3.5f;
  local.musicVolume = 0.7f;
  const struct {
    int remoteCoins;
    int localChange;
    int coins;
  } coins[] = {{100, 30, 130}, {100, -30, 70}, {20, -50, 0}};
  for (const auto& c : coins) {
    remote.coins = c.remoteCoins;
    local.coinsSinceLastSync = c.localChange;
    remote.zarboDollars = c.remoteCoins;
    local.dollarsSinceLastSync = c.localChange;
    auto merged = ProtoModelExtensions::Merge(std::optional(remote), std::optional(local));
    ASSERT_TRUE(merged);
    EXPECT_EQ(merged->coins, c.coins);
    EXPECT_EQ(merged->zarboDollars, c.coins);
    EXPECT_EQ(merged->coinsSinceLastSync, c.localChange);
    EXPECT_TRUE(merged->shownTutorial);
    EXPECT_EQ(merged->score, 10);
    EXPECT_EQ(merged->purchases.size(), 2u);
    EXPECT_EQ(merged->skills.size(), 3u);
    EXPECT_EQ(merged->look.size(), 1u);
    EXPECT_EQ(merged->timeToNextFreeCoins, 8);
    EXPECT_FLOAT_EQ(merged->gamesWon, -1.5f);
    EXPECT_EQ(merged->musicVolume, 0.0f) << "members without a rule keep the new record's value";
  }
  EXPECT_EQ(ProtoModelExtensions::Merge(std::optional<PlayerModel>(), std::optional(local)), local);
  EXPECT_EQ(ProtoModelExtensions::Merge(std::optional(remote), std::optional<PlayerModel>()), remote);
}

class DefaultConflictResolutionTest : public engine::testing::EngineTest {};

// The remote record is the sync's server bytes of the file; without them (or when they do not
// decode) the local record stands.
TEST_F(DefaultConflictResolutionTest, TheRemoteIsTheServersVersionOfTheFile) {
  auto object = engine::GameObject::Create("sync");
  auto sync = object->AddComponent<ZbCloudSyncFileIOSync>();
  PlayerModel local;
  local.score = 1;
  local.coins = 5;
  EXPECT_EQ(ProtoModelExtensions::DefaultConflictResolution(std::optional(local), *sync, "player.bytes"), local);

  PlayerModel server;
  server.score = 9;
  server.coins = 50;
  auto& entry = sync->cloudSyncInfo.files.emplace_back();
  entry.filename = "player.bytes";
  CloudSyncData::CloudSyncFile state;
  state.key = "player.bytes";
  state.data = base64::Encode(*ProtoIO::SerializeToByteArray(server));
  entry.serverState = state;
  auto merged = ProtoModelExtensions::DefaultConflictResolution(std::optional(local), *sync, "player.bytes");
  ASSERT_TRUE(merged);
  EXPECT_EQ(merged->score, 9);
  EXPECT_EQ(merged->coins, 50);

  entry.serverState->data = "!!";
  EXPECT_EQ(ProtoModelExtensions::DefaultConflictResolution(std::optional(local), *sync, "player.bytes"), local);
  EXPECT_FALSE(ProtoModelExtensions::DefaultConflictResolution(std::optional(TournamentDAO{}), *sync, "player.bytes"));
}

TEST(ProtoModelExtensionsTest, GetFileFindsTheFirstFileOfTheKey) {
  CloudSyncData payload;
  payload.files.resize(3);
  payload.files[0].key = "a";
  payload.files[1].key = "b";
  payload.files[1].revision = 1;
  payload.files[2].key = "b";
  payload.files[2].revision = 2;
  EXPECT_EQ(ProtoModelExtensions::GetFile(payload, "b")->revision, 1);
  EXPECT_FALSE(ProtoModelExtensions::GetFile(payload, "c"));
  EXPECT_FALSE(ProtoModelExtensions::GetFile(std::nullopt, "a"));
}

}  // namespace
