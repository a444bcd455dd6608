#include "physics/CollisionResolution.h"

#include <cmath>
#include <utility>

#include "physics/MathEx.h"
#include "physics/Shape.h"

namespace ZbPhysics {

using engine::Vector3;
using Internal::MathEx;

namespace {

bool Dynamic(const PhysicsBody* body) {
  return body != nullptr && body->type == PhysicsBody::PhysicsBodyType::DynamicBody;
}

Vector3 Flat(Vector3 v) { return {v.x, 0.0f, v.z}; }

float DistanceToSurface(const PhysicsBody* body, Vector3 point) {
  return body != nullptr && body->shape ? body->shape->GetDistanceToSurface(point) : 0.0f;
}

float Inertia(const PhysicsBody* body) {
  return body != nullptr && body->shape ? body->shape->MomentOfInertia() : 0.0f;
}

// |value| / divisor, capped by limit; the cap alone when the divisor is not positive.
float Bounded(float limit, float value, float divisor) {
  if (!(divisor > 0.0f)) return value == 0.0f ? 0.0f : limit;
  return MathEx::Min(limit, std::fabs(value) / divisor);
}

void Swap(Collision& c) { std::swap(c.body1, c.body2); }

}  // namespace

Vector3 CollisionResolution::CollisionNormal(const Collision& collision) {
  Vector3 n = Flat(collision.collisionPoint - collision.body1.transformAtCollision.position).normalized();
  if (n != Vector3::zero()) return n;
  // Coincident centres: body1 comes at body2 along their relative velocity.
  const Vector3 v1 = collision.body1.body != nullptr ? collision.body1.body->myMotion.velocity : Vector3::zero();
  const Vector3 v2 = collision.body2.body != nullptr ? collision.body2.body->myMotion.velocity : Vector3::zero();
  n = Flat(v1 - v2).normalized();
  return n != Vector3::zero() ? n : Vector3::right();
}

CollisionResolution::LinearImpulseResult CollisionResolution::ResolveLinearImpulse(const CollidingBody& cb1,
                                                                                   const CollidingBody& cb2, float un1,
                                                                                   float un2) {
  LinearImpulseResult result;
  if (!Dynamic(cb1.body) || cb2.body == nullptr) return result;
  const float e = PhysicsBody::Restitution(*cb1.body, *cb2.body);
  const float m1 = cb1.mass();
  const float m2 = cb2.mass();
  if (Dynamic(cb2.body)) {
    result.vn1 = (m1 * un1 + m2 * un2 + (un2 - un1) * e * m2) / (m1 + m2);
    return result;
  }
  result.vn1 = -e * un1;
  if (cb2.body->physicsDefinitions && cb2.body->physicsDefinitions->useHeightOffsetInCollision) {
    const float radius = DistanceToSurface(cb1.body, Vector3::down());
    const float inertia = cb1.body->shape ? cb1.body->shape->MomentOfInertiaWithoutMass() : 0.0f;
    if (inertia > 0.0f) {
      result.angularSpeedChange =
          (result.vn1 - un1) * radius * cb2.body->physicsDefinitions->heightOffsetRadiusFactor / inertia;
    }
  }
  return result;
}

namespace {

// What the stages of a resolution share: the pair, the contact's frame (n towards the contact,
// t along it in the ground plane) and their motion as they meet.
struct Meeting {
  CollidingBody& side1;
  CollidingBody& side2;
  PhysicsBody* body1;
  PhysicsBody* body2;
  bool dynamic1;
  bool dynamic2;
  Vector3 n;
  Vector3 t;
  Vector3 w1;
  Vector3 w2;
  float un1;
  float un2;
  float ut1;
  float ut2;
  float m1;
  float m2;
  float radius;  // body1's distance to its surface along n
  float i1;
  float i2;
  float k1;  // radius squared over each body's moment of inertia (0 without one)
  float k2;
};

Meeting MeetingOf(Collision& collision) {
  CollidingBody& side1 = collision.body1;
  CollidingBody& side2 = collision.body2;
  PhysicsBody* body1 = side1.body;
  PhysicsBody* body2 = side2.body;
  const Vector3 n = CollisionResolution::CollisionNormal(collision);
  const Vector3 t = Vector3::Cross(n, Vector3::up());
  const Vector3 v1 = body1->myMotion.velocity;
  const Vector3 v2 = body2->myMotion.velocity;
  const float radius = DistanceToSurface(body1, n);
  const float i1 = Inertia(body1);
  const float i2 = Inertia(body2);
  return Meeting{side1,
                 side2,
                 body1,
                 body2,
                 Dynamic(body1),
                 Dynamic(body2),
                 n,
                 t,
                 body1->myMotion.angularVelocity,
                 body2->myMotion.angularVelocity,
                 Vector3::Dot(n, v1),
                 Vector3::Dot(n, v2),
                 Vector3::Dot(t, v1),
                 Vector3::Dot(t, v2),
                 side1.mass(),
                 side2.mass(),
                 radius,
                 i1,
                 i2,
                 i1 > 0.0f ? radius * radius / i1 : 0.0f,
                 i2 > 0.0f ? radius * radius / i2 : 0.0f};
}

// Each dynamic side keeps its tangential speed and takes its normal speed (and cushion spin)
// from the normal impulse; it is resolved at its transform of the impact.
void ResolveNormalImpulses(Meeting& c) {
  c.side1.transformResolution = c.body1->currentTransform;
  c.side2.transformResolution = c.body2->currentTransform;
  const Vector3 spinAxis = Vector3::Cross(c.n, Vector3::down());
  if (c.dynamic1) {
    const CollisionResolution::LinearImpulseResult r =
        CollisionResolution::ResolveLinearImpulse(c.side1, c.side2, c.un1, c.un2);
    c.side1.motionResolution.velocity = c.t * c.ut1 + c.n * r.vn1;
    c.side1.motionResolution.angularVelocity = c.w1 + spinAxis * r.angularSpeedChange;
    c.side1.transformResolution = c.side1.transformAtCollision;
  }
  if (c.dynamic2) {
    const CollisionResolution::LinearImpulseResult r =
        CollisionResolution::ResolveLinearImpulse(c.side2, c.side1, c.un2, c.un1);
    c.side2.motionResolution.velocity = c.t * c.ut2 + c.n * r.vn1;
    c.side2.motionResolution.angularVelocity = c.w2 + spinAxis * r.angularSpeedChange;
    c.side2.transformResolution = c.side2.transformAtCollision;
  }
}

// The most the friction of the normal impulse can give along the contact.
float FrictionLimit(const Meeting& c) {
  const float e = PhysicsBody::Restitution(*c.body1, *c.body2);
  float jn = 0.0f;
  if (c.dynamic1 && c.dynamic2) {
    jn = c.m2 * c.un2 - c.m1 * c.un1;
  } else if (c.dynamic1) {
    jn = c.m1 * c.un1 * (1.0f + e);
  } else {
    jn = c.m1 * c.un2 * (1.0f + e);
  }
  const float mu = PhysicsBody::DynamicFriction(*c.body1, *c.body2, c.un2 - c.un1);
  return mu * std::fabs(jn);
}

// The tangential impulse: bounded by the friction and by what stops the slip of the contact
// points.
float TangentialImpulse(const Meeting& c, float friction) {
  const float slip = (c.ut2 - c.w2.y * c.radius) - (c.ut1 - c.w1.y * c.radius);
  if (!c.dynamic1 && !c.dynamic2) return slip >= 0.0f ? friction : -friction;
  float k = 0.0f;
  if (c.dynamic1 && c.m1 > 0.0f) k += 1.0f / c.m1 + c.k1;
  if (c.dynamic2 && c.m2 > 0.0f) k += 1.0f / c.m2 + c.k2;
  const float jt = Bounded(friction, slip, k);
  return slip < 0.0f ? -jt : jt;
}

// Throw: each throwing side moves along t by the tangential impulse and spins about y.
void Throw(Meeting& c, float jt) {
  const auto throws = [](const PhysicsBody* body) {
    return body->physicsDefinitions && body->physicsDefinitions->applyThrow;
  };
  if (c.dynamic1 && throws(c.body1) && c.m1 > 0.0f && c.i1 > 0.0f) {
    c.side1.motionResolution.velocity += c.t * (jt / c.m1);
    c.side1.motionResolution.angularVelocity += Vector3::up() * (-jt * c.radius / c.i1);
  }
  if (c.dynamic2 && throws(c.body2) && c.m2 > 0.0f && c.i2 > 0.0f) {
    c.side2.motionResolution.velocity += c.t * (jt / c.m2);
    c.side2.motionResolution.angularVelocity += Vector3::up() * (-jt * c.radius / c.i2);
  }
}

// Horizontal spin exchange through the difference of the cloth contact points' speeds along n.
void ExchangeHorizontalSpin(Meeting& c, float friction) {
  const Vector3 wg1 = Flat(c.w1);
  const Vector3 wg2 = Flat(c.w2);
  const float rd1 = DistanceToSurface(c.body1, Vector3::down());
  const float rd2 = DistanceToSurface(c.body2, Vector3::down());
  const float q = Vector3::Dot(c.n, Vector3::Cross(wg1, Vector3::down() * rd1)) -
                  Vector3::Dot(c.n, Vector3::Cross(wg2, Vector3::down() * rd2));
  float k2Sum = 0.0f;
  if (c.dynamic1) k2Sum += c.k1;
  if (c.dynamic2) k2Sum += c.k2;
  float jy = Bounded(friction, q, k2Sum);
  if (q >= 0.0f) jy = -jy;
  const Vector3 exchangeAxis = Vector3::Cross(c.n, Vector3::up());
  if (c.dynamic1 && c.i1 > 0.0f) c.side1.motionResolution.angularVelocity += exchangeAxis * (c.radius * jy / c.i1);
  if (c.dynamic2 && c.i2 > 0.0f) c.side2.motionResolution.angularVelocity += exchangeAxis * (c.radius * jy / c.i2);
}

}  // namespace

void CollisionResolution::ResolveCollision3(Collision& collision) {
  // A static body first and a dynamic one second: resolved in the reverse order, then put back.
  if (!Dynamic(collision.body1.body) && Dynamic(collision.body2.body)) {
    Swap(collision);
    ResolveCollision3(collision);
    Swap(collision);
    return;
  }
  if (collision.body1.body == nullptr || collision.body2.body == nullptr) return;
  Meeting c = MeetingOf(collision);
  ResolveNormalImpulses(c);
  const float friction = FrictionLimit(c);
  Throw(c, TangentialImpulse(c, friction));
  if (!c.dynamic1 && !c.dynamic2) return;
  ExchangeHorizontalSpin(c, friction);
}

}  // namespace ZbPhysics
