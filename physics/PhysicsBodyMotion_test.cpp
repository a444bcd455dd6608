/*
 * Checks how one ball slides, rolls, spins down and answers strikes on a cloth, against values
 * worked out from friction, torque and energy. Ball and Cloth build a new body and new constants
 * at each call, so no case inherits motion from another. Several tests walk a table of cases and
 * put the case's name into their failure messages. The last test feeds in unusable numbers and
 * shapes and expects a stopped body, an unchanged pose and a single logged error.
 */
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/math/Quaternion.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsConstants.h"
#include "physics/Shape.h"

namespace {

using engine::Quaternion;
using engine::Vector3;
using namespace ZbPhysics;
using BodyType = PhysicsBody::PhysicsBodyType;

constexpr float kRadius = 0.03f;
constexpr float kMass = 0.17f;
constexpr float kG = 9.81f;
constexpr float kSliding = 0.2f;
constexpr float kRolling = 0.01f;
constexpr float kStep = 0.01f;

PhysicsConstants Cloth() {
  PhysicsConstants c;
  // Each PhysicsConstants makes its own floor definition, so writing through the pointer changes
  // this cloth alone. A copy of the returned object would share that definition.
  c.floorPhysicsDefinitions->dynamicFrictionCoefficient = kSliding;
  c.floorPhysicsDefinitions->rollingFrictionCoefficient = kRolling;
  return c;
}

std::shared_ptr<PhysicsBody> Ball(Vector3 velocity = {}, Vector3 spin = {}) {
  auto ball = std::make_shared<PhysicsBody>();
  ball->type = BodyType::DynamicBody;
  // The last test looks for this tag in the logged error, so the two have to change together.
  ball->tag = "ball";
  auto sphere = std::make_shared<SphereShape>();
  sphere->radius = kRadius;
  sphere->mass = kMass;
  ball->shape = sphere;
  ball->myMotion.velocity = velocity;
  ball->myMotion.angularVelocity = spin;
  return ball;
}

// The spin of rolling without slip at a velocity.
Vector3 RollingSpin(Vector3 v) { return Vector3::Cross(v / kRadius, Vector3::down()); }

// Kinetic energy, linear and spin (a sphere's moment is the same about every axis).
double Energy(const PhysicsBody& b) {
  const double inertia = b.shape->MomentOfInertia();
  return 0.5 * kMass * b.myMotion.velocity.sqrMagnitude() + 0.5 * inertia * b.myMotion.angularVelocity.sqrMagnitude();
}

// Speed of the ball's lowest point over the cloth, zero in rolling without slip. At 2 m/s along z
// the rolling spin is 66.67 rad/s about x; its cross product with (0, -0.03, 0) is (0, 0, -2),
// which cancels the velocity. Spin about y adds nothing at a point straight below the centre.
float Slip(const PhysicsBody& b) {
  Vector3 flatSpin{b.myMotion.angularVelocity.x, 0, b.myMotion.angularVelocity.z};
  return (b.myMotion.velocity + Vector3::Cross(flatSpin, Vector3::down() * kRadius)).magnitude();
}

// Each case runs until the ball rests, through a sliding phase and then a rolling phase. The
// rolled flag is never reset within a case, so a ball that slips again after rolling fails the
// slip check instead of counting as sliding.
TEST(PhysicsBodyMotionTest, ABallSlidesThenRollsToRestWithoutGainingEnergy) {
  const PhysicsConstants cloth = Cloth();
  const float slideDrop = kG * kSliding * kStep;  // 0.01962 a step
  const float rollDrop = kG * kRolling * kStep;   // 0.000981 a step
  struct Case {
    const char* what;
    Vector3 velocity;
    Vector3 spin;
    // The rolling velocity the contact friction leads to: the start velocity less 2/7 of the
    // start slip (angular momentum about the contact point is kept).
    Vector3 rolling;
  };
  const Vector3 v0{0, 0, 2};
  const Vector3 diagonal = Vector3(1.2f, 0, -0.9f);
  // With no spin the slip is v0 itself, which leaves 2 * 5/7 = 1.429 m/s. Back spin at half the
  // rolling rate makes the slip 1.5 times the velocity and leaves 4/7 of it. Top spin at 1.5 times
  // the rolling rate slips the other way, so friction speeds the ball up to 8/7 of 2, or 2.286
  // m/s.
  const Case cases[] = {
      {"no spin", v0, {}, v0 * (5.0f / 7.0f)},
      {"back spin", diagonal, RollingSpin(diagonal) * -0.5f, diagonal * (1.0f - 2.0f / 7.0f * 1.5f)},
      {"top spin beyond rolling", v0, RollingSpin(v0) * 1.5f, v0 * (1.0f + 2.0f / 7.0f * 0.5f)},
      {"a vertical velocity and side spin", {0, 0.7f, 2}, {0, 4, 0}, v0 * (5.0f / 7.0f)},
  };
  for (const Case& c : cases) {
    auto ball = Ball(c.velocity, c.spin);
    double energy = Energy(*ball);
    const Vector3 heading = c.rolling.normalized();
    int slidingSteps = 0;
    bool rolled = false;
    int steps = 0;
    float lastSpeed = ball->myMotion.velocity.magnitude();
    float lastSpinY = ball->myMotion.angularVelocity.y;
    for (; steps < 5000 && ball->myMotion.isMoving(); ++steps) {
      // Flattened because the last case starts with 0.7 m/s upwards, which the first motion step
      // has to drop. Left in, it would swamp the 0.01962 m/s change compared below.
      const Vector3 before = Vector3(ball->myMotion.velocity.x, 0, ball->myMotion.velocity.z);
      ball->AdvanceTransform(kStep);
      ball->AdvanceMotion(kStep, cloth);
      const Vector3 v = ball->myMotion.velocity;
      EXPECT_EQ(v.y, 0.0f) << c.what << ": the motion stays on the cloth";
      const double e = Energy(*ball);
      EXPECT_LE(e, energy * (1 + 1e-6) + 1e-12) << c.what << ": energy grew at step " << steps;
      energy = e;
      EXPECT_GE(ball->myMotion.angularVelocity.y * c.spin.y, 0.0f) << c.what << ": the y spin changed sign";
      EXPECT_LE(std::fabs(ball->myMotion.angularVelocity.y), std::fabs(lastSpinY)) << c.what;
      lastSpinY = ball->myMotion.angularVelocity.y;
      if (!rolled && Slip(*ball) > 1e-4f) {
        // Sliding: the velocity changes by the full sliding friction each step.
        EXPECT_NEAR((v - before).magnitude(), slideDrop, 2e-5f) << c.what << " at step " << steps;
        ++slidingSteps;
        // Skipping the rest leaves lastSpeed at its starting value during the slide. The first
        // rolling step does not read it and sets it at its end.
        continue;
      }
      if (!rolled) {
        rolled = true;
        EXPECT_GT(slidingSteps, 0) << c.what;
        EXPECT_NEAR((v - c.rolling).magnitude(), rollDrop, 1e-4f)
            << c.what << ": first rolling velocity " << v.ToString(4) << " for " << c.rolling.ToString(4);
        EXPECT_LE(std::fabs(v.magnitude() - c.rolling.magnitude()), slideDrop) << c.what;
      } else {
        // The final step can only take off the speed that is left, hence the smaller of the two.
        EXPECT_NEAR(lastSpeed - v.magnitude(), std::min(rollDrop, lastSpeed), 2e-5f) << c.what << " at step " << steps;
      }
      EXPECT_LT(Slip(*ball), 1e-4f) << c.what << ": rolling without slip";
      EXPECT_GE(Vector3::Dot(v, heading), 0.0f) << c.what << ": rolling never reverses";
      if (v != Vector3::zero()) {
        EXPECT_TRUE(ball->isRolling()) << c.what;
      }
      lastSpeed = v.magnitude();
    }
    EXPECT_TRUE(rolled) << c.what;
    EXPECT_FALSE(ball->myMotion.isMoving()) << c.what << ": comes to rest";
    EXPECT_EQ(ball->myMotion.velocity, Vector3::zero()) << c.what;
    EXPECT_EQ(ball->myMotion.angularVelocity, Vector3::zero()) << c.what;
    // Rolling from the rolling speed down to rest by its friction alone.
    const float rollSteps = c.rolling.magnitude() / rollDrop;
    // Without spin this is about 1.429 / 0.000981 = 1456 rolling steps. The margin of two takes in
    // the changeover from sliding and the partial last step.
    EXPECT_NEAR(steps - slidingSteps, rollSteps, 2.0f) << c.what;
  }
}

TEST(PhysicsBodyMotionTest, TheSpinAboutYDecaysLinearlyToZero) {
  const PhysicsConstants cloth = Cloth();
  struct Case {
    float spin;
    float drag;
    int stepsToRest;  // 0.01 s steps
  };
  // Each step takes off drag * 0.01: a spin of 3 at drag 10 loses 0.1 a step and needs 30 steps,
  // and 2 at drag 4 loses 0.04 and needs 50. The spin of 0.05 is smaller than one step's loss, so
  // it must end at zero and not swing over to -0.05.
  for (Case c : {Case{3, 10, 30}, Case{-3, 10, 30}, Case{0.05f, 10, 1}, Case{2, 4, 50}}) {
    auto ball = Ball({}, {0, c.spin, 0});
    ball->physicsDefinitions->rotationAroundYAxisDragDeceleration = c.drag;
    int steps = 0;
    while (ball->myMotion.isMoving() && steps < 1000) {
      ball->AdvanceMotion(kStep, cloth);
      ++steps;
      const float expected = std::max(0.0f, std::fabs(c.spin) - c.drag * kStep * steps);
      EXPECT_NEAR(ball->myMotion.angularVelocity.y, std::copysign(expected, c.spin), 1e-4f)
          << c.spin << " after " << steps << " steps";
      EXPECT_GE(ball->myMotion.angularVelocity.y * c.spin, 0.0f);
    }
    EXPECT_NEAR(steps, c.stepsToRest, 1) << c.spin;
    // What rounding leaves is below the vector tolerance, so the ball counts as at rest.
    EXPECT_NEAR(ball->myMotion.angularVelocity.y, 0.0f, 1e-5f);
  }
}

TEST(PhysicsBodyMotionTest, StraightPosesTurnByTheExponentialMapAndLeaveTheBodyAlone) {
  auto ball = Ball({1, 0, 2}, {0, static_cast<float>(M_PI), 0});
  ball->currentTransform.position = {1, 0.03f, 1};
  // Half a second at pi rad/s is a quarter turn about y, and the velocity adds (0.5, 0, 1) to the
  // position.
  const PhysicsBody::Transform next = ball->TransformAfterDelta(0.5f);
  EXPECT_EQ(next.position, Vector3(1.5f, 0.03f, 2));
  EXPECT_NEAR(Quaternion::Angle(next.rotation, Quaternion::AngleAxis(90, Vector3::up())), 0.0f, 0.05f);
  EXPECT_EQ(ball->currentTransform.position, Vector3(1, 0.03f, 1)) << "a query does not move the body";
  EXPECT_EQ(ball->TransformAfterDelta(0.0f).position, ball->currentTransform.position);

  // The increment is applied in world axes, on the left of the current rotation.
  ball->currentTransform.rotation = Quaternion::AngleAxis(90, Vector3::right());
  ball->myMotion.velocity = {};
  ball->myMotion.angularVelocity = {0, static_cast<float>(M_PI) / 2, 0};
  const PhysicsBody::Transform turned = ball->TransformAfterDelta(1.0f);
  // Quaternion products apply the right factor first, so this is the old turn about x followed by
  // the new one about the world's y axis. With the factors swapped the ball would turn about its
  // own tilted axis and end in another pose.
  const Quaternion expected = Quaternion::AngleAxis(90, Vector3::up()) * Quaternion::AngleAxis(90, Vector3::right());
  EXPECT_NEAR(Quaternion::Angle(turned.rotation, expected), 0.0f, 0.05f);

  auto resting = Ball();
  resting->currentTransform.position = {4, 0, 4};
  resting->AdvanceTransform(1.0f);
  resting->AdvanceMotion(1.0f, Cloth());
  EXPECT_EQ(resting->currentTransform.position, Vector3(4, 0, 4));
}

TEST(PhysicsBodyMotionTest, SubSteppedPredictionMatchesItsStepsAndEndsWithTheRemainder) {
  const PhysicsConstants cloth = Cloth();
  auto ball = Ball({0.3f, 0, 1.5f}, {2, 1, 0});
  // 0.1 s in sub-steps of 0.03: three full ones and a remainder of 0.01.
  PhysicsBody::Transform t = ball->currentTransform;
  PhysicsBody::MotionParams m = ball->myMotion;
  for (float h : {0.03f, 0.03f, 0.03f, 0.01f}) {
    // The pose uses the motion from before this sub-step's friction, so it has to be advanced
    // first. Passing t and m explicitly leaves the ball itself untouched for the comparison below.
    t = ball->TransformAfterDelta(h, t, m);
    ball->AdvanceMotion(h, cloth, m);
  }
  const PhysicsBody::TransformAndMotion predicted = ball->TransformAndMotionAfterDelta(0.1f, 0.03f, cloth);
  // A margin is needed because the remainder after three sub-steps of 0.03 is not exactly 0.01 in
  // floats.
  EXPECT_NEAR((predicted.transform.position - t.position).magnitude(), 0.0f, 1e-5f);
  EXPECT_NEAR((predicted.motion.velocity - m.velocity).magnitude(), 0.0f, 1e-4f);
  EXPECT_EQ(ball->currentTransform.position, Vector3::zero()) << "the prediction leaves the body alone";
  EXPECT_EQ(ball->TransformAfterDelta(0.1f, 0.03f, cloth).position, predicted.transform.position);
  EXPECT_EQ(ball->TransformAfterDelta(0.1f, 0.0f, cloth).position, ball->TransformAfterDelta(0.1f).position);

  ball->AdvanceTransformAndMotion(0.1f, 0.03f, cloth);
  EXPECT_EQ(ball->currentTransform.position, predicted.transform.position);
  EXPECT_EQ(ball->myMotion.velocity, predicted.motion.velocity);

  // A sub-step that is not a positive time would never finish: one step instead, and an error.
  engine::LogCapture log;
  auto other = Ball({0, 0, 1});
  const PhysicsBody::TransformAndMotion once = other->TransformAndMotionAfterDelta(0.1f, 0.0f, cloth);
  // The single step moves the pose at the starting speed, 1 m/s * 0.1 s. Had the 0.1962 m/s of
  // sliding friction come off first, z would be about 0.080.
  EXPECT_NEAR(once.transform.position.z, 0.1f, 1e-6f);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

TEST(PhysicsBodyMotionTest, RollingTestNeedsTheSpinToMatchTheSpeed) {
  const Vector3 v{0, 0, 1};
  struct Case {
    const char* what;
    Vector3 velocity;
    Vector3 spin;
    bool rolling;
  };
  // These cases place the cut-off between 0.5 and 2 percent. At 1 m/s the factor 0.995 leaves the
  // contact point slipping at 0.005 m/s, and 0.98 leaves 0.02. The ball at rest has no slip
  // either, yet must not count as rolling.
  const Case cases[] = {
      {"matching spin", v, RollingSpin(v), true},
      {"within the tolerance", v, RollingSpin(v) * 0.995f, true},
      {"beyond the tolerance", v, RollingSpin(v) * 0.98f, false},
      {"no spin", v, {}, false},
      {"back spin", v, RollingSpin(v) * -1.0f, false},
      {"at rest", {}, {}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(Ball(c.velocity, c.spin)->isRolling(), c.rolling) << c.what;
}

TEST(PhysicsBodyMotionTest, CueStrikesThroughBelowAndAboveTheCentre) {
  const float inertia = 0.4f * kMass * kRadius * kRadius;
  const Vector3 force{0, 0, 10};
  const float time = 0.01f;
  // A struck point gives only a direction from the centre: (0, 1, -1) lies 45 degrees up, so the
  // force along z acts 0.03 * 0.7071 = 0.02121 m off the centre line.
  const float lever = kRadius * std::sqrt(0.5f);   // the struck point 45 degrees off the centre
  const float spin = lever * 10 * time / inertia;  // 34.66 rad/s
  struct Case {
    const char* what;
    Vector3 struckPoint;  // from the centre, any length
    Vector3 velocity;
    Vector3 spin;
  };
  // Multipliers: torque xz 1, y 1, top spin 1.2, back spin 1.5, top spin force 1, back spin force 0.8.
  const Case cases[] = {
      {"through the centre", {0, 0, -1}, {0, 0, 10 * time / kMass}, {}},
      {"below the centre: back spin, the force scaled down",
       {0, -1, -1},
       {0, 0, 0.8f * 10 * time / kMass},
       {-1.5f * spin, 0, 0}},
      // Above: the top spin's rolling-matching force is larger than the reduced force, so the
      // ball leaves rolling.
      {"above the centre: top spin, leaves rolling", {0, 1, -1}, {0, 0, 1.2f * spin * kRadius}, {1.2f * spin, 0, 0}},
      {"beside the centre: spin about y without a multiplier", {1, 0, -1}, {0, 0, 10 * time / kMass}, {0, -spin, 0}},
  };
  // The plain push gives 10 * 0.01 / 0.17 = 0.588 m/s. Below the centre that becomes 0.471 m/s
  // with a back spin of 52 rad/s. Above it the top spin of 41.6 rad/s asks for 41.6 * 0.03 = 1.248
  // m/s, and this larger value wins.
  for (const Case& c : cases) {
    auto ball = Ball();
    ball->ApplyForce(force, c.struckPoint, time, 1, 1, 1.2f, 1.5f, 1, 0.8f, 123);
    EXPECT_NEAR((ball->myMotion.velocity - c.velocity).magnitude(), 0.0f, 1e-3f)
        << c.what << ": " << ball->myMotion.velocity.ToString(4);
    EXPECT_NEAR((ball->myMotion.angularVelocity - c.spin).magnitude(), 0.0f, 1e-2f)
        << c.what << ": " << ball->myMotion.angularVelocity.ToString(4);
  }
  auto above = Ball();
  above->ApplyForce(force, {0, 1, -1}, time, 1, 1, 1.2f, 1.5f, 1, 0.8f, 0);
  EXPECT_TRUE(above->isRolling());

  // A strike adds to the motion; a static body is not moved.
  auto moving = Ball({1, 0, 0});
  // The push runs along z through the centre, so the earlier x velocity has to come through
  // unchanged.
  moving->ApplyForce(force, {0, 0, -1}, time, 1, 1, 1, 1, 1, 1, 1);
  EXPECT_NEAR(moving->myMotion.velocity.x, 1.0f, 1e-6f);
  auto cushion = Ball();
  cushion->type = BodyType::StaticBody;
  cushion->ApplyForce(force, {0, -1, -1}, time, 1, 1, 1, 1, 1, 1, 1);
  EXPECT_FALSE(cushion->myMotion.isMoving());

  // The motion form replaces the motion.
  PhysicsBody::MotionParams set{{0, 0, 3}, {1, 0, 0}};
  moving->ApplyForce(set);
  EXPECT_EQ(moving->myMotion.velocity, Vector3(0, 0, 3));
  EXPECT_EQ(moving->myMotion.angularVelocity, Vector3(1, 0, 0));
}

TEST(PhysicsBodyMotionTest, NonFiniteInputsStopTheBodyWithOneError) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const PhysicsConstants cloth = Cloth();
  struct Case {
    const char* what;
    std::function<std::shared_ptr<PhysicsBody>()> make;
    std::function<void(PhysicsBody&)> step;
  };
  PhysicsConstants badCloth = Cloth();
  badCloth.gravity = {0, nan, 0};
  const Case cases[] = {
      {"a NaN velocity",
       [&] {
         return Ball({nan, 0, 1});
       },
       [&](PhysicsBody& b) {
         b.AdvanceTransform(kStep);
         b.AdvanceMotion(kStep, cloth);
       }},
      {"a zero-radius sphere",
       [&] {
         auto b = Ball({0, 0, 1});
         b->GetShape<SphereShape>()->radius = 0;
         return b;
       },
       [&](PhysicsBody& b) {
         // The motion step comes first because the velocity is a finite 1 m/s: the bad radius has
         // to stop the ball before the pose step, or the ball would leave the checked position by
         // 0.01 m.
         b.AdvanceMotion(kStep, cloth);
         b.AdvanceTransform(kStep);
       }},
      {"a body without a shape",
       [&] {
         auto b = Ball({0, 0, 1});
         b->shape.reset();
         return b;
       },
       [&](PhysicsBody& b) { b.AdvanceMotion(kStep, cloth); }},
      {"a NaN gravity",
       [&] {
         return Ball({0, 0, 1});
       },
       [&](PhysicsBody& b) { b.AdvanceMotion(kStep, badCloth); }},
      {"an infinite spin",
       [&] {
         return Ball({0, 0, 1}, {0, std::numeric_limits<float>::infinity(), 0});
       },
       [&](PhysicsBody& b) { b.AdvanceTransformAndMotion(kStep, 0.002f, cloth); }},
      {"a strike of a zero-radius sphere",
       [&] {
         auto b = Ball();
         b->GetShape<SphereShape>()->radius = 0;
         return b;
       },
       [&](PhysicsBody& b) {
         b.ApplyForce({0, 0, 10}, {0, 0, -1}, 0.01f, 1, 1, 1, 1, 1, 1, 1);
       }},
      {"a strike of a massless ball",
       [&] {
         auto b = Ball();
         b->shape->mass = 0;
         return b;
       },
       [&](PhysicsBody& b) {
         b.ApplyForce({0, 0, 10}, {0, 0, -1}, 0.01f, 1, 1, 1, 1, 1, 1, 1);
       }},
      {"a NaN motion set", [&] { return Ball(); },
       [&](PhysicsBody& b) {
         b.ApplyForce({{nan, 0, 0}, {}});
       }},
  };
  for (const Case& c : cases) {
    engine::LogCapture log;
    auto ball = c.make();
    ball->currentTransform.position = {1, 0, 1};
    // Five rounds with one expected error show that the body reports its stop once and does not
    // fill the log, even when a bad strike is repeated.
    for (int i = 0; i < 5; ++i) c.step(*ball);
    EXPECT_FALSE(ball->myMotion.isMoving()) << c.what;
    EXPECT_EQ(ball->myMotion.velocity, Vector3::zero()) << c.what;
    EXPECT_EQ(ball->currentTransform.position, Vector3(1, 0, 1)) << c.what << ": the pose is kept";
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u) << c.what;
    EXPECT_TRUE(log.Contains("Physics body \"ball\" is stopped")) << c.what;
  }
}

}  // namespace
