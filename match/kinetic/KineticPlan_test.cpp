/*
 * Plays strokes, moves, serves and path searches on a simulated body at 60 frames per second and
 * checks where and when they end. The fixture builds a body and a ball in an airless scene; a test
 * then shoots a ball or queues elements itself and steps the engine. Stroke tests go in the order
 * shoot, plan, choose, queue, step, because planning reads the flight the ball is on at that
 * moment. Tests that look into the queue before stepping again see the values as they were
 * planned.
 */
#include "match/kinetic/KineticPlan.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/testing/EngineTest.h"
#include "match/flight/testing/FlightTestSupport.h"
#include "match/kinetic/KineticAnimationInfoDB.h"
#include "match/kinetic/KineticElementHit.h"
#include "match/kinetic/KineticElementMoveConstant.h"
#include "match/kinetic/KineticServeHitElement.h"
#include "match/kinetic/StrokeStart.h"
#include "match/player/TableTennisPlayerBase.h"
#include "match/player/testing/PlayerBodyKit.h"
#include "match/table/Table.h"

namespace {

using engine::Vector3;
using Plan = PlayerAnimationsController::HitPlan;

// A body on the near half (side -1) and a ball from the far half, flown without air.
class BodyTest : public engine::testing::EngineTest {
 protected:
  // The table side of the body.
  virtual int Side() const { return -1; }

  void SetUp() override {
    EngineTest::SetUp();
    constants_.emplace(flight_testing::Vacuum);
    engine::Runtime::SetFrameRate(60);
    // Side -1 puts the body at z = -2 and side 1 at z = 2, so each starts on its own half.
    const float s = static_cast<float>(Side());
    body_ = body_testing::MakeBody(Side(), {0.0f, 0.0f, 2.0f * s});
    ball_ = body_testing::MakeBall();
    engine::Runtime::Step();
  }

  // Launches a shot landing after t seconds at (x, table, z) of the body's own frame: x to its
  // right, z < 0 towards its end of the table.
  void Shoot(float x, float z, float t, Vector3 spin = {}) {
    // Turning the body's frame into the table's flips both x and z for side 1 and neither for side
    // -1. A shot to (0.72, -0.9) lands at (0.72, -0.9) for the near body and at (-0.72, 0.9) for
    // the far one.
    const float mirror = -static_cast<float>(Side());
    body_testing::Launch(
        *ball_, body_testing::ShotTo(Side(), {x * mirror, Table::tabletopy + 0.02f, z * mirror}, t, spin), model_);
  }

  // The hit-point search steps 0.02 s, finer than the 0.1 s used in play. ChooseHitPlan returns a
  // pointer into the vector it is given, so a caller has to keep this result alive for as long as
  // it uses the choice.
  std::vector<Plan> Plans(bool back = false) {
    return body_.controller->CreateHitPlans(back, *body_.plan, *ball_, 0.02f, false);
  }

  // Mixes values from two moments: the callback fills in the flight time and the two positions,
  // while the racket is read once the whole frame is over.
  struct Strike {
    bool fired = false;
    float flightTime = 0;
    Vector3 racket;       // after the frame of the callback (the hand's IK applied)
    Vector3 hitPosition;  // where the element meant the racket to meet the ball
    Vector3 ballAtHit;    // the ball at the planned hit time
    float planned = 0;
    int frame = 0;
  };

  // Plans, queues the chosen plan and plays frames until the hit (or `frames` frames).
  std::optional<Strike> PlayChosen(int frames = 200) {
    const std::vector<Plan> plans = Plans();
    const Plan* chosen = body_.controller->ChooseHitPlan(plans);
    // An empty result means that no stroke was chosen; a stroke that was queued but did not strike
    // comes back with fired still false. Callers check both.
    if (chosen == nullptr) return std::nullopt;
    Strike strike;
    strike.planned = chosen->hitFlightTime;
    bool fired = false;
    // The callback runs inside a frame, so it takes the flight time there. The ball's position
    // comes from the flight at the planned time, not from where the ball is now, since the strike
    // may come up to a frame before that time.
    body_.controller->AddHitAnimation(*body_.plan, *chosen, ball_, [&](KineticElementHit& e) {
      fired = true;
      strike.flightTime = ball_->flightSequence.flightTime;
      strike.hitPosition = e.hitPosition;
      strike.ballAtHit = ball_->flightSequence.PositionAt(e.flightTimeWhenHit);
    });
    // Stops right after the frame in which the callback ran, so that the racket read below belongs
    // to the frame of the hit and not to the follow-through.
    for (int f = 0; f < frames && !fired; ++f) {
      engine::Runtime::Step();
      strike.frame = f;
    }
    strike.fired = fired;
    strike.racket = body_.racket->position();
    return strike;
  }

  std::optional<flight_testing::ScopedFlightConstants> constants_;
  MagnusForceAndAirResistanceSquaredBallFlight model_;
  body_testing::Body body_;
  engine::Ref<PhysicsBall> ball_;
};

// Has to match the frame rate given in SetUp; the tests use it to turn counted frames into
// seconds.
constexpr float kFrame = 1.0f / 60.0f;
// The racket centre is within this of the ball's centre at the planned hit, after the frame of the hit.
constexpr float kRacketTolerance = 0.03f;

struct Shot {
  const char* name;
  float x, z, t;   // landing point on the body's half (its own frame) and flight time to it
  int expectSide;  // +1 forehand, -1 backhand, 0 either
};

// The first part of the parameter is the body's side, the second the shot. SetUp reads the side
// through Side(), so the same shots are played from both ends.
class IncomingBalls : public BodyTest, public ::testing::WithParamInterface<std::tuple<int, Shot>> {
 protected:
  int Side() const override { return std::get<0>(GetParam()); }
};

// The side is read from the stroke's recorded hit position, where positive x lies to the body's
// right, and not from the state's name.
bool IsForehand(const HitAnimationInfo& hit) { return hit.hitPosition.x > 0.0f; }

// Checks first the choice as planned, then the same stroke as played. Planning and playing are
// held to separate limits, so a failure shows which of the two went off.
TEST_P(IncomingBalls, TheBodyReachesTheBallAndTheRacketMeetsItAtTheHitMoment) {
  const Shot& shot = std::get<1>(GetParam());
  Shoot(shot.x, shot.z, shot.t);
  const std::vector<Plan> plans = Plans();
  const Plan* chosen = body_.controller->ChooseHitPlan(plans);
  ASSERT_NE(chosen, nullptr) << "no stroke reaches the ball";
  const HitAnimationInfo& hit = *chosen->hitInfo;
  if (shot.expectSide != 0) {
    EXPECT_EQ(IsForehand(hit) ? 1 : -1, shot.expectSide) << hit.animatorStateName;
  }
  // The search's rules hold for the chosen hit point.
  const KineticPlan::HitPoint& hp = chosen->hitPoint;
  // The hit point and the hit time are stored apart; they agree only if the ball's flight passes
  // through that point at that time.
  EXPECT_LT((ball_->flightSequence.PositionAt(chosen->hitFlightTime) - hp.maxPosition).magnitude(), 1e-3f);
  EXPECT_GE(hp.maxPosition.y, hit.hitPosition.y + hit.yHitAdjustRange.min - 1e-4f);
  EXPECT_LE(hp.maxPosition.y, hit.hitPosition.y + hit.yHitAdjustRange.max + 1e-4f);
  EXPECT_EQ(chosen->startAnimPosition.y, 0.0f);
  // The absolute value serves both halves: the stroke has to start at least the record's minimum
  // distance behind the end of the table, whichever end it is.
  EXPECT_GE(std::fabs(chosen->startAnimPosition.z), Table::halfLength + hit.minDistanceFromTable - 1e-4f);
  EXPECT_LE(chosen->speed, body_.controller->maxMoveSpeed + 1e-4f);

  // PlayChosen plans afresh. No frame has been stepped since the planning above, so body and ball
  // stand just as they did for the plan checked there.
  const auto strike = PlayChosen();
  ASSERT_TRUE(strike && strike->fired) << hit.animatorStateName << " never struck";
  // Together the two limits ask for a strike on the last frame that does not pass the planned
  // time. With 0.700 planned, a strike at 0.690 is accepted, one at 0.680 is early and one at
  // 0.705 is late.
  EXPECT_LE(strike->planned - strike->flightTime, kFrame + 1e-4f) << "struck early";
  EXPECT_GE(strike->planned - strike->flightTime, -1e-4f) << "struck late";
  EXPECT_LT((strike->racket - strike->ballAtHit).magnitude(), kRacketTolerance)
      << hit.animatorStateName << " racket " << strike->racket.ToString(3) << " ball " << strike->ballAtHit.ToString(3);
  EXPECT_LT((strike->hitPosition - strike->ballAtHit).magnitude(), 0.03f);
  // The body stays on its own half.
  EXPECT_GT(body_.position().z * static_cast<float>(Side()), 0.0f);
}

// Two sides by nine shots give 18 cases. Only the wide shots fix which wing must answer; near the
// middle either is right.
INSTANTIATE_TEST_SUITE_P(
    AcrossTheHalf, IncomingBalls,
    ::testing::Combine(::testing::Values(-1, 1),
                       ::testing::Values(Shot{"Middle", 0.0f, -0.9f, 0.5f, 0}, Shot{"Near", 0.1f, -0.25f, 0.45f, 0},
                                         Shot{"Far", -0.1f, -1.3f, 0.5f, 0},
                                         Shot{"WideForehand", 0.72f, -0.9f, 0.5f, 1},
                                         Shot{"WideBackhand", -0.72f, -0.9f, 0.5f, -1},
                                         Shot{"NearWideForehand", 0.7f, -0.3f, 0.5f, 1},
                                         Shot{"FarWideBackhand", -0.7f, -1.3f, 0.45f, -1},
                                         Shot{"High", 0.2f, -1.0f, 1.1f, 0}, Shot{"Low", -0.2f, -1.2f, 0.32f, 0})),
    [](const ::testing::TestParamInfo<std::tuple<int, Shot>>& info) {
      // Joins side and shot into names such as NearSideMiddle; the side must be part of it, as
      // test names within a suite have to differ.
      return std::string(std::get<0>(info.param) < 0 ? "NearSide" : "FarSide") + std::get<1>(info.param).name;
    });

// A hop with a set end is followed by a swing without one. The hop must land on its target, and
// the swing must then add its recorded position change to that place.
TEST_F(BodyTest, AMoveArrivesWhereAndWhenThePlanSays) {
  const auto db = KineticAnimationInfoDB::instance();
  ASSERT_NE(db, nullptr);
  const Vector3 start = body_.position();
  const Vector3 target = start + Vector3(0.62f, 0.0f, 0.05f);
  auto hop = body_.plan->NewElement<KineticElementMove>();
  hop->animInfo = db->GetMoveAnimationByEnum(MoveAnimationsStateEnum::HopRight);
  hop->useDesiredEnd = true;
  hop->desiredEndPosition = target;
  hop->startFromCurrentPosition = true;
  hop->animatorSpeed = 2.0f;
  body_.plan->AddElement(std::move(hop));
  auto swing = body_.plan->NewElement<KineticElementHit>();
  swing->animInfo = db->GetOrCreateHitAnimationByEnum(HitAnimationsStateEnum::ForehandTopspin1);
  swing->startFromCurrentPosition = true;
  swing->animatorSpeed = 2.0f;
  body_.plan->AddElement(std::move(swing));
  engine::Runtime::Step();  // the hop starts
  const KineticPlan::TransformState ahead = body_.plan->GetTransformStateAfterAllAnimationsFinish();
  // Clip length over playback speed: 0.5 s at speed 2 lasts 0.25 s, or 15 frames. The swing's 1 s
  // at the same speed adds 0.5 s, so both end after about 0.75 s.
  const float hopLength = 0.5f / 2.0f;
  // The look-ahead counts only what is left to play. One frame has been run already, so about 0.72
  // s is expected, give or take two frames.
  EXPECT_NEAR(ahead.duration, hopLength + 1.0f / 2.0f - kFrame * 2.0f, 2 * kFrame);

  // Starts at 1 for the step that started the hop. The limits of 100 and 200 frames end the loops
  // even if an element never finishes.
  int frames = 1;
  while (body_.plan->Count() == 2 && frames < 100) {
    engine::Runtime::Step();
    ++frames;
  }
  EXPECT_NEAR(frames * kFrame, hopLength, 2 * kFrame);
  EXPECT_LT((body_.position() - target).magnitude(), 0.01f) << body_.position().ToString(3);
  while (body_.plan->Count() > 0 && frames < 200) {
    engine::Runtime::Step();
    ++frames;
  }
  EXPECT_NEAR(frames * kFrame, hopLength + 0.5f, 3 * kFrame);
  // The expected end is the target plus the swing's own travel, so an error in handing the
  // position from one element to the next shows up here.
  const HitAnimationInfo* forehand = db->GetOrCreateHitAnimationByEnum(HitAnimationsStateEnum::ForehandTopspin1);
  EXPECT_LT((body_.position() - (target + forehand->positionChange)).magnitude(), 0.01f);
}

TEST_F(BodyTest, ChoosingPrefersTheLowestGroupThenTheLeastSidewaysMove) {
  // Fills in just the values the cases vary, so each row reads as group, sideways distance,
  // playback speed and whether a hit point was found.
  auto plan = [](int group, float dx, float speed, bool found) {
    Plan p;
    p.hitParams.group = group;
    p.directionToHit = {dx, 0.0f, 0.0f};
    p.hitAnimSpeed = speed;
    p.hitPoint.foundHitPosition = found;
    return p;
  };
  PlayerAnimationsController& c = *body_.controller;
  struct Case {
    std::vector<Plan> plans;
    int expected;  // index, -1 for none
  };
  // The second row shows that the group is compared first: group 1 wins with 0.9 to cover against
  // group 2 with none. The speed limit is inclusive, as 5 is accepted and 5.5 is not.
  const Case cases[] = {
      {{plan(0, 0.4f, 1, true), plan(0, 0.2f, 1, true)}, 1},
      {{plan(2, 0.0f, 1, true), plan(1, 0.9f, 1, true)}, 1},
      {{plan(0, 0.2f, 1, true), plan(0, -0.2f, 1, true)}, 0},    // equal: the first stays
      {{plan(0, 0.0f, 0, true), plan(1, 0.5f, 1, true)}, 1},     // speed 0 never chosen
      {{plan(0, 0.0f, 5.5f, true), plan(1, 0.5f, 5, true)}, 1},  // above the fastest playback
      {{plan(0, 0.0f, 1, false)}, -1},
      {{}, -1},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Plan* chosen = c.ChooseHitPlan(cases[i].plans);
    // The choice points into the vector of the same case, so the pointer difference is its index.
    const int index = chosen == nullptr ? -1 : static_cast<int>(chosen - cases[i].plans.data());
    EXPECT_EQ(index, cases[i].expected) << "case " << i;
  }
}

TEST_F(BodyTest, CancellingMidMoveAndPlanningAgainMeetsTheNewBall) {
  Shoot(0.72f, -0.9f, 0.5f);
  const std::vector<Plan> first = Plans();
  const Plan* chosen = body_.controller->ChooseHitPlan(first);
  ASSERT_NE(chosen, nullptr);
  bool firstFired = false;
  body_.controller->AddHitAnimation(*body_.plan, *chosen, ball_, [&](KineticElementHit&) { firstFired = true; });
  // Twelve frames are 0.2 s, enough to be under way but well short of the bounce at 0.5 s, so the
  // stroke is cancelled before it could strike.
  engine::Runtime::Run(12);
  ASSERT_GT(body_.plan->Count(), 0);
  const Vector3 midway = body_.position();
  // A new ball to the other wing: the old plan goes, the body plans from where it stands.
  Shoot(-0.7f, -1.0f, 0.5f);
  body_.plan->CancelAll(false);
  EXPECT_EQ(body_.plan->Count(), 0);
  const auto strike = PlayChosen();
  ASSERT_TRUE(strike && strike->fired);
  // Checked only after the second stroke has been played out, so a callback left over from the
  // cancelled plan would have had time to run.
  EXPECT_FALSE(firstFired);
  EXPECT_LT((strike->racket - strike->ballAtHit).magnitude(), kRacketTolerance);
  // Without this the test could pass with a body that had never left x = 0, where cancelling
  // mid-move would not have been tried at all.
  EXPECT_NE(midway.x, 0.0f);  // the first approach had started
}

TEST_F(BodyTest, CancellingPendingElementsKeepsThePlayingOne) {
  // Queues moves of one second to the place where the body already stands, so the queue fills up
  // without the body going anywhere.
  auto queue = [&](int n) {
    for (int i = 0; i < n; ++i) {
      auto walk = body_.plan->NewElement<KineticElementMoveConstant>();
      walk->desiredEndPosition = body_.position();
      walk->duration = 1.0f;
      body_.plan->AddElement(std::move(walk));
    }
  };
  queue(1);
  // With a single element in the queue there is nothing pending, so the call must leave it alone.
  // Two more are then added, and of the three only the head may remain.
  body_.plan->CancelAllPendingElements(1);
  EXPECT_EQ(body_.plan->Count(), 1);
  queue(2);
  KineticPlanElement* head = body_.plan->activeElement();
  body_.plan->CancelAllPendingElements(1);
  ASSERT_EQ(body_.plan->Count(), 1);
  // The count alone would not show which element survived; the pointer taken before the call does.
  EXPECT_EQ(body_.plan->activeElement(), head);
  body_.plan->CancelAll(false);
  EXPECT_EQ(body_.plan->Count(), 0);
  // After the cancel the animator may still be blending, with Idle as its next state, or may
  // already be in it; both are accepted.
  EXPECT_TRUE(body_.animator->GetNextAnimatorStateInfo(0).IsName("Idle") ||
              body_.animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  // The look-ahead of an empty queue is the current pose.
  const KineticPlan::TransformState now = body_.plan->GetTransformStateAfterAllAnimationsFinish();
  EXPECT_EQ(now.position, body_.position());
  EXPECT_EQ(now.duration, 0.0f);
}

TEST_F(BodyTest, ABallOutOfReachGetsAMissApproach) {
  // Slowed so far that no stroke can reach the ball: at 0.4 per second the body covers 0.16 in the
  // 0.4 s before the bounce, while the ball comes down 0.75 to the side.
  body_.controller->maxMoveSpeed = 0.4f;
  body_.controller->maxJumpSpeed = 0.2f;
  Shoot(0.75f, -0.3f, 0.4f);
  const std::vector<Plan> plans = Plans();
  ASSERT_EQ(body_.controller->ChooseHitPlan(plans), nullptr);
  const std::vector<Plan> misses = body_.controller->CreateMissPlans(plans, *body_.plan, *ball_, 0.02f, false);
  // Each hit plan gives one miss plan, so none of the strokes drops out before the choice.
  ASSERT_EQ(misses.size(), plans.size());
  const Plan* miss = body_.controller->ChooseMissPlan(misses);
  ASSERT_NE(miss, nullptr);
  EXPECT_FALSE(miss->hitPoint.foundHitPosition);
  EXPECT_GT(miss->hitPoint.minApproachOptional, 0.0f);
  // The chosen miss must come at least as close to the ball as any other; equal ones are allowed.
  for (const Plan& other : misses) EXPECT_GE(other.hitPoint.minApproachOptional, miss->hitPoint.minApproachOptional);
  // Measured before the plan is filled and stepped. The test asks only that half a second brings
  // the body nearer to the start of the stroke, not that it arrives.
  const float before = (body_.position() - miss->hitPoint.hitAnimationStartPosition).magnitude();
  body_.controller->FillPlanForMiss(*body_.plan, *miss, *ball_);
  EXPECT_EQ(body_.plan->Count(), 2);
  engine::Runtime::Run(30);
  EXPECT_LT((body_.position() - miss->hitPoint.hitAnimationStartPosition).magnitude(), before);
}

TEST_F(BodyTest, AnElementWhoseStateNeverComesEndsWithAnErrorAfterABoundedWait) {
  MoveAnimationInfo unknown;
  unknown.animatorStateName = "NoSuchState";
  unknown.clipLength = 0.5f;
  unknown.positionChange = {1.0f, 0.0f, 0.0f};
  auto move = body_.plan->NewElement<KineticElementMove>();
  // The element keeps a pointer to this local record, so the record has to outlive it; the loop
  // below runs until the plan has let go of the element.
  move->animInfo = &unknown;
  move->startFromCurrentPosition = true;
  body_.plan->AddElement(std::move(move));
  const Vector3 start = body_.position();
  engine::LogCapture log;
  int frames = 0;
  while (body_.plan->Count() > 0 && frames < 600) {
    engine::Runtime::Step();
    ++frames;
  }
  EXPECT_EQ(body_.plan->Count(), 0);
  // The wait for a state has an upper limit of kMaxStateWait, and four frames are granted for
  // starting and removing the element. The 600 frames of the loop only keep a stuck plan from
  // hanging the test.
  EXPECT_LE(frames * kFrame, KineticElementMove::kMaxStateWait + 4 * kFrame);
  EXPECT_TRUE(log.Contains("\"NoSuchState\" did not start"));
  // The record asks for a move of 1 in x, but a clip that never started must not move the body at
  // all.
  EXPECT_EQ(body_.position(), start);
}

TEST_F(BodyTest, AStrokeWhoseRecordHasNoLengthEndsAtOnceWithoutStriking) {
  Shoot(0.0f, -0.9f, 0.5f);
  const auto db = KineticAnimationInfoDB::instance();
  // A record made for a name the asset lacks is all zero.
  db->hitAnimations.erase(std::remove_if(db->hitAnimations.begin(), db->hitAnimations.end(),
                                         [](const HitAnimationInfo& h) { return h.animatorStateName == "Smash"; }),
                          db->hitAnimations.end());
  // With its record erased above, Smash gets a new one here, whose clip length is 0.
  const HitAnimationInfo* empty = db->GetOrCreateHitAnimationByEnum(HitAnimationsStateEnum::Smash);
  ASSERT_EQ(empty->clipLength, 0.0f);
  bool fired = false;
  auto stroke = body_.plan->NewElement<KineticElementHit>();
  stroke->animInfo = empty;
  stroke->useDesiredEnd = true;
  stroke->desiredEndPosition = body_.position();
  stroke->startFromCurrentPosition = true;
  stroke->SetTrackFlight(ball_);
  stroke->flightTimeWhenHit = 0.7f;
  stroke->animatorSpeed = 1.0f;
  stroke->onHitDelegate = [&](KineticElementHit&) { fired = true; };
  body_.plan->AddElement(std::move(stroke));
  engine::LogCapture log;
  engine::Runtime::Run(3);
  EXPECT_EQ(body_.plan->Count(), 0);
  EXPECT_FALSE(fired);
  EXPECT_TRUE(log.Contains("\"Smash\" has no length"));
  const Vector3 p = body_.position();
  // Timing a stroke divides by lengths and speeds, and a length of 0 could turn the pose into NaN
  // or infinity. A single such value would stay in the body's position from then on.
  EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
}

TEST_F(BodyTest, AStrokeReplayWithBadValuesIsRefusedAndThePlanKept) {
  Shoot(0.0f, -0.9f, 0.5f);
  TableTennisPlayerBase& player = *body_.player->AddComponent<TableTennisPlayerBase>();
  player.tableSide = -1;
  // Builds a message that is accepted as it stands, so each bad copy differs from it in one value
  // and a refusal can only come from that value.
  auto good = [&] {
    StrokeStart m;
    m.player1Position = body_.position() + Vector3(0.2f, 0.0f, 0.0f);
    m.hitName = "ForehandTopspin1";
    m.timeOfhit = 0.7f;
    m.useDesiredEndPosition = true;
    m.desiredEndPosition = m.player1Position;
    m.hitPoint = {0.4f, 1.0f, -1.6f};
    return m;
  };
  const float nan = std::nanf("");
  const float inf = INFINITY;
  std::vector<std::pair<const char*, StrokeStart>> bad;
  bad.push_back({"hit time", good()});
  bad.back().second.timeOfhit = nan;
  bad.push_back({"hitPoint", good()});
  bad.back().second.hitPoint.y = inf;
  bad.push_back({"player1Position", good()});
  // This and the end position below are finite but far off the court: the check must cover the
  // range as well, not just NaN and infinity.
  bad.back().second.player1Position = {0.0f, 0.0f, -100.0f};
  bad.push_back({"desiredEndPosition", good()});
  bad.back().second.desiredEndPosition = {50.0f, 0.0f, -2.0f};
  auto keep = body_.plan->NewElement<KineticElementMoveConstant>();
  keep->desiredEndPosition = body_.position();
  keep->duration = 2.0f;
  // A long element that stands still holds the plan, so that a refused message which cleared or
  // added to the queue would change the count.
  body_.plan->AddElement(std::move(keep));
  for (const auto& [what, message] : bad) {
    engine::LogCapture log;
    EXPECT_FALSE(body_.controller->AddHitAnimation(*body_.plan, message, 0.02f, ball_, {}, player)) << what;
    EXPECT_EQ(body_.plan->Count(), 1) << what;
    // Exactly one warning per message, and it has to name the field at fault; the capture is made
    // anew in each round, so counts do not add up.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u) << what;
    EXPECT_TRUE(log.Contains(what)) << what;
  }
  EXPECT_TRUE(body_.controller->AddHitAnimation(*body_.plan, good(), 0.02f, ball_, {}, player));
  EXPECT_EQ(body_.plan->Count(), 3);  // the walk and the stroke after the kept element
  StrokeStart unknown = good();
  unknown.hitName = "smash";  // names match exactly: the default swing
  body_.plan->CancelAll(true);
  EXPECT_TRUE(body_.controller->AddHitAnimation(*body_.plan, unknown, 0.02f, ball_, {}, player));
  // On the emptied plan the message yields the stroke alone, without the walk that came before it
  // behind the kept element.
  ASSERT_EQ(body_.plan->Count(), 1);
  const auto* swing = dynamic_cast<KineticElementHit*>(body_.plan->activeElement());
  ASSERT_NE(swing, nullptr);
  EXPECT_EQ(swing->animInfo->animatorStateName, "ForehandTopspin1");
}

TEST_F(BodyTest, WhileDontMoveIsSetAStrokeNeitherCountsTimeNorEnds) {
  const auto db = KineticAnimationInfoDB::instance();
  auto swing = body_.plan->NewElement<KineticElementHit>();
  swing->animInfo = db->GetOrCreateHitAnimationByEnum(HitAnimationsStateEnum::ForehandTopspin1);
  swing->startFromCurrentPosition = true;
  body_.plan->AddElement(std::move(swing));
  body_.plan->dontMove = true;
  // Two seconds, longer than the swing's clip of one second, so the element would have ended by
  // now if its time had been counted.
  engine::Runtime::Run(120);
  ASSERT_EQ(body_.plan->Count(), 1);
  EXPECT_EQ(body_.plan->activeElement()->ellapsedTime, 0.0f);
  // The animation played on meanwhile: the first root-motion pass sees it finished.
  body_.plan->dontMove = false;
  engine::Runtime::Run(2);
  EXPECT_EQ(body_.plan->Count(), 0);
}

TEST_F(BodyTest, AConstantMoveOfNoDurationArrivesInItsFirstPass) {
  auto walk = body_.plan->NewElement<KineticElementMoveConstant>();
  const Vector3 target = body_.position() + Vector3(0.5f, 0.0f, -0.2f);
  walk->desiredEndPosition = target;
  walk->duration = 0.0f;
  body_.plan->AddElement(std::move(walk));
  engine::Runtime::Step();
  // Compared exactly: with a duration of 0 there is no fraction of the way to work out, so the
  // body must be put on the target itself. The element leaves the plan by the next frame.
  EXPECT_EQ(body_.position(), target);
  engine::Runtime::Step();
  EXPECT_EQ(body_.plan->Count(), 0);
}

TEST_F(BodyTest, AServeStepPinnedInZKeepsItsZEveryFrame) {
  body_.controller->FillServeMoveSideways(*body_.plan, ServeMoveAnimationsStateEnum::ServeMoveLeft, 1.0f, -2.1f);
  int frames = 0;
  float minX = body_.position().x;
  while (body_.plan->Count() > 0 && frames < 200) {
    engine::Runtime::Step();
    ++frames;
    // The step is the first of two elements, so z is checked only while both are queued. The body
    // starts at z = -2.0, and the pin at -2.1 must hold from the first frame on, with no gradual
    // approach.
    if (body_.plan->Count() == 2) {
      EXPECT_FLOAT_EQ(body_.position().z, -2.1f);
    }
    minX = std::min(minX, body_.position().x);
  }
  EXPECT_LT(minX, -0.25f);  // the step went left
}

TEST_F(BodyTest, AStrokeWaitsForAFarBallAndHurriesForANearOne) {
  Shoot(0.0f, -0.9f, 0.5f);
  const auto db = KineticAnimationInfoDB::instance();
  // Returns the playback speed the stroke has set for itself after one frame. The starting speed
  // of 1 would still be there if the timing had not taken effect.
  auto speedFor = [&](float secondsAhead) {
    body_.plan->CancelAll(true);
    engine::Runtime::Step();
    auto stroke = body_.plan->NewElement<KineticElementHit>();
    stroke->animInfo = db->GetOrCreateHitAnimationByEnum(HitAnimationsStateEnum::ForehandTopspin1);
    stroke->startFromCurrentPosition = true;
    stroke->SetTrackFlight(ball_);
    // Read after the step above, because each frame moves the flight time on and the call's
    // seconds must count from now.
    stroke->flightTimeWhenHit = ball_->flightSequence.flightTime + secondsAhead;
    stroke->animatorSpeed = 1.0f;
    body_.plan->AddElement(std::move(stroke));
    engine::Runtime::Step();
    return body_.plan->activeElement()->animatorSpeed;
  };
  // Half a second of clip to go: 3 s ahead it nearly stops (a tenth of the needed speed), 0.2 s
  // ahead it plays at the cap of 2.
  EXPECT_NEAR(speedFor(3.0f), 0.1f * 0.48f / 3.0f, 0.005f);
  EXPECT_FLOAT_EQ(speedFor(0.2f), 2.0f);
  // About 0.48 s of clip in 0.7 s asks for a speed near 0.69, between the slowed and the capped
  // case, so the stroke simply plays at the speed it needs.
  const float fitting = speedFor(0.7f);
  EXPECT_GT(fitting, 0.5f);
  EXPECT_LT(fitting, 1.0f);
}

TEST_F(BodyTest, AnApproachCoversThePartOfTheWayTheStrokeCannot) {
  Shoot(0.0f, -0.9f, 0.5f);
  HitAnimationInfo hit;
  hit.animatorStateName = "ForehandTopspin1";
  hit.clipLength = 1.0f;
  hit.hitTime = 0.3f;
  Plan plan;
  plan.hitInfo = &hit;
  plan.hitFlightTime = ball_->flightSequence.flightTime + 0.5f;
  plan.startState.position = body_.position();
  plan.directionToHit = {1.0f, 0.0f, 0.0f};
  plan.startAnimPosition = body_.position() + plan.directionToHit;
  body_.controller->maxMoveSpeed = 1.5f;
  body_.controller->AddHitAnimation(*body_.plan, plan, ball_, {});
  ASSERT_EQ(body_.plan->Count(), 2);
  const auto* approach = dynamic_cast<KineticElementMoveConstant*>(body_.plan->kineticPlan[0].get());
  ASSERT_NE(approach, nullptr);
  // The hit is 0.5 s away and the clip takes 0.3 s to its hit time, which leaves 0.2 s for the
  // approach. Its 0.4 of the way of 1.0 is a pace of 2 per second, the same at which the other 0.6
  // fits into the 0.3 s.
  EXPECT_NEAR((approach->desiredEndPosition - body_.position()).x, 0.4f, 1e-5f);
  EXPECT_NEAR(approach->duration, 0.2f, 1e-5f);
  const auto* stroke = dynamic_cast<KineticElementHit*>(body_.plan->kineticPlan[1].get());
  ASSERT_NE(stroke, nullptr);
  EXPECT_TRUE(stroke->useDesiredEnd);
  EXPECT_EQ(stroke->animatorSpeedAfterHit, 2.0f);
}

TEST_F(BodyTest, TheServeTossEmptiesThePlanAndReleasesAtItsMoment) {
  auto walk = body_.plan->NewElement<KineticElementMoveConstant>();
  walk->desiredEndPosition = body_.position();
  walk->duration = 5.0f;
  body_.plan->AddElement(std::move(walk));
  int released = 0;
  float releasedAt = 0.0f;
  int frames = 0;
  body_.controller->TossBallInAir(*body_.plan, 1.0f, [&](KineticServeHitElement&) {
    ++released;
    releasedAt = frames * kFrame;
  });
  // The five-second walk is gone and only the toss is left, so the release does not have to wait
  // behind it.
  ASSERT_EQ(body_.plan->Count(), 1);
  // The callback reads this counter by reference, and it goes up after each step, so a release in
  // the first step counts as time 0. Running 90 frames, far past the 0.4 s, shows that the release
  // comes only once.
  for (; frames < 90; ++frames) engine::Runtime::Step();
  EXPECT_EQ(released, 1);
  EXPECT_NEAR(releasedAt, 0.4f, 2 * kFrame);
  // A serve stroke timed to 0 plays at 1.5 times the time scale, after what is queued.
  body_.controller->FillServeToss(ServeHitAnimationsStateEnum::ServeHit, *body_.plan, {}, 0.0f, false, 2.0f);
  EXPECT_EQ(body_.plan->kineticPlan.back()->animatorSpeed, 3.0f);
  body_.controller->FillServeToss(ServeHitAnimationsStateEnum::ServeHit, *body_.plan, {}, 0.25f, false, 1.0f);
  // Timed to 0.25 s the stroke plays at 2, which takes it through 0.5 s of its clip in that time.
  EXPECT_FLOAT_EQ(body_.plan->kineticPlan.back()->animatorSpeed, 2.0f);
}

TEST_F(BodyTest, ThePathSearchChainsHopsToATarget) {
  const Vector3 start = body_.position();
  const auto db = KineticAnimationInfoDB::instance();
  const HitAnimationInfo* forehand = db->GetOrCreateHitAnimationByEnum(HitAnimationsStateEnum::ForehandTopspin1);
  const auto near = KineticPlan::FindPathToGetToPosition(KineticPlan::SearchParams::FromStartToEndPos(
      start, start + Vector3(0.15f, 0.0f, 0.0f), engine::Quaternion::identity(), forehand));
  // A target only 0.15 away needs no hops with this stroke; the empty path still carries the
  // stroke's x range.
  EXPECT_TRUE(near.animList.empty());
  EXPECT_EQ(near.name(), "Empty");
  EXPECT_EQ(near.xAdjustRange, forehand->xAdjustRange);
  const Vector3 target = start + Vector3(1.3f, 0.0f, 0.1f);
  // Without a stroke there is no range to make up a remainder, so the hops themselves must end on
  // the target.
  const auto far = KineticPlan::FindPathToGetToPosition(
      KineticPlan::SearchParams::FromStartToEndPos(start, target, engine::Quaternion::identity(), nullptr));
  ASSERT_FALSE(far.animList.empty());
  EXPECT_TRUE(far.hits());
  EXPECT_LT((far.endPosition() - target).magnitude(), 1e-4f);
  // For a target to the right no hop may go left, which rules out paths that overshoot and come
  // back.
  for (const MoveAnimationInfo* hop : far.animList) EXPECT_GE(hop->positionChange.x, 0.0f);
  EXPECT_GT(far.steps, 1);
}

TEST_F(BodyTest, ComingCloseTakesAnEarlyBallThreeQuartersOfTheWayToItsEarliestReach) {
  Shoot(0.3f, -1.1f, 0.6f);
  const std::vector<Plan> relaxed = Plans();
  const std::vector<Plan> close = body_.controller->CreateHitPlans(false, *body_.plan, *ball_, 0.02f, true);
  // Both searches use the same step and the same ball, and equal sizes let index i stand for the
  // same stroke in both.
  ASSERT_EQ(relaxed.size(), close.size());
  int moved = 0;
  for (size_t i = 0; i < relaxed.size(); ++i) {
    const KineticPlan::HitPoint& hp = relaxed[i].hitPoint;
    // Strokes with no hit point, or with a hit less than 0.3 s after stage(1) begins, are left
    // out, as the shift is expected only for the others.
    if (!hp.foundHitPosition || relaxed[i].hitFlightTime - ball_->flightSequence.stage(1).startTime < 0.3f) continue;
    ++moved;
    // With a relaxed hit at 1.00 and the earliest reach at 0.80, the hit moves to 1.00 - 0.20 *
    // 0.75 = 0.85. The hit point has to move along to the ball's position at that time.
    const float expected = relaxed[i].hitFlightTime + (hp.minReachFlightTime - relaxed[i].hitFlightTime) * 0.75f;
    EXPECT_NEAR(close[i].hitFlightTime, expected, 1e-5f);
    EXPECT_LT((close[i].hitPoint.maxPosition - ball_->flightSequence.PositionAt(expected)).magnitude(), 1e-4f);
  }
  // Keeps the test from passing when the filter above has skipped every stroke.
  EXPECT_GT(moved, 0);
}

}  // namespace
