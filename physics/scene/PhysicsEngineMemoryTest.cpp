/*
 * Fills a world with identical spheres and repeats casts and steps on it each frame. Until
 * InitWithBodies has made the world, Update does nothing.
 */
#include "physics/scene/PhysicsEngineMemoryTest.h"

#include "engine/Time.h"
#include "physics/Shape.h"

namespace ZbPhysics {

using engine::Vector3;

void PhysicsEngineMemoryTest::InitWithBodies() {
  if (!world) world = std::make_shared<PhysicsWorld>();
  world->ClearAllBodies();
  world->useBroadPhase = true;
  // The world's own count drives the loop, so it ends only because adding raises that count; zero
  // or negative numBodies leaves the world empty.
  while (world->physicsBodies.Count() < numBodies) {
    auto body = std::make_shared<PhysicsBody>();
    body->shape = std::make_shared<SphereShape>();
    body->physicsDefinitions = defaultBodyDefinition;
    world->AddPhysicsBody(body);
  }
}

void PhysicsEngineMemoryTest::Update() {
  if (!world) return;
  if (sphereCastOnUpdate) {
    for (int i = 0; i < sphereCastTimes; ++i) {
      world->SphereCastAll(engine::Ray(Vector3::zero(), Vector3::forward()), 10.0f, 10.0f, 10.0f, defaultBodyDefinition,
                           Vector3::zero());
    }
  }
  if (updateWorld) {
    for (int i = 0; i < updateTimes; ++i) world->Step(engine::Time::deltaTime());
  }
}

}  // namespace ZbPhysics
