#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "physics/PhysicsBodyDefinition.h"
#include "physics/PhysicsConstants.h"

namespace engine {
class Transform;
}

namespace ZbPhysics {

class Shape;

// A body of the engine: a ball or a cushion with its shape, material, pose and motion. Bodies
// are held by shared references (the world's lists and their owner share them); a clone shares
// the shape and the material. y is up; the engine works in the ground plane.
class PhysicsBody {
 public:
  enum class PhysicsBodyType : int32_t { StaticBody = 0, DynamicBody = 1 };

  struct Transform {
    engine::Vector3 position;
    engine::Quaternion rotation;

    void Set(const Transform& other) { *this = other; }
    void SetIdentityTransform() {
      position = engine::Vector3::zero();
      rotation = engine::Quaternion::identity();
    }
    engine::Vector3 TransformLocalToWorld(engine::Vector3 p) const { return position + rotation * p; }
    // The world position of one scene transform and the world rotation of another.
    void SetMotorTransform(const engine::Transform& posTrans, const engine::Transform& rotTrans);
    static Transform Identity() { return {engine::Vector3::zero(), engine::Quaternion::identity()}; }
    // Position a + (b - a) t and the rotations' interpolation, t clamped to [0, 1].
    static Transform Lerp(const Transform& a, const Transform& b, float t);
  };

  struct MotionParams {
    engine::Vector3 velocity;
    // Radians per second; y is the spin about the vertical axis.
    engine::Vector3 angularVelocity;

    void Set(const MotionParams& other) { *this = other; }
    void Stop() {
      velocity = engine::Vector3::zero();
      angularVelocity = engine::Vector3::zero();
    }
    bool isMoving() const { return velocity != engine::Vector3::zero() || angularVelocity != engine::Vector3::zero(); }
    // The values in the scene's axes.
    engine::Vector3 velocityInMotor() const { return {velocity.x, velocity.y, -velocity.z}; }
    engine::Vector3 angularVelocityInMotor() const {
      return {-angularVelocity.x, angularVelocity.y, angularVelocity.z};
    }
  };

  struct TransformAndMotion {
    MotionParams motion;
    Transform transform;
  };

  PhysicsBodyType type = PhysicsBodyType::StaticBody;
  std::string tag;
  // The caller's data; GetUserData<T>() reads it back.
  std::any userData;
  // Kept for callers; the engine reads the shape's isActive instead.
  bool isActive = true;
  std::shared_ptr<Shape> shape;
  std::shared_ptr<PhysicsBodyDefinition> physicsDefinitions = std::make_shared<PhysicsBodyDefinition>();
  MotionParams myMotion;
  Transform currentTransform = Transform::Identity();

  PhysicsBody() = default;
  virtual ~PhysicsBody() = default;
  PhysicsBody(const PhysicsBody&) = delete;
  PhysicsBody& operator=(const PhysicsBody&) = delete;

  void SetMotorTransform(const engine::Transform& posTrans, const engine::Transform& rotTrans) {
    currentTransform.SetMotorTransform(posTrans, rotTrans);
  }

  // A new body with this one's pose, type and motion, sharing its shape, material, tag and data.
  std::shared_ptr<PhysicsBody> Clone() const;

  template <class T>
  T* GetShape() const {
    return dynamic_cast<T*>(shape.get());
  }
  template <class T>
  const T* GetUserData() const {
    return std::any_cast<T>(&userData);
  }

  static float Restitution(const PhysicsBody& a, const PhysicsBody& b);
  static float DynamicFriction(const PhysicsBody& a, const PhysicsBody& b);
  static float DynamicFriction(const PhysicsBody& a, const PhysicsBody& b, float v);

  // Motion between collisions. A result that is not finite (a NaN velocity, a sphere without a
  // positive radius) is never kept: the body is stopped and one error is logged.

  // With a non-zero integration time, the pose of the sub-stepped prediction; else straight motion.
  virtual Transform TransformAfterDelta(float deltaTime, float integrationTime,
                                        const PhysicsConstants& worldConstants) const;
  // The pose after deltaTime of straight motion; the body is not changed.
  virtual Transform TransformAfterDelta(float deltaTime) const;
  virtual Transform TransformAfterDelta(float deltaTime, const Transform& currentTransform,
                                        const MotionParams& myMotion) const;
  // Cloth friction and the decay of the spin about y, on the given motion.
  virtual void AdvanceMotion(float deltaTime, const PhysicsConstants& worldConstants, MotionParams& myMotion) const;
  virtual void AdvanceMotion(float deltaTime, const PhysicsConstants& worldConstants);
  virtual void AdvanceTransformAndMotion(float deltaTime, float integrationDelta,
                                         const PhysicsConstants& worldConstants);
  // Pose and motion after deltaTime in sub-steps of integrationDelta; the body is not changed.
  virtual TransformAndMotion TransformAndMotionAfterDelta(float deltaTime, float integrationDelta,
                                                          const PhysicsConstants& worldConstants) const;
  virtual void AdvanceTransform(float deltaTime);

  // The contact point's slip matches the speed within 0.01.
  bool isRolling() const;

  // Replaces the motion.
  void ApplyForce(const MotionParams& newMotion);
  // A cue strike: force applied for time at radiusVectGlobal from the centre (world axes).
  // minLinearAccelerationMultiplier is accepted and not used.
  void ApplyForce(engine::Vector3 force, engine::Vector3 radiusVectGlobal, float time, float torqueMultiplierXZ,
                  float torqueMultiplierY, float topspinForceMultiplier, float backspinForceMultiplier,
                  float topspinLinearAccelerationMultiplier, float backspinLinearAccelerationMultiplier,
                  float minLinearAccelerationMultiplier);
  void Stop() { myMotion.Stop(); }

  // Whether the pose, motion and shape are finite (and a sphere's radius not negative); when not,
  // the body is stopped and one error is logged. The narrow phase asks it of both bodies.
  bool CheckFinite();
  // Stops the body and reports the reason.
  void StopUnusable(std::string_view reason);
  // Logs "Physics body "<tag>" is stopped: <reason>" once, until the body is usable again.
  void ReportFault(std::string_view reason) const;

 private:
  // The radius and the moment of inertia without mass of the body's ball; false when it has
  // none that can roll on the cloth.
  bool BallMeasures(float& radius, float& inertiaWithoutMass) const;
  const PhysicsBodyDefinition& definition() const;

  mutable bool faultReported_ = false;
};

}  // namespace ZbPhysics
