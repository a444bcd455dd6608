/*
 * Moves a body between collisions and changes its motion when it is struck. A step moves the pose
 * in a straight line with the motion it starts with, then lets cloth friction change that motion;
 * TransformAndMotionAfterDelta repeats the pair in sub-steps on copies, and
 * AdvanceTransformAndMotion stores the outcome. Poses and motions computed here are tested for
 * finite values before they are kept. A failure goes through ReportFault, which faultReported_
 * limits to one message until CheckFinite finds the body usable again.
 */
#include "physics/PhysicsBody.h"

#include <cmath>
#include <string>

#include "engine/Log.h"
#include "engine/Transform.h"
#include "physics/Finite.h"
#include "physics/MathEx.h"
#include "physics/Shape.h"

namespace ZbPhysics {

using engine::Quaternion;
using engine::Vector3;
using Internal::MathEx;

namespace {

constexpr float kSlidingSlip = 0.001f;
constexpr float kRollingTolerance = 0.01f;

using Internal::AllFinite;
using Internal::IsFinite;
bool Finite(const PhysicsBody::Transform& t) {
  return AllFinite(t.position.x, t.position.y, t.position.z, t.rotation.x, t.rotation.y, t.rotation.z, t.rotation.w);
}
bool Finite(const PhysicsBody::MotionParams& m) {
  return AllFinite(m.velocity.x, m.velocity.y, m.velocity.z, m.angularVelocity.x, m.angularVelocity.y,
                   m.angularVelocity.z);
}
// The pose and the motion together.
bool Finite(const PhysicsBody::Transform& t, const PhysicsBody::MotionParams& m) {
  return AllFinite(t.position.x, t.position.y, t.position.z, t.rotation.x, t.rotation.y, t.rotation.z, t.rotation.w,
                   m.velocity.x, m.velocity.y, m.velocity.z, m.angularVelocity.x, m.angularVelocity.y,
                   m.angularVelocity.z);
}

Vector3 Flat(Vector3 v) { return {v.x, 0.0f, v.z}; }

// The pose after straight motion: the position moves along the velocity, the rotation turns by
// the angular velocity's exponential map, applied in world axes.
PhysicsBody::Transform StraightPose(float deltaTime, const PhysicsBody::Transform& t,
                                    const PhysicsBody::MotionParams& m) {
  PhysicsBody::Transform out;
  out.position = t.position + m.velocity * deltaTime;
  const Vector3 a = m.angularVelocity * deltaTime;
  const float angle = a.magnitude();
  const Vector3 axis = a.normalized();
  // A rotation quaternion holds half the angle: a spin of 3.14 about y for 0.5 s turns by 1.57, so
  // q is about (0, 0.707, 0, 0.707).
  const float s = std::sin(angle * 0.5f);
  const Quaternion q(axis.x * s, axis.y * s, axis.z * s, std::cos(angle * 0.5f));
  out.rotation = q * t.rotation;
  return out;
}

}  // namespace

PhysicsBody::Transform PhysicsBody::Transform::Lerp(const Transform& a, const Transform& b, float t) {
  return {Vector3::Lerp(a.position, b.position, t), Quaternion::Slerp(a.rotation, b.rotation, t)};
}

void PhysicsBody::Transform::SetMotorTransform(const engine::Transform& posTrans, const engine::Transform& rotTrans) {
  position = posTrans.position();
  rotation = rotTrans.rotation();
}

std::shared_ptr<PhysicsBody> PhysicsBody::Clone() const {
  // isActive and faultReported_ keep their defaults in the copy, so a clone of a faulted body
  // reports its own first fault.
  auto copy = std::make_shared<PhysicsBody>();
  copy->currentTransform = currentTransform;
  copy->type = type;
  copy->myMotion = myMotion;
  copy->physicsDefinitions = physicsDefinitions;
  copy->shape = shape;
  copy->tag = tag;
  copy->userData = userData;
  return copy;
}

const PhysicsBodyDefinition& PhysicsBody::definition() const {
  static const PhysicsBodyDefinition fallback;
  return physicsDefinitions ? *physicsDefinitions : fallback;
}

float PhysicsBody::Restitution(const PhysicsBody& a, const PhysicsBody& b) {
  return PhysicsBodyDefinition::Restitution(a.definition(), b.definition());
}

float PhysicsBody::DynamicFriction(const PhysicsBody& a, const PhysicsBody& b) {
  return PhysicsBodyDefinition::DynamicFriction(a.definition(), b.definition());
}

float PhysicsBody::DynamicFriction(const PhysicsBody& a, const PhysicsBody& b, float v) {
  return PhysicsBodyDefinition::DynamicFriction(a.definition(), b.definition(), v);
}

// The flag is mutable so that the const predictions can report too; zeroing the motion is left to
// the caller.
void PhysicsBody::ReportFault(std::string_view reason) const {
  if (faultReported_) return;
  faultReported_ = true;
  engine::Log::Error("Physics body \"" + tag + "\" is stopped: " + std::string(reason));
}

void PhysicsBody::StopUnusable(std::string_view reason) {
  myMotion.Stop();
  ReportFault(reason);
}

// A body without a shape is judged by its pose and motion alone. Stopping resets the motion but
// not the pose, so a NaN position goes on failing in later calls, while a NaN velocity is cleared
// by the first.
bool PhysicsBody::CheckFinite() {
  bool finite = Finite(currentTransform, myMotion);
  if (finite && shape) {
    if (shape->kind() == Shape::Kind::Sphere) {
      const auto* sphere = static_cast<const SphereShape*>(shape.get());
      finite = AllFinite(shape->mass, sphere->radius, sphere->position.x, sphere->position.y, sphere->position.z) &&
               sphere->radius >= 0.0f;
    } else {
      finite = IsFinite(shape->mass);
    }
  }
  if (finite) {
    if (faultReported_) faultReported_ = false;
    return true;
  }
  StopUnusable("its pose, motion or shape is not finite");
  return false;
}

// The outputs count only on true: without a shape they stay untouched, otherwise they are written
// before the test. AdvanceMotion divides by both, so zero is refused here, although CheckFinite
// accepts a sphere of radius 0.
bool PhysicsBody::BallMeasures(float& radius, float& inertiaWithoutMass) const {
  if (!shape) return false;
  radius = shape->GetDistanceToSurface(Vector3::down());
  inertiaWithoutMass = shape->MomentOfInertiaWithoutMass();
  return IsFinite(radius) && IsFinite(inertiaWithoutMass) && radius > 0.0f && inertiaWithoutMass > 0.0f;
}

PhysicsBody::Transform PhysicsBody::TransformAfterDelta(float deltaTime, float integrationTime,
                                                        const PhysicsConstants& worldConstants) const {
  if (integrationTime != 0.0f)
    return TransformAndMotionAfterDelta(deltaTime, integrationTime, worldConstants).transform;
  return TransformAfterDelta(deltaTime);
}

PhysicsBody::Transform PhysicsBody::TransformAfterDelta(float deltaTime) const {
  return TransformAfterDelta(deltaTime, currentTransform, myMotion);
}

// Works from the given pose and motion, so the sub-step loop can pass intermediate values. A
// failed step returns the starting pose and leaves the body's motion alone.
PhysicsBody::Transform PhysicsBody::TransformAfterDelta(float deltaTime, const Transform& transform,
                                                        const MotionParams& motion) const {
  if (deltaTime == 0.0f || !motion.isMoving()) return transform;
  const Transform next = StraightPose(deltaTime, transform, motion);
  if (!Finite(next)) {
    ReportFault("its pose after the step is not finite");
    return transform;
  }
  return next;
}

void PhysicsBody::AdvanceTransform(float deltaTime) {
  if (deltaTime == 0.0f || !myMotion.isMoving()) return;
  const Transform next = StraightPose(deltaTime, currentTransform, myMotion);
  if (!Finite(next)) {
    StopUnusable("its pose after the step is not finite");
    return;
  }
  currentTransform = next;
}

// Writes motion only at the end, or stops it on failure, so a caller may pass the body's own
// myMotion. Sliding friction acts while the contact point slips, rolling friction once it does
// not.
void PhysicsBody::AdvanceMotion(float deltaTime, const PhysicsConstants& worldConstants, MotionParams& motion) const {
  if (deltaTime == 0.0f || !motion.isMoving()) return;
  float radius = 0.0f;
  float inertia = 0.0f;
  if (!BallMeasures(radius, inertia)) {
    motion.Stop();
    ReportFault("it has no sphere of positive radius to move on the cloth");
    return;
  }
  static const PhysicsBodyDefinition bareCloth;
  const PhysicsBodyDefinition& cloth =
      worldConstants.floorPhysicsDefinitions ? *worldConstants.floorPhysicsDefinitions : bareCloth;
  const float g = std::fabs(worldConstants.gravity.y);
  const Vector3 down = Vector3::down();
  // Points from the centre to the cloth; the spin crossed with it is the surface speed there. At
  // velocity (1, 0, 0) and radius 0.028, a spin of about -35.7 about z gives no slip.
  const Vector3 contact = down * radius;

  const Vector3 w0 = motion.angularVelocity;
  const Vector3 w0h = Flat(w0);
  const Vector3 vg = Flat(motion.velocity);
  float s = vg.magnitude();
  Vector3 d = vg.normalized();

  // The velocity of the point touching the cloth.
  const Vector3 u = vg + Vector3::Cross(w0h, contact);
  const float su = u.magnitude();
  const Vector3 c = u.normalized();

  MotionParams out;
  bool rolling = true;
  if (su > kSlidingSlip) {
    // Friction never takes more than the slip within one step.
    const float mu = MathEx::Min(su / (g * deltaTime), cloth.dynamicFrictionCoefficient);
    const Vector3 v1 = vg - c * (g * mu * deltaTime);
    // The torque of the same friction force; the mass cancels because inertia is without mass.
    // With g 10, friction 0.2 and 0.01 s the speed changes by 0.02, and for an inertia of 0.4 r^2
    // the slip shrinks by 3.5 times that, 0.07.
    const float k = g * mu * deltaTime * radius / inertia;
    const Vector3 w1 = w0h - Vector3::Cross(c, Vector3::up()) * k;
    // The slip left after the step, measured along its old direction: a slip of 1 that shrinks by
    // 0.07 keeps 0.93, so the ball goes on sliding.
    if (Vector3::Dot(c, v1 + Vector3::Cross(w1, contact)) > 0.0f) {
      out.velocity = v1;
      out.angularVelocity = w1;
      rolling = false;
    } else {
      // The slip would reverse within this step: it ends in it. The friction impulse that
      // cancels the slip exactly leaves the ball rolling without creating energy; the step then
      // rolls on from there.
      const float share = inertia / (inertia + radius * radius);
      // For an inertia of 0.4 r^2 the share is 2/7: a ball sliding at 2 without spin rolls on at 2
      // - 4/7, about 1.43. The matching spin is derived from this velocity below.
      const Vector3 rolled = vg - u * share;
      s = rolled.magnitude();
      d = rolled.normalized();
    }
  }
  if (rolling) {
    // The clamp brings the ball to an exact stop, which isMoving depends on because it compares
    // with zero. With g 10, coefficient 0.01 and 0.01 s, a step takes 0.001 off the speed.
    const float s1 = MathEx::Max(0.0f, s - g * cloth.rollingFrictionCoefficient * deltaTime);
    out.velocity = d * s1;
    out.angularVelocity = s1 > 0.0f ? Vector3::Cross(out.velocity / radius, down) : Vector3::zero();
  }
  // The spin about y decays linearly and never changes sign.
  const float spinY = MathEx::Max(0.0f, std::fabs(w0.y) - definition().rotationAroundYAxisDragDeceleration * deltaTime);
  // Has to follow both branches, since each assigns the whole spin vector from flat vectors, with
  // y at 0. A spin of -3 with a decay of 10 becomes -2 after 0.1 s.
  out.angularVelocity.y = w0.y < 0.0f ? -spinY : spinY;
  out.velocity.y = 0.0f;

  if (!Finite(out)) {
    motion.Stop();
    ReportFault("its motion after the step is not finite");
    return;
  }
  motion = out;
}

void PhysicsBody::AdvanceMotion(float deltaTime, const PhysicsConstants& worldConstants) {
  if (deltaTime == 0.0f || !myMotion.isMoving()) return;
  AdvanceMotion(deltaTime, worldConstants, myMotion);
}

PhysicsBody::TransformAndMotion PhysicsBody::TransformAndMotionAfterDelta(
    float deltaTime, float integrationDelta, const PhysicsConstants& worldConstants) const {
  TransformAndMotion result{myMotion, currentTransform};
  if (deltaTime == 0.0f || !myMotion.isMoving()) return result;
  if (!(integrationDelta > 0.0f) || !std::isfinite(integrationDelta)) {
    // A sub-step of 0 or less would never finish: one sub-step of the whole time instead.
    engine::Log::Error("Physics body \"" + tag + "\": the prediction's sub-step " + std::to_string(integrationDelta) +
                       " is not a positive time; it takes one step");
    integrationDelta = std::fabs(deltaTime);
  }
  float remaining = deltaTime;
  while (remaining > 0.0f) {
    // For 0.1 s in sub-steps of 0.04 the steps are 0.04, 0.04 and 0.02; the subtraction then takes
    // remaining below 0 and ends the loop. A negative deltaTime runs no step.
    const float h = MathEx::Min(remaining, integrationDelta);
    // The pose uses the motion from the start of the sub-step, so it is advanced before friction
    // alters that motion.
    result.transform = TransformAfterDelta(h, result.transform, result.motion);
    AdvanceMotion(h, worldConstants, result.motion);
    remaining -= integrationDelta;
  }
  return result;
}

void PhysicsBody::AdvanceTransformAndMotion(float deltaTime, float integrationDelta,
                                            const PhysicsConstants& worldConstants) {
  if (deltaTime == 0.0f || !myMotion.isMoving()) return;
  const TransformAndMotion next = TransformAndMotionAfterDelta(deltaTime, integrationDelta, worldConstants);
  currentTransform = next.transform;
  myMotion = next.motion;
}

bool PhysicsBody::isRolling() const {
  const float radius = shape ? shape->GetDistanceToSurface(Vector3::down()) : 0.0f;
  const Vector3 v = myMotion.velocity;
  const float s = v.magnitude();
  // In rolling, the spin carries the contact point backwards as fast as the ball moves forwards,
  // so e is close to -s: at speed 1, an e of -0.995 passes and -0.98 fails. Without a shape the
  // radius and e are 0, and the answer is false.
  const float e = Vector3::Dot(v.normalized(), Vector3::Cross(myMotion.angularVelocity, Vector3::down() * radius));
  return e < 0.0f && std::fabs(s + e) < kRollingTolerance;
}

void PhysicsBody::ApplyForce(const MotionParams& newMotion) {
  if (!Finite(newMotion)) {
    StopUnusable("the motion it was given is not finite");
    return;
  }
  myMotion = newMotion;
}

// Adds the spin first, because a topspin strike derives its speed from the spin reached. The sums
// run on a copy, so myMotion never holds half a strike.
void PhysicsBody::ApplyForce(Vector3 force, Vector3 radiusVectGlobal, float time, float torqueMultiplierXZ,
                             float torqueMultiplierY, float topspinForceMultiplier, float backspinForceMultiplier,
                             float topspinLinearAccelerationMultiplier, float backspinLinearAccelerationMultiplier,
                             float /*minLinearAccelerationMultiplier*/) {
  if (type == PhysicsBodyType::StaticBody) return;
  float radius = 0.0f;
  float inertiaWithoutMass = 0.0f;
  if (!BallMeasures(radius, inertiaWithoutMass)) {
    StopUnusable("it has no sphere of positive radius to strike");
    return;
  }
  const float m = shape->mass;
  const float inertia = shape->MomentOfInertia();
  const Vector3 contact = Vector3::down() * radius;
  MotionParams motion = myMotion;

  const Vector3 r = radiusVectGlobal.normalized() * shape->GetDistanceToSurface(radiusVectGlobal);
  const Vector3 torque = Vector3::Cross(r, force);
  Vector3 cv;
  if (r != Vector3::zero()) {
    const Vector3 dw(torque.x * torqueMultiplierXZ * time / inertia, torque.y * torqueMultiplierY * time / inertia,
                     torque.z * torqueMultiplierXZ * time / inertia);
    cv = Vector3::Cross(dw, contact);
    // Backspin carries the contact point along the force, topspin against it. With positive
    // multipliers, a force along +x above the centre gives negative spin about z, the contact
    // point moves towards -x, and the topspin multiplier applies.
    const float spinMultiplier =
        Vector3::Dot(cv.normalized(), force.normalized()) >= 0.0f ? backspinForceMultiplier : topspinForceMultiplier;
    motion.angularVelocity.x += torque.x * torqueMultiplierXZ * spinMultiplier * time / inertia;
    motion.angularVelocity.y += torque.y * torqueMultiplierY * time / inertia;
    motion.angularVelocity.z += torque.z * torqueMultiplierXZ * spinMultiplier * time / inertia;
  }
  const float p = Vector3::Dot(cv.normalized(), force.normalized());
  Vector3 applied = force;
  if (p > 0.0f) {
    applied = force * backspinLinearAccelerationMultiplier;
  } else if (p < 0.0f) {
    // The force that would bring the ball from rest, within time, to the speed at which its new
    // spin rolls without slip.
    const float fa = Vector3::Cross(motion.angularVelocity, contact).magnitude() * m / time;
    const float forceSize = force.magnitude();
    // The part of the force not used up by the horizontal torque: a horizontal force passing half
    // a radius above the centre keeps half. The larger of fa and fb drives the ball.
    const float fb = forceSize * (1.0f - Flat(torque).magnitude() / (forceSize * r.magnitude()));
    applied = force.normalized() * MathEx::Max(fa, fb) * topspinLinearAccelerationMultiplier;
  }
  // The vertical part of the force is dropped. A force of 17 for 0.01 s on a mass of 0.17 adds a
  // speed of 1.
  motion.velocity.x += applied.x * time / m;
  motion.velocity.z += applied.z * time / m;
  // A mass of 0 ends here, since dividing by it gives infinity or NaN; the motion from before the
  // strike is lost too.
  if (!Finite(motion)) {
    StopUnusable("the strike gives it a motion that is not finite");
    return;
  }
  myMotion = motion;
}

}  // namespace ZbPhysics
