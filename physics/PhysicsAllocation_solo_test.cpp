// Counts heap allocations to show that the engine's per-step work allocates nothing once its
// lists have grown: the motion of 16 balls, the narrow-phase tests of every pair and of every
// ball against the cushions, and the refilling and sorting of the lists that hold a step's
// working sets. It runs alone, because it counts every allocation of the process at the
// allocator itself.
#include <memory>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "engine/testing/ProcessAllocationCounter.h"
#include "physics/Collision.h"
#include "physics/CollisionDetection.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsWorld.h"
#include "physics/Shape.h"
#include "physics/SweepBroadPhase.h"

namespace {

using engine::Vector3;
using namespace ZbPhysics;

struct Table {
  PhysicsWorld world;
  std::vector<std::shared_ptr<PhysicsBody>> balls;
  std::shared_ptr<PhysicsBody> rails;

  Table() {
    world.worldConstants.floorPhysicsDefinitions->dynamicFrictionCoefficient = 0.2f;
    world.worldConstants.floorPhysicsDefinitions->rollingFrictionCoefficient = 0.01f;
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> place(-1.2f, 1.2f);
    std::uniform_real_distribution<float> speed(-2.0f, 2.0f);
    for (int i = 0; i < 16; ++i) {
      auto ball = std::make_shared<PhysicsBody>();
      ball->type = PhysicsBody::PhysicsBodyType::DynamicBody;
      auto sphere = std::make_shared<SphereShape>();
      sphere->radius = 0.028f;
      sphere->mass = 0.17f;
      ball->shape = sphere;
      ball->currentTransform.position = {place(rng) * 0.5f, 0, place(rng)};
      ball->myMotion.velocity = {speed(rng), 0, speed(rng)};
      ball->myMotion.angularVelocity = {speed(rng) * 20, speed(rng), speed(rng) * 20};
      balls.push_back(ball);
      world.AddPhysicsBody(ball);
    }
    rails = std::make_shared<PhysicsBody>();
    auto chain = std::make_shared<CompositeLineShape>();
    const Vector3 corners[] = {{-0.64f, 0, -1.27f}, {0.64f, 0, -1.27f}, {0.64f, 0, 1.27f}, {-0.64f, 0, 1.27f}};
    for (int i = 0; i < 4; ++i) chain->lines.push_back(LineShape(corners[i], corners[(i + 1) % 4]));
    rails->shape = chain;
    world.AddPhysicsBody(rails);
  }

  // One frame's worth of the engine's work, as a step does it.
  void Frame(float dt) {
    SweepBroadPhase& sweep = world.broadPhase;
    SweepBroadPhase::XAxisComparer comparer;
    sweep.axisSortedList.Clear();
    world.collisions.Clear();
    world.contacts.Clear();
    for (int i = 0; i < world.physicsBodies.Count(); ++i) {
      PhysicsBody* body = world.physicsBodies[i].get();
      ColliderBody collider{body, body->TransformAfterDelta(dt, 0.0f, world.worldConstants)};
      sweep.axisSortedList.AddLast({collider, collider.bounds()});
    }
    sweep.axisSortedList.InsertionSort(comparer);
    for (auto* a = sweep.axisSortedList.First(); a != nullptr; a = a->Next) {
      for (auto* b = a->Next; b != nullptr; b = b->Next) {
        ColliderBody first = a->Value.body;
        ColliderBody second = b->Value.body;
        Collision c;
        if (CollisionDetection::TryGetCollision(first, second, c)) world.collisions.Add(c);
        world.contacts.Add({{first.body}, {second.body}});
      }
    }
    for (auto& ball : balls) {
      ball->TransformAndMotionAfterDelta(dt, dt / 4, world.worldConstants);
      ball->AdvanceTransform(dt);
      ball->AdvanceMotion(dt, world.worldConstants);
      // Keep the balls on the table and moving.
      Vector3& p = ball->currentTransform.position;
      if (p.x < -0.6f || p.x > 0.6f || p.z < -1.2f || p.z > 1.2f) p = {0, 0, 0};
      if (!ball->myMotion.isMoving()) ball->ApplyForce({0.5f, 0, 3}, {0, 0.3f, -1}, 0.01f, 1, 1, 1, 1, 1, 1, 1);
    }
  }
};

TEST(PhysicsAllocationTest, StepsAllocateNothingOnceWarm) {
  Table table;
  for (int i = 0; i < 200; ++i) table.Frame(1.0f / 60);
  long allocations = 0;
  {
    AllocationCounter counter;
    for (int i = 0; i < 600; ++i) table.Frame(1.0f / 60);
    allocations = counter.count();
  }
  EXPECT_EQ(allocations, 0);
  EXPECT_GT(table.world.collisions.capacity(), 0);
}

// The world's own frame step with penalty forces on: a rack broken again and again.
TEST(PhysicsAllocationTest, WorldStepsAllocateNothingOnceWarm) {
  Table table;
  table.world.maxCollisionSubsteps = 9;
  table.world.useForceResolution = true;
  table.world.worldConstants.floorPhysicsDefinitions->rollingFrictionCoefficient = 0.2f;
  auto strike = [&table] {
    for (size_t i = 0; i < table.balls.size(); ++i) {
      PhysicsBody& ball = *table.balls[i];
      if (ball.myMotion.isMoving()) return;
    }
    for (size_t i = 0; i < table.balls.size(); ++i) {
      PhysicsBody& ball = *table.balls[i];
      ball.currentTransform.position = {0.06f * static_cast<float>(i % 4) - 0.1f, 0, 0.06f * static_cast<float>(i / 4)};
      ball.myMotion.Stop();
    }
    table.balls[0]->currentTransform.position = {0, 0, -1};
    table.balls[0]->myMotion.velocity = {0.01f, 0, 6};
  };
  for (int i = 0; i < 600; ++i) {
    strike();
    table.world.Step(1.0f / 60);
  }
  long allocations = 0;
  {
    AllocationCounter counter;
    for (int i = 0; i < 1200; ++i) {
      strike();
      table.world.Step(1.0f / 60);
    }
    allocations = counter.count();
  }
  EXPECT_EQ(allocations, 0);
}

}  // namespace
