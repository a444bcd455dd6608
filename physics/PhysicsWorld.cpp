/*
 * Keeps the world's body list and finds what collides with or touches what. The detection passes
 * let a broad phase propose pairs and hand them to the exact collision test, the distance test or
 * both; the sphere cast goes over the bodies directly with a probe ball instead. Results land in
 * lists that belong to the world, so the next pass that fills the same list overwrites what an
 * earlier caller still refers to. Changing the body list clears the main broad phase, because its
 * sorted list would otherwise be out of date.
 */
#include "physics/PhysicsWorld.h"

#include "physics/CollisionDetection.h"
#include "physics/Shape.h"

namespace ZbPhysics {

using engine::Vector3;

namespace {

bool Dynamic(const PhysicsBody* body) { return body->type == PhysicsBody::PhysicsBodyType::DynamicBody; }

float Radius(const PhysicsBody* body) {
  if (!body->shape) return 0.0f;
  // A sphere's distance to its surface is its radius, read without the virtual call.
  if (body->shape->kind() == Shape::Kind::Sphere) return static_cast<const SphereShape&>(*body->shape).radius;
  return body->shape->GetDistanceToSurface(Vector3::down());
}

// Whether two bodies' centres are closer than their radii plus epsilon, in the ground plane.
bool Touching(const PhysicsBody* a, const PhysicsBody* b, float epsilon) {
  const Vector3 d = a->currentTransform.position - b->currentTransform.position;
  // The comparison is strict, and squared to save a root: two balls of radius 0.03 with an epsilon
  // of 0.001 reach 0.061, so centres 0.0605 apart touch.
  const float reach = Radius(a) + Radius(b) + epsilon;
  return d.x * d.x + d.z * d.z < reach * reach;
}

}  // namespace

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

PhysicsWorld::CollisionsAndContacts PhysicsWorld::DetectCollisionsAndContactsBroadPhase(
    const CollisionsAndContactsSettings& settings) {
  collisions.Clear();
  contacts.Clear();
  broadPhase.FillPotentialCollisions(physicsBodies, settings.deltaTime, settings.integrationDelta, worldConstants);
  // Every test clears the record before it answers.
  Collision collision;
  for (int i = 0; i < broadPhase.potentialCollisions.Count(); ++i) {
    // A copy, so whatever the exact test does to its two sides stays out of the broad phase's
    // list.
    SweepBroadPhase::CollisionPair pair = broadPhase.potentialCollisions[i];
    const bool dynamic1 = Dynamic(pair.body1.body);
    const bool dynamic2 = Dynamic(pair.body2.body);
    if (!dynamic1 && !dynamic2) continue;
    if (CollisionDetection::TryGetCollision(pair.body1, pair.body2, collision)) collisions.Add(collision);
    // A collision needs one dynamic side, a contact needs two, and one pair can enter both lists.
    // The distance is taken at the current poses, not at the end of the span.
    if (dynamic1 && dynamic2 && Touching(pair.body1.body, pair.body2.body, settings.distanceEpsilon)) {
      contacts.Add({{pair.body1.body}, {pair.body2.body}});
    }
  }
  return {&collisions, &contacts};
}

PhysicsWorld::CollisionsAndContacts PhysicsWorld::DetectCollisionsAndContactsBroadPhase(float deltaTime,
                                                                                        float distanceEpsilon) {
  return DetectCollisionsAndContactsBroadPhase({deltaTime, distanceEpsilon, 0.0f});
}

PhysicsWorld::CollisionsAndContacts PhysicsWorld::DetectCollisionsAndContactsBroadPhase(float deltaTime,
                                                                                        float integrateTime,
                                                                                        float distanceEpsilon) {
  // The settings take the epsilon before the integration step, the reverse of this parameter
  // order. All three are floats, so a mix-up would compile: (0.02, 0.005, 0.001) has to become
  // {0.02, 0.001, 0.005}.
  return DetectCollisionsAndContactsBroadPhase({deltaTime, distanceEpsilon, integrateTime});
}

ZbBetterList<Collision>& PhysicsWorld::DetectCollisionsBroadPhase(float deltaTime) {
  // Only the collisions are cleared; the contacts of an earlier pass stay as they were.
  collisions.Clear();
  broadPhase.FillPotentialCollisions(physicsBodies, deltaTime, 0.0f, worldConstants);
  for (int i = 0; i < broadPhase.potentialCollisions.Count(); ++i) {
    SweepBroadPhase::CollisionPair pair = broadPhase.potentialCollisions[i];
    if (!Dynamic(pair.body1.body) && !Dynamic(pair.body2.body)) continue;
    Collision collision;
    if (CollisionDetection::TryGetCollision(pair.body1, pair.body2, collision)) collisions.Add(collision);
  }
  return collisions;
}

ZbBetterList<Collision>& PhysicsWorld::DetectCollisions(float deltaTime) {
  return DetectCollisionsBroadPhase(deltaTime);
}

ZbBetterList<Contact>& PhysicsWorld::DetectContactsBroadPhase(const ZbBetterList<std::shared_ptr<PhysicsBody>>& bodies,
                                                              float dt) {
  contacts.Clear();
  // A separate broad phase leaves the main sweep's sorted list undisturbed when another set of
  // bodies is asked about.
  overlapBroadPhase.FillPotentialCollisions(bodies, dt, 0.0f, worldConstants);
  for (int i = 0; i < overlapBroadPhase.potentialCollisions.Count(); ++i) {
    const SweepBroadPhase::CollisionPair& pair = overlapBroadPhase.potentialCollisions[i];
    if (Touching(pair.body1.body, pair.body2.body, 0.0f)) contacts.Add({{pair.body1.body}, {pair.body2.body}});
  }
  return contacts;
}

ZbBetterList<Collision>& PhysicsWorld::SphereCastAll(const engine::Ray& ray, float radius, float mass,
                                                     float maxDistance,
                                                     const std::shared_ptr<PhysicsBodyDefinition>& definitions,
                                                     Vector3 angVel) {
  // setSphereCastBody may have put null here, or a body whose shape is no sphere. Both are
  // replaced before the cast to SphereShape below, which relies on the kind.
  if (!sphereCastBody_) {
    sphereCastBody_ = std::make_shared<PhysicsBody>();
    sphereCastBody_->type = PhysicsBody::PhysicsBodyType::DynamicBody;
  }
  PhysicsBody& probe = *sphereCastBody_;
  // Without definitions the probe keeps the ones it already has, such as those of an earlier cast.
  if (definitions) probe.physicsDefinitions = definitions;
  if (!probe.shape || probe.shape->kind() != Shape::Kind::Sphere) probe.shape = std::make_shared<SphereShape>();
  auto& sphere = static_cast<SphereShape&>(*probe.shape);
  sphere.radius = radius;
  sphere.mass = mass;
  const Vector3 direction = ray.direction.normalized();
  probe.currentTransform.position = ray.origin;
  ColliderBody cast{&probe, probe.currentTransform};
  cast.nextTransform.position = ray.origin + direction * maxDistance;
  // The probe covers the whole cast in one unit of time, in step with nextTransform, so the speed
  // a hit carries grows with maxDistance.
  probe.myMotion.velocity = direction * maxDistance;
  probe.myMotion.angularVelocity = angVel;

  sphereCastCollisions.Clear();
  const AABBBounds castBox = cast.bounds();
  for (int i = 0; i < physicsBodies.Count(); ++i) {
    PhysicsBody* body = physicsBodies[i].get();
    if (body == nullptr || !body->shape || !body->shape->isActive) continue;
    // The same pose is passed twice because the bodies stand still while the probe sweeps.
    if (!AABBBounds::CanCollide(body->shape->GetBounds(body->currentTransform, body->currentTransform), castBox)) {
      continue;
    }
    // A fresh copy for each body, so that one test cannot change the cast for the next.
    ColliderBody probeSide = cast;
    ColliderBody standing{body, body->currentTransform};
    Collision hit;
    if (CollisionDetection::TryGetCollision(probeSide, standing, hit)) sphereCastCollisions.Add(hit);
  }
  return sphereCastCollisions;
}

}  // namespace ZbPhysics
