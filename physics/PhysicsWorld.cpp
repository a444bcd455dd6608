#include "physics/PhysicsWorld.h"

#include "physics/Shape.h"

namespace ZbPhysics {

PhysicsWorld::PhysicsWorld() : sphereCastBody_(std::make_shared<PhysicsBody>()) {
  sphereCastBody_->type = PhysicsBody::PhysicsBodyType::DynamicBody;
  sphereCastBody_->shape = std::make_shared<SphereShape>();
}

void PhysicsWorld::AddPhysicsBody(const std::shared_ptr<PhysicsBody>& body) {
  if (!body || ContainsBody(body)) return;
  physicsBodies.Add(body);
  broadPhase.Clear();
}

void PhysicsWorld::RemovePhysicsBody(const std::shared_ptr<PhysicsBody>& body) {
  if (!body) return;
  physicsBodies.Remove(body);
  broadPhase.Clear();
}

void PhysicsWorld::ClearAllBodies() {
  // Popping resets each slot, so the world holds none of the bodies afterwards; the storage stays.
  while (physicsBodies.Count() > 0) physicsBodies.Pop();
  broadPhase.Clear();
}

bool PhysicsWorld::ContainsBody(const std::shared_ptr<PhysicsBody>& body) const {
  return body && physicsBodies.Contains(body);
}

}  // namespace ZbPhysics
