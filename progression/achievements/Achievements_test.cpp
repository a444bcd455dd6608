/*
 * Tests the gameplay achievements from the stage walk up to the pop-up and the list, and the story
 * kind beside them. The fixture fills a controller with a win counter and a streak; a test changes
 * those lists first and then calls Start(), which initialises the controller and installs it as
 * the instance. Match results then go in through the static report call, and their effect is read
 * from the achievement's model, from the progress file loaded back, or from the labels of built
 * widgets. Tests of a single kind's rules skip the controller and point model at a record on the
 * stack.
 */
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/CurrencyType.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Services.h"
#include "platform/Analytics.h"
#include "progression/ZbPlayerSettings.h"
#include "progression/achievements/AchievementResource.h"
#include "progression/achievements/GameplayAchievementsLayer.h"
#include "progression/achievements/ZbStoryAchivementsController.h"
#include "progression/economy/BarSliderControl.h"
#include "progression/economy/WalletManager.h"
#include "progression/testing/SavedPlayerTest.h"
#include "save/records/AchievementRecords.h"
#include "save/store/ProtoIO.h"
#include "save/store/ZbFileIO.h"
#include "save/testing/MemoryFileStore.h"
#include "ui/Label.h"

namespace {

// Keeps the thresholds in the order given, unsorted, because the walk test depends on a list that
// is out of order.
std::vector<AchievementStage> Stages(std::vector<int32_t> values) {
  std::vector<AchievementStage> stages;
  for (int32_t v : values) stages.push_back({v, ""});
  return stages;
}

TEST(AchievementStages, TheWalkStopsAtTheFirstThresholdAboveTheValue) {
  struct Case {
    std::vector<int32_t> stages;
    double value;
    int reached;
  };
  // With {10, 30, 20} and 25 the walk passes 10 and stops at 30, so 20 is not counted although 25
  // is above it. A value equal to the threshold reaches it (30 gives 3, and 0 reaches a stage at
  // 0), while 9.99 is not rounded up to 10.
  const std::vector<Case> cases = {
      {{10, 20, 30}, 25, 2}, {{10, 30, 20}, 25, 1}, {{10, 20, 30}, 9.99, 0},
      {{10, 20, 30}, 30, 3}, {{}, 100, 0},          {{0}, 0, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(CountStagesReached(Stages(c.stages), c.value), c.reached) << c.value;
}

// The tests address the achievements by place: At(0) is Winner with stages at 1 and 3, At(1) is
// Streak with stages at 2 and 3. SetUp only fills the lists, so a test can still add or alter
// entries before Start().
class AchievementsTest : public SavedPlayerTest {
 protected:
  void SetUp() override {
    SavedPlayerTest::SetUp();
    controller = std::make_shared<ZbStoryAchivementsController>();
    MatchAchievement wins;
    wins.id = "wins";
    wins.name = "Winner";
    wins.stages = Stages({1, 3});
    controller->matchAchievements.push_back(wins);
    SuccessInARowAchievement streak;
    streak.id = "streak";
    streak.name = "Streak";
    streak.stages = Stages({2, 3});
    controller->successInARowAchievements.push_back(streak);
    // Each entry is a reference name and an id. The id ties it to an achievement in one of the
    // kind lists, and the order here is the order At() counts in.
    controller->achievements = {{"Winner", "wins"}, {"Streak", "streak"}};
  }
  // The installed controller goes first, before the base class takes down what it set up, so the
  // instance does not carry over into the next test.
  void TearDown() override {
    ZbStoryAchivementsController::ResetInstance();
    SavedPlayerTest::TearDown();
  }
  // Must run before At() or Report() is used. Init comes first, so the instance is already set up
  // when the static calls reach it.
  void Start() {
    controller->Init();
    ZbStoryAchivementsController::SetInstance(controller);
  }
  // The pointer is dereferenced unchecked, so the index must be one the started controller holds.
  GameplayAchievement& At(size_t i) { return *controller->AchievementAt(i); }
  // The match parameters keep their defaults. The default difference of 5 only matters to an
  // achievement with a minimum score difference, which the fixture's two leave unset.
  void Report(bool won, int32_t difference = 5) {
    MatchParameters::MatchParams params;
    ZbStoryAchivementsController::ReportMatchResult(params, won, difference, 0);
  }
  // Loads the file anew on each call, so it shows what was saved and not what the models hold in
  // memory. The result is empty when nothing could be loaded.
  static std::optional<GameplayAchievementsDAO> Stored() {
    std::optional<GameplayAchievementsDAO> stored;
    ProtoIO::LoadFromFileLocal(ZbStoryAchivementsController::gameplayAchievementFilename, stored);
    return stored;
  }

  std::shared_ptr<ZbStoryAchivementsController> controller;
};

// Three entries go in: Winner under an outdated name, Streak, and Gone, whose id matches no
// achievement. Init drops Gone, refreshes the name, and appends Twin and Blank, which no entry
// listed, giving four. The first holder of the id "wins" keeps it and Twin gets the new one, so
// Winner's saved progress stays tied to Winner.
TEST_F(AchievementsTest, RepeatedAndEmptyIdsGetNewIdsListedLastAndUnknownReferencesGo) {
  MatchAchievement twin;
  twin.id = "wins";
  twin.name = "Twin";
  controller->matchAchievements.push_back(twin);
  LevelAchievement blank;
  blank.name = "Blank";
  controller->levelAchievements.push_back(blank);
  controller->achievements.push_back({"Gone", "nothing"});
  controller->achievements[0].referenceName = "old name";
  Start();
  ASSERT_EQ(controller->achievements.size(), 4u);
  EXPECT_EQ(controller->achievements[0].referenceName, "Winner");
  EXPECT_EQ(controller->achievements[1].referenceName, "Streak");
  EXPECT_EQ(controller->achievements[2].referenceName, "Twin");
  EXPECT_EQ(controller->achievements[3].referenceName, "Blank");
  for (size_t i = 2; i < 4; ++i) {
    const std::string& id = controller->achievements[i].id;
    // Only the shape of the new id is checked: 36 characters with hyphens at 8 and 23, as in the
    // 8-4-4-4-12 text form of a UUID.
    EXPECT_EQ(id.size(), 36u);
    EXPECT_EQ(id[8], '-');
    EXPECT_EQ(id[23], '-');
  }
  // The index is the place in the combined list: Twin is second among the match achievements but
  // third here.
  EXPECT_EQ(At(2).index, 2);
}

// Start() alone creates both files, the gameplay one without entries. Save() then writes an entry
// for each listed achievement, even though no match has been reported.
TEST_F(AchievementsTest, ANewPlayerGetsBothFilesAndEveryAchievementItsEntryAtTheFirstSave) {
  Start();
  ZbFileIO& store = ZbFileIO::instance();
  EXPECT_TRUE(store.FileExists(ZbStoryAchivementsController::storyAchievementFilename));
  ASSERT_TRUE(Stored());
  EXPECT_TRUE(Stored()->achievements.empty());
  controller->Save();
  ASSERT_EQ(Stored()->achievements.size(), 2u);
  EXPECT_EQ(Stored()->achievements[0].name, "Winner");
}

TEST_F(AchievementsTest, AnUnreadableProgressFileIsKeptAsideBeforeAnEmptyOneIsWritten) {
  ZbFileIO& store = ZbFileIO::instance();
  const std::vector<uint8_t> junk = {0xff, 0xff, 0xff, 0x07};
  // The bytes have to be in the store before Start(), because Init is what tries to load them.
  ASSERT_TRUE(store.Write(ZbStoryAchivementsController::gameplayAchievementFilename, junk));
  // Created before Start() so that it catches the error logged during loading.
  engine::LogCapture log;
  Start();
  EXPECT_EQ(store.Read(std::string(ZbStoryAchivementsController::gameplayAchievementFilename) + ".unreadable"), junk);
  EXPECT_TRUE(log.Has(engine::LogLevel::Error,
                      "gameplayachievements.bytes cannot be read; kept as gameplayachievements.bytes.unreadable, a "
                      "new record replaces it"));
  // The replacement loads without an explicit Save(), so Init itself wrote it.
  ASSERT_TRUE(Stored());
}

TEST_F(AchievementsTest, MatchResultsCountWinsAndStreaksAndAStageIsAnnouncedUntilShown) {
  Start();
  std::vector<std::string> announced;
  auto listening = controller->onAchievementAccomplished().Connect(
      [&announced](GameplayAchievement& a) { announced.push_back(a.name); });
  Report(true);
  Report(true);
  EXPECT_EQ(At(0).model->scoreAchieved, 2);
  EXPECT_EQ(At(1).model->scoreAchieved, 2);
  EXPECT_EQ(At(0).achievedStagesCount(), 1);
  // The first win takes Winner to 1, its first threshold. The second leaves it at one stage, but
  // that stage has not been marked shown, so it is announced again. Streak reaches its threshold
  // of 2 only with the second win.
  EXPECT_EQ(announced, (std::vector<std::string>{"Winner", "Winner", "Streak"}));
  // Shown: stored and saved, not announced again.
  At(0).OnShowAchievementStageCompleted(At(0).achievedStagesCount());
  At(1).OnShowAchievementStageCompleted(At(1).achievedStagesCount());
  EXPECT_EQ(Stored()->achievements[0].stageReported, 1);
  // A loss ends the streak; the stage already shown stays shown.
  announced.clear();
  Report(false);
  EXPECT_EQ(At(1).model->scoreAchieved, 0);
  EXPECT_EQ(At(1).model->stageReported, 1);
  Report(true);
  Report(true);
  EXPECT_EQ(At(1).model->scoreAchieved, 2);
  // The streak is back at 2 and so at one stage reached, but stageReported is still 1 from before
  // the loss. Without that memory each rebuilt streak would be announced again.
  EXPECT_FALSE(At(1).shouldShowAchievementStageCompleted());
  EXPECT_EQ(Stored()->achievements[1].scoreAchieved, 2);
}

// The files are written once a report, however many achievements it reaches.
TEST_F(AchievementsTest, AReportWritesTheProgressFilesOnce) {
  class CountingStore : public MemoryFileStore {
   public:
    std::map<std::string, int> writes;
    // Counts each write by path and then passes it on, so loading still works. Declaring Write
    // here would hide other overloads of that name in the base class; the using-declaration brings
    // them back into view.
    bool Write(const std::string& path, const std::vector<uint8_t>& bytes) override {
      ++writes[path];
      return MemoryFileStore::Write(path, bytes);
    }
    using MemoryFileStore::Write;
  };
  const auto store = std::make_shared<CountingStore>();
  // Put in place before Start(), so that the controller's loading and saving go through the
  // counting store.
  engine::Services::Put<ZbFileIO>(store);
  Start();
  // Init has already created the files of a new player. Those writes are dropped so that the
  // counts below belong to the report alone.
  store->writes.clear();
  MatchParameters::MatchParams params;
  ZbStoryAchivementsController::ReportMatchResult(params, true, 5, 10);
  EXPECT_EQ(store->writes[ZbStoryAchivementsController::gameplayAchievementFilename], 1);
  EXPECT_EQ(store->writes[ZbStoryAchivementsController::storyAchievementFilename], 1);
  ASSERT_TRUE(Stored());
  // The win changed both achievements, so the single write had to come after both updates.
  EXPECT_EQ(Stored()->achievements[0].scoreAchieved, 1);
  EXPECT_EQ(Stored()->achievements[1].scoreAchieved, 1);
  // Outside a report each change is saved at once.
  At(0).OnShowAchievementStageCompleted(1);
  // One write from the report plus one from marking the stage shown.
  EXPECT_EQ(store->writes[ZbStoryAchivementsController::gameplayAchievementFilename], 2);
}

TEST_F(AchievementsTest, MatchConditionsDecideWhichMatchesCount) {
  struct Case {
    const char* what;
    bool shouldWin, careerOnly, onlineOnly, anyRoom;
    int32_t minimum;
    MatchType type;
    bool won;
    int32_t difference;
    bool useRoom;
    MultiplayerRoomType room;
    int counted;
  };
  // Each row varies the conditions around a match, and counted is the score after one update.
  // Restrictions add up, so an achievement limited to both career and online matches gets nothing
  // from an online one. When not every room is allowed, the room must be in the list, which holds
  // only Pro, and the match must also use room parameters: the last row has the Pro room with
  // useRoom false and counts 0.
  const std::vector<Case> cases = {
      {"a win", true, false, false, true, 0, MatchType::SinglePlayer, true, 1, false, MultiplayerRoomType::PeeWee, 1},
      {"a loss for a win", true, false, false, true, 0, MatchType::SinglePlayer, false, 1, false,
       MultiplayerRoomType::PeeWee, 0},
      {"a loss for a loss", false, false, false, true, 0, MatchType::SinglePlayer, false, 1, false,
       MultiplayerRoomType::PeeWee, 1},
      {"too close", true, false, false, true, 5, MatchType::SinglePlayer, true, 4, false, MultiplayerRoomType::PeeWee,
       0},
      {"online for career", true, true, false, true, 0, MatchType::MultiPlayer, true, 1, false,
       MultiplayerRoomType::PeeWee, 0},
      {"both restrictions", true, true, true, true, 0, MatchType::MultiPlayer, true, 1, false,
       MultiplayerRoomType::PeeWee, 0},
      {"room listed", true, false, true, false, 0, MatchType::MultiPlayer, true, 1, true, MultiplayerRoomType::Pro, 1},
      {"room not listed", true, false, true, false, 0, MatchType::MultiPlayer, true, 1, true,
       MultiplayerRoomType::PeeWee, 0},
      {"no room params", true, false, true, false, 0, MatchType::MultiPlayer, true, 1, false, MultiplayerRoomType::Pro,
       0},
  };
  for (const Case& c : cases) {
    MatchAchievement a;
    GameplayAchievementDAO record;
    a.model = &record;
    a.shouldWin = c.shouldWin;
    a.careerMatchesOnly = c.careerOnly;
    a.multiplayerMatchesOnly = c.onlineOnly;
    a.canUseAnyMultiplayerRoom = c.anyRoom;
    a.minimumScoreDifference = c.minimum;
    a.multiplayerRoomsEligible = {MultiplayerRoomType::Pro};
    MatchParameters::MatchParams params;
    params.matchType = c.type;
    params.multiplayerParams.useRoomParams = c.useRoom;
    params.multiplayerParams.roomType = c.room;
    UpdateAchievementOnMatchResultParams result;
    result.matchParams = &params;
    result.isPlayerWinner = c.won;
    result.scoreDifference = c.difference;
    a.UpdateAchievement(&result);
    EXPECT_EQ(record.scoreAchieved, c.counted) << c.what;
    // Any other record counts nothing.
    UpdateAchievementResourceCollected other;
    // A record of another type and a null pointer must both leave the score as the match result
    // set it.
    a.UpdateAchievement(&other);
    a.UpdateAchievement(nullptr);
    EXPECT_EQ(record.scoreAchieved, c.counted) << c.what;
  }
}

// A collector adds the amount earned, not one per report: 40 coins give 40. Stars leave it at 0, a
// match type that is not eligible leaves it at 40, and ignoreMatchType lifts that limit, giving
// 80.
TEST_F(AchievementsTest, CollectorsCountOnlyTheirOwnCollection) {
  CollectorAchievement coins;
  GameplayAchievementDAO record;
  coins.model = &record;
  coins.collectionType = CollectionType::Coins;
  coins.eligibleMatchTypes = {MatchType::SinglePlayer};
  MatchParameters::MatchParams params;
  UpdateAchievementResourceCollected collected;
  collected.matchParams = &params;
  collected.scoreEarned = 40;
  collected.collectionType = CollectionType::Stars;
  coins.UpdateAchievement(&collected);
  EXPECT_EQ(record.scoreAchieved, 0);
  collected.collectionType = CollectionType::Coins;
  coins.UpdateAchievement(&collected);
  EXPECT_EQ(record.scoreAchieved, 40);
  // The record holds a pointer to params, so this change reaches the next update without setting
  // matchParams again.
  params.matchType = MatchType::MultiPlayer;
  coins.UpdateAchievement(&collected);
  EXPECT_EQ(record.scoreAchieved, 40);
  coins.ignoreMatchType = true;
  coins.UpdateAchievement(&collected);
  EXPECT_EQ(record.scoreAchieved, 80);
}

TEST_F(AchievementsTest, TheStoryKindsFirstReportPaysItsCashOnce) {
  AchivementDAO record;
  GenericAchivement story;
  story.model = &record;
  story.wins = 3;
  EXPECT_EQ(story.GetDescription(), "Win 3 games in multiplayer to continue!");
  // The type picks the goal the description quotes; wins is still 3 but no longer appears.
  story.type = GenericAchivement::Type::CoinsWon;
  story.coinsWon = 250;
  EXPECT_EQ(story.GetDescription(), "Win 250(Coin) coins in multiplayer to continue!");
  WalletManager& wallet = *ZbPlayerSettings::instance().walletManager();
  // The payment is measured against the balance beforehand, so the test does not depend on what a
  // new player starts with.
  const int32_t before = wallet.CurrencyCount(CurrencyType::zbdollars);
  story.ReportAll();
  EXPECT_EQ(wallet.CurrencyCount(CurrencyType::zbdollars), before + 10);
  // The reported count goes straight to the full goal, coinsWon = 250. The second call finds it
  // there and pays nothing.
  EXPECT_EQ(record.numStepsReported, 250);
  story.ReportAll();
  EXPECT_EQ(wallet.CurrencyCount(CurrencyType::zbdollars), before + 10);
  EXPECT_EQ(record.numStepsReported, 250);

  // Progress, finishing and the analytics report.
  GenericAchivement wins;
  AchivementDAO winsRecord;
  wins.model = &winsRecord;
  wins.wins = 2;
  wins.index = 4;
  EXPECT_FLOAT_EQ(wins.progress(), 0.0f);
  ZbStoryAchivementBase::GameFinishedParams game;
  game.isPlayerWinner = true;
  wins.ReportGameFinished(game);
  // One win of the two needed: 1 / 2 = 0.5.
  EXPECT_FLOAT_EQ(wins.progress(), 0.5f);
  wins.ReportGameFinished(game);
  EXPECT_TRUE(wins.isFinished());
  const auto& events = Analytics::instance()->composedEvents();
  ASSERT_FALSE(events.empty());
  // The number at the end is the achievement's index, set to 4 above.
  EXPECT_EQ(events.back(), "Story:Complete:4");
  // A win after finishing is not counted, so the steps stay at the goal of 2.
  wins.ReportGameFinished(game);
  EXPECT_EQ(winsRecord.numStepsCompleted, 2);
  GenericAchivement none;
  AchivementDAO noneRecord;
  none.model = &noneRecord;
  // A goal of zero has nothing to divide by and reads as complete.
  none.wins = 0;
  EXPECT_FLOAT_EQ(none.progress(), 1.0f);
}

TEST_F(AchievementsTest, AResourceNamesTheAchievementAtItsPlaceInItsKindsList) {
  Start();
  using Type = AchievementResource::AchievementType;
  // The index counts within the kind's own list, not the combined one: Streak is At(1) in the
  // controller but 0 among its kind. Both ends are checked, and the level list is empty, so even 0
  // finds nothing there.
  const struct {
    Type type;
    int index;
    const char* name;  // none when null
  } cases[] = {
      {Type::MatchAchievement, 0, "Winner"}, {Type::SuccessInARowAchievement, 0, "Streak"},
      {Type::MatchAchievement, 1, nullptr},  // the list's length
      {Type::MatchAchievement, -1, nullptr}, {Type::LevelAchievement, 0, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    const AchievementResource resource(c.type, c.index, "resource");
    EXPECT_EQ(resource.name, "resource");
    const GameplayAchievement* found = resource.achievement();
    if (c.name == nullptr) {
      EXPECT_EQ(found, nullptr);
    } else {
      ASSERT_NE(found, nullptr);
      EXPECT_EQ(found->name, c.name);
    }
  }
}

// A kind that counts its reward payments.
class PaidAchievement : public MatchAchievement {
 public:
  int paid = 0;
  // Takes the place of the base class's payment, so the test can count how often a stage is paid.
  void ApplyRewards() override { ++paid; }
};

TEST(AchievementRewards, AStageIsPaidOnlyWhenTheShownCountGrows) {
  GameplayAchievementDAO record;
  PaidAchievement achievement;
  achievement.model = &record;
  // paid is a running total. Showing 1 raises the stored count from 0 and pays; showing 1 again
  // changes nothing; 2 pays once more.
  const struct {
    int shown;
    int paid;
  } steps[] = {{1, 1}, {1, 1}, {2, 2}, {2, 2}};
  for (const auto& s : steps) {
    achievement.OnShowAchievementStageCompleted(s.shown);
    EXPECT_EQ(record.stageReported, s.shown);
    EXPECT_EQ(achievement.paid, s.paid) << s.shown;
  }
}

TEST_F(AchievementsTest, ThePopUpShowsEachAnnouncementForFiveSecondsThenMarksItShown) {
  Start();
  auto root = engine::GameObject::Create("Root");
  const engine::Ref<GameplayAchievementPopUp> popup = GameplayAchievementPopUp::Build(root, "PopUp");
  engine::Runtime::Step(0.1f);  // Start subscribes
  Report(true);
  Report(true);  // Winner twice, then the streak
  ASSERT_TRUE(popup->isShowing());
  EXPECT_TRUE(popup->popupContainer->activeSelf());
  EXPECT_EQ(popup->title->text(), "Winner");
  // One of Winner's two stages is reached: the score is 2 and the next threshold is 3.
  EXPECT_EQ(popup->totalAchieved->text(), "1/2");
  // 49 steps of 0.1 s make 4.9 s, just short of the five seconds, so nothing is marked yet. The
  // 0.2 s step after them brings it to about 5.1 s.
  for (int i = 0; i < 49; ++i) engine::Runtime::Step(0.1f);
  EXPECT_EQ(At(0).model->stageReported, 0);
  engine::Runtime::Step(0.2f);
  EXPECT_EQ(At(0).model->stageReported, 1);
  // The repeat is shown too, and stores the same count.
  EXPECT_EQ(popup->title->text(), "Winner");
  // 5.2 s is enough to end one announcement even with rounding in the summed steps, and too short
  // to end the next one too.
  for (int i = 0; i < 52; ++i) engine::Runtime::Step(0.1f);
  EXPECT_EQ(At(0).model->stageReported, 1);
  EXPECT_EQ(popup->title->text(), "Streak");
  for (int i = 0; i < 52; ++i) engine::Runtime::Step(0.1f);
  EXPECT_FALSE(popup->isShowing());
  EXPECT_FALSE(popup->popupContainer->activeSelf());
  EXPECT_EQ(Stored()->achievements[1].stageReported, 1);
}

TEST_F(AchievementsTest, TheListShowsEveryAchievementsStagesAndHidesRowsLeftFromBefore) {
  Start();
  Report(true);
  auto root = engine::GameObject::Create("Root");
  const engine::Ref<GameplayAchievementsLayer> list = GameplayAchievementsLayer::Build(root, "List");
  // Activating the layer is what fills the rows; the test makes no other call for it.
  list->gameObject()->SetActive(true);
  ASSERT_EQ(list->buttons.size(), 2u);
  // Stages over all achievements: Winner has reached one, and the two achievements have two each,
  // which makes four.
  EXPECT_EQ(list->totalAchievements->text(), "1/4");
  const engine::Ref<GameplayAchievementButton> first = list->buttons[0];
  EXPECT_EQ(first->title->text(), "Winner");
  EXPECT_EQ(first->totalAchieved->text(), "1/2");
  EXPECT_TRUE(first->stages[0].baseObject->activeSelf());
  EXPECT_EQ(first->stages[0].label->text(), "1");
  EXPECT_FLOAT_EQ(first->stages[0].slider->fillAmount(), 1.0f);
  // The second bar reads 0 and not a third, although the score is 1 of 3: progress up to the first
  // threshold does not count towards it.
  EXPECT_FLOAT_EQ(first->stages[1].slider->fillAmount(), 0.0f);
  // A row has more stage slots than Winner has stages, and the spare one is hidden.
  EXPECT_FALSE(first->stages[2].baseObject->activeSelf());
  // A shorter list hides the rows it no longer needs.
  controller->achievements.pop_back();
  // The list is filled on activation, so it must be closed and opened again to pick up the shorter
  // list.
  list->gameObject()->SetActive(false);
  list->gameObject()->SetActive(true);
  EXPECT_TRUE(list->buttons[0]->gameObject()->activeSelf());
  // The row object stays in buttons and is only hidden. Streak's two stages also leave the total,
  // which drops from 4 to 2.
  EXPECT_FALSE(list->buttons[1]->gameObject()->activeSelf());
  EXPECT_EQ(list->totalAchievements->text(), "1/2");
}

}  // namespace
