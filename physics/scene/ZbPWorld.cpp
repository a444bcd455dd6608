/*
 * Fills a physics world from a tree of scene objects and drives its steps. A scan clears the
 * world, then walks the children depth-first, giving each body its pose before adding it. Time
 * reaches the world through ZbUpdate, called from the engine callbacks or from UpdateWithTimestep
 * according to who drives it.
 */
#include "physics/scene/ZbPWorld.h"

#include <cmath>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "physics/CollisionDetection.h"
#include "physics/MathEx.h"
#include "physics/scene/ZbPBody.h"
#include "physics/scene/ZbPCompositeLineCollider.h"
#include "physics/scene/ZbPShape.h"

namespace ZbPhysics {

void ZbPWorld::Awake() {
  if (startSymOnCreate) InitializeWorldFromChildren();
}

void ZbPWorld::FixedUpdate() {
  if (updateMode == UpdateMode::PhysicsStep) ZbUpdate(engine::Time::fixedDeltaTime());
}

void ZbPWorld::Update() {
  if (updateMode == UpdateMode::EveryFrame) ZbUpdate(engine::Time::deltaTime());
}

void ZbPWorld::InitializeWorldFromChildren() {
  // Bodies are added one by one below, so without this a second scan would list them twice.
  world->ClearAllBodies();
  InitializeWorldFromChildren(transform());
}

void ZbPWorld::InitializeWorldFromChildren(const engine::Ref<engine::Transform>& parent) {
  for (int i = 0; i < parent->childCount(); ++i) {
    const engine::Ref<engine::Transform> child = parent->GetChild(i);
    engine::GameObject& object = *child->gameObject();
    // Skipping here also skips the recursion, so the whole subtree of an inactive object stays
    // out.
    if (!object.activeSelf()) continue;
    const engine::Ref<ZbPBody> bodyComponent = object.GetComponent<ZbPBody>();
    const engine::Ref<ZbPShape> shapeComponent = object.GetComponent<ZbPShape>();
    std::shared_ptr<PhysicsBody> body;
    if (bodyComponent) {
      // A body component takes precedence over a bare shape. If it yields null, nothing is added,
      // but the children are still scanned.
      body = bodyComponent->GetBodyWithShape();
    } else if (shapeComponent) {
      body = std::make_shared<PhysicsBody>();
      body->type = PhysicsBody::PhysicsBodyType::StaticBody;
      body->shape = shapeComponent->shape();
      body->tag = object.name();
      body->physicsDefinitions = defaultBodyDefinitions;
    }
    if (body) {
      const engine::Transform& position =
          bodyComponent && bodyComponent->positionUpdateTransform ? *bodyComponent->positionUpdateTransform : *child;
      const engine::Transform& rotation =
          bodyComponent && bodyComponent->rotationUpdateTransform ? *bodyComponent->rotationUpdateTransform : *child;
      body->SetMotorTransform(position, rotation);
      world->AddPhysicsBody(body);
    }
    // A composite's children are its segments, never bodies.
    if (dynamic_cast<const ZbPCompositeLineCollider*>(shapeComponent.get()) == nullptr) {
      InitializeWorldFromChildren(child);
    }
  }
}

void ZbPWorld::ZbUpdate(float deltaTime) {
  auto& stats = CollisionDetection::stats;
  // Cleared before the step so that the line logged afterwards counts this step alone.
  if (printCollisionStats) stats.Clear();
  world->Step(deltaTime);
  if (!printCollisionStats) return;
  engine::Log::Info(
      {"BallBall - aabb=", std::to_string(stats.ballBallAABBFail), ",check=", std::to_string(stats.ballBallCheck),
       " BallLine - aabb=", std::to_string(stats.ballLineAABBFail), ",check=", std::to_string(stats.ballLineCheck),
       " - Sweep(items:", std::to_string(stats.sweepItems), " checks:", std::to_string(stats.sweepChecks),
       " potential:", std::to_string(stats.sweepPotentialCollisions),
       " sortIter:", std::to_string(stats.sortIterations), ")"});
}

float ZbPWorld::UpdateWithTimestep(float deltaTime) {
  currentTime += deltaTime;
  const float step = 1.0f / zbUpdateNumberPerSec;
  if (currentTime < step) return currentTime / step;
  // At 10 steps per second, 0.25 s gathered gives n = 2; 0.05 s stays in currentTime and 0.5 is
  // returned.
  const int n = Internal::MathEx::Max(1, static_cast<int>(std::floor(currentTime / step)));
  for (int i = 0; i < n; ++i) ZbUpdate(1.0f / zbUpdateNumberPerSec);
  currentTime -= step * static_cast<float>(n);
  return currentTime / step;
}

}  // namespace ZbPhysics
