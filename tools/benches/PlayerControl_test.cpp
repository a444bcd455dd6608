/*
 * Checks the player control bench at three levels: its static choice and speed formulas on made-up
 * numbers, its planning and return shots on a real body and ball, and the whole tool scene with
 * the ball machine. The fixture tests mostly follow one path: launch a ball, place a two-sample
 * swipe in the gesture tracker, call the planner, then read the candidates and the swing queued in
 * the body's plan. Return tests call HitBall directly and read the ball's replaced flight. The
 * engine runtime is global state, so the fixture and the scene test reset it before and after
 * themselves. The last test covers which settings are refused at load.
 */
#include "tools/benches/PlayerControl.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/CommandLine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/JsonFields.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "match/ball/PhysicsBall.h"
#include "match/ball/RallyContext.h"
#include "match/flight/testing/FlightTestSupport.h"
#include "match/kinetic/KineticAnimationInfoDB.h"
#include "match/kinetic/KineticElementHit.h"
#include "match/player/testing/PlayerBodyKit.h"
#include "match/shot/FlightInitialConditionsSearch.h"
#include "match/table/Table.h"
#include "tools/benches/BallShooter.h"
#include "tools/benches/PlayerControlTool.h"

namespace {

using engine::Vector3;
using Params = PlayerControl::HitAnimationParams;

// Builds a stroke entry whose ranges have clearly different ends, so a test can tell which end was
// used. The height range runs downwards on purpose: its min is 0.4 and its max 0.1, so taking the
// max gives the flatter return.
Params Stroke(HitAnimationsStateEnum hit, int group, float fastest = 5.0f) {
  Params p;
  p.hitEnum = hit;
  p.group = group;
  p.hitSpeedRange = {0.1f, fastest};
  p.strengthRange = {0.2f, 0.8f};
  p.heightAboveNetRange = {0.4f, 0.1f};
  p.spinRange = {5.0f, 25.0f};
  return p;
}

// Puts a bench on a body standing at z = -2.2, the negative half, with a ball, two strokes in each
// list and a ball machine to refer to. Tests that need a camera add their own.
class PlayerControlTest : public ::testing::Test {
 protected:
  // The runtime is reset before anything is created, and the flight constants and animation
  // database are in place before the body. The first stroke in each list is a forehand and the
  // second a backhand, an order the miss swing test relies on.
  void SetUp() override {
    engine::Runtime::Reset();
    engine::Runtime::SetFrameRate(60);
    constants_.emplace();
    ASSERT_TRUE(KineticAnimationInfoDB::instance());
    body_ = body_testing::MakeBody(-1, {0, 0, -2.2f});
    bench = body_.plan->gameObject()->AddComponent<PlayerControl>();
    bench->ball = body_testing::MakeBall();
    bench->symDeltaTime = 0.02f;
    bench->hitAnimations = {Stroke(HitAnimationsStateEnum::ForehandTopspin1, 0),
                            Stroke(HitAnimationsStateEnum::BackhandTopspin1Hit1, 0)};
    bench->backHitAnimations = {Stroke(HitAnimationsStateEnum::ForehandBackspin1, 0),
                                Stroke(HitAnimationsStateEnum::BackhandBackspin1, 0)};
    auto machine = engine::GameObject::Create("Machine");
    // The machine stays inactive because the tests launch their own balls; the bench only needs
    // something to refer to.
    machine->SetActive(false);
    machine->transform()->SetPosition({0, 1.0f, 1.9f});
    shooter = machine->AddComponent<BallShooter>();
    shooter->ball = bench->ball;
    bench->shooter = shooter;
  }
  // References to engine objects are dropped before the runtime is reset, so none held by the
  // fixture outlives it.
  void TearDown() override {
    bench = {};
    shooter = {};
    body_ = {};
    constants_.reset();
    engine::Runtime::Reset();
  }
  // A ball from the far side that bounces at (x, table, -0.7) after 0.5 s.
  void LaunchAt(float x) {
    const FlightParams shot = body_testing::ShotTo(-1, {x, Table::tabletopy, -0.7f}, 0.5f, {});
    body_testing::Launch(*bench->ball, shot, model_);
  }
  // Replaces any earlier gesture with exactly two samples, so the swipe's first-to-last vector is
  // simply the second point minus the first.
  void Swipe(Vector3 from, Vector3 to) {
    bench->gestureTracker.Clear();
    FingerPos a;
    a.pos = from;
    FingerPos b;
    b.pos = to;
    b.screenPos = {100, 100, 0};  // samples at one screen point would merge
    bench->gestureTracker.AddPos(a);
    bench->gestureTracker.AddPos(b);
  }
  // Null when the plan holds no swing. It finds both planned swings and miss swings; tests tell
  // them apart by trackFlight, which is null for a miss swing.
  const KineticElementHit* QueuedSwing() const { return body_.plan->GetFirstElementOfType<KineticElementHit>(); }

  engine::Ref<PlayerControl> bench;
  engine::Ref<BallShooter> shooter;
  body_testing::Body body_;
  MagnusForceAndAirResistanceSquaredBallFlight model_;
  std::optional<flight_testing::ScopedFlightConstants> constants_;
};

// ---- The choice among candidates.

PlayerControl::HitPlan Plan(int group, float sideways, float hitSpeed, float fastest = 3.0f) {
  // Only the group, the sideways travel and the speed against its limit vary between plans. The
  // forward travel is 0.3 in each, so it cannot decide a case.
  PlayerControl::HitPlan p;
  p.hitParams.group = group;
  p.hitParams.hitSpeedRange = {0.1f, fastest};
  p.animSearchSolution.desiredPositionChange = {sideways, 0, 0.3f};
  p.hitAnimSpeed = hitSpeed;
  return p;
}

// Pins the order of the rules: a plan needs a finite speed above 0 and no higher than its stroke's
// fastest, then the lower group wins, then the smaller absolute sideways travel, then the earlier
// entry.
TEST(PlayerControlChoiceTest, LowerGroupThenLessSidewaysTravelWinsAndUnusableSpeedsAreSkipped) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* name;
    std::vector<PlayerControl::HitPlan> plans;
    int chosen;
  };
  // For example, travels of 0.6 and -0.2 in one group choose index 1, because 0.2 is the shorter
  // distance whatever its sign. A speed of 3.01 against a limit of 3 drops the group 0 plan, so
  // the group 1 plan wins although its group is higher.
  const std::vector<Case> cases = {
      {"same group: less sideways travel", {Plan(0, 0.6f, 1), Plan(0, -0.2f, 1)}, 1},
      {"same group, equal travel: the earlier", {Plan(0, 0.3f, 1), Plan(0, -0.3f, 1)}, 0},
      {"lower group despite more travel", {Plan(1, 0.1f, 1), Plan(0, 0.9f, 1)}, 1},
      {"higher group never replaces", {Plan(0, 0.9f, 1), Plan(1, 0.0f, 1)}, 0},
      {"speed equal to the fastest accepted", {Plan(0, 0.1f, 3.0f)}, 0},
      {"speed above the fastest", {Plan(0, 0.1f, 3.01f), Plan(1, 0.5f, 2)}, 1},
      {"zero, negative or no number", {Plan(0, 0, 0), Plan(0, 0, -1), Plan(0, 0, nan), Plan(0, 0, inf)}, -1},
      {"none", {}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PlayerControl::ChoosePlan(c.plans), c.chosen);
  }
}

TEST(PlayerControlChoiceTest, AMoveOfNoLengthPlaysAtMaxMoveSpeedAndTheReactionTimeStaysFinite) {
  // Lengths of 0 and 1e-7 both count as no move. Dividing by them would give an infinite or huge
  // speed, so the maximum of 3 comes back instead.
  EXPECT_FLOAT_EQ(PlayerControl::MoveAnimSpeed(3, 0, 0.5f), 3);
  EXPECT_FLOAT_EQ(PlayerControl::MoveAnimSpeed(3, 1e-7f, 0.5f), 3);
  EXPECT_FLOAT_EQ(PlayerControl::MoveAnimSpeed(3, 0.5f, 0.25f), 1.5f);
  // No move duration: the window has no width.
  EXPECT_EQ(PlayerControl::NormalizedReactionTime(1.0f, 0.0f, 3.0f, 0.4f, 5.0f, 0.5f), 0.0f);
  // Same inputs as the zero case above except for a move duration of 0.3, which gives the window a
  // width; the result must then be a fraction from 0 to 1.
  const float r = PlayerControl::NormalizedReactionTime(1.0f, 0.3f, 3.0f, 0.4f, 5.0f, 0.5f);
  EXPECT_TRUE(std::isfinite(r));
  EXPECT_GE(r, 0.0f);
  EXPECT_LE(r, 1.0f);
}

// ---- The hit planning on a real body and ball.

TEST_F(PlayerControlTest, ThePositioningCallMarksTheBounceAndQueuesNoSwing) {
  LaunchAt(0.2f);
  bench->OnShotBall();
  EXPECT_TRUE(bench->ballFlyingTowardsMe);
  ASSERT_FALSE(bench->lastPlanMissed);
  // Side -1 is the player's half, so this stage begins with the bounce there, and its start time
  // is the moment the bench should take as perfect. The launch aims for 0.5 s; the 0.03 leaves
  // room for the simulation's steps.
  const FlightSequence::FlightPlanStage* stage = bench->ball->flightSequence.GetStageThatStartsFromTableSide(-1);
  ASSERT_NE(stage, nullptr);
  EXPECT_FLOAT_EQ(bench->perfectHitTime, stage->startTime);
  EXPECT_NEAR(stage->startTime, 0.5f, 0.03f);
  EXPECT_EQ(QueuedSwing(), nullptr);
  EXPECT_FALSE(bench->candidates().empty());
}

TEST_F(PlayerControlTest, AZeroDesiredMoveGetsMaxMoveSpeedAndFiniteStrokeTimes) {
  LaunchAt(0.2f);
  // This first call only serves to learn where a stroke would start. Its front candidate is copied
  // below because the second call replaces the list.
  bench->GoToHit2(false, false);
  ASSERT_FALSE(bench->candidates().empty());
  // Stand exactly where the first candidate's stroke starts: its move has no length.
  const PlayerControl::HitPlan first = bench->candidates().front();
  // Drops whatever the first call queued. Otherwise the second search would start from where those
  // moves end and not from the position set here.
  body_.plan->CancelAll(false);
  bench->transform()->SetPosition(first.startAnimPosition);
  // With just this stroke left, the single candidate of the next call is the one whose starting
  // point the player now occupies.
  bench->hitAnimations = {bench->hitAnimations[static_cast<size_t>(first.hitIndex)]};
  // The swipe runs towards +z, so the planner takes hitAnimations, the list that was just cut
  // down, and not the back list.
  Swipe({0, Table::tabletopy, -1.0f}, {0, Table::tabletopy, -0.5f});
  bench->GoToHit2(true, false);
  ASSERT_EQ(bench->candidates().size(), 1u);
  const PlayerControl::HitPlan& plan = bench->candidates().front();
  EXPECT_LT(plan.animSearchSolution.desiredPositionChange.magnitude(), 1e-4f);
  EXPECT_FLOAT_EQ(plan.moveAnimSpeed, bench->maxMoveSpeed);
  EXPECT_TRUE(std::isfinite(plan.hitAnimSpeed));
  EXPECT_TRUE(std::isfinite(bench->reactionTime));
  const KineticElementHit* swing = QueuedSwing();
  ASSERT_NE(swing, nullptr);
  EXPECT_TRUE(std::isfinite(swing->animatorSpeed));
}

TEST_F(PlayerControlTest, ABallArrivingBeforeThePlayingElementEndsYieldsNoPlan) {
  LaunchAt(0.2f);
  // A hop slowed to last far longer than the ball's flight.
  auto hop = body_.plan->NewElement<KineticElementMove>();
  hop->animInfo = KineticAnimationInfoDB::instance()->GetMoveAnimationByEnum(MoveAnimationsStateEnum::HopLeft);
  ASSERT_NE(hop->animInfo, nullptr);
  // At 0.05 of its recorded speed the hop lasts twenty times as long. The check on the total
  // duration below makes sure this really exceeds the ball's flight, since otherwise an empty
  // candidate list would prove little.
  hop->animatorSpeed = 0.05f;
  body_.plan->AddElement(std::move(hop));
  ASSERT_GT(body_.plan->GetTransformStateAfterAllAnimationsFinish().duration, 3.0f);
  bench->GoToHit2(false, false);
  EXPECT_TRUE(bench->candidates().empty());
  EXPECT_TRUE(bench->lastPlanMissed);
}

TEST_F(PlayerControlTest, TheSwingsSpeedAfterTheHitStaysWithinItsBoundsWhateverItsSpeed) {
  std::vector<float> speeds;
  // Each value is how far the flight has already run when planning starts. The later it is, the
  // less time remains, which pushes the swing from slower than recorded to faster.
  for (const float late : {0.0f, 0.3f, 0.45f, 0.55f}) {
    SCOPED_TRACE(late);
    // The swing from the previous round must go first, because the bench does not plan another
    // while one is queued.
    body_.plan->CancelAll(false);
    LaunchAt(0.2f);
    bench->ball->flightSequence.Update(late);
    Swipe({0, Table::tabletopy, -1.0f}, {0.1f, Table::tabletopy, -0.5f});
    bench->GoToHit2(true, false);
    const KineticElementHit* swing = QueuedSwing();
    ASSERT_NE(swing, nullptr);
    // A round may legitimately end in a miss swing. That one is not timed against the ball, so its
    // speeds are not held to the rule below.
    if (bench->lastPlanMissed) {
      EXPECT_EQ(swing->trackFlight(), nullptr);
      continue;
    }
    EXPECT_GE(swing->animatorSpeedAfterHit, 0.75f);
    EXPECT_LE(swing->animatorSpeedAfterHit, 2.0f);
    // After the contact the swing moves back towards its recorded pace, within limits: a speed of
    // 1.25 gives 0.8, a speed of 2 gives 0.5 raised to 0.75, and a speed of 0.4 gives 2.5 lowered
    // to 2.
    EXPECT_FLOAT_EQ(swing->animatorSpeedAfterHit, std::clamp(1.0f / swing->animatorSpeed, 0.75f, 2.0f));
    speeds.push_back(swing->animatorSpeed);
  }
  // Swings both slower and faster than recorded were planned.
  ASSERT_GE(speeds.size(), 2u);
  EXPECT_LT(*std::min_element(speeds.begin(), speeds.end()), 1.0f);
  EXPECT_GT(*std::max_element(speeds.begin(), speeds.end()), 1.0f);
}

// With no flight to meet, the bench still answers a swipe with a swing at speed 2 that tracks no
// ball, and it consumes the gesture.
TEST_F(PlayerControlTest, WithoutAWorkingCandidateTheMissSwingPlaysByTheSwipesSide) {
  struct Case {
    float swipeX;
    size_t listSize;
    HitAnimationsStateEnum expected;
  };
  // The player stands at z < 0: a swipe to +x counts as to its left (index 1).
  const std::vector<Case> cases = {
      {0.3f, 2, HitAnimationsStateEnum::BackhandTopspin1Hit1},
      {-0.3f, 2, HitAnimationsStateEnum::ForehandTopspin1},
      {0.3f, 1, HitAnimationsStateEnum::ForehandTopspin1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.swipeX);
    body_.plan->CancelAll(false);
    bench->ball->flightSequence.ClearStages();  // no flight: no hit point for any entry
    // The one-entry case stands last in the table: growing the list again would fill it with
    // default strokes. In that case the side asks for index 1, which does not exist, and entry 0
    // plays.
    bench->hitAnimations.resize(c.listSize);
    Swipe({0, Table::tabletopy, -1.0f}, {c.swipeX, Table::tabletopy, -0.5f});
    // Set by hand so that the check after planning shows the bench clearing it, not merely finding
    // it false.
    bench->isInGesture = true;
    bench->GoToHit2(true, false);
    EXPECT_TRUE(bench->lastPlanMissed);
    EXPECT_EQ(bench->gestureTracker.Count(), 0);
    EXPECT_FALSE(bench->isInGesture);
    const KineticElementHit* swing = QueuedSwing();
    ASSERT_NE(swing, nullptr);
    EXPECT_EQ(swing->trackFlight(), nullptr);
    EXPECT_FLOAT_EQ(swing->animatorSpeed, 2.0f);
    EXPECT_EQ(swing->animInfo, KineticAnimationInfoDB::instance()->GetOrCreateHitAnimationByEnum(c.expected));
  }
}

TEST_F(PlayerControlTest, AMissSwingIsNotQueuedBehindAPlayingSwing) {
  bench->ball->flightSequence.ClearStages();
  // A bare swing stands in for one already under way. The plan must still hold one element
  // afterwards, yet the swipe is used up, so it cannot trigger a swing later.
  auto playing = body_.plan->NewElement<KineticElementHit>();
  playing->animInfo =
      KineticAnimationInfoDB::instance()->GetOrCreateHitAnimationByEnum(HitAnimationsStateEnum::ForehandTopspin1);
  body_.plan->AddElement(std::move(playing));
  Swipe({0, Table::tabletopy, -1.0f}, {0.2f, Table::tabletopy, -0.5f});
  bench->GoToHit2(false, false);
  EXPECT_EQ(body_.plan->Count(), 1);
  EXPECT_EQ(bench->gestureTracker.Count(), 0);
}

TEST_F(PlayerControlTest, TheSwipesDepthPicksTheStrokeList) {
  struct Case {
    float depth;
    bool back;
  };
  // The player is at z < 0: a swipe towards -z goes to its own end; no depth counts as +z.
  for (const Case c : {Case{-0.4f, true}, Case{0.4f, false}, Case{0.0f, false}}) {
    SCOPED_TRACE(c.depth);
    // The depth is added to the start's z, so -0.4 means a swipe from -1.0 to -1.4, towards the
    // player's own end.
    Swipe({0, Table::tabletopy, -1.0f}, {0.1f, Table::tabletopy, -1.0f + c.depth});
    // Compares addresses, because what matters is which of the bench's two lists is returned, not
    // whether the contents match.
    EXPECT_EQ(&bench->GetHitList(), c.back ? &bench->backHitAnimations : &bench->hitAnimations);
  }
}

TEST_F(PlayerControlTest, ASwingIsNeverPlannedTwice) {
  LaunchAt(0.2f);
  Swipe({0, Table::tabletopy, -1.0f}, {0.1f, Table::tabletopy, -0.5f});
  bench->GoToHit2(true, false);
  ASSERT_NE(QueuedSwing(), nullptr);
  const int queued = body_.plan->Count();
  // Capturing starts after the first plan, so its messages do not count. An empty log then shows
  // that the second call left before reaching any step that reports.
  engine::LogCapture log;
  Swipe({0, Table::tabletopy, -1.0f}, {0.1f, Table::tabletopy, -0.5f});
  bench->GoToHit2(true, false);
  EXPECT_EQ(body_.plan->Count(), queued);
  EXPECT_EQ(log.lines().size(), 0u);
}

TEST_F(PlayerControlTest, AOneSampleSwipeDoesNotPlanAndTheSecondSamplePlansOnTheNextFrame) {
  // Mouse points need a camera to become points in the scene, so this test places one behind and
  // above the player, tilted down by 30 degrees.
  auto cameraObject = engine::GameObject::Create("Main Camera");
  cameraObject->transform()->SetPosition({0, 1.8f, -3.4f});
  cameraObject->transform()->SetRotation(engine::Quaternion::Euler(30, 0, 0));
  bench->camera = cameraObject->AddComponent<engine::Camera>();
  LaunchAt(0.2f);
  bench->OnShotBall();
  const float w = bench->camera->pixelWidth();
  const float h = bench->camera->pixelHeight();
  engine::InputInjector::MouseDown(0, engine::Vector2(0.5f * w, 0.2f * h));
  // Frame one records the press as one sample, and frame two records the move as the second.
  // Planning sees two samples only on frame three, so an earlier swing would mean the bench
  // planned from an incomplete swipe.
  engine::Runtime::Step();
  EXPECT_TRUE(bench->isInGesture);
  EXPECT_EQ(bench->gestureTracker.Count(), 1);
  engine::InputInjector::MouseMove(engine::Vector2(0.52f * w, 0.4f * h));
  engine::Runtime::Step();
  EXPECT_EQ(bench->gestureTracker.Count(), 2);
  EXPECT_EQ(QueuedSwing(), nullptr);
  engine::LogCapture log;
  engine::Runtime::Step();
  const KineticElementHit* swing = QueuedSwing();
  ASSERT_NE(swing, nullptr);
  // A tracked flight shows that this is a planned stroke and not the untimed miss swing, which
  // would also satisfy the check above.
  EXPECT_NE(swing->trackFlight(), nullptr);
  bool logged = false;
  // Only the start of the line is compared, since the speed that follows varies.
  for (const engine::LogLine& line : log.lines()) logged |= line.text.rfind("Hit Anim speed ", 0) == 0;
  EXPECT_TRUE(logged);
}

TEST_F(PlayerControlTest, TheClosestAnimationIsTheFoundStartSidewaysNearestThePlayer) {
  // The third entry repeats the first stroke in a higher group. Both start at the same place, so
  // the tie must go to index 0 and index 2 can never be the answer.
  bench->hitAnimations = {Stroke(HitAnimationsStateEnum::ForehandTopspin1, 0),
                          Stroke(HitAnimationsStateEnum::BackhandTopspin1Hit1, 0),
                          Stroke(HitAnimationsStateEnum::ForehandTopspin1, 1)};
  LaunchAt(0.4f);
  const PlayerControl::ClosestAnimation closest = bench->GetClosestAnimationIndex(bench->hitAnimations);
  ASSERT_TRUE(closest.found);
  const auto db = KineticAnimationInfoDB::instance();
  const float x = bench->transform()->position().x;
  for (size_t i = 0; i < bench->hitAnimations.size(); ++i) {
    const KineticPlan::HitPoint point =
        bench->HitPoint(db->GetOrCreateHitAnimationByEnum(bench->hitAnimations[i].hitEnum));
    // Strokes without a reachable hit point have no meaningful start position and are left out of
    // the comparison. Only the x distance counts, with a small allowance for rounding.
    if (point.foundHitPosition) {
      EXPECT_LE(closest.distance, std::fabs(point.hitAnimationStartPosition.x - x) + 1e-6f);
    }
  }
  // The same stroke twice: the earlier one on equal distance.
  EXPECT_NE(closest.index, 2);
  EXPECT_EQ(closest.p.hitEnum, bench->hitAnimations[static_cast<size_t>(closest.index)].hitEnum);

  bench->ball->flightSequence.ClearStages();
  EXPECT_FALSE(bench->GetClosestAnimationIndex(bench->hitAnimations).found);
}

// ---- Power and the return shot.

TEST_F(PlayerControlTest, ThePowerAimsAtAHalfAtTheBounceHigherBeforeAndLowerAfter) {
  LaunchAt(0.2f);
  bench->OnShotBall();
  const float bounce = bench->perfectHitTime;
  // Keeps the earliest case, 0.15 s before the bounce, at a positive flight time.
  ASSERT_GT(bounce, 0.2f);
  struct Case {
    float at;
    int sign;  // of desiredPower - 0.5
  };
  for (const Case c : {Case{bounce - 0.15f, 1}, Case{bounce, 0}, Case{bounce + 0.1f, -1}}) {
    SCOPED_TRACE(c.at);
    // Update adds to the flight's clock, so it is set back first; otherwise each case would start
    // from the previous one's time.
    bench->ball->flightSequence.Reset();
    bench->ball->flightSequence.Update(c.at);
    bench->Update();
    if (c.sign == 0) {
      EXPECT_NEAR(bench->desiredPower, 0.5f, 1e-4f);
    } else {
      EXPECT_GT((bench->desiredPower - 0.5f) * static_cast<float>(c.sign), 0.01f);
    }
  }
}

TEST_F(PlayerControlTest, AnEntryWithoutTheDatabaseTakesItsRangesMaxWhenTimelyAndMinWhenFarOff) {
  LaunchAt(0.2f);
  bench->OnShotBall();
  Params entry = Stroke(HitAnimationsStateEnum::ForehandTopspin1, 0);
  // With the database switched off for this entry, strength, height and spin come from the entry's
  // own ranges, which is what the test reads back.
  entry.useHitFromDB = false;
  // Fills in directly what planning would have chosen, so the return can be tested without a swipe
  // or a queued swing.
  bench->hitList = {entry};
  bench->hitAnimationIndex = 0;
  struct Case {
    float offset;
    bool best;
  };
  for (const Case c :
       {Case{0.0f, true}, Case{0.05f, true}, Case{-0.04f, true}, Case{0.2f, false}, Case{-0.35f, false}}) {
    SCOPED_TRACE(c.offset);
    // HitBall replaces the ball's flight with the return, so each case needs a fresh incoming
    // ball.
    LaunchAt(0.2f);
    bench->timeWhenHit = bench->perfectHitTime + c.offset;
    KineticElementHit hit;
    hit.flightTimeWhenHit = bench->perfectHitTime + 0.3f;
    bench->HitBall(hit);
    // A hit within 0.05 s of the bounce must give strength 0.8, height 0.1 and spin 25; one 0.2 s
    // or more away must give 0.2, 0.4 and 5.
    const auto pick = [&](FloatRange r) { return c.best ? r.max : r.min; };
    EXPECT_FLOAT_EQ(bench->lastReturnStrength, pick(entry.strengthRange));
    EXPECT_FLOAT_EQ(bench->lastReturnHeight, pick(entry.heightAboveNetRange));
    EXPECT_FLOAT_EQ(bench->lastReturnSpin, pick(entry.spinRange));
  }
}

TEST_F(PlayerControlTest, TheAimFollowsTheSwipesSlopeAndWithoutASwipeTheMiddleOfTheFarHalf) {
  const Vector3 ball(0.2f, 1.0f, -1.0f);
  struct Case {
    const char* name;
    Vector3 from;
    Vector3 swipe;  // first-to-last
    float x;
  };
  const float far = Table::halfLength;
  // Worked from a ball at x = 0.2, z = -1: a straight swipe keeps 0.2 and aims at 0.75 of it,
  // 0.15. The slanted one moves 0.1 sideways over 0.5 of depth, a slope of 0.2, carried over the
  // distance from z = -1 to the far end. A result beyond the table's side is limited to its half
  // width before the 0.75 applies, and a swipe without depth counts as slope 0, avoiding a
  // division by zero.
  const std::vector<Case> cases = {
      {"straight", ball, {0, 0, 0.5f}, 0.75f * 0.2f},
      {"slanted", ball, {0.1f, 0, 0.5f}, 0.75f * (0.2f + 0.2f * (far + 1.0f))},
      {"ball off the table's side", {2.0f, 1.0f, -1.0f}, {0, 0, 0.5f}, 0.75f * Table::halfwidth},
      {"no depth", ball, {0.3f, 0, 0}, 0.75f * 0.2f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Swipe({0, Table::tabletopy, -1.0f}, Vector3(0, Table::tabletopy, -1.0f) + c.swipe);
    const Vector3 aim = bench->GetPositionToAimFor(c.from);
    EXPECT_TRUE(std::isfinite(aim.x));
    EXPECT_NEAR(aim.x, c.x, 1e-4f);
    EXPECT_FLOAT_EQ(aim.z, far);
  }
  // Without samples there is no direction to follow, so the target is the centre line, halfway
  // along the far half instead of at its end.
  bench->gestureTracker.Clear();
  const Vector3 middle = bench->GetPositionToAimFor(ball);
  EXPECT_FLOAT_EQ(middle.x, 0.0f);
  EXPECT_FLOAT_EQ(middle.z, 0.5f * far);
}

TEST_F(PlayerControlTest, AReturnAfterItsPlannedMomentStartsItsFlightFromTheBeginning) {
  struct Case {
    float now;
    float tHit;
    float advance;
  };
  // The new flight starts ahead by the planned moment minus the current time, but never by less
  // than 0. Hitting at 0.65 for a plan of 0.7 gives 0.05, while hitting at 0.75 would give -0.05
  // and therefore starts at 0.
  for (const Case c : {Case{0.7f, 0.7f, 0.0f}, Case{0.75f, 0.7f, 0.0f}, Case{0.65f, 0.7f, 0.05f}}) {
    SCOPED_TRACE(c.now);
    LaunchAt(0.2f);
    bench->OnShotBall();
    bench->ball->flightSequence.Update(c.now);
    KineticElementHit hit;
    hit.flightTimeWhenHit = c.tHit;
    bench->HitBall(hit);
    EXPECT_FALSE(bench->ballFlyingTowardsMe);
    EXPECT_NEAR(bench->lastReturnAdvance, c.advance, 1e-5f);
    EXPECT_NEAR(bench->ball->flightSequence.flightTime, c.advance, 1e-5f);
    // The return goes to the far half.
    const FlightSequence& flight = bench->ball->flightSequence;
    ASSERT_GT(flight.stageCount(), 0);
    // The first stage's end is where the return first comes down; a positive z puts it on the
    // opponent's side.
    EXPECT_GT(flight.PositionAt(flight.stage(0).duration).z, 0.0f);
  }
}

TEST_F(PlayerControlTest, TheReturnUsesTheBenchsOwnSearchAndLeavesTheRallyContextsAlone) {
  // Held by reference, with the values below copied first, so the later checks see any change the
  // return made to the shared search.
  FlightInitialConditionsSearch& shared = bench->ball->rally().search;
  const auto speeds = shared.velocityMagnitudeBoundaries;
  const Vector3 forward = shared.forwardDirection;
  const Vector3 from = shared.incomingParams.position;
  LaunchAt(0.2f);
  bench->OnShotBall();
  KineticElementHit hit;
  hit.flightTimeWhenHit = bench->perfectHitTime + 0.3f;
  bench->HitBall(hit);
  EXPECT_EQ(shared.velocityMagnitudeBoundaries.max, speeds.max);
  EXPECT_EQ(shared.velocityMagnitudeBoundaries.min, speeds.min);
  EXPECT_EQ(shared.forwardDirection, forward);
  EXPECT_EQ(shared.incomingParams.position, from);
  // The bench's own search did receive its speed limit, which shows that the return was searched
  // for there.
  EXPECT_EQ(bench->search().velocityMagnitudeBoundaries.max, 25.0f);
  EXPECT_GT(bench->lastReturnSpeed, 0.0f);
}

// ---- The tool scene: the whole cycle with the ball machine.

TEST(PlayerControlSceneTest, TheAutopilotKeepsARallyGoingWithTheMachine) {
  engine::Runtime::Reset();
  engine::Runtime::SetFrameRate(60);
  // A fixed seed makes the machine's random shots, and so the whole rally, repeatable.
  engine::Random::InitState(5);
  engine::CommandLine::Clear();
  PlayerControlTool::Register();
  engine::LogCapture log;
  // The number of returns is in place before the scene loads, so the tool finds it when it starts.
  engine::CommandLine::Set("returns", std::string("2"));
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow(PlayerControlTool::kScene));
  // 1800 frames at 60 per second are 30 s of play. The five extra frames let the tool reach its
  // own limit and quit with its own exit code before this loop gives up.
  for (int frame = 0; frame < PlayerControlTool::kMaxFrames + 5 && !engine::Application::quitRequested(); ++frame) {
    engine::Runtime::Step();
  }
  EXPECT_EQ(engine::Application::exitCode(), 0);
  EXPECT_TRUE(log.Contains("Rally: 2 returns of "));
  EXPECT_TRUE(log.Contains("Hit Anim speed "));
  // Each return is the machine's cue: it reports the ball back.
  int returned = 0;
  for (const engine::LogLine& line : log.lines()) returned += line.text == "Ball returned" ? 1 : 0;
  EXPECT_EQ(returned, 2);
  engine::CommandLine::Clear();
  engine::Runtime::Reset();
}

// ---- Settings.

TEST(PlayerControlSettingsTest, BadSettingsAreRefusedAtLoad) {
  // A valid entry reused in the bad cases below, so that each document has just one thing wrong.
  const std::string stroke = R"({"hitEnum": "ForehandTopspin1", "type": "TopspinHit", "hitSpeedRange": [0.5, 3]})";
  const std::string lists = R"("hitAnimations": [)" + stroke + R"(], "backHitAnimations": [)" + stroke + "]";
  PlayerControlSettings good;
  // The baseline has to load; if it did not, the refusals below could come from the shared part
  // and prove nothing.
  EXPECT_NO_THROW(nlohmann::json::parse("{" + lists + "}").get_to(good));
  const std::vector<std::string> bad = {
      R"({"backHitAnimations": [)" + stroke + "]}",
      R"({"hitAnimations": [], "backHitAnimations": [)" + stroke + "]}",
      R"({"hitAnimations": [{"hitEnum": "Cartwheel", "hitSpeedRange": [0, 3]}], "backHitAnimations": [)" + stroke +
          "]}",
      R"({"hitAnimations": [{"hitEnum": "Smash", "type": "Lob", "hitSpeedRange": [0, 3]}], "backHitAnimations": [)" +
          stroke + "]}",
      R"({"hitAnimations": [{"hitEnum": "Smash"}], "backHitAnimations": [)" + stroke + "]}",
      "{" + lists + R"(, "startPower": 1.5})",
      "{" + lists + R"(, "maxMoveSpeed": 0})",
      "{" + lists + R"(, "symDeltaTime": 0})",
  };
  for (const std::string& text : bad) {
    SCOPED_TRACE(text);
    // A new object for each case keeps values from an earlier partial load out of the next one.
    PlayerControlSettings fresh;
    EXPECT_THROW(nlohmann::json::parse(text).get_to(fresh), engine::json::SchemaError);
  }
}

}  // namespace
