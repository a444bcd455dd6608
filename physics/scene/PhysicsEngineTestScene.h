#pragma once

#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "physics/CollisionEvent.h"
#include "physics/scene/PhysicsEngineTestTable.h"
#include "physics/scene/ZbPBody.h"
#include "physics/scene/ZbPWorld.h"

namespace ZbPhysics {

// The developer scene "PhysicsEngineTest" (--scene=PhysicsEngineTest): a table of six composite
// cushions and a rack from the asset "PhysicsEngineTest", struck by the shot bench, runs headless
// until every ball rests, logging the collision statistics of every update. Its report on
// standard output gives the totals and each ball's resting place; the run fails (exit 1) when
// the balls do not rest within the asset's maxSeconds.
class PhysicsEngineTestScene {
 public:
  static constexpr const char* kScene = "PhysicsEngineTest";

  // Registers the scene.
  static void Register();
  // Before the main loop: the scene runs to rest, so frames are unlimited unless --frames is given.
  static void PrepareRun();
  // Builds the scene from the asset; false (error logged) when the asset cannot be read.
  static bool Build();
};

// Watches the bench's world: after every fixed step (it is made after the bench, so its fixed
// update follows the bench's step) it logs the step's collision statistics, and once every ball
// rests it reports and quits. It clears the statistics at the end of every frame's updates, after
// the memory bench's casts, so that each line counts the bench's step alone.
class PhysicsEngineTestReport : public engine::Component {
 public:
  static constexpr const char* kTypeName = "ZbPhysics.PhysicsEngineTestReport";

  engine::Ref<ZbPWorld> world;
  std::vector<engine::Ref<ZbPBody>> balls;
  float maxSeconds = 120.0f;

  ~PhysicsEngineTestReport() override;
  void Start() override;
  void FixedUpdate() override;
  void Update() override;

 private:
  void Finish(bool atRest);

  long updates_ = 0;
  long collisions_ = 0;
  long ballBallChecks_ = 0;
  long ballLineChecks_ = 0;
  long boxMisses_ = 0;
  long sweepChecks_ = 0;
  long potential_ = 0;
  float simulated_ = 0.0f;
  bool done_ = false;
  std::weak_ptr<PhysicsWorld> watched_;
  CollisionEvent::Token counter_ = 0;
};

}  // namespace ZbPhysics
