#pragma once

#include <cstdint>
#include <memory>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "physics/PhysicsBodyDefinition.h"
#include "physics/PhysicsWorld.h"

namespace ZbPhysics {

// Makes the objects below it a physics world and steps it: objects with a ZbPBody bring their
// bodies, objects with only a shape component become static bodies of the shared
// defaultBodyDefinitions, and a composite's children are its segments, never bodies.
class ZbPWorld : public engine::Component {
 public:
  static constexpr const char* kTypeName = "ZbPhysics.ZbPWorld";

  enum class UpdateMode : int32_t {
    // Once per fixed step of the engine, by its length.
    PhysicsStep = 0,
    // Once per frame, by the frame's time.
    EveryFrame = 1,
    // Only through UpdateWithTimestep, in fixed steps.
    ZbUpdate = 2,
    None = 3,
  };

  std::shared_ptr<PhysicsWorld> world = std::make_shared<PhysicsWorld>();
  // Build the world from the children when the component wakes.
  bool startSymOnCreate = false;
  UpdateMode updateMode = UpdateMode::PhysicsStep;
  std::shared_ptr<PhysicsBodyDefinition> defaultBodyDefinitions = std::make_shared<PhysicsBodyDefinition>();
  // Log the collision statistics after every step.
  bool printCollisionStats = false;
  float zbUpdateNumberPerSec = 10.0f;
  // Time gathered towards the next fixed step in ZbUpdate mode.
  float currentTime = 0.0f;

  float zbTimestep() const { return 1.0f / zbUpdateNumberPerSec; }

  // Empties the world's bodies and scans this object's children.
  void InitializeWorldFromChildren();
  // Scans the children of parent, recursively.
  void InitializeWorldFromChildren(const engine::Ref<engine::Transform>& parent);
  // One world step, with the statistics line when asked.
  void ZbUpdate(float deltaTime);
  // Gathers time and runs whole fixed steps; returns the fraction of a step still pending.
  float UpdateWithTimestep(float deltaTime);

  void Awake() override;
  void FixedUpdate() override;
  void Update() override;
};

}  // namespace ZbPhysics
