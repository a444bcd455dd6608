#pragma once

#include <vector>

#include "engine/Ref.h"
#include "engine/physics/Collision.h"

namespace engine {
class Collider;
class GameObject;
class Rigidbody;
}  // namespace engine

// The physics step's part of a world (engine internal).
namespace engine::detail {

// A contact that began during the step, as each of the two objects sees it.
struct ContactBegin {
  Ref<GameObject> body;
  Ref<GameObject> other;
  Collision bodySide;
  Collision otherSide;
};

struct PhysicsState {
  // The enabled colliders and the bodies the step works on.
  std::vector<Collider*> colliders;
  std::vector<Rigidbody*> bodies;
  // Contacts of the running step, raised once every body has moved (storage kept between steps).
  std::vector<ContactBegin> contacts;
  bool flushingContacts = false;
};

// The physics of the world in force.
PhysicsState& Physics();
inline std::vector<Collider*>& PhysicsColliders() { return Physics().colliders; }
inline std::vector<Rigidbody*>& PhysicsBodies() { return Physics().bodies; }

}  // namespace engine::detail
