#pragma once

#include <cstdint>
#include <memory>

#include "engine/Component.h"
#include "physics/PhysicsBodyDefinition.h"
#include "physics/PhysicsWorld.h"

namespace ZbPhysics {

// The developer bench of the engine's memory use: a world of numBodies spheres (engine
// defaults: static, at the origin) stepped and sphere-cast every frame, for a profiler to watch.
class PhysicsEngineMemoryTest : public engine::Component {
 public:
  static constexpr const char* kTypeName = "ZbPhysics.PhysicsEngineMemoryTest";

  int32_t numBodies = 20;
  // Made on first use.
  std::shared_ptr<PhysicsWorld> world;
  std::shared_ptr<PhysicsBodyDefinition> defaultBodyDefinition = std::make_shared<PhysicsBodyDefinition>();
  bool sphereCastOnUpdate = false;
  int32_t sphereCastTimes = 1;
  bool updateWorld = false;
  int32_t updateTimes = 1;

  // Empties the world and fills it with numBodies new spheres.
  void InitWithBodies();

  void Start() override { InitWithBodies(); }
  void Update() override;
};

}  // namespace ZbPhysics
