/*
 * Drives the training screens against a saved player: buttons, lists, timer and detail panel, the
 * game screen that scores a training game, and the skill challenge with its loading card. Each
 * fixture test gets fresh configs, navigation, dialog and screens under a fixed clock. No match is
 * played: a recording stage keeps the parameters of the match that was started, and the test
 * passes a finished match with chosen hits to their events delegate. Frames advance only where a
 * test steps the runtime, so anything animated or delayed has to be stepped through.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/Seam.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/WallClock.h"
#include "match/controller/MatchControllerInterface.h"
#include "match/rules/HitTargetsDefinition.h"
#include "match/shot/LoopParams.h"
#include "progression/SavedPlayerSources.h"
#include "progression/ZbPlayerSettings.h"
#include "progression/career/PlayerCareer.h"
#include "progression/challenges/GameScreen.h"
#include "progression/challenges/PlayerSkillTrainButton.h"
#include "progression/challenges/PlayerSkillTrainLayer.h"
#include "progression/challenges/PlayerSkills.h"
#include "progression/challenges/SkillMatchLoading.h"
#include "progression/challenges/TrainingCompleteDialog.h"
#include "progression/character/BuyTrainerButton.h"
#include "progression/character/LevelSystem.h"
#include "progression/character/PlayerStats.h"
#include "progression/character/PlayerTraining.h"
#include "progression/character/SkillTrainingLayer.h"
#include "progression/character/TrainingButton.h"
#include "progression/character/TrainingInfo.h"
#include "progression/character/TrainingListLayer.h"
#include "progression/character/TrainingTimer.h"
#include "progression/economy/EnergyControlConfig.h"
#include "progression/economy/EnergyManager.h"
#include "progression/economy/WalletManager.h"
#include "progression/store/PlayerInventory.h"
#include "progression/testing/SavedPlayerTest.h"
#include "save/records/PlayerModel.h"
#include "screens/StarsTable.h"
#include "screens/UIStyledItem.h"
#include "screens/dialogs/TableTennisDialog.h"
#include "screens/navigation/NavigationManager.h"
#include "screens/navigation/UILayer.h"
#include "ui/Label.h"
#include "ui/Particle2D.h"
#include "ui/Sprite.h"

namespace {

using SkillType = PlayerStatsManager::SkillType;
using AttributeType = PlayerStatsManager::AttributeType;
using Training = TrainingConfig::Training;

// A fixed instant in the clock's ticks: the tick count of the Unix epoch plus a number of seconds
// turned into ticks. The LL suffix keeps the product in 64 bits.
constexpr int64_t kNow = engine::WallClock::kUnixEpochTicks + 1'780'308'000LL * engine::WallClock::kTicksPerSecond;

engine::Ref<ui::Label> Label(const engine::Ref<engine::GameObject>& parent) {
  return engine::GameObject::Create("Label", parent->transform())->AddComponent<ui::Label>();
}

// A boost has room for both a skill and an attribute; trainingType says which one counts, so it is
// set together with the skill.
TrainingConfig::StatUpdateInfo SkillBoost(SkillType type, float boost) {
  TrainingConfig::StatUpdateInfo s;
  s.trainingType = TrainingType::Skill;
  s.skillType = type;
  s.boost = boost;
  return s;
}

// A 30-minute training with a single boost and a single game. The game's name, "Drill", has to
// match a game definition in the config, which SetUp provides. Level and prerequisites keep their
// defaults, which leave the training unlocked.
Training Make(const std::string& name, SkillType type, float boost, int price = 20,
              CurrencyType currency = CurrencyType::coins) {
  Training t;
  t.trainingName = name;
  t.price = price;
  t.currencyType = currency;
  t.durationInMinutes = 30;
  t.statUpdateInfo = {SkillBoost(type, boost)};
  t.availableTrainings = {{"Drill"}};
  return t;
}

// A match reduced to the result the game screen reads.
class DoneMatch : public MatchControllerInterface {
 public:
  // Filled in by the test before it reports the match complete. The other overrides do nothing or
  // return an empty reference, so this can stand in only where nothing asks for players.
  MatchOutcome outcome;
  void StartGame() override {}
  void StartServe(TableTennisPlayerBase&) override {}
  void OnPlayerHitBall(TableTennisPlayerBase&, const HitBallParams&) override {}
  void OnPlayerHitBall(TableTennisPlayerBase&, const HitBallParamsPhysicsFlight&) override {}
  void OnSwipe(TableTennisPlayerBase&) override {}
  void OnGameWon(bool) override {}
  engine::Ref<TableTennisPlayerBase> CreateHumanPlayer(int, bool) override { return {}; }
  engine::Ref<TableTennisPlayerBase> CreateOpponentPlayer(int, bool) override { return {}; }
  void PlayerWillMissShot(TableTennisPlayerBase&) override {}
  engine::Ref<TableTennisPlayerBase> Other(const TableTennisPlayerBase&) override { return {}; }
  engine::Ref<TableTennisPlayerBase> GetPlayer(int) override { return {}; }
  void OnHitPlanAdded(const SwipeToHitParams&) override {}
  void OnStartServeToss() override {}
  void OnMissedServe() override {}
  MatchOutcome Outcome() override { return outcome; }
};

// The menu scene's part of the game screen, recorded.
struct RecordingStage : GameScreen::Stage {
  std::vector<std::string> calls;
  // Null until a match starts. A test that waits for a second start sets it back to null first,
  // and plays the match through its eventsDelegate.
  std::shared_ptr<MatchParameters::MatchParams> started;
  void Prepare(const std::string& arena) override { calls.push_back("prepare " + arena); }
  void StartMatch(std::shared_ptr<MatchParameters::MatchParams> params) override {
    calls.push_back("start");
    started = std::move(params);
  }
  void Clear() override { calls.push_back("clear"); }
};

// Everything a test needs to press a training button and see the result. The static instances and
// seams set here outlive a test, so each has its reset in TearDown.
class TrainingScreensTest : public SavedPlayerTest {
 protected:
  void SetUp() override {
    SavedPlayerTest::SetUp();
    // Time stands still from here on, so remaining times and energy can be compared exactly.
    engine::WallClock::SetUtcTicks(kNow, 0);
    EnergyControlConfig::SetInstance(std::make_shared<EnergyControlConfig>());
    auto levels = std::make_shared<LevelSystem>();
    // A level of Topspin or Attack takes 10 points, so a boost of 3 is 30 % of a level. Defence
    // has no definition, although one training below boosts it.
    levels->levelDefinitions.push_back({SkillType::Topspin, {{10.0f}}});
    levels->levelDefinitions.push_back({SkillType::Attack, {{10.0f}}});
    // The stars from each level to the next. A training that requires level 5 needs the sum of the
    // first five: 3 + 3 + 4 + 4 + 5 = 19.
    for (int stars : {3, 3, 4, 4, 5, 5, 6, 6}) {
      LevelSystem::DefinedPoints point;
      point.starsNeededToNextLevel = stars;
      levels->points.push_back(point);
    }
    levels->Init();
    LevelSystem::SetInstance(levels);
    config = std::make_shared<TrainingConfig>();
    TrainingConfig::TrainingGameDefinition drill;
    drill.name = "Drill";
    drill.title = "Forehand Drill";
    drill.description = "Hit the targets";
    drill.gameParameters->ballsAvailable = 10;
    // The hits for one, two and three stars. The scoring test uses 2, 5 and 9 hits: below the
    // first limit, exactly on the second and above the third.
    drill.gameParameters->pointDifferenceOneStars = 3;
    drill.gameParameters->pointDifferenceTwoStars = 5;
    drill.gameParameters->pointDifferenceTreeStars = 8;
    config->trainingGameDefinitions.push_back(drill);
    // Tests pick these by index. The Defence training stands between the two for Topspin, so a
    // list for Topspin has to skip over it, and the last is the one paid in cash, at a price of 3.
    config->skillTrainings = {Make("Topspin Basics", SkillType::Topspin, 3.0f),
                              Make("Defence Basics", SkillType::Defence, 1.0f),
                              Make("Topspin Camp", SkillType::Topspin, 5.0f, 3, CurrencyType::zbdollars)};
    TrainingConfig::SetInstance(config);
    // A static counter, which would otherwise carry its value over from the test before.
    Training::trainingInt = 0;

    navigation = engine::GameObject::Create("Navigation")->AddComponent<NavigationManager>();
    auto base = engine::GameObject::Create("Menu");
    base->AddComponent<UILayer>();
    // A bottom layer, so that the stack still has a top once a test's screens are closed.
    navigation->Push(base, true);
    auto holder = engine::GameObject::Create("TableTennisDialog");
    tt = holder->AddComponent<TableTennisDialog>();
    // The dialog is put together by hand from bare objects and labels, as far as the tests make it
    // show a header, a text and its buttons. The window starts hidden, as before any question is
    // asked.
    tt->dialogSceneObject = engine::GameObject::Create("Window", holder->transform());
    tt->headerLabel = Label(tt->dialogSceneObject);
    tt->textLabel = Label(tt->dialogSceneObject);
    tt->YesNoObject = engine::GameObject::Create("YesNo", tt->dialogSceneObject->transform());
    tt->okObject = engine::GameObject::Create("Ok", tt->dialogSceneObject->transform());
    tt->yesLabel = Label(tt->YesNoObject);
    tt->noLabel = Label(tt->YesNoObject);
    tt->okLabel = Label(tt->okObject);
    tt->dialogSceneObject->SetActive(false);
    // Opening the store only notes which currency was asked for. The lambda holds this fixture, so
    // TearDown has to remove it before the fixture goes.
    Seam<TableTennisDialog::CurrencyStoreOpener>::Emplace([this](CurrencyType currency, std::function<void(bool)>) {
      storeOpened = static_cast<int>(currency);
      return true;
    });
    stage = std::make_shared<RecordingStage>();
    Seam<GameScreen::Stage>::Reset(stage);
    root = engine::GameObject::Create("Root");
    screen = GameScreen::Build(root);
    layer = TrainingAspectLayer::Build(root, "TrainingAspect");
  }
  void TearDown() override {
    // The seams go first, while the fixture they refer to is still alive; the base class is torn
    // down last, the reverse of SetUp.
    Seam<GameScreen::Stage>::Reset();
    Seam<TableTennisDialog::CurrencyStoreOpener>::Reset();
    TrainingConfig::ResetInstance();
    LevelSystem::ResetInstance();
    EnergyControlConfig::ResetInstance();
    engine::WallClock::UseSystemClock();
    SavedPlayerTest::TearDown();
  }

  static PlayerModel& model() { return ZbPlayerSettings::instance().Model(); }
  static PlayerStats& stats() { return *ZbPlayerSettings::instance().statsManager()->playerStats(); }
  static PlayerTraining& training() { return *ZbPlayerSettings::instance().statsManager()->playerTraining(); }
  static float Energy() { return EnergyManager::instance()->GetCurrentEnergyValue(); }
  // The value is stored with the clock's present time. Since the clock stands still, a later
  // reading has no elapsed time to add, and the tests can expect exact differences.
  static void SetEnergy(float value) {
    ZbPlayerSettings::instance().SetEnergy(value, engine::WallClock::LocalNowTicks());
  }
  // Builds and sets up in one go. The type is the one the label speaks of, so a training for
  // another skill needs it passed in.
  engine::Ref<TrainingButton> Button(const Training& t, SkillType type = SkillType::Topspin) {
    auto button = TrainingButton::Build(root, "Button");
    button->Init(t, type);
    return button;
  }

  std::shared_ptr<TrainingConfig> config;
  engine::Ref<NavigationManager> navigation;
  engine::Ref<TableTennisDialog> tt;
  std::shared_ptr<RecordingStage> stage;
  engine::Ref<engine::GameObject> root;
  engine::Ref<GameScreen> screen;
  engine::Ref<TrainingAspectLayer> layer;
  // The currency of the last store opened, as a number; -1 means none was.
  int storeOpened = -1;
};

// The label gives the boost as a share of the 10 points of a level: 3 is 30 %, and 0.04 is 0.4 %,
// written ".40%".
TEST_F(TrainingScreensTest, TheImprovementLabelIsAShareOfTheLevelStep) {
  const struct {
    float boost;
    bool trainer;
    const char* text;
  } cases[] = {
      {3.0f, false, "Improve Topspin by 30%"},
      {0.04f, false, "Improve Topspin by .40%"},
      {3.0f, true, "Improve Topspin by [FFFF00]2 x [-]30%"},  // the trainer, once hired, stays
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Hired before the button is built, because the label is written when the button is set up.
    // Nothing in the loop undoes the purchase, so the case with the trainer has to stay last.
    if (c.trainer) PlayerInventory::instance().buyItem(PlayerInventory::Item::Trainer, false);
    const auto button = Button(Make("T", SkillType::Topspin, c.boost));
    EXPECT_EQ(button->statLevelDisplay->text(), c.text);
    EXPECT_EQ(button->statProgressAfterTrainingMult->gameObject()->activeSelf(), c.trainer);
  }
  // Below 1 the text has two decimals and no leading zero; from 1 on it is a whole number, cut and
  // not rounded, so 30.9 gives "30".
  EXPECT_EQ(TrainingButton::FormatPercent(0.5f), ".50");
  EXPECT_EQ(TrainingButton::FormatPercent(30.9f), "30");
  EXPECT_EQ(TrainingButton::FormatPercent(1.0f), "1");
}

// Levels count from 0 in the config and from 1 on the screen, so a required level of 5 reads "Star
// Level 6". The refusal also tells how many stars are still to be won.
TEST_F(TrainingScreensTest, ALockedTrainingNamesTheLevelAsScreensShowIt) {
  Training t = Make("Camp", SkillType::Topspin, 1.0f);
  t.levelRequired = 5;  // 3 + 3 + 4 + 4 + 5 = 19 stars; a new player has none
  auto button = Button(t);
  EXPECT_TRUE(button->isLocked());
  EXPECT_TRUE(button->lockedDisplay->activeSelf());
  button->OnClick();
  EXPECT_EQ(
      button->lastRefusal,
      "Training Locked!\nStar Level 6 needed to unlock! Play career to win 19 more stars to unlock this training");
  EXPECT_EQ(tt->headerLabel->text(), "Training Locked");
  // A refusal must leave no training behind in the saved player.
  EXPECT_TRUE(model().activeTraining.empty());

  // Locked only by an attribute: the prerequisites, no star level.
  Training attr = Make("Lift", SkillType::Topspin, 1.0f);
  attr.attrPrerequisites = {{AttributeType::Strength, 2}};
  button = Button(attr);
  button->OnClick();
  EXPECT_EQ(button->lastRefusal, "Unlock prerequisites:\n   Strength : 2");
}

// Each check is made to fail alone, with the others satisfied, before the start that passes them
// all. A start takes 10 energy and the training's price.
TEST_F(TrainingScreensTest, StartChecksRefuseInOrderAndAStartChargesOnce) {
  auto button = Button(config->skillTrainings[0]);
  // Energy short.
  SetEnergy(5);
  button->OnClick();
  EXPECT_EQ(button->lastRefusal, "Not enough energy");
  // Cash short: the cash store opens, not the coin store.
  SetEnergy(50);
  auto cash = Button(config->skillTrainings[2]);
  // Energy is enough now, so the price of 3 in cash is what stops this one.
  cash->OnClick();
  EXPECT_EQ(cash->lastRefusal, "Not enough cash");
  EXPECT_EQ(storeOpened, static_cast<int>(CurrencyType::zbdollars));
  EXPECT_TRUE(model().activeTraining.empty());

  const int coins = model().coins;
  // The button that refused earlier is pressed again: a successful start empties lastRefusal and
  // puts the game screen on top.
  button->OnClick();
  EXPECT_EQ(button->lastRefusal, "");
  EXPECT_EQ(navigation->TopLayer(), screen->gameObject());
  EXPECT_EQ(model().coins, coins - 20);
  EXPECT_FLOAT_EQ(Energy(), 40);
  EXPECT_EQ(model().activeTraining.size(), 1u);

  // Running: every start is refused, a training of another skill too, and nothing more is taken.
  auto other = Button(config->skillTrainings[1], SkillType::Defence);
  other->OnClick();
  EXPECT_EQ(other->lastRefusal, "You're already training! wait for the current training to finish!");
  EXPECT_EQ(model().coins, coins - 20);
  EXPECT_FLOAT_EQ(Energy(), 40);
}

// The screen shows the trainings of one skill and keeps its buttons when it is set up again for
// another, hiding those it has no training for.
TEST_F(TrainingScreensTest, TheTrainingScreenListsTheSkillsTrainings) {
  layer->skillType = SkillType::Topspin;
  ASSERT_TRUE(layer->Show(SkillType::Topspin));
  EXPECT_EQ(layer->titleLabel->text(), "Start Training Topspin");
  ASSERT_EQ(layer->buttons.size(), 2u);
  // Names count from 1 here, whereas the lists of GymLayer and PractiseLayer start at "00000".
  EXPECT_EQ(layer->buttons[0]->gameObject()->name(), "00001");
  EXPECT_EQ(layer->buttons[1]->gameObject()->name(), "00002");
  EXPECT_EQ(layer->buttons[1]->training.trainingName, "Topspin Camp");
  // A skill with fewer trainings hides the surplus buttons.
  layer->Init(SkillType::Defence);
  EXPECT_TRUE(layer->buttons[0]->gameObject()->activeSelf());
  EXPECT_FALSE(layer->buttons[1]->gameObject()->activeSelf());
  EXPECT_EQ(layer->buttons[0]->training.trainingName, "Defence Basics");
  // No training boosts Serve, so even the first button goes.
  layer->Init(SkillType::Serve);
  EXPECT_FALSE(layer->buttons[0]->gameObject()->activeSelf());
}

TEST_F(TrainingScreensTest, HiringTheTrainerCostsTwentyCash) {
  auto button = layer->buyTrainerButton;
  button->Init();
  EXPECT_TRUE(button->available->activeSelf());
  EXPECT_EQ(button->priceLabel->text(), "20 (Cash)");
  // Added to whatever the new player has, so that 20 is affordable; the checks below compare with
  // the balance read afterwards.
  ZbPlayerSettings::instance().walletManager()->AddCurrency(CurrencyType::zbdollars, 25);
  const int cash = model().zarboDollars;
  // The argument decides: false leaves the trainer unhired, true takes the 20 cash, records the
  // trainer as owned and shows the hired state.
  button->OnBuy(false);
  EXPECT_FALSE(PlayerInventory::instance().isOwned(PlayerInventory::Item::Trainer));
  button->OnBuy(true);
  EXPECT_TRUE(PlayerInventory::instance().isOwned(PlayerInventory::Item::Trainer));
  EXPECT_EQ(model().zarboDollars, cash - 20);
  EXPECT_TRUE(button->hired->activeSelf());
  button->OnClick();  // owned: nothing
  EXPECT_EQ(model().zarboDollars, cash - 20);
}

// The form grows with the time left: 75 s is 1 min 15 s, "01:15", and 25 hours is one day and one
// hour, "01:01:00:00", with days in front.
TEST_F(TrainingScreensTest, TheTimerShowsTheTimeLeft) {
  auto go = engine::GameObject::Create("Timer");
  auto timer = go->AddComponent<TrainingTimer>();
  timer->title = Label(go);
  timer->timer = Label(go);
  timer->UpdateTimer();
  EXPECT_EQ(timer->title->text(), "No Active Training");
  EXPECT_EQ(timer->timer->text(), "00:00");
  const struct {
    int64_t seconds;
    const char* text;
  } cases[] = {{75, "01:15"}, {25 * 3600, "01:01:00:00"}};
  for (const auto& c : cases) {
    // Counted from the clock's local time, as the timer reads it. The finish time alone makes the
    // timer show an active training; no training is recorded in the model here.
    model().timeToTrainingFinished =
        engine::WallClock::LocalNowTicks() + c.seconds * engine::WallClock::kTicksPerSecond;
    timer->UpdateTimer();
    EXPECT_EQ(timer->title->text(), "Active Training");
    EXPECT_EQ(timer->timer->text(), c.text);
  }
}

// "Once" means once for each entry in the config: Gym has two Strength boosts but gives one button
// per entry, and as it is entered twice the list has two buttons. Sprints boosts only Speed and is
// left out.
TEST_F(TrainingScreensTest, AttributeListsShowEachMatchingTrainingOnce) {
  TrainingConfig::StatUpdateInfo strength;
  strength.trainingType = TrainingType::Attribute;
  strength.attrType = AttributeType::Strength;
  strength.boost = 5;
  TrainingConfig::StatUpdateInfo speed = strength;
  speed.attrType = AttributeType::Speed;
  Training gym = Make("Gym", SkillType::Attack, 0);
  // Replaces the skill boost that Make put in, so the type and the 0 passed there have no effect.
  gym.statUpdateInfo = {strength, strength};
  Training sprints = Make("Sprints", SkillType::Attack, 0);
  sprints.statUpdateInfo = {speed};
  // Changing the config after it was installed works because the instance shares this object and
  // the list reads it only when it is activated.
  config->attributeTrainings = {gym, sprints, gym};
  auto list = GymLayer::Build(root, "Gym");
  list->attributesToDisplay = {AttributeType::Strength};
  // Activating the list is what fills it, so the types to display come first.
  list->gameObject()->SetActive(true);
  ASSERT_EQ(list->trainingButtons.size(), 2u);
  EXPECT_EQ(list->trainingButtons[0]->gameObject()->name(), "00000");
  EXPECT_EQ(list->trainingButtons[1]->gameObject()->name(), "00001");
  EXPECT_EQ(list->trainingButtons[0]->priceLabel->text(), "20");
}

// Follows a training from start to verdict and checks that the skill gains the boost plus a small
// bonus for the stars.
TEST_F(TrainingScreensTest, TheGameScreenScoresTheTrainingGame) {
  // 2 hits are below the one-star limit of 3 and still give one star, without a bonus. 5 hits meet
  // the two-star limit exactly, and 9 pass the limit of 8 for three.
  const struct {
    int hits;
    int stars;
    float bonus;
    const char* verdict;
  } cases[] = {{2, 1, 0, "Good Training"}, {5, 2, 5, "Great Training"}, {9, 3, 10, "Awesome Training"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hits);
    // A training of 0 minutes: its boost lands on the first check, before the game ends.
    Training t = Make("Quick", SkillType::Topspin, 4.0f, 0);
    t.durationInMinutes = 0;
    // Forgets the training of the case before, so that each case starts with none running.
    model().timeToTrainingFinished = 0;
    model().activeTraining.clear();
    // Skill values are in levels and build up from case to case, so each case compares with its
    // own starting value.
    const float before = stats().GetSkillValue(SkillType::Topspin);
    ASSERT_TRUE(screen->Show(t));
    EXPECT_EQ(navigation->TopLayer(), screen->gameObject());
    ASSERT_NE(stage->started, nullptr);
    EXPECT_EQ(stage->started->matchType, MatchType::HitTargets);
    EXPECT_EQ(stage->started->arenaName, "Arena2-Ludrin2");
    // With 0 minutes the training is finished at once, so the 4 points are applied here and the
    // game's end has only the bonus to add.
    training().ApplyTrainingIfFinished();
    DoneMatch match;
    match.outcome.targetsHit = c.hits;
    stage->started->eventsDelegate->MatchComplete(match);
    ASSERT_TRUE(screen->lastStats);
    const auto& result = *screen->lastStats;
    EXPECT_EQ(result.stars, c.stars);
    EXPECT_FLOAT_EQ(result.bonusPercent, c.bonus);
    EXPECT_EQ(result.achievementString, "Hits " + std::to_string(c.hits) + " / 10");
    // 4 points on a step of 10: 0.4 levels; the bonus adds its share of that gain as points.
    EXPECT_NEAR(result.improvementPercent, 40.0f, 1e-3f);
    EXPECT_NEAR(stats().GetSkillValue(SkillType::Topspin), before + 0.4f + c.bonus * 0.4f / 100 / 10, 1e-4f);
    EXPECT_NEAR(result.currentSkillLevel, stats().GetSkillValue(SkillType::Topspin), 1e-5f);
    EXPECT_EQ(screen->completeDialog->topTitleLabel->text(), c.verdict);
    EXPECT_TRUE(screen->completeDialog->gameObject()->activeSelf());
    // Takes down what this case has put on the stack, so that the next one shows the game screen
    // afresh.
    navigation->PopMultiple(2, true);
  }
  // Improvements follow the same rule as the button's percentages, with two decimals below 1 and a
  // cut whole number above; a bonus of 2.5 is cut to 2.
  EXPECT_EQ(TrainingCompleteDialog::ImprovementText("Topspin", 0.5f), "Topspin improved: .50%");
  EXPECT_EQ(TrainingCompleteDialog::ImprovementText("Topspin", 12.7f), "Topspin improved: 12%");
  EXPECT_EQ(TrainingCompleteDialog::BonusText(2.5f), "Bonus: 2%");
}

// A skill item of one substage won on the game screen unlocks the loop shot, which the next match's
// human player then takes.
// A loop-shot item of two hit-targets substages (3, 5 and 8 targets for the stars, 10 energy each)
// with a level of 15 % chance.
std::shared_ptr<PlayerSkills> InstallLoopItem() {
  auto skills = std::make_shared<PlayerSkills>();
  PlayerSkills::SkillItem item;
  // The career keeps the item's progress under this id with a prefix, as "SI-loop".
  item.nameId = "loop";
  item.name = "Loop Shot";
  item.skillGroup = PlayerSkills::SkillGroup::LoopShot;
  PlayerSkills::SkillItem::SkillItemSubstage sub;
  sub.name = "Warm Up";
  sub.gameParams->matchType = MatchType::HitTargets;
  sub.gameParams->energyRequired = 10;
  sub.gameParams->pointDifferenceOneStars = 3;
  sub.gameParams->pointDifferenceTwoStars = 5;
  sub.gameParams->pointDifferenceTreeStars = 8;
  // Both substages are alike, down to the name, so tests tell them apart by index.
  item.substages = {sub, sub};
  skills->skills = {item};
  PlayerSkills::SkillGroupLevel level;
  level.skillGroup = PlayerSkills::SkillGroup::LoopShot;
  LoopParams loop;
  // A value that the tests can recognise once the unlocked parameters come back from the player
  // sources.
  loop.chanceToUse = 15;
  level.loopParams = std::make_shared<const LoopParams>(loop);
  skills->skillLevels = {level};
  skills->Init();
  // TearDown doesn't reset this instance, so each test that calls this function does so at its
  // end.
  PlayerSkills::SetInstance(skills);
  return skills;
}

// Wins both substages in turn. Before that the player sources offer no loop parameters; afterwards
// they offer those of the item's level.
TEST_F(TrainingScreensTest, AWonSubstageUnlocksTheLoopShotForTheNextMatch) {
  const std::shared_ptr<PlayerSkills> skills = InstallLoopItem();
  SavedPlayerSources sources;
  EXPECT_FALSE(sources.LocalLoopParams());

  auto challenge = PlayerSkillTrainLayer::Build(root, "Challenge");
  challenge->Show(skills->skills[0]);
  EXPECT_EQ(challenge->titleLabel->text(), "Unlock Loop Shot");
  ASSERT_EQ(challenge->buttons.size(), 2u);
  SetEnergy(50);
  const struct {
    int index;
    int hits;
    int stars;
  } runs[] = {{0, 9, 3}, {1, 6, 2}};
  for (const auto& r : runs) {
    SCOPED_TRACE(r.index);
    const engine::Ref<PlayerSkillTrainButton> button = challenge->buttons[static_cast<size_t>(r.index)];
    const float energy = Energy();
    // No loading card exists in this test, so the press starts the match at once and no frames
    // have to be stepped.
    button->OnClick();
    EXPECT_EQ(button->lastMessage, "");
    EXPECT_FLOAT_EQ(Energy(), energy - 10);
    EXPECT_EQ(navigation->TopLayer(), screen->gameObject());
    ASSERT_NE(stage->started, nullptr);
    DoneMatch match;
    match.outcome.kind = MatchOutcome::Kind::HitTargets;
    match.outcome.targetsHit = r.hits;
    // The delegate is told of the start before the end, in the order of a real match.
    stage->started->eventsDelegate->StartMatch(match);
    stage->started->eventsDelegate->MatchComplete(match);
    // The stars of a substage are kept in its opponentScore field.
    EXPECT_EQ(PlayerCareer::instance().GetStageProgress("SI-loop").GetSubStageProgress(r.index).opponentScore, r.stars);
  }
  // The last substage: the item's stars (3 + 2 = 5 of 2 substages: 3), the challenge screen closed.
  EXPECT_EQ(PlayerCareer::instance().GetStageScore("SI-loop").stars, 3);
  EXPECT_EQ(challenge->buttons[1]->lastMessage,
            "Loop Shot Unlocked! Great Work, you can use this skill now in the game!");
  EXPECT_NE(navigation->TopLayer(), challenge->gameObject());
  // The parameters are there only now that the last substage is won; 15 shows that they come from
  // the installed level.
  const std::optional<LoopParams> unlocked = sources.LocalLoopParams();
  ASSERT_TRUE(unlocked);
  EXPECT_FLOAT_EQ(unlocked->chanceToUse, 15.0f);
  PlayerSkills::ResetInstance();
}

// A run lost at its second substage: the continue from there takes its coin price once and no
// energy, scores the skipped substage with its best and starts the match.
TEST_F(TrainingScreensTest, TheSkillContinueTakesItsCoinsOnceAndNoEnergy) {
  const std::shared_ptr<PlayerSkills> skills = InstallLoopItem();
  const PlayerSkills::SkillItem& item = skills->skills[0];
  PlayerCareer::StageProgress run = item.progress();
  // A run of two games, the first won and the second lost. maxWonGames remembers how far it got,
  // and the first substage keeps its best result of two stars in opponentScore.
  run.stage().playedGames = 2;
  run.stage().wonGames = 1;
  run.stage().maxWonGames = 1;
  run.GetSubStageProgress(0).opponentScore = 2;
  auto challenge = PlayerSkillTrainLayer::Build(root, "Challenge");
  challenge->Show(item);
  EXPECT_EQ(run.stage().wonGames, 0);  // lost: back to the first substage
  const int price = item.CoinsForContinue(1);
  ASSERT_GT(price, 0);
  // Adds the full price, so the continue is affordable whatever the player had before.
  ZbPlayerSettings::instance().walletManager()->AddCurrency(CurrencyType::coins, price);
  SetEnergy(50);
  const int coins = model().coins;
  const auto button = challenge->buttons[1];
  // The press only asks: until the dialog is answered no coins are taken and no match starts.
  button->OnClick();
  EXPECT_EQ(button->lastMessage, "Continue from your best place (Warm Up) for " + std::to_string(price) + "(Coin)?");
  EXPECT_EQ(model().coins, coins);
  EXPECT_EQ(stage->started, nullptr);
  // The answer does it all: it takes the coins, restores the run and starts the match, with energy
  // left at 50.
  tt->OnOk();
  EXPECT_EQ(model().coins, coins - price);
  EXPECT_FLOAT_EQ(Energy(), 50);
  // The run now stands as if the first substage had just been played and won: one game played, one
  // won, and its best of two stars filled in as the score.
  EXPECT_EQ(run.stage().wonGames, 1);
  EXPECT_EQ(run.stage().playedGames, 1);
  EXPECT_EQ(run.GetSubStageProgress(0).playerScore, 2);
  ASSERT_NE(stage->started, nullptr);
  EXPECT_EQ(stage->started->matchType, MatchType::HitTargets);
  PlayerSkills::ResetInstance();
}

// With a loading card present, both the start and the end of a substage match wait for the card.
// The test steps through the whole cycle twice, for a substage passed with two stars and for the
// last one lost.
TEST_F(TrainingScreensTest, TheCardShowsBeforeASubstageMatchAndTellsItsResultBeforeTheScreensClose) {
  const std::shared_ptr<PlayerSkills> skills = InstallLoopItem();
  const auto card = SkillMatchLoading::Build(root, "Card");
  ASSERT_EQ(SkillMatchLoading::instance(), card);
  auto challenge = PlayerSkillTrainLayer::Build(root, "Challenge");
  challenge->Show(skills->skills[0]);
  SetEnergy(50);
  const auto first = challenge->buttons[0];
  const auto second = challenge->buttons[1];
  const auto style = [](const engine::Ref<PlayerSkillTrainButton>& b) {
    return b->GetComponent<UIStyledItem>()->styleId.styleName;
  };
  // Looks the child up by name, so the buttons have to keep children called "Cup" and "Lock".
  const auto shown = [](const engine::Ref<PlayerSkillTrainButton>& b, const char* child) {
    return b->transform()->Find(child)->gameObject()->activeSelf();
  };
  // The next substage is plain with its play button; the last is locked and carries the cup.
  EXPECT_EQ(challenge->nextButton, first);
  EXPECT_EQ(style(first), "SkillActive");
  EXPECT_TRUE(first->buttonSprite->gameObject()->activeSelf());
  EXPECT_FALSE(shown(first, "Cup"));
  EXPECT_EQ(style(second), "SkillLocked");
  EXPECT_TRUE(shown(second, "Lock"));
  EXPECT_TRUE(shown(second, "Cup"));
  EXPECT_FALSE(second->buttonSprite->gameObject()->activeSelf());
  first->OnClick();
  // The card first, the back key off; the game screen once it has played in and waited 1.5 s.
  EXPECT_TRUE(card->shown());
  EXPECT_FALSE(navigation->enableEscape);
  EXPECT_EQ(card->challengeTitleLabel->text(), "Challenge Warm Up");
  EXPECT_EQ(card->challengeObjectiveLabel->text(), "Hit [FFFF00]3 Targets[-]");
  EXPECT_TRUE(card->titleLabel->gameObject()->activeSelf());
  EXPECT_EQ(stage->started, nullptr);
  // 60 steps of 0.016 s are 0.96 s, less than the card's wait, so no match may have started. The
  // next loop allows up to 1.44 s more and stops at the start.
  for (int i = 0; i < 60; ++i) engine::Runtime::Step(0.016f);
  EXPECT_EQ(stage->started, nullptr);
  for (int i = 0; i < 90 && !stage->started; ++i) engine::Runtime::Step(0.016f);
  ASSERT_NE(stage->started, nullptr);
  EXPECT_EQ(navigation->TopLayer(), screen->gameObject());
  // Another 0.48 s for the card to go away, after which the back key works again.
  for (int i = 0; i < 30; ++i) engine::Runtime::Step(0.016f);
  EXPECT_FALSE(card->shown());
  EXPECT_TRUE(navigation->enableEscape);

  // Two stars: the card shows them one by one, then the game screen goes.
  DoneMatch match;
  match.outcome.kind = MatchOutcome::Kind::HitTargets;
  match.outcome.targetsHit = 6;
  stage->started->eventsDelegate->StartMatch(match);
  stage->started->eventsDelegate->MatchComplete(match);
  EXPECT_TRUE(card->shown());
  EXPECT_EQ(card->challengeObjectiveLabel->text(), "Challenge Passed!");
  // The result is announced at once, but the stars light up only as frames pass, and the game
  // screen stays on top until then.
  EXPECT_EQ(card->stars[0]->styleId.styleName, "Star.NotActive");
  EXPECT_EQ(navigation->TopLayer(), screen->gameObject());
  // Ends as soon as the game screen has left the top; the limit of 150 steps, 2.4 s, keeps a
  // screen that never closes from hanging the test.
  for (int i = 0; i < 150 && navigation->TopLayer() == screen->gameObject(); ++i) engine::Runtime::Step(0.016f);
  EXPECT_EQ(navigation->TopLayer(), challenge->gameObject());
  EXPECT_EQ(card->stars[0]->styleId.styleName, "Star.Active");
  EXPECT_EQ(card->stars[1]->styleId.styleName, "Star.Active");
  EXPECT_EQ(card->stars[2]->styleId.styleName, "Star.NotActive");
  for (int i = 0; i < 30; ++i) engine::Runtime::Step(0.016f);
  EXPECT_FALSE(card->shown());
  // Shown again: the first passed with its two stars, the second next.
  EXPECT_EQ(style(first), "SkillPassed");
  // A star won is drawn white and a missing one black, so with two stars the third is black.
  EXPECT_EQ(first->stars[1]->color(), engine::Color(1, 1, 1, 1));
  EXPECT_EQ(first->stars[2]->color(), engine::Color(0, 0, 0, 1));
  EXPECT_EQ(style(second), "SkillActive");
  EXPECT_EQ(challenge->nextButton, second);

  // The last substage lost: the card says how many targets were left, on the last substage's cup.
  stage->started = nullptr;
  challenge->buttons[1]->OnClick();
  for (int i = 0; i < 150 && !stage->started; ++i) engine::Runtime::Step(0.016f);
  ASSERT_NE(stage->started, nullptr);
  for (int i = 0; i < 30; ++i) engine::Runtime::Step(0.016f);
  // One hit where three are needed: 3 - 1 = 2 targets left. The kind of outcome is still the one
  // set for the first match.
  match.outcome.targetsHit = 1;
  stage->started->eventsDelegate->StartMatch(match);
  stage->started->eventsDelegate->MatchComplete(match);
  EXPECT_EQ(card->challengeObjectiveLabel->text(), "Challenge Failed.\n[FFFF00]2 Targets Left[-]");
  EXPECT_EQ(card->challengeTitleLabel->text(), "");
  EXPECT_TRUE(card->cupSprite->activeSelf());
  EXPECT_FALSE(card->titleLabel->gameObject()->activeSelf());
  for (int i = 0; i < 150 && navigation->TopLayer() == screen->gameObject(); ++i) engine::Runtime::Step(0.016f);
  EXPECT_EQ(navigation->TopLayer(), challenge->gameObject());
  // The run is lost: the challenge starts again at its first substage.
  EXPECT_EQ(challenge->buttons[0]->buttonLabel->text(), "Start");
  // The card is found through its static instance, and while one exists matches wait for it. It is
  // destroyed here so that later tests start theirs directly.
  engine::Object::DestroyImmediate(card->gameObject());
  engine::Runtime::Step(0.016f);
  EXPECT_FALSE(SkillMatchLoading::instance());
  PlayerSkills::ResetInstance();
}

// The number of targets is the limit for one star. A second line is added only if a minimum
// quality is in use and reaches 1; at 2 only great shots count.
TEST(SkillMatchLoadingTest, TheObjectiveNamesTheShotsThatCount) {
  PlayerCareerStageDefinition::GameParameters params;
  params.pointDifferenceOneStars = 4;
  EXPECT_EQ(SkillMatchLoading::ChallengeObjectiveString(params), "Hit [FFFF00]4 Targets[-]");
  auto targets = std::make_shared<HitTargetsDefinition>();
  // The definition is shared with params, so the loop can change it through targets and the next
  // objective text reflects that.
  params.hitTargetsDefinition = targets;
  const struct {
    bool use;
    float quality;
    const char* tail;
  } cases[] = {{false, 2, ""},
               {true, 0.5f, ""},
               {true, 1, "\nOnly [00FF00]Good and Great[-] Shots Count!"},
               {true, 2, "\nOnly [00FF00]Great[-] Shots Count!"}};
  for (const auto& c : cases) {
    targets->useMinQuality = c.use;
    targets->minQuality = c.quality;
    EXPECT_EQ(SkillMatchLoading::ChallengeObjectiveString(params), std::string("Hit [FFFF00]4 Targets[-]") + c.tail);
  }
}

// The level climbs from 2.6 to 4.2 over many frames, and OK stays without effect until it gets
// there.
TEST_F(TrainingScreensTest, TheDialogRaisesTheLevelStarByStarAndEnablesOkAtTheEnd) {
  const auto dialog = TrainingCompleteDialog::Build(root);
  TrainingCompleteDialog::TrainingCompleteStats result;
  result.previousSkillLevel = 2.6f;
  result.currentSkillLevel = 4.2f;
  result.stars = 2;
  result.bonusPercent = 5;
  result.training = config->skillTrainings[0];
  int completed = 0;
  dialog->Show(result, [&completed] { ++completed; });
  // The first frame puts up the starting state: the whole part of 2.6 gives two stars, and the
  // particles are off.
  engine::Runtime::Step(0.016f);
  EXPECT_FALSE(dialog->okActive);
  EXPECT_EQ(dialog->starsTable->numStars, 2);
  EXPECT_FALSE(dialog->particles->gameObject()->activeSelf());
  // Pressed too early, OK must not reach the completion callback.
  dialog->OnOkPressed();
  EXPECT_EQ(completed, 0);
  // Two whole levels are passed on the way (3 and 4): each shows the message and adds a star.
  bool sawNewLevel = false;
  // Up to 16 s of frames. The text is looked at after each step because the message is passing: at
  // the end the label names the skill and its level.
  for (int i = 0; i < 1000 && !dialog->okActive; ++i) {
    engine::Runtime::Step(0.016f);
    sawNewLevel = sawNewLevel || dialog->textLabel->text() == "New Level Reached!";
  }
  ASSERT_TRUE(dialog->okActive);
  EXPECT_TRUE(sawNewLevel);
  EXPECT_TRUE(dialog->particles->gameObject()->activeSelf());
  EXPECT_EQ(dialog->starsTable->numStars, 4);
  // The slider shows the part of a level beyond the whole ones: 4.2 - 4 = 0.2.
  EXPECT_NEAR(dialog->sliderSprite->fillAmount(), 0.2f, 1e-4f);
  EXPECT_EQ(dialog->textLabel->text(), "Topspin 4");
  dialog->OnOkPressed();
  EXPECT_EQ(completed, 1);
  // Shown again, it starts over from the stats.
  dialog->gameObject()->SetActive(false);
  // Switching the object off and on is enough to restart the climb; Show isn't called again, so
  // the dialog has to keep its stats.
  dialog->gameObject()->SetActive(true);
  engine::Runtime::Step(0.016f);
  EXPECT_FALSE(dialog->okActive);
  EXPECT_EQ(dialog->starsTable->numStars, 2);
}

// Takes the panel through a lack of cash, a lack of energy, a start and a press while the training
// runs. Each state fails one check only.
TEST_F(TrainingScreensTest, TheDetailPanelShowsATrainingAndItsButtonStartsItAfterTheChecks) {
  Training three = Make("Topspin Week", SkillType::Topspin, 0.6f, 30, CurrencyType::zbdollars);
  three.durationInMinutes = 90;
  three.statUpdateInfo.push_back(SkillBoost(SkillType::Attack, 1.0f));
  three.statUpdateInfo.push_back(SkillBoost(SkillType::Defence, 2.0f));
  const auto panel = TrainingInfo::Build(root, "Info");
  panel->gameObject()->SetActive(true);
  panel->Init(three);
  EXPECT_EQ(panel->title->text(), "Topspin Week");
  // 90 minutes are written as hours, minutes and seconds. The price in cash shows the cash sprite
  // and hides the coin.
  EXPECT_EQ(panel->duration->text(), "01:30:00");
  EXPECT_EQ(panel->price->text(), "30");
  EXPECT_FALSE(panel->coinSprite->activeSelf());
  EXPECT_TRUE(panel->zbdollarSprite->activeSelf());
  EXPECT_EQ(panel->energy->text(), "10");
  // Two rows for three boosts: the first two are shown.
  ASSERT_EQ(panel->MaxStatDisplaySize(), 2);
  // A boost is written with a plus sign and as few decimals as it needs, so 0.6 stays "+0.6".
  EXPECT_EQ(panel->boosts[0]->text(), "+0.6");
  EXPECT_EQ(panel->statNames[1]->text(), three.statUpdateInfo[1].GetStatName() + ":");
  // Cash short: unavailable, and the press opens the cash store.
  model().zarboDollars = 0;
  SetEnergy(50);
  // The button's label and colour follow the player's funds as frames pass, so a step is needed
  // after changing them.
  engine::Runtime::Step(0.016f);
  EXPECT_EQ(panel->trainButtonLabel->text(), "Unavailable");
  panel->OnStartTraining();
  EXPECT_EQ(storeOpened, static_cast<int>(CurrencyType::zbdollars));
  EXPECT_TRUE(model().activeTraining.empty());
  // Energy short: the energy question.
  model().zarboDollars = 100;
  // Cash is enough for the price of 30 now, so the 5 energy, short of the 10 needed, is what stops
  // the start.
  SetEnergy(5);
  panel->OnStartTraining();
  EXPECT_EQ(panel->lastMessage, "You don't have enough energy.");
  // Turns the energy question down, which closes it before the next press.
  tt->OnCancel();
  // Everything there: green, and the press starts it once and closes the panel.
  SetEnergy(50);
  // The panel is put on the stack so that a successful start has something to close; the earlier
  // presses didn't need that.
  navigation->Push(panel->gameObject(), false, true);
  engine::Runtime::Step(0.016f);
  EXPECT_EQ(panel->trainButtonLabel->text(), "Train");
  EXPECT_EQ(panel->trainButtonSprite->color(), panel->activeColour);
  panel->OnStartTraining();
  EXPECT_EQ(panel->lastMessage, "");
  // 100 - 30 = 70 in cash.
  EXPECT_EQ(model().zarboDollars, 70);
  EXPECT_FALSE(model().activeTraining.empty());
  EXPECT_NE(navigation->TopLayer(), panel->gameObject());
  // 70 in cash would pay for another start, so it is the running training that refuses, and
  // nothing more is taken.
  panel->OnStartTraining();
  EXPECT_EQ(panel->lastMessage, "You're already training! wait for the current training to finish!");
  EXPECT_EQ(model().zarboDollars, 70);
}

}  // namespace
