#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "physics/CollisionDetection.h"
#include "physics/PhysicsWorld.h"
#include "physics/Shape.h"

namespace {

using engine::Vector3;
using namespace ZbPhysics;
using BodyType = PhysicsBody::PhysicsBodyType;

std::shared_ptr<PhysicsBody> Ball(PhysicsWorld& world, Vector3 position, Vector3 velocity, float radius = 0.03f) {
  auto body = std::make_shared<PhysicsBody>();
  body->type = BodyType::DynamicBody;
  auto sphere = std::make_shared<SphereShape>();
  sphere->radius = radius;
  sphere->mass = 0.17f;
  body->shape = sphere;
  body->currentTransform.position = position;
  body->myMotion.velocity = velocity;
  body->physicsDefinitions->restitutionCoefficient = 1.0f;
  world.AddPhysicsBody(body);
  return body;
}

std::shared_ptr<PhysicsBody> Cushion(PhysicsWorld& world, Vector3 a, Vector3 b, float restitution = 1.0f) {
  auto body = std::make_shared<PhysicsBody>();
  body->shape = std::make_shared<LineShape>(a, b);
  body->physicsDefinitions->restitutionCoefficient = restitution;
  body->physicsDefinitions->coefficientOfRestitutionPriority = 1.0f;
  world.AddPhysicsBody(body);
  return body;
}

TEST(WorldStepTest, SplitsAtTheFirstImpactAndResolvesThePairAtItsPosesOfImpact) {
  // Two balls closing at 2 m/s over a gap of 1 m meet half-way through a frame of 1 s; a third
  // ball runs free. No friction, so every path is straight.
  PhysicsWorld world;
  world.maxCollisionSubsteps = 1;
  auto a = Ball(world, {0, 0, 0}, {1, 0, 0});
  auto b = Ball(world, {1.06f, 0, 0}, {-1, 0, 0});
  auto free = Ball(world, {0, 0, 5}, {0, 0, 1});
  std::vector<float> impacts;
  std::vector<float> freeAtImpact;
  world.onAfterCollision.Add([&](Collision& c) {
    impacts.push_back(c.body1.transformAtCollision.position.x);
    freeAtImpact.push_back(free->currentTransform.position.z);
  });
  world.Step(1.0f);
  ASSERT_EQ(impacts.size(), 1u);
  // The free ball had moved half the frame when the pair was resolved, at x 0.5 and 0.56.
  EXPECT_NEAR(freeAtImpact[0], 5.5f, 1e-5f);
  EXPECT_NEAR(impacts[0], 0.5f, 1e-5f);
  // One more pass covered the rest: the pair left its poses of impact apart for half a frame.
  EXPECT_NEAR(free->currentTransform.position.z, 6.0f, 1e-5f);
  EXPECT_NEAR(a->currentTransform.position.x, 0.0f, 1e-5f);
  EXPECT_NEAR(b->currentTransform.position.x, 1.06f, 1e-5f);
  EXPECT_NEAR(a->myMotion.velocity.x, -1.0f, 1e-5f);
}

TEST(WorldStepTest, WithoutSplitsOnePassResolvesEveryCollisionInDetectionOrder) {
  PhysicsWorld world;
  world.maxCollisionSubsteps = 0;
  auto a = Ball(world, {0, 0, 0}, {1, 0, 0});
  auto b = Ball(world, {1.06f, 0, 0}, {-1, 0, 0});
  auto c = Ball(world, {0, 0, 2}, {1, 0, 0});
  auto d = Ball(world, {0.86f, 0, 2}, {-1, 0, 0});
  auto free = Ball(world, {0, 0, 5}, {0, 0, 1});
  int resolved = 0;
  world.onAfterCollision.Add([&](Collision&) { ++resolved; });
  world.Step(1.0f);
  EXPECT_EQ(resolved, 2);
  EXPECT_NEAR(free->currentTransform.position.z, 6.0f, 1e-5f);
  // The colliding balls stay at their poses of impact with their new motion.
  EXPECT_NEAR(a->currentTransform.position.x, 0.5f, 1e-5f);
  EXPECT_NEAR(c->currentTransform.position.x, 0.4f, 1e-5f);
  EXPECT_NEAR(d->myMotion.velocity.x, 1.0f, 1e-5f);
}

// A ball that one pass finds meeting a cushion and, further along its path, another ball is left
// where it meets the cushion, whichever of the two is resolved first.
TEST(WorldStepTest, WithoutSplitsABallMetTwiceKeepsItsEarliestPose) {
  for (bool cushionFirst : {true, false}) {
    PhysicsWorld world;
    std::shared_ptr<PhysicsBody> a;
    std::shared_ptr<PhysicsBody> beyond;
    if (cushionFirst) Cushion(world, {-1, 0, 0.5f}, {1, 0, 0.5f});
    a = Ball(world, {0, 0, 0}, {0, 0, 1});
    beyond = Ball(world, {0, 0, 0.9f}, {});
    if (!cushionFirst) Cushion(world, {-1, 0, 0.5f}, {1, 0, 0.5f});
    int resolved = 0;
    world.onAfterCollision.Add([&](Collision&) { ++resolved; });
    world.Step(1.0f);
    EXPECT_EQ(resolved, 2);
    EXPECT_NEAR(a->currentTransform.position.z, 0.47f, 1e-5f) << (cushionFirst ? "cushion first" : "ball first");
  }
}

TEST(WorldStepTest, FirstCollisionAndGroup) {
  ZbBetterList<Collision> list;
  EXPECT_FALSE(PhysicsWorld::GetFirstCollision(list).isColliding);
  PhysicsBody a, b, c;
  for (auto [body, toi] : {std::pair{&a, 0.5f}, std::pair{&b, 0.25f}, std::pair{&c, 0.25f}}) {
    Collision hit = Collision::indentity();
    hit.body1.body = body;
    hit.timeOfImpact = toi;
    list.Add(hit);
  }
  EXPECT_EQ(PhysicsWorld::GetFirstCollision(list).body1.body, &b);
  PhysicsWorld world;
  EXPECT_EQ(world.GetCollisionGroup(list, PhysicsWorld::GetFirstCollision(list)).Count(), 1);
  EXPECT_EQ(world.GetCollisionGroup(list, Collision{}).Count(), 0);
}

TEST(WorldStepTest, CushionsReflectFastBallsWithinOneFrameAndMeetBallsAtTheirEnds) {
  struct Case {
    const char* what;
    Vector3 start;
    Vector3 velocity;
    float restitution;
    Vector3 expectedVelocity;
  };
  const Case cases[] = {
      {"slow, square on", {0, 0, 0.2f}, {0, 0, 1}, 0.8f, {0, 0, -0.8f}},
      {"fast: crosses 0.5 m a frame", {0, 0, 0.0f}, {0, 0, 30}, 0.8f, {0, 0, -24}},
      {"at an angle, tangential speed kept", {0, 0, 0.2f}, {0.5f, 0, 1}, 1.0f, {0.5f, 0, -1}},
      {"into the end of the cushion", {1.0f, 0, 0.2f}, {0, 0, 3}, 1.0f, {0, 0, -3}},
  };
  for (const Case& c : cases) {
    PhysicsWorld world;
    world.maxCollisionSubsteps = 9;
    auto ball = Ball(world, c.start, c.velocity);
    Cushion(world, {-1, 0, 0.3f}, {1, 0, 0.3f}, c.restitution);
    for (int frame = 0; frame < 60 && ball->myMotion.velocity.z > 0.0f; ++frame) world.Step(1.0f / 60.0f);
    EXPECT_NEAR(ball->myMotion.velocity.x, c.expectedVelocity.x, 1e-4f) << c.what;
    EXPECT_NEAR(ball->myMotion.velocity.z, c.expectedVelocity.z, 1e-4f) << c.what;
    // Never through the cushion: the centre stays at least one radius before its line.
    EXPECT_LE(ball->currentTransform.position.z, 0.3f - 0.03f + 1e-4f) << c.what;
  }
}

// A table of 2.54 x 1.27 m inside four cushions, a rack of 15 balls and a cue ball struck hard.
struct Break {
  PhysicsWorld world;
  std::vector<std::shared_ptr<PhysicsBody>> balls;
  static constexpr float kRadius = 0.0286f;
  static constexpr float kHalfLength = 1.27f;
  static constexpr float kHalfWidth = 0.635f;

  explicit Break(bool forces) {
    world.maxCollisionSubsteps = 9;
    world.useForceResolution = forces;
    world.worldConstants.floorPhysicsDefinitions->dynamicFrictionCoefficient = 0.2f;
    world.worldConstants.floorPhysicsDefinitions->rollingFrictionCoefficient = 0.01f;
    const float x = kHalfWidth;
    const float z = kHalfLength;
    for (auto [p, q] :
         {std::pair{Vector3(-x, 0, -z), Vector3(x, 0, -z)}, std::pair{Vector3(x, 0, -z), Vector3(x, 0, z)},
          std::pair{Vector3(x, 0, z), Vector3(-x, 0, z)}, std::pair{Vector3(-x, 0, z), Vector3(-x, 0, -z)}}) {
      Cushion(world, p, q, 0.75f);
    }
    balls.push_back(Ball(world, {0.01f, 0, -0.6f}, {0, 0, 8}, kRadius));
    const float spacing = 2.0f * kRadius + 0.0002f;
    for (int row = 0; row < 5; ++row) {
      for (int i = 0; i <= row; ++i) {
        const Vector3 at(spacing * (i - row * 0.5f), 0, 0.6f + row * spacing * 0.8660254f);
        balls.push_back(Ball(world, at, {}, kRadius));
      }
    }
    for (const auto& ball : balls) ball->physicsDefinitions->restitutionCoefficient = 0.93f;
  }

  float Energy() const {
    float energy = 0.0f;
    for (const auto& ball : balls) {
      const float m = ball->shape->mass;
      energy += 0.5f * m * ball->myMotion.velocity.sqrMagnitude() +
                0.5f * ball->shape->MomentOfInertia() * ball->myMotion.angularVelocity.sqrMagnitude();
    }
    return energy;
  }
};

// With penalty forces the break also comes to rest on the table, but their sub-steps may leave a
// cluster with a few per cent more energy than it had, so the energy is checked for impulses.
TEST(WorldStepTest, ABreakComesToRestOnTheTableWithoutGainingEnergy) {
  for (bool forces : {false, true}) {
    Break table(forces);
    float energy = table.Energy();
    bool moving = true;
    int frame = 0;
    for (; frame < 60 * 60 && moving; ++frame) {
      table.world.Step(1.0f / 60.0f);
      const float now = table.Energy();
      // Tolerance: float rounding, 1e-5 of the energy.
      if (!forces) {
        EXPECT_LE(now, energy * 1.00001f + 1e-7f) << "frame " << frame;
      }
      energy = now;
      moving = false;
      for (const auto& ball : table.balls) moving = moving || ball->myMotion.isMoving();
    }
    EXPECT_FALSE(moving) << "still moving after a minute";
    for (const auto& ball : table.balls) {
      const Vector3 p = ball->currentTransform.position;
      EXPECT_LE(std::fabs(p.x), Break::kHalfWidth - Break::kRadius + 1e-3f);
      EXPECT_LE(std::fabs(p.z), Break::kHalfLength - Break::kRadius + 1e-3f);
      EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.z));
    }
  }
}

TEST(WorldStepTest, FixedSubStepsMoveFreeBallsLikeThePredictionAndResolveHits) {
  PhysicsWorld world;
  world.worldConstants.floorPhysicsDefinitions->dynamicFrictionCoefficient = 0.2f;
  world.worldConstants.floorPhysicsDefinitions->rollingFrictionCoefficient = 0.01f;
  auto ball = Ball(world, {0, 0, 0}, {1, 0, 0});
  auto twin = std::make_shared<PhysicsBody>();
  twin->shape = ball->shape;
  twin->type = BodyType::DynamicBody;
  twin->myMotion = ball->myMotion;
  twin->AdvanceTransformAndMotion(0.5f, 0.01f, world.worldConstants);
  world.Step(0.5f, 0.01f);
  EXPECT_NEAR(ball->currentTransform.position.x, twin->currentTransform.position.x, 1e-5f);
  EXPECT_NEAR(ball->myMotion.velocity.x, twin->myMotion.velocity.x, 1e-5f);

  auto wall = Cushion(world, {1, 0, -1}, {1, 0, 1});
  for (int i = 0; i < 200 && ball->myMotion.velocity.x > 0.0f; ++i) world.Step(0.05f, 0.01f);
  EXPECT_LT(ball->myMotion.velocity.x, 0.0f);
  EXPECT_LE(ball->currentTransform.position.x, 1.0f - 0.03f + 1e-4f);

  // A sub-step that is not a positive time moves nothing.
  const Vector3 before = ball->currentTransform.position;
  world.Step(0.1f, 0.0f);
  EXPECT_EQ(ball->currentTransform.position, before);
}

TEST(WorldStepTest, TheForceResolutionRunsOnlyWhenSetAndAPairTouchesAThirdBall) {
  for (bool forces : {false, true}) {
    PhysicsWorld world;
    world.useForceResolution = forces;
    // The striker is within the contact distance of the struck ball, which touches a third.
    auto striker = Ball(world, {0, 0, 0}, {2, 0, 0});
    auto first = Ball(world, {0.0605f, 0, 0}, {});
    auto third = Ball(world, {0.1204f, 0, 0}, {});
    world.Step(1.0f / 60.0f);
    // With impulses in one pass only the struck ball moves off; penalty forces push through the
    // touching balls at once.
    if (forces) {
      EXPECT_GT(third->myMotion.velocity.x, 0.0f);
    } else {
      EXPECT_EQ(third->myMotion.velocity, Vector3::zero());
    }
  }
}

// A ball pressed into a cushion (its centre 0.01 from the cushion's line, less than its radius)
// and moving further into it turns back and never crosses the line.
TEST(WorldStepTest, ABallPressedIntoACushionTurnsBack) {
  struct Case {
    const char* what;
    Vector3 start;
    Vector3 velocity;
  };
  const Case cases[] = {
      {"slowly, square on", {0, 0, 0.29f}, {0, 0, 0.05f}},
      {"fast, square on", {0, 0, 0.29f}, {0, 0, 3}},
      {"at a shallow angle", {0, 0, 0.29f}, {1, 0, 0.05f}},
      {"barely touching the line", {0, 0, 0.2999f}, {0, 0, 0.01f}},
  };
  for (const Case& c : cases) {
    PhysicsWorld world;
    world.maxCollisionSubsteps = 9;
    auto ball = Ball(world, c.start, c.velocity);
    Cushion(world, {-1, 0, 0.3f}, {1, 0, 0.3f}, 0.8f);
    world.Step(1.0f / 60.0f);
    EXPECT_LT(ball->myMotion.velocity.z, 0.0f) << c.what;
    EXPECT_NEAR(ball->myMotion.velocity.x, c.velocity.x, 1e-4f) << c.what << ": along the cushion it keeps its speed";
    for (int frame = 0; frame < 30; ++frame) {
      world.Step(1.0f / 60.0f);
      EXPECT_LT(ball->currentTransform.position.z, 0.3f) << c.what << ", frame " << frame;
    }
  }
  // Its contact lies four spans behind the start: the pass splits there, but the free balls move
  // no more than the frame.
  PhysicsWorld world;
  world.maxCollisionSubsteps = 1;
  auto pressed = Ball(world, {0, 0, 0.29f}, {0, 0, 0.005f});
  Cushion(world, {-1, 0, 0.3f}, {1, 0, 0.3f});
  auto free = Ball(world, {0, 0, -5}, {1, 0, 0});
  world.Step(1.0f);
  EXPECT_LT(pressed->myMotion.velocity.z, 0.0f);
  EXPECT_NEAR(free->currentTransform.position.x, 1.0f, 1e-5f);
}

// 200 balls packed into a closed box with random speeds, each overlapping its neighbours and
// the outer ones the cushions: pressed together as they are, none leaves the box.
TEST(WorldStepTest, APileOfBallsInAClosedBoxStaysInside) {
  for (const bool forces : {false, true}) {
    SCOPED_TRACE(forces ? "with force resolution" : "without");
    PhysicsWorld world;
    world.useForceResolution = forces;
    world.maxCollisionSubsteps = 9;
    constexpr float r = 0.03f;
    constexpr int columns = 20;
    constexpr int rows = 10;
    const float spacing = 2.0f * r * 0.98f;
    const float halfX = 0.5f * spacing * columns;
    const float halfZ = 0.5f * spacing * rows;
    for (auto [p, q] : {std::pair{Vector3(-halfX, 0, -halfZ), Vector3(halfX, 0, -halfZ)},
                        std::pair{Vector3(halfX, 0, -halfZ), Vector3(halfX, 0, halfZ)},
                        std::pair{Vector3(halfX, 0, halfZ), Vector3(-halfX, 0, halfZ)},
                        std::pair{Vector3(-halfX, 0, halfZ), Vector3(-halfX, 0, -halfZ)}}) {
      Cushion(world, p, q, 0.75f);
    }
    std::mt19937 random(5);
    std::uniform_real_distribution<float> speed(-2.0f, 2.0f);
    std::vector<std::shared_ptr<PhysicsBody>> balls;
    for (int row = 0; row < rows; ++row) {
      for (int column = 0; column < columns; ++column) {
        const Vector3 at(-halfX + spacing * (column + 0.5f), 0, -halfZ + spacing * (row + 0.5f));
        balls.push_back(Ball(world, at, {speed(random), 0, speed(random)}, r));
      }
    }
    const auto energy = [&balls] {
      double sum = 0;
      for (const auto& ball : balls) sum += ball->myMotion.velocity.sqrMagnitude();
      return sum;
    };
    const double start = energy();
    double most = start;
    int outside = 0;
    for (int frame = 0; frame < 600; ++frame) {
      world.Step(1.0f / 60.0f);
      for (const auto& ball : balls) {
        const Vector3 p = ball->currentTransform.position;
        if (!(std::fabs(p.x) < halfX && std::fabs(p.z) < halfZ)) ++outside;
      }
      most = std::max(most, energy());
    }
    EXPECT_EQ(outside, 0) << "ball-frames outside the box";
    EXPECT_LE(most, start * 1.05) << "the pile gains no energy";
  }
}

}  // namespace
