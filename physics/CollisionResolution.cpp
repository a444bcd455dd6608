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

void CollisionResolution::ResolveCollision3(Collision& collision) {
  // A static body first and a dynamic one second: resolved in the reverse order, then put back.
  if (!Dynamic(collision.body1.body) && Dynamic(collision.body2.body)) {
    Swap(collision);
    ResolveCollision3(collision);
    Swap(collision);
    return;
  }
  CollidingBody& side1 = collision.body1;
  CollidingBody& side2 = collision.body2;
  PhysicsBody* body1 = side1.body;
  PhysicsBody* body2 = side2.body;
  if (body1 == nullptr || body2 == nullptr) return;
  const bool dynamic1 = Dynamic(body1);
  const bool dynamic2 = Dynamic(body2);

  const Vector3 n = CollisionNormal(collision);
  const Vector3 t = Vector3::Cross(n, Vector3::up());
  const Vector3 v1 = body1->myMotion.velocity;
  const Vector3 v2 = body2->myMotion.velocity;
  const Vector3 w1 = body1->myMotion.angularVelocity;
  const Vector3 w2 = body2->myMotion.angularVelocity;
  const float un1 = Vector3::Dot(n, v1);
  const float un2 = Vector3::Dot(n, v2);
  const float ut1 = Vector3::Dot(t, v1);
  const float ut2 = Vector3::Dot(t, v2);
  const float m1 = side1.mass();
  const float m2 = side2.mass();

  side1.transformResolution = body1->currentTransform;
  side2.transformResolution = body2->currentTransform;
  const Vector3 spinAxis = Vector3::Cross(n, Vector3::down());
  if (dynamic1) {
    const LinearImpulseResult r = ResolveLinearImpulse(side1, side2, un1, un2);
    side1.motionResolution.velocity = t * ut1 + n * r.vn1;
    side1.motionResolution.angularVelocity = w1 + spinAxis * r.angularSpeedChange;
    side1.transformResolution = side1.transformAtCollision;
  }
  if (dynamic2) {
    const LinearImpulseResult r = ResolveLinearImpulse(side2, side1, un2, un1);
    side2.motionResolution.velocity = t * ut2 + n * r.vn1;
    side2.motionResolution.angularVelocity = w2 + spinAxis * r.angularSpeedChange;
    side2.transformResolution = side2.transformAtCollision;
  }

  // Friction: the tangential impulse is bounded by the friction of the normal impulse and by
  // what stops the slip of the contact points.
  const float radius = DistanceToSurface(body1, n);
  const float slip = (ut2 - w2.y * radius) - (ut1 - w1.y * radius);
  const float e = PhysicsBody::Restitution(*body1, *body2);
  float jn = 0.0f;
  if (dynamic1 && dynamic2) {
    jn = m2 * un2 - m1 * un1;
  } else if (dynamic1) {
    jn = m1 * un1 * (1.0f + e);
  } else {
    jn = m1 * un2 * (1.0f + e);
  }
  const float mu = PhysicsBody::DynamicFriction(*body1, *body2, un2 - un1);
  const float f = mu * std::fabs(jn);
  const float i1 = Inertia(body1);
  const float i2 = Inertia(body2);
  const float k1 = i1 > 0.0f ? radius * radius / i1 : 0.0f;
  const float k2 = i2 > 0.0f ? radius * radius / i2 : 0.0f;

  float jt = 0.0f;
  if (!dynamic1 && !dynamic2) {
    jt = slip >= 0.0f ? f : -f;
  } else {
    float k = 0.0f;
    if (dynamic1 && m1 > 0.0f) k += 1.0f / m1 + k1;
    if (dynamic2 && m2 > 0.0f) k += 1.0f / m2 + k2;
    jt = Bounded(f, slip, k);
    if (slip < 0.0f) jt = -jt;
  }
  // Throw: each throwing side moves along t by the tangential impulse and spins about y.
  const auto throws = [](const PhysicsBody* body) {
    return body->physicsDefinitions && body->physicsDefinitions->applyThrow;
  };
  if (dynamic1 && throws(body1) && m1 > 0.0f && i1 > 0.0f) {
    side1.motionResolution.velocity += t * (jt / m1);
    side1.motionResolution.angularVelocity += Vector3::up() * (-jt * radius / i1);
  }
  if (dynamic2 && throws(body2) && m2 > 0.0f && i2 > 0.0f) {
    side2.motionResolution.velocity += t * (jt / m2);
    side2.motionResolution.angularVelocity += Vector3::up() * (-jt * radius / i2);
  }
  if (!dynamic1 && !dynamic2) return;

  // Horizontal spin exchange through the difference of the cloth contact points' speeds along n.
  const Vector3 wg1 = Flat(w1);
  const Vector3 wg2 = Flat(w2);
  const float rd1 = DistanceToSurface(body1, Vector3::down());
  const float rd2 = DistanceToSurface(body2, Vector3::down());
  const float q = Vector3::Dot(n, Vector3::Cross(wg1, Vector3::down() * rd1)) -
                  Vector3::Dot(n, Vector3::Cross(wg2, Vector3::down() * rd2));
  float k2Sum = 0.0f;
  if (dynamic1) k2Sum += k1;
  if (dynamic2) k2Sum += k2;
  float jy = Bounded(f, q, k2Sum);
  if (q >= 0.0f) jy = -jy;
  const Vector3 exchangeAxis = Vector3::Cross(n, Vector3::up());
  if (dynamic1 && i1 > 0.0f) side1.motionResolution.angularVelocity += exchangeAxis * (radius * jy / i1);
  if (dynamic2 && i2 > 0.0f) side2.motionResolution.angularVelocity += exchangeAxis * (radius * jy / i2);
}

}  // namespace ZbPhysics
