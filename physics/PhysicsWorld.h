#pragma once

#include <cstdint>
#include <memory>

#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "physics/Collision.h"
#include "physics/CollisionEvent.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsConstants.h"
#include "physics/SweepBroadPhase.h"
#include "physics/ZbBetterList.h"

namespace ZbPhysics {

// A world of balls on a cloth with line cushions: its constants, its bodies (held, never owned
// alone: removing one only drops the world's reference), the reusable result lists of a step
// and the collision events. Step advances it: detection, motion on the cloth and resolution,
// split at the first time of impact. Once its lists have grown a step allocates nothing.
//
// Beyond the plain formulas: the penalty-force resolution leaves a cluster that is not closing
// as resting contact (its contact time would divide by a zero speed), and two touching balls
// with coincident centres are pushed apart along their relative velocity, else along x. A split
// at a contact behind the start (an overlap) moves the free bodies at most the time left, and
// the last pass, which resolves every collision it found, leaves a ball met more than once at
// the pose of its earliest meeting, so that it is never put beyond a cushion it met first.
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

  // Detection (swept along straight lines, or sub-stepped with friction when integrationDelta is
  // not 0): every collision of the span in the order the sweep proposes the pairs, and the pairs
  // of dynamic balls closer than their radii plus distanceEpsilon. The lists are the world's
  // own, overwritten by the next pass.
  CollisionsAndContacts DetectCollisionsAndContactsBroadPhase(const CollisionsAndContactsSettings& settings);
  CollisionsAndContacts DetectCollisionsAndContactsBroadPhase(float deltaTime, float distanceEpsilon);
  CollisionsAndContacts DetectCollisionsAndContactsBroadPhase(float deltaTime, float integrateTime,
                                                              float distanceEpsilon);
  ZbBetterList<Collision>& DetectCollisionsBroadPhase(float deltaTime);
  ZbBetterList<Collision>& DetectCollisions(float deltaTime);
  // The contacts among the given bodies (no epsilon), through the overlap broad phase.
  ZbBetterList<Contact>& DetectContactsBroadPhase(const ZbBetterList<std::shared_ptr<PhysicsBody>>& bodies, float dt);
  // Sweeps a probe ball along the ray and gives what it would hit, in body order (valid until
  // the next cast); each hit carries the probe's motion so it can be resolved as a preview.
  ZbBetterList<Collision>& SphereCastAll(const engine::Ray& ray, float radius, float mass, float maxDistance,
                                         const std::shared_ptr<PhysicsBodyDefinition>& definitions,
                                         engine::Vector3 angVel);

  // The events and the resolution of one collision; a handler may cancel it.
  void ResolveCollision(Collision& col);
  // ResolveCollision on a copy of each entry, in order.
  void ResolveCollisions(const ZbBetterList<Collision>& list);
  // Touching balls resolved by a short penalty-force simulation of every dynamic body.
  void ResolveCollisionGroupForce(ZbBetterList<Collision>& colGroup);
  // Averaged impulses of a group (kept for callers; the step does not use it).
  void ResolveCollisionGroup(ZbBetterList<Collision>& colGroup);
  int BodyCountInGroup(const ZbBetterList<Collision>& colGroup, const PhysicsBody* body) const;

  // Advances the world by deltaTime: passes of detection, motion and resolution, the first
  // maxCollisionSubsteps of them (every other one) split at their first collision.
  void Step(float deltaTime);
  // Advances by symDeltaTime in fixed sub-steps of integrateDeltaTime (which must be positive:
  // otherwise an error is logged and nothing moves).
  void Step(float symDeltaTime, float integrateDeltaTime);
  // The body's motion, then its pose.
  void Integrate(PhysicsBody& body, float deltaTime);
  // The collision of smallest time of impact, the earliest in the list among equals; a cleared
  // record for an empty list.
  static Collision GetFirstCollision(const ZbBetterList<Collision>& collisions);
  // The world's group list holding firstCollision when it is colliding.
  ZbBetterList<Collision>& GetCollisionGroup(const ZbBetterList<Collision>& collisions,
                                             const Collision& firstCollision);
  static int ContactCount(const ZbBetterList<Contact>& contacts, const PhysicsBody* body);
  // The detection passes the last Step(deltaTime) ran.
  int passesInLastStep() const { return passesInLastStep_; }

  const std::shared_ptr<PhysicsBody>& sphereCastBody() const { return sphereCastBody_; }
  void setSphereCastBody(std::shared_ptr<PhysicsBody> body) { sphereCastBody_ = std::move(body); }

 private:
  std::shared_ptr<PhysicsBody> sphereCastBody_;
  int passesInLastStep_ = 0;
  // The collisions of a pass that does not split besides the pair resolved by force (kept, so
  // that the step allocates nothing once warm).
  ZbBetterList<Collision> besidesForced_;
};

}  // namespace ZbPhysics
