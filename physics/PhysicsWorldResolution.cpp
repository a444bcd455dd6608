#include <cmath>

#include "physics/CollisionResolution.h"
#include "physics/Finite.h"
#include "physics/MathEx.h"
#include "physics/PhysicsWorld.h"
#include "physics/Shape.h"

namespace ZbPhysics {

using engine::Vector3;
using Internal::MathEx;

namespace {

// The penalty-force resolution's constants: contact stiffness of two equal balls (scale, divisor
// and radius factor), the exponent and factor of the contact time, and the first sub-step at
// which an empty one may end it.
constexpr float kStiffnessScale = 4.672e10f;
constexpr float kStiffnessDivisor = 13.266f;
constexpr float kEqualBallsRadiusFactor = 0.5f;
constexpr float kContactTimeExponent = 0.2f;
constexpr float kContactTimeFactor = 2.94f;
constexpr int kFirstStepThatMayEnd = 5;
// Below this closing speed (m/s) a touching pair is resting contact: its contact time would be
// unbounded.
constexpr float kMinClosingSpeed = 1e-6f;

bool Dynamic(const PhysicsBody* body) {
  return body != nullptr && body->type == PhysicsBody::PhysicsBodyType::DynamicBody;
}

bool HasDynamic(const Collision& c) { return Dynamic(c.body1.body) || Dynamic(c.body2.body); }

float Radius(const PhysicsBody* body) {
  return body->shape ? body->shape->GetDistanceToSurface(Vector3::down()) : 0.0f;
}

float Mass(const PhysicsBody* body) { return body->shape ? body->shape->mass : 0.0f; }

Vector3 Flat(Vector3 v) { return {v.x, 0.0f, v.z}; }

}  // namespace

void PhysicsWorld::ResolveCollision(Collision& col) {
  const bool dynamic = HasDynamic(col);
  if (dynamic && onCollision.hasHandlers()) onCollision.Invoke(col);
  if (col.isCanceled) return;
  if (dynamic) col.ResolveCollisionAndApply();
  if (onAfterCollision.hasHandlers()) onAfterCollision.Invoke(col);
}

// The pose at the earliest of the body's collisions in the list (the first among equal times),
// or null when it has none.
static const PhysicsBody::Transform* EarliestPose(const ZbBetterList<Collision>& list, const PhysicsBody* body) {
  const PhysicsBody::Transform* pose = nullptr;
  float earliest = 0.0f;
  for (int i = 0; i < list.Count(); ++i) {
    const Collision& c = list[i];
    const CollidingBody* side = c.body1.body == body ? &c.body1 : c.body2.body == body ? &c.body2 : nullptr;
    if (side == nullptr || (pose != nullptr && !(c.timeOfImpact < earliest))) continue;
    pose = &side->transformAtCollision;
    earliest = c.timeOfImpact;
  }
  return pose;
}

void PhysicsWorld::ResolveCollisions(const ZbBetterList<Collision>& list) {
  for (int i = 0; i < list.Count(); ++i) {
    Collision copy = list[i];
    ResolveCollision(copy);
    if (copy.isCanceled) continue;
    // A ball met more than once keeps the pose of its earliest meeting: a later one lies further
    // along its path before the pass, which may be beyond a cushion it meets first.
    for (PhysicsBody* body : {copy.body1.body, copy.body2.body}) {
      if (!Dynamic(body)) continue;
      if (const PhysicsBody::Transform* pose = EarliestPose(list, body)) body->currentTransform = *pose;
    }
  }
}

int PhysicsWorld::BodyCountInGroup(const ZbBetterList<Collision>& colGroup, const PhysicsBody* body) const {
  int count = 0;
  for (int i = 0; i < colGroup.Count(); ++i) {
    const Collision& c = colGroup[i];
    if (!c.isCanceled && HasDynamic(c) && c.ContainsBody(body)) ++count;
  }
  return count;
}

void PhysicsWorld::ResolveCollisionGroupForce(ZbBetterList<Collision>& colGroup) {
  if (colGroup.Count() == 0) return;
  Collision first = colGroup[0];
  if (!first.isColliding || first.body1.body == nullptr || first.body2.body == nullptr) return;
  if (onCollision.hasHandlers()) onCollision.Invoke(first);
  if (first.isCanceled) return;

  // Stiffness and contact time of the pair, taken as two equal balls like the first body.
  const PhysicsBody* lead = first.body1.body;
  const float m = Mass(lead);
  const float radius = Radius(lead);
  const float k = std::sqrt(radius * kEqualBallsRadiusFactor) * kStiffnessScale / kStiffnessDivisor;
  const float reducedMass = m * m / (m + m);
  const Vector3 relative = first.body1.motionBeforeCollision.velocity - first.body2.motionBeforeCollision.velocity;
  const Vector3 towards =
      Flat(first.body2.transformAtCollision.position - first.body1.transformAtCollision.position).normalized();
  const float closing = towards == Vector3::zero() ? relative.magnitude() : Vector3::Dot(relative, towards);
  const float vrel = relative.magnitude();
  const float contactTime = std::pow(reducedMass * reducedMass / (k * k * vrel), kContactTimeExponent);
  // A pair that is not closing is resting contact: no contact time to simulate.
  if (!(closing > kMinClosingSpeed) || !Internal::IsFinite(contactTime) || !(contactTime > 0.0f)) return;

  for (int i = 0; i < colGroup.Count(); ++i) {
    const Collision& c = colGroup[i];
    if (!HasDynamic(c)) continue;
    if (Dynamic(c.body1.body)) c.body1.body->currentTransform = c.body1.transformAtCollision;
    if (Dynamic(c.body2.body)) c.body2.body->currentTransform = c.body2.transformAtCollision;
  }

  dynamicBodies.Clear();
  float vmax = 0.0f;
  for (int i = 0; i < physicsBodies.Count(); ++i) {
    const std::shared_ptr<PhysicsBody>& body = physicsBodies[i];
    if (!Dynamic(body.get())) continue;
    dynamicBodies.Add(body);
    vmax = MathEx::Max(vmax, body->myMotion.velocity.magnitude());
  }
  overlapBroadPhase.Clear();
  if (totalStepsInForceResolution <= 0) return;

  const float h = contactTime * kContactTimeFactor / static_cast<float>(totalStepsInForceResolution);
  const float vmax2 = vmax * vmax;
  for (int step = 0; step < totalStepsInForceResolution; ++step) {
    for (int i = 0; i < dynamicBodies.Count(); ++i) dynamicBodies[i]->AdvanceTransform(h);
    const ZbBetterList<Contact>& touching = DetectContactsBroadPhase(dynamicBodies, h);
    if (touching.Count() == 0) {
      if (step >= kFirstStepThatMayEnd && exitOnFirstChanceInForceResolution) break;
      continue;
    }
    for (int i = 0; i < touching.Count(); ++i) {
      PhysicsBody* b1 = touching[i].body1.body;
      PhysicsBody* b2 = touching[i].body2.body;
      const Vector3 d = Flat(b1->currentTransform.position - b2->currentTransform.position);
      const float distance = d.magnitude();
      float pen = Radius(b1) + Radius(b2) - distance;
      if (pen < 0.0f) continue;
      if (pen > 1.0f) pen = std::pow(pen, breakStiffnessPower);
      const float force = k * pen;
      Vector3 nd = d.normalized();
      if (nd == Vector3::zero()) {
        // Coincident centres: apart along their relative velocity, else along x.
        nd = Flat(b2->myMotion.velocity - b1->myMotion.velocity).normalized();
        if (nd == Vector3::zero()) nd = Vector3::right();
      }
      const float m1 = Mass(b1), m2 = Mass(b2);
      const float apartBefore = Vector3::Dot(b1->myMotion.velocity - b2->myMotion.velocity, nd);
      b1->myMotion.velocity += nd * MathEx::Min(h * force / m1, vmax);
      b2->myMotion.velocity -= nd * MathEx::Min(h * force / m2, vmax);
      // A push turns a closing pair back but never parts it faster than it met (nor parts a
      // resting one): without this every overlap in a pile gains speed at each sub-step until
      // the pile flies apart. The excess comes off both in proportion to the other's mass.
      const float excess = Vector3::Dot(b1->myMotion.velocity - b2->myMotion.velocity, nd) - std::fabs(apartBefore);
      if (excess > 0.0f && m1 + m2 > 0.0f) {
        b1->myMotion.velocity -= nd * (excess * m2 / (m1 + m2));
        b2->myMotion.velocity += nd * (excess * m1 / (m1 + m2));
      }
      if (b1->myMotion.velocity.sqrMagnitude() > vmax2) b1->myMotion.velocity = nd * vmax;
      if (b2->myMotion.velocity.sqrMagnitude() > vmax2) b2->myMotion.velocity = nd * -vmax;
    }
  }
}

void PhysicsWorld::ResolveCollisionGroup(ZbBetterList<Collision>& colGroup) {
  for (int i = 0; i < colGroup.Count(); ++i) {
    Collision copy = colGroup[i];
    const bool dynamic = HasDynamic(copy);
    if (dynamic && onCollision.hasHandlers()) onCollision.Invoke(copy);
    if (!copy.isCanceled && dynamic) {
      copy.body1.useMassMult = true;
      copy.body2.useMassMult = true;
      const int count1 = BodyCountInGroup(colGroup, copy.body1.body);
      const int count2 = BodyCountInGroup(colGroup, copy.body2.body);
      copy.body1.massMult = count1 > 0 ? 1.0f / static_cast<float>(count1) : 1.0f;
      copy.body2.massMult = count2 > 0 ? 1.0f / static_cast<float>(count2) : 1.0f;
      CollisionResolution::ResolveCollision3(copy);
    }
    colGroup[i] = copy;
  }
  for (int i = 0; i < colGroup.Count(); ++i) {
    const Collision& c = colGroup[i];
    if (c.body1.body != nullptr) c.body1.body->myMotion.Stop();
    if (c.body2.body != nullptr) c.body2.body->myMotion.Stop();
  }
  for (int i = 0; i < colGroup.Count(); ++i) {
    const Collision& c = colGroup[i];
    if (c.isCanceled || !HasDynamic(c)) continue;
    for (const CollidingBody* side : {&c.body1, &c.body2}) {
      if (side->body == nullptr) continue;
      const int count = BodyCountInGroup(colGroup, side->body);
      if (count == 0) continue;
      const float share = 1.0f / static_cast<float>(count);
      side->body->myMotion.velocity += side->motionResolution.velocity * share;
      side->body->myMotion.angularVelocity += side->motionResolution.angularVelocity * share;
    }
  }
}

}  // namespace ZbPhysics
