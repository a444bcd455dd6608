#pragma once

#include <cstdint>
#include <memory>

#include "physics/Collision.h"
#include "physics/CollisionEvent.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsConstants.h"
#include "physics/SweepBroadPhase.h"
#include "physics/ZbBetterList.h"

namespace ZbPhysics {

// A world of balls on a cloth with line cushions: its constants, its bodies (held, never owned
// alone: removing one only drops the world's reference), the reusable result lists of a step
// and the collision events.
//
// A stand-in so far: it keeps its bodies, settings and events, but stepping, detection, the
// sphere cast and the resolution (Step, Integrate, DetectCollisions..., SphereCastAll,
// ResolveCollision...) are not built yet.
class PhysicsWorld {
 public:
  using PhysicsConstants = ZbPhysics::PhysicsConstants;

  struct CollisionsAndContacts {
    ZbBetterList<Collision>* collisions = nullptr;
    ZbBetterList<Contact>* contacts = nullptr;
  };

  struct CollisionsAndContactsSettings {
    float deltaTime = 0.0f;
    float distanceEpsilon = 0.0f;
    float integrationDelta = 0.0f;
  };

  // Raised before a collision is resolved; a handler may cancel it.
  CollisionEvent onCollision;
  // Raised after a collision was handled.
  CollisionEvent onAfterCollision;
  PhysicsConstants worldConstants;
  SweepBroadPhase broadPhase;
  // Kept for callers; the engine does not read it.
  bool useBroadPhase = false;
  // Multi-ball contacts use the penalty-force resolution.
  bool useForceResolution = false;
  bool exitOnFirstChanceInForceResolution = false;
  int32_t totalStepsInForceResolution = 20;
  // All bodies, in insertion order.
  ZbBetterList<std::shared_ptr<PhysicsBody>> physicsBodies;
  // How many passes of a frame step may stop at their first collision.
  int32_t maxCollisionSubsteps = 0;
  // Added to the radii when two dynamic balls count as touching.
  float minDistanceForContact = 0.001f;
  float breakStiffnessPower = 1.0f;
  ZbBetterList<Collision> collisionGroups;
  // Declared; the engine does not read it.
  static constexpr float epsilon = 1e-6f;
  ZbBetterList<Collision> collisions;
  ZbBetterList<Collision> sphereCastCollisions;
  ZbBetterList<Contact> contacts;
  SweepBroadPhase overlapBroadPhase;
  ZbBetterList<std::shared_ptr<PhysicsBody>> dynamicBodies;

  // Also makes the sphere cast's probe: a dynamic body with a sphere of radius 0 and mass 1.
  PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // Appends a body not yet in the world and makes the next sweep rebuild its sorted list.
  void AddPhysicsBody(const std::shared_ptr<PhysicsBody>& body);
  // Drops the body's first occurrence; the sorted list is rebuilt next time either way.
  void RemovePhysicsBody(const std::shared_ptr<PhysicsBody>& body);
  void ClearAllBodies();
  bool ContainsBody(const std::shared_ptr<PhysicsBody>& body) const;

  const std::shared_ptr<PhysicsBody>& sphereCastBody() const { return sphereCastBody_; }
  void setSphereCastBody(std::shared_ptr<PhysicsBody> body) { sphereCastBody_ = std::move(body); }

 private:
  std::shared_ptr<PhysicsBody> sphereCastBody_;
};

}  // namespace ZbPhysics
