#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class SphereCollider;

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// A moving body driven by the physics step: gravity, forces, damping, and bounces of its sphere
// collider on the fixed colliders. When a contact begins, OnCollisionEnter reaches both objects
// after every body has moved (a Collision's handles test false for an object that an earlier
// callback destroyed). A kinematic body is moved by its transform only.
class Rigidbody final : public Component {
 public:
  Vector3 velocity;
  // Radians per second.
  Vector3 angularVelocity;
  bool isKinematic = false;
  bool useGravity = true;
  float mass = 1.0f;
  // Linear and angular damping per second.
  float drag = 0.0f;
  float angularDrag = 0.05f;

  void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);

  void Awake() override;
  void OnDestroy() override;

  // One physics step of every body, then the contact callbacks of the step (the runtime calls it
  // after each fixed step's callbacks).
  static void SimulateAll(float deltaTime);

 private:
  void Simulate(float deltaTime);
  void Collide(SphereCollider& sphere);

  Vector3 accumulatedForce_;
  Vector3 accumulatedVelocityChange_;
  // Colliders touched in the last step and in this one (storage kept).
  std::vector<const Collider*> touching_;
  std::vector<const Collider*> touchingNow_;
};

}  // namespace engine
