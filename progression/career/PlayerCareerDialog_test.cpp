/*
 * Drives the career stage dialog through its public calls and checks its texts, its gates and what
 * a started match costs. The fixture installs a one-player database, a one-stage career and a
 * question window put together by hand, then builds the dialog. Play() opens the dialog and
 * presses its button; a gate that asks something is answered through the window's OnOk or
 * OnCancel, and the started flag tells whether the match callback ran. The star-row tests at the
 * end need none of this and work on bare sprites.
 */
#include "progression/career/PlayerCareerDialog.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/Seam.h"
#include "core/ZbFormat.h"
#include "engine/GameObject.h"
#include "engine/WallClock.h"
#include "engine/testing/EngineTest.h"
#include "progression/ZbPlayerSettings.h"
#include "progression/career/PlayerCareer.h"
#include "progression/career/PlayerCareerStages.h"
#include "progression/character/PlayerStats.h"
#include "progression/character/PlayerStatsManager.h"
#include "progression/economy/EnergyControlConfig.h"
#include "progression/economy/EnergyManager.h"
#include "progression/seasons/SkillDifferenceDisplay.h"
#include "progression/seasons/TournamentCareerDialog.h"
#include "progression/store/StoreItemsConfig.h"
#include "progression/testing/SavedPlayerTest.h"
#include "save/records/PlayerModel.h"
#include "screens/UIStyledItem.h"
#include "screens/dialogs/TableTennisDialog.h"
#include "screens/navigation/NavigationManager.h"
#include "screens/navigation/UILayer.h"
#include "ui/Label.h"
#include "ui/Sprite.h"

namespace {

using Stage = PlayerCareerStageDefinition::StageDefinition;
using StageType = PlayerCareerStageDefinition::StageType;
using SkillType = PlayerStatsManager::SkillType;

// The time the fixture's clock is set to. A stage whose lastPlayedTime equals it was played just
// now, so its full timeout is still ahead.
constexpr int64_t kNow = 638'000'000'000'000'000;
constexpr int64_t kTicksPerMinute = 600'000'000;

engine::Ref<ui::Label> Label(const engine::Ref<engine::GameObject>& parent) {
  return engine::GameObject::Create("Label", parent->transform())->AddComponent<ui::Label>();
}

class PlayerCareerDialogTest : public SavedPlayerTest {
 protected:
  void SetUp() override {
    SavedPlayerTest::SetUp();
    EnergyControlConfig::SetInstance(std::make_shared<EnergyControlConfig>());
    auto db = std::make_shared<PlayerDB>();
    // The stage's opponent is a default PlayerId and the tests read it back as Wang, so this entry
    // has to stay the one it resolves to.
    db->players.resize(1);
    db->players[0].playerName = "Wang";
    PlayerDB::SetInstance(db);
    auto asset = std::make_shared<PlayerCareerStages>();
    stage = std::make_shared<Stage>();
    stage->stageId = "s";
    stage->name = "Stage";
    stage->gameParams->opponent = std::make_shared<Events::PlayerId>();
    stage->gameParams->energyRequired = 10;
    asset->stages.push_back(stage);
    PlayerCareerStages::SetInstance(asset);
    asset->Init();

    navigation = engine::GameObject::Create("Navigation")->AddComponent<NavigationManager>();
    auto base = engine::GameObject::Create("Career");
    base->AddComponent<UILayer>();
    navigation->Push(base, true);
    auto holder = engine::GameObject::Create("TableTennisDialog");
    tt = holder->AddComponent<TableTennisDialog>();
    tt->dialogSceneObject = engine::GameObject::Create("Window", holder->transform());
    tt->headerLabel = Label(tt->dialogSceneObject);
    tt->textLabel = Label(tt->dialogSceneObject);
    tt->YesNoObject = engine::GameObject::Create("YesNo", tt->dialogSceneObject->transform());
    tt->okObject = engine::GameObject::Create("Ok", tt->dialogSceneObject->transform());
    tt->yesLabel = Label(tt->YesNoObject);
    tt->noLabel = Label(tt->YesNoObject);
    tt->okLabel = Label(tt->okObject);
    tt->dialogSceneObject->SetActive(false);
    dialog = PlayerCareerDialog::Build(engine::GameObject::Create("Menu"));
  }
  // The instances set in SetUp are shared state that outlives a test, so they are taken out again
  // here. The store opener is reset as well because its lambda refers to a local of the test that
  // installed it.
  void TearDown() override {
    Seam<TableTennisDialog::CurrencyStoreOpener>::Reset();
    PlayerCareerStages::ResetInstance();
    PlayerDB::ResetInstance();
    EnergyControlConfig::ResetInstance();
    SavedPlayerTest::TearDown();
  }

  // The value is stamped with the fixture clock's time, so no waiting time has built up when it is
  // read back.
  void Energy(float value) { ZbPlayerSettings::instance().SetEnergy(value, engine::WallClock::LocalNowTicks()); }
  float Energy() { return EnergyManager::instance()->GetCurrentEnergyValue(); }
  // Opens the dialog on the stage and presses Play; true when the match was started.
  bool Play() {
    started = false;
    dialog->Show(stage, [this] { started = true; });
    dialog->OnPlay();
    return started;
  }

  std::shared_ptr<Stage> stage;
  engine::Ref<NavigationManager> navigation;
  engine::Ref<TableTennisDialog> tt;
  engine::Ref<PlayerCareerDialog> dialog;
  bool started = false;
  // As a member the clock is set before SetUp runs and lasts until after TearDown, so the times
  // written in between agree.
  engine::ScopedWallClock clock{kNow};
};

TEST_F(PlayerCareerDialogTest, TheEnergyGateNamesTheCostAndTheMissingEnergy) {
  // With 10 needed and 7.5 held, 2.5 is missing, which the message gives as 3.
  Energy(7.5f);
  EXPECT_FALSE(Play());
  EXPECT_EQ(dialog->lastRefusal, "Not Enough Energy. You need 10 energy to play. 3 more energy required.");
  EXPECT_EQ(tt->headerLabel->text(), "Not Enough Energy");
  EXPECT_FLOAT_EQ(Energy(), 7.5f);
  // Equal energy passes, and the energy goes when the match starts.
  Energy(10.0f);
  EXPECT_TRUE(Play());
  EXPECT_NEAR(Energy(), 0.0f, 1e-3f);
  // A tutorial stage starts without energy.
  stage->type = StageType::Tutorial;
  // The start above took the energy down to about 0 while the cost is still 10, so this press
  // passes because of the stage's type.
  EXPECT_TRUE(Play());
}

TEST_F(PlayerCareerDialogTest, AWaitingStageOffersToBuyTheWaitAway) {
  Energy(50.0f);
  stage->gameParams->timeoutMinutes = 90;
  stage->stageProgress().stage().lastPlayedTime = kNow;
  const int price = EnergyControlConfig::CoinsForTime(std::chrono::minutes(90));
  // The test goes on to hold price - 1 coins, which needs a price of at least 1.
  ASSERT_GT(price, 0);
  EXPECT_FALSE(Play());
  EXPECT_EQ(tt->headerLabel->text(), "Match Not Started!");
  EXPECT_EQ(tt->textLabel->text(), ZbFormat::FormatTimeSpan(std::chrono::minutes(90)) +
                                       " till match starts. Start now for " + std::to_string(price) + " (Coin)");
  // Yes without the coins opens the store and changes nothing else.
  ZbPlayerSettings::instance().Model().coins = price - 1;
  int storeOpened = 0;
  // The opener counts its calls and returns true but leaves the callback it is given unused, so no
  // coins arrive.
  Seam<TableTennisDialog::CurrencyStoreOpener>::Emplace([&storeOpened](CurrencyType, std::function<void(bool)>) {
    ++storeOpened;
    return true;
  });
  tt->OnOk();
  EXPECT_EQ(storeOpened, 1);
  EXPECT_EQ(stage->stageProgress().stage().lastPlayedTime, kNow);
  EXPECT_EQ(ZbPlayerSettings::instance().Model().coins, price - 1);
  EXPECT_FLOAT_EQ(Energy(), 50.0f);
  // With the coins the wait is paid away and the next press plays.
  ZbPlayerSettings::instance().Model().coins = price;
  EXPECT_FALSE(Play());
  tt->OnOk();
  EXPECT_EQ(ZbPlayerSettings::instance().Model().coins, 0);
  EXPECT_EQ(stage->stageProgress().stage().lastPlayedTime, 0);
  // OnPlay is called directly because the dialog is already on this stage, and a lastPlayedTime of
  // 0 leaves no wait to stop it.
  dialog->OnPlay();
  EXPECT_TRUE(started);
}

TEST_F(PlayerCareerDialogTest, AStrongOpponentWarnsBeforeTheEnergyIsSpent) {
  Energy(50.0f);
  PlayerStats* player = ZbPlayerSettings::instance().statsManager()->playerStats();
  const PlayerDB::TournamentPlayer& opponent = *PlayerDB::instance()->GetPlayer(0);
  float sum = 0.0f;
  for (const SkillType k : player->displaySkills()) sum += opponent.GetSkillValue(k) - player->GetSkillValue(k);
  // The average lead is the opponent's value minus the player's, summed over the display skills
  // and divided by their number. Values of 5 against 3 and 4 against 4 would give (2 + 0) / 2 = 1.
  const float lead = sum / static_cast<float>(player->displaySkills().size());
  // A lead exactly at the limit gives no warning.
  stage->minAvgDifference = lead;
  EXPECT_TRUE(Play());
  Energy(50.0f);
  stage->minAvgDifference = lead - 0.5f;
  EXPECT_FALSE(Play());
  EXPECT_EQ(tt->headerLabel->text(), "Opponent really Difficult!");
  EXPECT_FLOAT_EQ(Energy(), 50.0f) << "nothing spent before the match really starts";
  tt->OnCancel();  // Train
  EXPECT_FALSE(started);
  EXPECT_FLOAT_EQ(Energy(), 50.0f);
  EXPECT_FALSE(Play());
  tt->OnOk();  // Play
  EXPECT_TRUE(started);
  // The cost is taken once, on the confirmed start: one question declined and one accepted leave
  // 50 - 10 = 40.
  EXPECT_NEAR(Energy(), 40.0f, 1e-3f);
}

TEST_F(PlayerCareerDialogTest, TheTextsFollowTheStageTypeAndItsStars) {
  Energy(50.0f);
  dialog->Show(stage, nullptr);
  EXPECT_EQ(dialog->descriptionLabel->text(), "Win match against Wang to complete this level!");
  EXPECT_TRUE(dialog->prizeObject->activeSelf());
  EXPECT_EQ(dialog->prizeLabel->text(), "+10");
  // With all three stars earned, the goal text gives way to the finished one and the first-win
  // prize disappears.
  stage->stageScore().stars = 3;
  dialog->Show(stage, nullptr);
  EXPECT_EQ(dialog->descriptionLabel->text(), "Wang Dominated!");
  EXPECT_FALSE(dialog->prizeObject->activeSelf());
  stage->type = StageType::HitTargets;
  // A target stage takes its next goal from this threshold: with one star held, the text asks for
  // the second star's 8 targets.
  stage->gameParams->pointDifferenceTwoStars = 8;
  stage->stageScore().stars = 1;
  stage->gameParams->energyRequired = 0;
  dialog->Show(stage, nullptr);
  EXPECT_EQ(dialog->descriptionLabel->text(), "Hit 8 targets for two stars!");
  EXPECT_FALSE(dialog->energyObject->activeSelf());
}

// The skill comparison against the stage's opponent, a chain's rows, and the forced equipment.
TEST_F(PlayerCareerDialogTest, TheDialogComparesSkillsAndShowsTheForcedEquipmentAndAChainsMatches) {
  ZbPlayerSettings::instance().Model().name = "ada";
  dialog->Show(stage, nullptr);
  const PlayerStats* player = ZbPlayerSettings::instance().statsManager()->playerStats();
  const size_t skills = player->displaySkills().size();
  ASSERT_GT(skills, 0u);
  ASSERT_EQ(dialog->differenceDisplays.size(), skills);
  // Rows are named by their index padded to five digits, so row 1 is 00001.
  EXPECT_EQ(dialog->differenceDisplays[1]->gameObject()->name(), "00001");
  EXPECT_EQ(dialog->differenceDisplays[0]->skillType, player->displaySkills()[0]);
  EXPECT_EQ(dialog->humanNameLabel->text(), ZbPlayerSettings::instance().GetName());
  // A second opening reuses the rows.
  dialog->Show(stage, nullptr);
  EXPECT_EQ(dialog->differenceDisplays.size(), skills);
  EXPECT_FALSE(dialog->racketAndShoesObject->activeSelf());
  for (const auto& row : dialog->dialogStages) EXPECT_FALSE(row->gameObject()->activeSelf());

  auto catalogue = std::make_shared<StoreItemsConfig>();
  StoreItemsConfig::StoreItem racket;
  racket.name = "Pro Paddle";
  racket.type = StoreItemsConfig::StoreItem::ItemType::Racket;
  racket.previewSpriteName = "pro_paddle";
  catalogue->storeItems.push_back(racket);
  StoreItemsConfig::SetInstance(catalogue);
  // The override is made from a pointer into storeItems, so the item has to be in the vector
  // before this line.
  stage->gameParams->racketOverride = StoreItemsConfig::OverrideFor(&catalogue->storeItems[0]);
  dialog->Show(stage, nullptr);
  EXPECT_TRUE(dialog->racketAndShoesObject->activeSelf());
  EXPECT_TRUE(dialog->racket->gameObject()->activeSelf());
  EXPECT_FALSE(dialog->shoes->gameObject()->activeSelf());
  EXPECT_EQ(dialog->racket->spriteName(), "pro_paddle");
  // TearDown does not reset this singleton, so the test does it itself.
  StoreItemsConfig::ResetInstance();

  // A chain: a row per match, and the title and comparison of the next one.
  for (const char* name : {"Heat", "Final"}) {
    Stage::SubStageDefinition sub;
    sub.name = name;
    sub.gameParams->opponent = std::make_shared<Events::PlayerId>();
    stage->subStages.push_back(sub);
  }
  // One match played and won makes index 1, Final, the next match.
  stage->stageProgress().stage().playedGames = 1;
  stage->stageProgress().stage().wonGames = 1;
  dialog->Show(stage, nullptr);
  EXPECT_TRUE(dialog->dialogStages[0]->gameObject()->activeSelf());
  EXPECT_TRUE(dialog->dialogStages[1]->gameObject()->activeSelf());
  EXPECT_FALSE(dialog->dialogStages[2]->gameObject()->activeSelf());
  EXPECT_EQ(dialog->dialogStages[1]->nameLabel->text(), "Final");
  EXPECT_EQ(dialog->titleLabel->text(), "Stage - Final");
  EXPECT_EQ(dialog->descriptionLabel->text(), "Win Final to advance in Stage");
}

class StarRowTest : public engine::testing::EngineTest {};

TEST_F(StarRowTest, TheFirstCountStarsAreActive) {
  std::vector<engine::Ref<ui::Sprite>> row;
  // These sprites carry no UIStyledItem, so plain white and black are expected instead of a
  // style's colours.
  for (int i = 0; i < 3; ++i) row.push_back(engine::GameObject::Create("Star")->AddComponent<ui::Sprite>());
  const auto white = engine::Color(1, 1, 1, 1);
  const auto black = engine::Color(0, 0, 0, 1);
  const struct {
    int count;
    bool first, second;
  } cases[] = {{0, false, false}, {-1, false, false}, {2, true, true}, {5, true, true}, {1, true, false}};
  // Counts outside the row are allowed: -1 lights no star, and 5 lights both of the stars checked
  // here.
  for (const auto& c : cases) {
    PlayerCareerDialog::SetStarCount(row, c.count);
    EXPECT_EQ(row[0]->color(), c.first ? white : black) << c.count;
    EXPECT_EQ(row[1]->color(), c.second ? white : black) << c.count;
  }
}

TEST_F(StarRowTest, TheGamesStyleShowsTheStarsNotEarnedAsEmptySlots) {
  // With the game's own style asset: earned stars keep their gold, the others are drawn dark.
  std::vector<engine::Ref<ui::Sprite>> row;
  for (int i = 0; i < 3; ++i) {
    auto star = engine::GameObject::Create("Star")->AddComponent<ui::Sprite>();
    star->gameObject()->AddComponent<UIStyledItem>();
    row.push_back(star);
  }
  // The same row is used while the count climbs, so a star dimmed at one count has to turn white
  // at a later one, as star 0 does from 0 to 1.
  for (int count = 0; count <= 3; ++count) {
    PlayerCareerDialog::SetStarCount(row, count);
    for (int i = 0; i < 3; ++i) {
      const engine::Color c = row[static_cast<size_t>(i)]->color();
      if (i < count) {
        EXPECT_EQ(c, engine::Color(1, 1, 1, 1)) << count << " stars, star " << i;
      } else {
        // A channel sum below 1 means dark without tying the test to the style's exact colour.
        EXPECT_LT(c.r + c.g + c.b, 1.0f) << count << " stars, star " << i << " is not dimmed";
      }
    }
  }
}

}  // namespace
