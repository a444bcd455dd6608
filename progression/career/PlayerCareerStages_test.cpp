/*
 * Plays career stages against a match with a prepared outcome and checks the stars, coins,
 * progress and screens that follow. The fixture installs a roster of one player and a career of
 * four stages, then each helper sets the outcome, calls StartMatch and hands the screen from
 * MatchComplete to Recorded. The stages write to the PlayerCareer and ZbPlayerSettings singletons,
 * so a test sets maxStageReached before it plays and reads the results back from there. One test
 * works without the fixture: it loads the authored asset and checks its content.
 */
#include "progression/career/PlayerCareerStages.h"

#include <climits>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/testing/ScriptedAndroid.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/WallClock.h"
#include "match/player/testing/HumanPlayerKit.h"
#include "match/setup/MenuParameters.h"
#include "platform/Analytics.h"
#include "platform/ZbSocialGamingAndroid.h"
#include "progression/ZbPlayerSettings.h"
#include "progression/career/CareerProgressEvents.h"
#include "progression/career/PlayerCareer.h"
#include "progression/testing/SavedPlayerTest.h"
#include "save/records/CareerScoreDAO.h"
#include "save/records/PlayerModel.h"
#include "save/store/ProtoIO.h"

namespace {

using Stage = PlayerCareerStageDefinition::StageDefinition;
using StageType = PlayerCareerStageDefinition::StageType;
using Params = PlayerCareerStageDefinition::GameParameters;
using Kind = MatchOutcome::Kind;
using Ticks = PlayerCareerStageDefinition::TimeSpan;

// Times here count ticks of 100 nanoseconds: 60 seconds of 10,000,000 ticks make the 600,000,000
// of a minute.
constexpr int64_t kNow = 638'000'000'000'000'000;
constexpr int64_t kTicksPerMinute = 600'000'000;

// The stage asks the match for its outcome, so a test must fill the field before it calls
// StartMatch or MatchComplete.
class OutcomeMatch : public body_testing::RecordingMatch {
 public:
  MatchOutcome outcome;
  MatchOutcome Outcome() override { return outcome; }
};

// The screens the stage answered: result dialogs and trainer messages.
struct Recorded {
  std::vector<MatchEndScreen> results;
  int trainers = 0;
  // An empty answer leaves no trace. Trainer messages are only counted, so results.back() is the
  // latest result dialog even when a trainer message came after it.
  void Add(const std::optional<MatchEndScreen>& screen) {
    if (!screen) return;
    if (screen->kind == MatchEndScreen::Kind::TrainerMessage) {
      ++trainers;
    } else {
      results.push_back(*screen);
    }
  }
};

// The bounds are the least point differences for one, two and three stars. The opponent keeps its
// default index 0, which is Wang in the fixture's roster.
std::shared_ptr<Params> Thresholds(int one, int two, int three, int c1 = 10, int c2 = 15, int c3 = 20) {
  auto p = std::make_shared<Params>();
  p->opponent = std::make_shared<Events::PlayerId>();
  p->pointDifferenceOneStars = one;
  p->pointDifferenceTwoStars = two;
  p->pointDifferenceTreeStars = three;
  p->coins1Star = c1;
  p->coins2Star = c2;
  p->coins3Star = c3;
  return p;
}

// Id and name are the same text, so a test can look a stage up by either.
std::shared_ptr<Stage> MakeStage(const std::string& id, StageType type, std::shared_ptr<Params> params) {
  auto stage = std::make_shared<Stage>();
  stage->stageId = id;
  stage->name = id;
  stage->type = type;
  stage->gameParams = std::move(params);
  return stage;
}

class CareerStagesTest : public SavedPlayerTest {
 protected:
  // The order of the pushes fixes the indexes the tests use: 0 tutorial, 1 single, 2 chain, 3
  // waiting. Coins start at 0, so Coins() shows just what a test has earned.
  void SetUp() override {
    SavedPlayerTest::SetUp();
    auto db = std::make_shared<PlayerDB>();
    db->players.resize(1);
    db->players[0].playerName = "Wang";
    PlayerDB::SetInstance(db);
    asset = std::make_shared<PlayerCareerStages>();
    asset->stages.push_back(MakeStage("tutorial", StageType::Tutorial, Thresholds(0, 1, 2, 20, 20, 20)));
    asset->stages.push_back(MakeStage("single", StageType::OpponentChallenge, Thresholds(0, 1, 2)));
    // These bounds apply to the sum of the sub-stages' stars, not to points: 3 + 2 + 1 = 6 reaches
    // the second bound and pays 40 coins.
    auto chain = MakeStage("chain", StageType::Tournament, Thresholds(0, 6, 8, 30, 40, 50));
    for (int i = 0; i < 3; ++i) {
      // One star below 2 points, two from 2, three from 4; sub-stage coins 1 + i.
      chain->subStages.push_back({"sub" + std::to_string(i), Thresholds(0, 2, 4, 1 + i, 1 + i, 1 + i)});
    }
    asset->stages.push_back(chain);
    // It stands right behind the chain, so finishing the chain is what starts its wait of 90
    // minutes.
    auto waiting = MakeStage("waiting", StageType::OpponentChallenge, Thresholds(0, 1, 2));
    waiting->startsWithTimeout = true;
    waiting->gameParams->timeoutMinutes = 90;
    asset->stages.push_back(waiting);
    PlayerCareerStages::SetInstance(asset);
    asset->Init();
    recorded = std::make_shared<Recorded>();
    match = engine::GameObject::Create("Match")->AddComponent<OutcomeMatch>();
    ZbPlayerSettings::instance().Model().coins = 0;
  }
  // The asset and the roster are global, so they are dropped here, before the base class cleans
  // up, and the next test can't see them.
  void TearDown() override {
    PlayerCareerStages::ResetInstance();
    PlayerDB::ResetInstance();
    SavedPlayerTest::TearDown();
  }

  Stage& At(int i) { return *asset->stages[static_cast<size_t>(i)]; }
  // The win is stated in the outcome and does not follow from the points: a difference of -2 gives
  // 9 points to 11 and still counts as a win with one star.
  void Win(Stage& stage, int difference) {
    match->outcome = {Kind::Classic, true, 0, 0, 0, 0, 0};
    match->outcome.playerTotalPoints = 11 + difference;
    match->outcome.opponentTotalPoints = 11;
    stage.StartMatch(*match);
    recorded->Add(stage.MatchComplete(*match));
  }
  // The 1 stands where Win has 0 and makes this a finished match that the player lost.
  void Lose(Stage& stage) {
    match->outcome = {Kind::Classic, true, 1, 5, 11, 0, 0};
    stage.StartMatch(*match);
    recorded->Add(stage.MatchComplete(*match));
  }
  int Coins() { return ZbPlayerSettings::instance().Model().coins; }

  std::shared_ptr<PlayerCareerStages> asset;
  std::shared_ptr<Recorded> recorded;
  engine::Ref<OutcomeMatch> match;
  // The clock is a member, so it is in force before SetUp runs. It stands still at kNow, which
  // lets the waiting times be compared exactly.
  engine::ScopedWallClock clock{kNow};
};

TEST_F(CareerStagesTest, ThresholdsGiveStarsForPointDifferences) {
  const struct {
    int difference;
    int stars;
  } cases[] = {{5, 3}, {1, 2}, {-2, 1}};
  for (const auto& c : cases) {
    // A stage keeps its best stars, so without a new record the 3 of the first case would hide the
    // 2 and 1 after it. maxStageReached is part of that record and has to be set after the reset.
    PlayerCareer::instance().scoreDAO = CareerScoreDAO{};
    PlayerCareer::instance().maxStageReached = 1;
    Win(At(1), c.difference);
    EXPECT_EQ(At(1).stageScore().stars, c.stars) << c.difference;
    EXPECT_EQ(recorded->results.back().activeStars, c.stars) << c.difference;
    EXPECT_EQ(recorded->results.back().showScreen, MatchEndScreen::ShowScreen::Career);
    EXPECT_TRUE(recorded->results.back().afterStatistics);
  }
}

TEST_F(CareerStagesTest, CoinsComeWithTheFirstCompletionOnly) {
  PlayerCareer::instance().maxStageReached = 1;
  // A difference of 1 meets the second bound of the stage (0, 1, 2), which pays 15 and moves
  // maxStageReached from 1 to 2.
  Win(At(1), 1);  // two stars
  EXPECT_EQ(Coins(), 15);
  EXPECT_EQ(PlayerCareer::instance().maxStageReached, 2);
  EXPECT_EQ(recorded->results.back().newStars, 2);
  EXPECT_EQ(recorded->results.back().coins, 15);
  EXPECT_NE(recorded->results.back().title.find(" Wins against Wang!"), std::string::npos);

  Win(At(1), -2);  // one star keeps two
  EXPECT_EQ(At(1).stageScore().stars, 2);
  EXPECT_EQ(recorded->results.back().newStars, 0);
  Win(At(1), 5);  // three stars: one new, nothing paid
  EXPECT_EQ(At(1).stageScore().stars, 3);
  // New stars count from the best result so far: 3 - 2 = 1.
  EXPECT_EQ(recorded->results.back().newStars, 1);
  EXPECT_EQ(recorded->results.back().coins, 0);
  EXPECT_EQ(Coins(), 15);
  EXPECT_EQ(PlayerCareer::instance().maxStageReached, 2);

  // Both records reach their files.
  PlayerCareer::instance().ReloadModels();
  // The test makes no call to Save, so stars that survive the reload were written by
  // MatchComplete.
  EXPECT_EQ(At(1).stageScore().stars, 3);
  std::optional<PlayerModel> saved;
  // Reads the file itself, since the model in memory would show 15 even if nothing had been saved.
  ASSERT_TRUE(ProtoIO::LoadFromFile(ZbPlayerSettings::PlayerFilename, saved));
  EXPECT_EQ(saved->coins, 15);
}

TEST_F(CareerStagesTest, EveryStageMatchStartAndOnlyAFirstPassAreReported) {
  int started = 0;
  int passed = 0;
  // The connections end with the scope. They are declared after the counters they refer to and so
  // go first.
  const engine::ScopedConnection onStart = CareerProgressEvents::stageMatchStarted().Connect([&] { ++started; });
  const engine::ScopedConnection onPass = CareerProgressEvents::stagePassed().Connect([&] { ++passed; });
  PlayerCareer::instance().maxStageReached = 1;
  Lose(At(1));
  Win(At(1), 1);
  Win(At(1), 5);
  // The loss counts as a start too. Of the two wins only the first moves the career on, so the
  // second adds a start but no pass.
  EXPECT_EQ(started, 3);
  EXPECT_EQ(passed, 1);
}

TEST_F(CareerStagesTest, AChainScoresTheSumOfItsSubStagesAndPaysEachSubStageOnce) {
  PlayerCareer::instance().maxStageReached = 2;
  Stage& chain = At(2);
  const int differences[] = {5, 3, 0};  // 3, 2 and 1 stars
  for (int i = 0; i < 3; ++i) {
    // Each win moves the run on by one sub-stage, so the active one must be the i-th before the
    // i-th match.
    ASSERT_EQ(chain.GetActiveSubstage(), &chain.subStages[static_cast<size_t>(i)]);
    Win(chain, differences[i]);
  }
  // 1 + 2 + 3 sub-stage coins, then the stage's own for GetStarCount(6) = 2 stars.
  EXPECT_EQ(chain.gameParams->GetStarCount(6), 2);
  EXPECT_EQ(chain.stageScore().stars, 2);
  EXPECT_EQ(Coins(), 1 + 2 + 3 + 40);
  // The last win pays twice, 3 coins for the third sub-stage and 40 for the whole stage, and its
  // dialog shows the sum.
  EXPECT_EQ(recorded->results.back().coins, 3 + 40);
  EXPECT_EQ(PlayerCareer::instance().maxStageReached, 3);
  const std::vector<std::string>& events = Analytics::instance()->composedEvents();
  // Sub-stage events carry the index from 0 behind the stage id, so chain1 is the second
  // sub-stage. The event without a number closes the whole stage.
  EXPECT_NE(std::find(events.begin(), events.end(), "Stages:Start:chain1"), events.end());
  EXPECT_NE(std::find(events.begin(), events.end(), "Stages:End:chain2"), events.end());
  EXPECT_NE(std::find(events.begin(), events.end(), "Stages:End:chain"), events.end());

  // A new run pays nothing again; losing its second sub-stage resets the run.
  ASSERT_EQ(chain.GetActiveSubstage(), &chain.subStages[0]);
  // The finished run has gone back to sub-stage 0, whose coin was paid before, so the total stays
  // at 6 + 40 = 46.
  Win(chain, 5);
  EXPECT_EQ(Coins(), 46);
  Lose(chain);
  EXPECT_TRUE(chain.stageProgress().isLost());
  EXPECT_EQ(chain.GetActiveSubstage(), &chain.subStages[0]);
  EXPECT_EQ(chain.stageProgress().stage().playedGames, 0);
  // The reset clears the current run only: the most sub-stages won stays at 3, and opponentScore
  // still holds the 3 stars of the first sub-stage.
  EXPECT_EQ(chain.stageProgress().stage().maxWonGames, 3);
  EXPECT_EQ(chain.stageProgress().GetSubStageProgress(0).opponentScore, 3);
}

TEST_F(CareerStagesTest, ALossToTheComputerOpensTheTrainerUntilTheTrainingTutorialWasShown) {
  PlayerCareer::instance().maxStageReached = 1;
  Lose(At(1));
  // The trainer message takes the place of the result dialog, so this loss leaves the results
  // empty.
  EXPECT_EQ(recorded->trainers, 1);
  EXPECT_TRUE(recorded->results.empty());
  EXPECT_TRUE(MenuParameters::InitParameters()->showTrainingTutorial);
  EXPECT_EQ(At(1).stageScore().stars, 0);

  // With the flag set the same loss gives a plain result dialog without stars, and the request for
  // the training tutorial is gone from the menu parameters.
  ZbPlayerSettings::instance().Model().hasShownTrainingTutorial = true;
  Lose(At(1));
  EXPECT_EQ(recorded->trainers, 1);
  ASSERT_EQ(recorded->results.size(), 1u);
  EXPECT_EQ(recorded->results[0].showScreen, MatchEndScreen::ShowScreen::None);
  EXPECT_EQ(recorded->results[0].activeStars, 0);
  EXPECT_FALSE(MenuParameters::InitParameters()->showTrainingTutorial);
  EXPECT_EQ(PlayerCareer::instance().maxStageReached, 1);
}

TEST_F(CareerStagesTest, TheTutorialStagePassesAtItsStartAndPaysOnce) {
  match->outcome.kind = Kind::Tutorial;
  // Starting is enough here: before any MatchComplete the stage has one star, the coins are paid
  // and the career has moved on. All three coin values are 20, so the star count makes no
  // difference to the pay.
  At(0).StartMatch(*match);
  EXPECT_EQ(PlayerCareer::instance().maxStageReached, 1);
  EXPECT_EQ(At(0).stageScore().stars, 1);
  EXPECT_EQ(Coins(), 20);
  // The coins are saved with the player at once.
  std::optional<PlayerModel> saved;
  ASSERT_TRUE(ProtoIO::LoadFromFile(ZbPlayerSettings::PlayerFilename, saved));
  EXPECT_EQ(saved->coins, 20);

  recorded->Add(At(0).MatchComplete(*match));
  // Completion raises the star from the start to three but moves maxStageReached no further.
  EXPECT_EQ(At(0).stageScore().stars, 3);
  EXPECT_EQ(PlayerCareer::instance().maxStageReached, 1);
  ASSERT_EQ(recorded->results.size(), 1u);
  EXPECT_EQ(recorded->results[0].subtitle, "Tutorial Complete");
  // The dialog shows all three stars as new, although one of them was already recorded at the
  // start.
  EXPECT_EQ(recorded->results[0].newStars, 3);

  At(0).StartMatch(*match);
  EXPECT_EQ(Coins(), 20);
  // A tutorial stage plays the tutorial match.
  EXPECT_EQ(At(0).GetMatchParameters()->matchType, MatchType::Tutorial);
}

TEST_F(CareerStagesTest, WaitingTimes) {
  PlayerCareer::instance().maxStageReached = 2;
  // Passing the stage before one that starts with its timeout starts that wait now.
  Win(At(2), 5);
  Win(At(2), 5);
  Win(At(2), 5);
  ASSERT_EQ(PlayerCareer::instance().maxStageReached, 3);
  Stage& waiting = At(3);
  EXPECT_EQ(waiting.gameParams->GetTimeTillNextMatch(waiting), Ticks(90 * kTicksPerMinute));
  {
    // This clock replaces the fixture's until the block ends. 30 of the 90 minutes have then gone
    // by, which leaves 60.
    engine::ScopedWallClock later(kNow + 30 * kTicksPerMinute);
    EXPECT_EQ(waiting.gameParams->GetTimeTillNextMatch(waiting), Ticks(60 * kTicksPerMinute));
  }
  // A stage with a star never waits.
  Win(waiting, 1);
  EXPECT_EQ(waiting.gameParams->GetTimeTillNextMatch(waiting), Ticks(-1));
  // A stage never started has waited long enough.
  EXPECT_LT(At(1).gameParams->GetTimeTillNextMatch(At(1)).count(), 0);
}

TEST_F(CareerStagesTest, CareerCoinsPassTheCapButNeverWrap) {
  ZbPlayerSettings::instance().Model().coins = INT_MAX - 5;
  PlayerCareer::instance().maxStageReached = 1;
  // Three stars pay 20, which is 15 more than fits above INT_MAX - 5, so the sum has to stop at
  // INT_MAX.
  Win(At(1), 5);
  EXPECT_EQ(Coins(), INT_MAX);
}

TEST_F(CareerStagesTest, MatchParametersCarryTheStageAndItsOpponent) {
  Stage& chain = At(2);
  const std::shared_ptr<MatchParameters::MatchParams> params = chain.GetMatchParameters();
  EXPECT_EQ(params->player2Name, "Wang");
  // For a chain the match gets the parameters of the active sub-stage, here the first, and not
  // those of the chain itself.
  EXPECT_EQ(Params::Of(*params), chain.subStages[0].gameParams.get());
  // The cast turns the stage into its delegate base before the addresses are compared. It shows
  // that the stage itself receives the events of the match.
  EXPECT_EQ(params->eventsDelegate.get(), static_cast<MatchEventsDelegate*>(&chain));
  At(1).type = StageType::ReturnBalls;
  EXPECT_EQ(At(1).GetMatchParameters()->matchType, MatchType::ReturnBalls);
  // A copy leaves out the index, the balls and the overrides.
  At(1).index = 7;
  At(1).gameParams->ballsAvailable = 9;
  const std::shared_ptr<Stage> copy = At(1).Clone();
  EXPECT_EQ(copy->index, 0);
  // The copy has the default of 1 ball instead of the 9 set above.
  EXPECT_EQ(copy->gameParams->ballsAvailable, 1);
  EXPECT_EQ(copy->gameParams->opponent->playerDBIndex, 0);
  // The opponent is a new object, so a change to the copy's opponent can't reach the original
  // stage.
  EXPECT_NE(copy->gameParams->opponent, At(1).gameParams->opponent);
}

// The authored career: tutorial first, opponents of rising skill, chains, side stages and groups.
TEST(AuthoredCareerTest, TheAssetReadsAndHoldsWhatTheCareerNeeds) {
  const auto asset = engine::Resources::Load<PlayerCareerStages>(PlayerCareerStages::kTypeName);
  ASSERT_TRUE(asset);
  asset->Init();
  // An assertion, because the lines below index into the list.
  ASSERT_GE(asset->stages.size(), 8u);
  EXPECT_EQ(asset->stages[0]->type, StageType::Tutorial);
  int chains = 0;
  bool timeout = false;
  bool hitTargets = false;
  bool returns = false;
  std::set<std::string> ids;
  for (const auto& stage : asset->stages) {
    // insert reports false for an id that is already in the set, so a repeated stageId fails here
    // and is named in the message.
    EXPECT_TRUE(ids.insert(stage->stageId).second) << stage->stageId;
    chains += stage->subStages.size() >= 3 ? 1 : 0;
    timeout = timeout || stage->startsWithTimeout;
    // A target stage counts only if it also has its target definition.
    hitTargets = hitTargets || (stage->type == StageType::HitTargets && stage->gameParams->hitTargetsDefinition);
    returns = returns || stage->type == StageType::ReturnBalls;
    EXPECT_LE(stage->gameParams->energyRequired, 50) << stage->stageId;
  }
  EXPECT_GE(chains, 2);
  EXPECT_TRUE(timeout);
  EXPECT_TRUE(hitTargets);
  EXPECT_TRUE(returns);
  ASSERT_FALSE(asset->optionalStages.empty());
  EXPECT_TRUE(asset->optionalStages[0]->isOptional);
  EXPECT_GE(asset->stageGroups.size(), 2u);
  EXPECT_TRUE(asset->stages[0]->prevGroup.index >= 0);
  // The opponents' roster indexes never fall along the main line.
  int last = 0;
  for (const auto& stage : asset->stages) {
    if (stage->type != StageType::OpponentChallenge || !stage->gameParams->opponent) continue;
    // Equal indexes pass, so one opponent may return in the next challenge. Other stage types are
    // skipped and leave last as it was.
    EXPECT_GE(stage->gameParams->opponent->playerDBIndex, last) << stage->stageId;
    last = stage->gameParams->opponent->playerDBIndex;
  }
  // As the indexes never fall, last is now the highest one.
  EXPECT_GE(last, 4);
}

}  // namespace

namespace {

TEST_F(CareerStagesTest, AWonStageSubmitsTheCareersTotalStarsToTheGamesPlatform) {
  auto android = ScriptedAndroid::Install();
  // The scripted platform reports a signed-in player, as the score is meant to go out.
  android->bools[{ZbSocialGamingAndroid::kJavaClass, "isSignedIn"}] = true;
  ConfigBase::instance().leaderboardId = "board";
  PlayerCareer::instance().maxStageReached = 1;
  CareerScoreDAO::StageScore tutorial;
  tutorial.name = "tutorial";
  tutorial.stars = 3;
  // Replaces the stage scores only, so the maxStageReached set above stays at 1.
  PlayerCareer::instance().scoreDAO.stageScores = {tutorial};
  Win(At(1), 1);  // two stars
  // The total covers the whole career: 3 stars from the tutorial and 2 from this win make 5, which
  // goes out in a single call.
  EXPECT_EQ(ZbPlayerSettings::instance().Model().score, 5);
  const auto submitted = android->CallsOf("MotorSubmitScore");
  ASSERT_EQ(submitted.size(), 1u);
  EXPECT_EQ(ScriptedAndroid::Line(submitted[0]), "ZbGooglePlayServices.MotorSubmitScore(\"board\", 5L)");
}

}  // namespace
