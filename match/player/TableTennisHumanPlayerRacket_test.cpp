/*
 * Tests a racket-driven human player without a real input device. The fixture builds a camera, a
 * match that records strokes, the player and a ball, and the tests then feed the player in one of
 * two ways. Injected swipes are carried out by stepping the engine, while hand-made finger samples
 * go straight into gestureTracker and the method under test is called directly. The player's half
 * of the table lies at negative z and the opponent's at positive z, which is what the assertions
 * on landing points rest on.
 */
#include "match/player/TableTennisHumanPlayerRacket.h"

#include <cmath>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/ZbGameTime.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/testing/EngineTest.h"
#include "match/player/testing/RacketPlayerKit.h"
#include "match/table/Table.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using racket_testing::RacketMatch;

// The base SetUp runs first because the objects are created in the engine it prepares. The frame
// rate is pinned at 60 so that one step matches the 1/60 s that Sample stamps on a finger
// position.
class HumanRacketTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Runtime::SetFrameRate(60);
    camera = racket_testing::MakeCamera();
    match = engine::GameObject::Create("Match")->AddComponent<RacketMatch>();
    human = engine::GameObject::Create("RacketPlayer")->AddComponent<TableTennisHumanPlayerRacket>();
    human->SetMatchInterface(engine::Ref<engine::Component>(match.get()));
    human->Init(0, -1, {}, true);
    ball = racket_testing::MakeRacketBall();
  }

  // The racket moves in a horizontal plane 0.2 above the table top, so a world point needs this
  // height before it is projected to the screen and back.
  float planeY() const { return Table::tabletopy + 0.2f; }
  Vector2 Screen(Vector3 world) const {
    const Vector3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  // A finger sample of the racket at a world point of its plane.
  void Sample(Vector3 world) {
    // The caller's y is dropped in favour of planeY(), which is why tests can pass 0 or the ball's
    // own height. The screen position is derived from the same point, so the two agree.
    FingerPos p;
    p.pos = {world.x, planeY(), world.z};
    const Vector2 s = Screen(p.pos);
    p.screenPos = {s.x, s.y, 0.0f};
    p.deltaTime = 1.0f / 60.0f;
    human->gestureTracker.AddPos(p);
  }
  bool StepUntilStroke(int frames) {
    // Takes no step if a stroke is already recorded, so the list has to be empty for the result to
    // mean a new stroke.
    for (int i = 0; i < frames && match->racketStrokes.empty(); ++i) engine::Runtime::Step();
    return !match->racketStrokes.empty();
  }

  engine::Ref<engine::Camera> camera;
  engine::Ref<RacketMatch> match;
  engine::Ref<TableTennisHumanPlayerRacket> human;
  engine::Ref<PhysicsBall> ball;
};

TEST_F(HumanRacketTest, TheRacketCannotBeDraggedPastItsSideOfTheNet) {
  // The limit lies a tenth of a half length short of the net. Points at z 0.6 and z -0.05 must
  // both come back at this z, while z -1.0 passes unchanged.
  const float limit = -0.1f * Table::halfLength;
  const Vector3 far =
      human->ToWorldPositionFromScreenPoint({Screen({0.2f, planeY(), 0.6f}).x, Screen({0.2f, planeY(), 0.6f}).y, 0.0f});
  EXPECT_NEAR(far.z, limit, 1e-4f);
  EXPECT_NEAR(far.x, 0.2f, 1e-3f);
  const Vector3 near = human->ToWorldPositionFromScreenPoint(
      {Screen({0.0f, planeY(), -0.05f}).x, Screen({0.0f, planeY(), -0.05f}).y, 0.0f});
  EXPECT_NEAR(near.z, limit, 1e-4f);
  const Vector3 own = human->ToWorldPositionFromScreenPoint(
      {Screen({0.0f, planeY(), -1.0f}).x, Screen({0.0f, planeY(), -1.0f}).y, 0.0f});
  EXPECT_NEAR(own.z, -1.0f, 1e-3f);
  // A point above the horizon: the ray meets the plane behind the camera.
  EXPECT_EQ(human->ToWorldPositionFromScreenPoint({640.0f, 719.0f, 0.0f}), Vector3::zero());
}

TEST_F(HumanRacketTest, AServeIsStruckOnlyOnceTheRacketWasBehindTheEndLine) {
  human->StartServe(*ball);
  ASSERT_TRUE(human->IsInServe());
  const float hl = Table::halfLength;
  // A swing that starts in front of the end line never strikes.
  engine::InputInjector::Swipe(0, Screen({0.0f, planeY(), -hl + 0.05f}), Screen({0.0f, planeY(), -hl + 0.45f}), 8);
  EXPECT_FALSE(StepUntilStroke(20));
  // The failed swing leaves the player in its serve, so the next swipe continues it without
  // another StartServe.
  EXPECT_LT(human->maxDistanceBehindBallInServe, 1.1f * ball->flightSequence.radius);
  // From behind it: the serve flies with its first bounce on the near half.
  engine::InputInjector::Swipe(0, Screen({0.0f, planeY(), -hl - 0.5f}), Screen({0.0f, planeY(), -hl + 0.45f}), 8);
  ASSERT_TRUE(StepUntilStroke(20));
  const HitBallParams& serve = match->racketStrokes.back();
  EXPECT_TRUE(serve.isServe);
  EXPECT_GT(serve.landingPosition.z, 0.0f);
  EXPECT_FALSE(human->IsInServe());
  const FlightSequence& seq = ball->flightSequence;
  // Asserted before stage(0) is read. That stage has to end at negative z although landingPosition
  // is on the far half: a serve bounces once on either side.
  ASSERT_EQ(seq.stageCount(), 3);
  EXPECT_LT(seq.stage(0).flight->PositionAt(seq.stage(0).duration).z, 0.0f);
  EXPECT_TRUE(ball->playerThatHitBall() == engine::Ref<TableTennisPlayerBase>(human.get()));
  EXPECT_TRUE(ball->isServeBall());
  EXPECT_TRUE(std::isfinite(ZbGameTime::gameTimescale()));
}

TEST_F(HumanRacketTest, AReturnIsStruckOnlyBetweenTheBounceAndTheSecondBounce) {
  struct Case {
    const char* when;
    bool struck;
  };
  const Case cases[] = {{"before the bounce", false}, {"after the bounce", true}, {"after the second bounce", false}};
  for (const Case& c : cases) {
    // Strokes and samples outlive one pass of the loop. Without clearing both, an earlier stroke
    // would be counted again and old samples would enter the swing.
    match->racketStrokes.clear();
    human->gestureTracker.Clear();
    // A slow lob whose second bounce is on the near half too.
    racket_testing::Feed(*ball, {0.0f, Table::tabletopy + 0.3f, 1.2f}, {0.1f, Table::tabletopy, -0.3f}, 1.0f);
    human->ReceiveBall(*ball);
    // A reference, so writing flightTime below moves the ball's own clock.
    FlightSequence& seq = ball->flightSequence;
    ASSERT_EQ(seq.stageCount(), 2);
    const FlightSequence::FlightPlanStage& bounce = seq.stage(1);
    ASSERT_EQ(bounce.hitObjectTag, HitObjectTag::Table);
    const float t = c.struck
                        ? bounce.startTime + 0.5f * bounce.duration
                        : (std::string(c.when) == "before the bounce" ? 0.5f * seq.timeToLand
                                                                      : bounce.startTime + bounce.duration + 0.05f);
    seq.flightTime = t;
    const Vector3 at = seq.PositionAt(t);
    ball->SetPosition(at);
    ball->prevPosition = seq.PositionAt(t - 1.0f / 60.0f);
    // The racket goes from 0.45 to 0.25 behind the ball in 1/60 s, a forward swing of 12 units per
    // second in all three cases, so the moment alone decides whether it strikes.
    Sample(at + Vector3{0.0f, 0.0f, -0.45f});
    Sample(at + Vector3{0.0f, 0.0f, -0.25f});
    human->CheckIfHitBall();
    EXPECT_EQ(match->racketStrokes.size(), c.struck ? 1u : 0u) << c.when;
    if (c.struck && !match->racketStrokes.empty()) {
      EXPECT_FALSE(match->racketStrokes[0].isServe);
      EXPECT_GT(ball->flightSequence.landingPos.z, 0.0f) << "the return goes to the far half";
      EXPECT_FALSE(human->ball) << "the player lets go of the ball";
    }
  }
}

TEST_F(HumanRacketTest, TheContactTestSweepsTheRacketAndTheBallAndCountsTouching) {
  human->ball = ball;
  const float r = ball->flightSequence.radius;
  const Vector3 dims{0.4f, 1.2f, 0.6f};
  struct Case {
    Vector3 prevRacket, racket, prevBall, ballPos;
    bool hit;
  };
  // In the second case the box reaches at most -1.5 - 0.3 + 0.6 = -1.2, well short of the ball at
  // -0.55. In the last one neither end position touches the ball; only the path from x -1 to 1
  // does.
  const Case cases[] = {
      // The racket's z box (z - 0.3 ± 0.6) reaches the ball.
      {{0, 0, -1.0f}, {0, 0, -0.8f}, {0, 0, -0.5f}, {0, 0, -0.55f}, true},
      // Too far behind.
      {{0, 0, -1.6f}, {0, 0, -1.5f}, {0, 0, -0.5f}, {0, 0, -0.55f}, false},
      // Beside it: half the width plus the radius apart exactly (touching counts).
      {{0.2f + r, 0, -1.0f}, {0.2f + r, 0, -0.8f}, {0, 0, -0.5f}, {0, 0, -0.55f}, true},
      {{0.25f + r, 0, -1.0f}, {0.25f + r, 0, -0.8f}, {0, 0, -0.5f}, {0, 0, -0.55f}, false},
      // A fast racket that sweeps across the ball's line within one frame.
      {{-1.0f, 0, -0.8f}, {1.0f, 0, -0.8f}, {0, 0, -0.5f}, {0, 0, -0.55f}, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(human->DoTheyIntersect(c.prevRacket, c.racket, dims, c.prevBall, c.ballPos), c.hit)
        << c.prevRacket.ToString() << " " << c.racket.ToString();
  }
  // The range spans both end positions in either order and is widened by the half extent: -0.5 -
  // 0.25 = -0.75 and 1.0 + 0.25 = 1.25.
  const FloatRange swept = TableTennisHumanPlayerRacket::RangeForPoly(1.0f, -0.5f, 0.25f);
  EXPECT_FLOAT_EQ(swept.min, -0.75f);
  EXPECT_FLOAT_EQ(swept.max, 1.25f);
}

TEST_F(HumanRacketTest, TheSwingIsTheMeanVelocityOfTheNewestSamples) {
  EXPECT_EQ(human->CalculateVelocityFromGestureTracker(), Vector3::zero());
  Sample({0.0f, 0.0f, -1.2f});
  EXPECT_EQ(human->CalculateVelocityFromGestureTracker(), Vector3::zero()) << "one sample is no swing";
  Sample({0.05f, 0.0f, -1.1f});
  Sample({0.10f, 0.0f, -1.0f});
  // Steps of 0.05 in x and 0.10 in z per 1/60 s give 0.05 * 60 = 3 and 0.10 * 60 = 6.
  const Vector3 v = human->CalculateVelocityFromGestureTracker();
  EXPECT_NEAR(v.x, 3.0f, 0.05f);
  EXPECT_NEAR(v.z, 6.0f, 0.05f);
}

TEST_F(HumanRacketTest, HittingWithoutABallLogsAndDoesNothing) {
  engine::LogCapture log;
  // The fixture's ball was not handed to the player in this test, so human->ball is still empty.
  human->HitBall();
  EXPECT_TRUE(log.Has(engine::LogLevel::Error, "ball=null"));
  EXPECT_TRUE(match->racketStrokes.empty());
}

}  // namespace
