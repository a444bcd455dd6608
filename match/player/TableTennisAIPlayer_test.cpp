/*
 * Drives the computer player and the tutorial player through whole strokes in a stepped engine and
 * checks what the match and the ball report afterwards. A test first installs its definitions, and
 * shot tables where it needs them, as services, then builds a rig of two bodies and a recording
 * match, whose last step runs Init. Feed launches a ball and hands it to the player, and StepUntil
 * advances frames until a stroke shows up in the match. The launched ball's flight sequence then
 * tells where the shot goes. The computer stands on side 1, at positive z, and its opponent on
 * side -1.
 */
#include "match/player/TableTennisAIPlayer.h"

#include <cctype>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/Services.h"
#include "engine/testing/EngineTest.h"
#include "match/flight/testing/FlightTestSupport.h"
#include "match/player/TutorialPlayer.h"
#include "match/player/testing/HumanPlayerKit.h"
#include "match/shot/HitParamsDB.h"
#include "match/table/Table.h"

namespace {

using engine::Vector3;
using HitType = HitParamsDB::HitType;

// A recording match that knows the computer's opponent and the score.
class ScoredMatch : public body_testing::RecordingMatch {
 public:
  engine::Ref<TableTennisPlayerBase> opponent;
  // Handed back unchanged for whichever team is asked, so a test can set a fractional value and
  // watch the player truncate it.
  float scoreDifference = 0;
  engine::Ref<TableTennisPlayerBase> Other(const TableTennisPlayerBase&) override { return opponent; }
  float GetScoreDifference(int) override { return scoreDifference; }
};

// A definition whose draws are all certain: every weight 1, no spread.
TTAiPlayerDefinition Certain() {
  TTAiPlayerDefinition d;
  d.name = "certain";
  d.speedRange = {2.0f, 3.0f};
  d.jumpSpeedRange = {1.0f, 2.0f};
  // With ten shots to the minimum, each shot takes a tenth of the range off the speed: 3.0 falls
  // to 2.5 after five.
  d.shotsToMinSpeed = 10;
  // A median of 1 with zero spread makes each of these six draws return exactly 1, so decisions
  // that use them depend on positions alone.
  for (GaussParams* g :
       {&d.attackWeight, &d.attackXWeight, &d.attackZWeight, &d.defenseWeight, &d.defenseXWeight, &d.defenseZWeight}) {
    *g = GaussParams(1.0f, 0.0f);
  }
  return d;
}

// The player type is a parameter so that the tutorial player gets the same wiring as the ordinary
// computer player.
template <class Player>
struct AiRig {
  body_testing::Body body;
  body_testing::Body opponentBody;
  engine::Ref<Player> ai;
  engine::Ref<TableTennisPlayerBase> opponent;
  engine::Ref<ScoredMatch> match;
};

template <class Player>
AiRig<Player> MakeAiRig(Vector3 position, bool canAlwaysHit = true) {
  // The wiring order matters: the opponent and the match must exist before the player is given its
  // match, and the animation controller and serve hand must be set before Init.
  AiRig<Player> rig;
  rig.match = engine::GameObject::Create("Match")->AddComponent<ScoredMatch>();
  rig.opponentBody = body_testing::MakeBody(-1, {0.0f, 0.0f, -2.0f});
  rig.opponent = rig.opponentBody.player->template AddComponent<TableTennisPlayerBase>();
  rig.match->opponent = rig.opponent;
  rig.body = body_testing::MakeBody(1, position);
  rig.ai = rig.body.player->template AddComponent<Player>();
  rig.ai->animController = rig.body.controller;
  rig.ai->serveHand = rig.body.hand;
  rig.ai->serveTossAnimSpeed = 1.0f;
  rig.ai->SetMatchInterface(engine::Ref<engine::Component>(rig.match.get()));
  // The match argument stays empty because the match was already handed over in the call above.
  rig.ai->Init(1, 1, {}, canAlwaysHit);
  return rig;
}

class AiPlayerTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // A fixed frame rate turns frame counts into times: at 60 frames a second, the 400 frames
    // StepUntil allows by default are about 6.7 seconds.
    engine::Runtime::SetFrameRate(60);
    // A fixed seed repeats the same draws on each run, which the tests with real spreads and miss
    // rates depend on.
    engine::Random::InitState(2501);
    ball_ = body_testing::MakeBall();
  }

  // Puts a ladder of its own in place of the shipped one.
  static void UseDefinitions(std::vector<TTAiPlayerDefinition> players) {
    // The whole service is replaced, not merged, so indices count within the given list. Call it
    // before the rig is made, since Init picks the player's entry.
    auto defs = std::make_shared<TTAiPlayerDefinitions>();
    defs->players = std::move(players);
    engine::Services::Put<TTAiPlayerDefinitions>(defs);
  }

  // The shipped shot tables with every quality band's clearance and miss chance replaced.
  static void UseShotTables(FloatRange clearance, FloatRange missPercent) {
    auto db = engine::Resources::Load<HitParamsDB>("HitParamsDB");
    ASSERT_TRUE(db);
    for (HitParamsDB::Hit& hit : db->hits) {
      for (HitParamsDB::HitRange& range : hit.ranges) {
        for (HitParamsDB::QualityRange& q : range.ranges) {
          q.heightAboveNet = clearance;
          q.missShotRange = missPercent;
          q.shotsTillMiss = {0.0f, 0.0f};
          // High balls, side misses and spin are switched off, leaving the clearance and the miss
          // chance as what a test varies. A range with equal ends, such as {0.3, 0.3}, pins the
          // draw to that value.
          q.canGoHigh = false;
          q.canMissSide = false;
          q.spin = {0.0f, 0.0f};
        }
      }
    }
    // Init comes after the edits, so whatever it works out from the tables reflects the new
    // values.
    db->Init();
    engine::Services::Put<HitParamsDB>(db);
  }

  // Feeds a ball from the far half that lands at (x, z) on the computer's half after t seconds.
  template <class Player>
  void Feed(AiRig<Player>& rig, float x, float z, float t) {
    // The ball must already be flying and in the game when ReceiveBall runs, because the player
    // plans its hit from that flight straight away.
    body_testing::Launch(*ball_, body_testing::ShotTo(1, {x, Table::tabletopy + 0.02f, z}, t), model_);
    ball_->SetBallInGame(true);
    rig.ai->ReceiveBall(*ball_);
  }

  template <class Pred>
  bool StepUntil(Pred pred, int frames = 400) {
    // The condition is tested before each step, so one that already holds costs no frame, and once
    // more after the last step, so a result on the final frame still counts.
    for (int i = 0; i < frames; ++i) {
      if (pred()) return true;
      engine::Runtime::Step();
    }
    return pred();
  }

  // Near means side -1, the opponent's half: a flight stage that starts there is a bounce there,
  // so a null stage means the shot missed that half.
  bool LandsOnNearHalf() const { return ball_->flightSequence.GetStageThatStartsFromTableSide(-1.0f) != nullptr; }

  MagnusForceAndAirResistanceSquaredBallFlight model_;
  // One ball serves the whole test. After a stroke its flight sequence is the player's shot and no
  // longer the feed.
  engine::Ref<PhysicsBall> ball_;
};

// ---- Definition, speeds, position quality, the attack decision

TEST_F(AiPlayerTest, SpeedsFallFromTheirMaximumToTheirMinimumOverTheShotsOfAPoint) {
  TTAiPlayerDefinition d = Certain();
  TTAiPlayerDefinition untiring = Certain();
  untiring.shotsToMinSpeed = 0;  // no shots to tire over: the minimum from the start
  UseDefinitions({d, untiring});
  auto rig = MakeAiRig<TableTennisAIPlayer>({0.0f, 0.0f, 2.0f});
  struct Case {
    int shots;
    float run;
    float jump;
  };
  // Five of ten shots is halfway: 3.0 - 0.5 * 1.0 = 2.5 for running and 2.0 - 0.5 * 1.0 = 1.5 for
  // jumping. Twenty-five shots go past the end of the fall and stay at the minimum.
  for (const Case c : {Case{0, 3.0f, 2.0f}, Case{5, 2.5f, 1.5f}, Case{10, 2.0f, 1.0f}, Case{25, 2.0f, 1.0f}}) {
    EXPECT_FLOAT_EQ(rig.ai->GetSpeed(c.shots), c.run) << c.shots;
    EXPECT_FLOAT_EQ(rig.ai->GetJumpSpeed(c.shots), c.jump) << c.shots;
  }
  rig.ai->aiDefinition.index = 7;  // past the end: the last entry
  rig.ai->Init(1, 1, {}, true);
  // Index 7 in a list of two settles on 1. The speeds below confirm the entry, since the first one
  // would give 3.0 and 2.0 before any shot.
  EXPECT_EQ(rig.ai->definition().index(), 1);
  EXPECT_FLOAT_EQ(rig.ai->GetSpeed(0), 2.0f);
  EXPECT_FLOAT_EQ(rig.ai->GetJumpSpeed(0), 1.0f);
}

TEST_F(AiPlayerTest, TheScoreDifferenceIsTheGameTypesTruncatedAndMovesTheTimingDraw) {
  TTAiPlayerDefinition d = Certain();
  d.timing.median = 0.3f;
  d.timing.useScoreAdjustForBest = true;
  d.timing.bestMedian = 0.0f;
  d.timing.scoreDiffForBest = 3;
  d.timing.useScoreAdjustForWorst = true;
  d.timing.worstMedian = 0.6f;
  d.timing.scoreDiffForWorst = 3;
  UseDefinitions({d});
  auto rig = MakeAiRig<TableTennisAIPlayer>({0.0f, 0.0f, 2.0f});
  struct Case {
    float gameType;
    int truncated;
    float timing;
  };
  // A positive difference pulls the median towards worstMedian and a negative one towards
  // bestMedian, in full at 3 points. 2.7 truncates to 2, giving 0.3 + (0.6 - 0.3) * 2 / 3 = 0.5,
  // and 5 is held at 0.6. Truncation is towards zero, so -3.9 becomes -3 and not -4.
  for (const Case c : {Case{2.7f, 2, 0.5f}, Case{-3.9f, -3, 0.0f}, Case{0.4f, 0, 0.3f}, Case{5.0f, 5, 0.6f}}) {
    rig.match->scoreDifference = c.gameType;
    EXPECT_EQ(rig.ai->scoreDifference(), c.truncated) << c.gameType;
    EXPECT_NEAR(rig.ai->definition().timing.Random(static_cast<float>(rig.ai->scoreDifference())), c.timing, 1e-5f)
        << c.gameType;
  }
}

TEST_F(AiPlayerTest, PositionQualityWeighsCentreAndDepth) {
  const float hl = Table::halfLength;
  struct Case {
    Vector3 position;
    Vector3 weight;
    float quality;
  };
  // The centre part falls from 1 at x = 0 to 0 at 1.5 to either side and goes no lower. The depth
  // part rises from 0 at the end line to 0.5 at twice and 1 at three times the half length. The
  // weighted sum is divided by the sum of the weights, so x = -3 at three half lengths gives (0 +
  // 1) / 2 = 0.5.
  for (const Case c :
       {Case{{0.0f, 0.0f, hl}, {1.0f, 0.0f, 1.0f}, 0.5f}, Case{{0.0f, 0.0f, -hl}, {1.0f, 0.0f, 0.0f}, 1.0f},
        Case{{1.5f, 0.0f, hl}, {1.0f, 0.0f, 1.0f}, 0.0f}, Case{{-3.0f, 0.0f, 3.0f * hl}, {1.0f, 0.0f, 1.0f}, 0.5f},
        Case{{0.75f, 0.0f, 2.0f * hl}, {1.0f, 0.0f, 3.0f}, (0.5f + 3.0f * 0.5f) / 4.0f},
        // Weights that cancel give no quality rather than a division by zero.
        Case{{0.0f, 0.0f, hl}, {1.0f, 0.0f, -1.0f}, 0.0f}, Case{{0.0f, 0.0f, hl}, {0.0f, 0.0f, 0.0f}, 0.0f}}) {
    EXPECT_FLOAT_EQ(TableTennisAIPlayer::GetDefensePositionQuality(c.position, c.weight), c.quality)
        << c.position.x << "," << c.position.z;
  }
  // The attack form leaves the weighted sum undivided: 1 * 1 + 2 * 1 = 3, where the defence form
  // would give 1.
  EXPECT_FLOAT_EQ(TableTennisAIPlayer::GetAttackPositionQuality({0.0f, 0.0f, 3.0f * hl}, {1.0f, 0.0f, 2.0f}), 3.0f);
}

TEST_F(AiPlayerTest, TheAttackDecisionComparesTheWeightedQualities) {
  UseDefinitions({Certain()});
  auto rig = MakeAiRig<TableTennisAIPlayer>({0.0f, 0.0f, 2.0f});
  const float hl = Table::halfLength;
  struct Case {
    const char* name;
    Vector3 own;
    Vector3 opponent;
    bool attack;
  };
  for (const Case c : {
           Case{"central and far back against wide and close", {0.0f, 0.0f, 3.0f * hl}, {1.4f, 0.0f, -hl}, true},
           Case{"wide and close against central and far back", {1.4f, 0.0f, hl}, {0.0f, 0.0f, -3.0f * hl}, false},
           Case{"mirrored places draw level and attack", {0.3f, 0.0f, 2.0f * hl}, {-0.3f, 0.0f, -2.0f * hl}, true},
       }) {
    // The player's own place goes through its setter, while the opponent is moved by its body's
    // plan transform.
    rig.ai->SetPlayerPosition(c.own);
    rig.opponentBody.plan->transform()->SetPosition(c.opponent);
    EXPECT_EQ(rig.ai->ShouldAttack(), c.attack) << c.name;
  }
}

// ---- Serve

TEST_F(AiPlayerTest, TheServeTossesAndLandsOnBothHalvesWithoutSpin) {
  UseDefinitions({Certain()});
  auto rig = MakeAiRig<TableTennisAIPlayer>({0.0f, 0.0f, 2.0f});
  // The ball is put in the game first, as StartServe is called on a ball already in play.
  ball_->SetBallInGame(true);
  rig.ai->StartServe(*ball_);
  EXPECT_TRUE(rig.ai->IsInServe());
  // Read before any frame has been stepped, so StartServe itself must move the player from (0,
  // 2.0) to its serving place.
  EXPECT_NEAR(rig.ai->playerPosition().x, 0.024f, 1e-4f);
  EXPECT_NEAR(rig.ai->playerPosition().z, 2.083f, 1e-4f);
  // The toss has to play out before the stroke, so this wait is longer than the default: 600
  // frames are ten seconds.
  ASSERT_TRUE(StepUntil([&] { return !rig.match->strokes.empty(); }, 600));
  const HitBallParamsPhysicsFlight& report = rig.match->strokes.front().params;
  EXPECT_FALSE(rig.ai->IsInServe());
  EXPECT_EQ(report.hitType, static_cast<int>(HitType::Serve));
  EXPECT_FALSE(report.missWide);
  // The player lets go of the ball once it is struck, which leaves it free to receive the next
  // one.
  EXPECT_FALSE(rig.ai->ball);
  const FlightSequence& seq = ball_->flightSequence;
  ASSERT_NE(seq.GetFirstStage(), nullptr);
  EXPECT_EQ(seq.GetFirstStage()->startParams.angularVelocity, Vector3::zero());
  EXPECT_NE(seq.GetStageThatStartsFromTableSide(1.0f), nullptr) << "first bounce on its own half";
  EXPECT_TRUE(LandsOnNearHalf());
  EXPECT_EQ(ball_->playerThatHitBall().get(), rig.ai.get());
}

// ---- Returns: the clearance tries and the ordered miss

struct ClearanceCase {
  const char* name;
  FloatRange clearance;
  FloatRange missPercent;
  // The expected count is one more than the number of clearances tried: a first-try success gives
  // 2 and three failed tries give 4.
  int searches;  // launch searches of the stroke
  bool miss;
};

class ClearanceTries : public AiPlayerTest, public ::testing::WithParamInterface<ClearanceCase> {};

TEST_P(ClearanceTries, AReturnSearchesAtMostThreeClearancesAndAMissOnlyOne) {
  const ClearanceCase& c = GetParam();
  UseDefinitions({Certain()});
  UseShotTables(c.clearance, c.missPercent);
  auto rig = MakeAiRig<TableTennisAIPlayer>({0.0f, 0.0f, 2.0f});
  rig.match->shots = 4;
  Feed(rig, 0.0f, 0.9f, 0.7f);
  ASSERT_TRUE(rig.ai->chosenHitPlan.has_value());
  // The baseline is taken after ReceiveBall has chosen a plan, so searches made while planning
  // stay out of the stroke's count.
  const long long before = rig.ai->search.stats.searches;
  ASSERT_TRUE(StepUntil([&] { return !rig.match->strokes.empty(); }));
  EXPECT_EQ(rig.ai->search.stats.searches - before, c.searches);
  const HitBallParamsPhysicsFlight& report = rig.match->strokes.front().params;
  EXPECT_EQ(report.missWide, c.miss);
  EXPECT_NE(report.hitType, static_cast<int>(HitType::Serve));
  if (c.miss) {
    // An ordered miss leaves at 1.5 times the slowest speed that lands at the plain clearance.
    using Search = FlightInitialConditionsSearch;
    const FlightParams& launch = ball_->flightSequence.GetFirstStage()->startParams;
    const float angle = Search::GetAngle(rig.ai->heightAboveNet, 0.02f, launch.position);
    // This runs another search on the player's own search object, so it has to come after the
    // search count has been checked.
    const float vmin =
        rig.ai->search.FindMaxAcceptableVelocity(angle, 0.0f, Search::OptimumSearchType::SearchMin, false).magnitude;
    EXPECT_NEAR(launch.velocity.magnitude(), 1.5f * vmin, 0.02f);
  }
  // This picks out the stroke that succeeds at its first clearance. The stroke that used up its
  // three tries is not required to land.
  if (!c.miss && c.searches == 2) {
    EXPECT_TRUE(LandsOnNearHalf());
  }
}

// A clearance of -0.3 aims below the top of the net, so each try fails and the limit of three is
// reached. A miss chance of 100 percent orders the miss whatever the draw, and then the clearance
// no longer changes the count.
INSTANTIATE_TEST_SUITE_P(
    AiStroke, ClearanceTries,
    ::testing::Values(ClearanceCase{"safe clearance lands at the first try", {0.3f, 0.3f}, {0.0f, 0.0f}, 2, false},
                      ClearanceCase{"into the net tries three times", {-0.3f, -0.3f}, {0.0f, 0.0f}, 4, false},
                      ClearanceCase{"ordered miss searches once", {-0.3f, -0.3f}, {100.0f, 100.0f}, 2, true},
                      ClearanceCase{"ordered miss over the net", {0.3f, 0.3f}, {100.0f, 100.0f}, 2, true}),
    [](const ::testing::TestParamInfo<ClearanceCase>& info) {
      std::string name = info.param.name;
      for (char& ch : name) {
        // GoogleTest does not accept spaces in parameter names, so they become underscores. The
        // cast matters because isalnum is undefined for negative char values.
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      }
      return name;
    });

// ---- A table of fed balls: most land, some miss, as the definition implies

TEST_F(AiPlayerTest, TheLadderReturnsMostFedBallsAndTheWeakestMissesMore) {
  const auto shipped = engine::Resources::Load<TTAiPlayerDefinitions>("TTAiPlayerDefinitions");
  ASSERT_TRUE(shipped);
  // The first and last entries are compared as weakest and strongest, so they have to be two
  // different players.
  ASSERT_GE(shipped->players.size(), 2u);
  struct Feed_ {
    float x, z, t;
  };
  const std::vector<Feed_> feeds = {{0.0f, 0.9f, 0.7f},  {0.4f, 1.0f, 0.75f},  {-0.4f, 1.0f, 0.75f},
                                    {0.2f, 0.6f, 0.65f}, {-0.2f, 0.6f, 0.65f}, {0.5f, 1.2f, 0.8f},
                                    {-0.5f, 1.2f, 0.8f}, {0.0f, 1.1f, 0.6f}};
  std::vector<float> missRates;
  for (const int index : {0, static_cast<int>(shipped->players.size()) - 1}) {
    int played = 0;
    int landed = 0;
    // Four rounds of the eight feeds make 32 balls for each player. Repeating a feed is worthwhile
    // because the player's draws differ between rounds.
    for (int round = 0; round < 4; ++round) {
      for (const Feed_& f : feeds) {
        auto rig = MakeAiRig<TableTennisAIPlayer>({f.x, 0.0f, 2.2f});
        rig.ai->aiDefinition.index = index;
        // MakeAiRig has already run Init with the default index, so Init runs again to take up the
        // entry chosen here.
        rig.ai->Init(1, 1, {}, true);
        rig.match->shots = 6;
        Feed(rig, f.x, f.z, f.t);
        // The wait ends on a stroke or on the match being told of a coming miss. A ball that
        // brings no stroke counts neither as played nor as landed.
        if (!StepUntil([&] { return !rig.match->strokes.empty() || rig.match->willMiss > 0; })) continue;
        if (rig.match->strokes.empty()) continue;
        ++played;
        if (!rig.match->strokes.front().params.missWide && LandsOnNearHalf()) ++landed;
        engine::Object::DestroyImmediate(rig.body.player);
        engine::Object::DestroyImmediate(rig.opponentBody.player);
      }
    }
    SCOPED_TRACE(shipped->players[static_cast<size_t>(index)].name);
    // At least 24 of the 32 balls must be played. This also keeps the division below away from
    // zero.
    ASSERT_GE(played, static_cast<int>(feeds.size()) * 3) << "the computer reaches most fed balls";
    const float missRate = 1.0f - static_cast<float>(landed) / static_cast<float>(played);
    EXPECT_LE(missRate, 0.6f) << "even the weakest lands about half its returns";
    RecordProperty(shipped->players[static_cast<size_t>(index)].name + "_missRate", std::to_string(missRate));
    missRates.push_back(missRate);
  }
  EXPECT_GT(missRates.front(), 0.0f) << "the weakest opponent misses some";
  EXPECT_GE(missRates.front(), missRates.back()) << "the weakest misses at least as often as the strongest";
}

// ---- Walking without leave to hit

TEST_F(AiPlayerTest, WithoutLeaveToHitItWalksAndPlansTheHitOnceAllowed) {
  UseDefinitions({Certain()});
  // The player starts off the ball's line and without leave to hit, so it has to walk while the
  // choice of a plan is held back.
  auto rig = MakeAiRig<TableTennisAIPlayer>({0.6f, 0.0f, 2.4f}, false);
  Feed(rig, 0.0f, 0.9f, 0.7f);
  EXPECT_TRUE(rig.ai->movePlan.isActive);
  EXPECT_EQ(rig.match->chosenPlans, 0);
  engine::Runtime::Step();
  engine::Runtime::Step();
  EXPECT_EQ(rig.match->chosenPlans, 0);
  // Leave is given in mid-flight, and the plan must follow on the very next frame.
  rig.ai->canHitNow = true;
  engine::Runtime::Step();
  EXPECT_EQ(rig.match->chosenPlans, 1);
  ASSERT_TRUE(StepUntil([&] { return !rig.match->strokes.empty(); }));
  // Still one plan after the stroke: the choice is made once and not repeated on later frames.
  EXPECT_EQ(rig.match->chosenPlans, 1);
}

TEST_F(AiPlayerTest, AnOpponentsSmashSendsItOneTableLengthBack) {
  UseDefinitions({Certain()});
  auto rig = MakeAiRig<TableTennisAIPlayer>({0.0f, 0.0f, 2.0f});
  Feed(rig, 0.0f, 0.9f, 0.7f);
  // The player finishes its own stroke first, so it is between shots when the opponent's plan is
  // announced.
  ASSERT_TRUE(StepUntil([&] { return !rig.match->strokes.empty(); }));
  PlayerAnimationsController::HitPlan smash;
  smash.hitParams.type = HitType::Smash;
  rig.ai->OpponentChosenHitPlan(*rig.opponent, smash);
  ASSERT_TRUE(rig.ai->movePlan.isActive);
  // The place is counted from the net at z = 0, not from where the player stands: two half lengths
  // is half a table behind its own end line.
  EXPECT_EQ(rig.ai->movePlan.desiredPosition, Vector3(0.0f, 0.0f, 2.0f * Table::halfLength));
}

// ---- The tutorial player

TEST_F(AiPlayerTest, TheTutorialPlayerKeepsAimingWhereItIsToldAndRunsAtOneSpeed) {
  UseDefinitions({Certain()});
  auto rig = MakeAiRig<TutorialPlayer>({0.0f, 0.0f, 2.0f});
  // The tutorial player runs at 2.0, the low end of the range, from the first shot, where the
  // ordinary player would start at 3.0.
  EXPECT_FLOAT_EQ(rig.ai->GetSpeed(0), 2.0f);
  EXPECT_FLOAT_EQ(rig.ai->GetSpeed(40), 2.0f);
  // The aim sets the direction; the landing depth follows the speed blend.
  struct Case {
    std::optional<Vector3> aim;
    // Zero also stands for an aim that was dropped, which the check on myDesiredAim below relies
    // on.
    float expectedX;
  };
  // The order of the cases matters, because each one starts from the aim the last one left. The
  // second has no aim of its own and must still land near 0.45, and the fourth must find nothing
  // left of the aim at x = 3.
  for (const Case c : {Case{Vector3(0.5f, 0.0f, -1.0f), 0.45f}, Case{std::nullopt, 0.45f},
                       Case{Vector3(3.0f, 0.0f, -1.0f), 0.0f}, Case{std::nullopt, 0.0f}}) {
    // An aim stays for later shots; one off the table is dropped.
    if (c.aim) rig.ai->myDesiredAim = TutorialPlayer::DesiredAim{*c.aim, 0.0f};
    const size_t before = rig.match->strokes.size();
    Feed(rig, 0.0f, 0.9f, 0.7f);
    ASSERT_TRUE(rig.ai->chosenHitPlan.has_value());
    // Strokes cannot be used for this wait because the tutorial player adds none, so it watches
    // the ball's last hitter and the release of the ball.
    ASSERT_TRUE(StepUntil([&] { return ball_->playerThatHitBall().get() == rig.ai.get() && !rig.ai->ball; }));
    EXPECT_EQ(rig.match->strokes.size(), before) << "reports a racket shot, not a physics one";
    EXPECT_EQ(rig.ai->myDesiredAim.has_value(), c.expectedX != 0.0f);
    const FlightSequence::FlightPlanStage* landing = ball_->flightSequence.GetStageThatStartsFromTableSide(-1.0f);
    ASSERT_NE(landing, nullptr) << "lands on the opponent's half";
    EXPECT_NEAR(landing->startParams.position.x, c.expectedX, 0.2f);
    EXPECT_FALSE(rig.ai->movePlan.isActive) << "no walk after the shot";
    // The last hitter is cleared so that the next round's wait has to see a new shot.
    ball_->SetPlayerThatHitBall({});
  }
}

}  // namespace
