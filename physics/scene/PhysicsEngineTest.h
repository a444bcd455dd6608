#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/math/Vector3.h"
#include "physics/CollisionEvent.h"
#include "physics/PhysicsWorld.h"
#include "physics/scene/DebugDraw.h"
#include "physics/scene/ZbPBody.h"
#include "physics/scene/ZbPWorld.h"

namespace ZbPhysics {

// The developer bench of a shot: it strikes the balls of a ZbPWorld with its authored impulses
// and, in play, steps that world every fixed step (whatever the world component's own mode).
// Outside play it previews the shot into the developer overlay: the paths, spins and contacts of
// testDuration seconds simulated ahead.
class PhysicsEngineTest : public engine::Component {
 public:
  static constexpr const char* kTypeName = "ZbPhysics.PhysicsEngineTest";

  // One shot.
  struct ImpulseDefinition {
    engine::Ref<ZbPBody> body;
    // Set the ball's motion directly instead of striking it.
    bool applyForceDirectly = false;
    // Degrees: the direction of the direct motion is this rotation of (0, 0, 1).
    engine::Vector3 eulerAngleOfForce;
    float forceAmplitude = 0.0f;
    engine::Vector3 force;
    // Build the force from angle (degrees about the vertical) and strength instead.
    bool useAngleStrength = false;
    float angle = 0.0f;
    float strength = 1.0f;
    // Degrees: where the cue meets the ball is this rotation of (0, 1, 0), at the magnitude's
    // distance from the centre.
    engine::Vector3 appliedPointOffsetEulerAngles;
    float appliedPointOffsetMagnitude = 0.0f;
    float impulseTime = 0.0f;

    // Strikes the ball; nothing without a ball or its body.
    void Apply() const;
  };

  std::vector<ImpulseDefinition> impulses;
  std::shared_ptr<PhysicsWorld> myTestWorld;
  engine::Ref<ZbPWorld> world;
  bool drawSymulationLines = false;
  bool drawRotationLines = false;
  float testDuration = 1.0f;
  float deltaTime = 0.1f;
  float hitPointSize = 0.4f;
  bool drawCollision1 = false;
  bool drawCollision2 = false;
  bool drawCollision3 = false;
  bool drawCollision4 = false;
  bool showIsRolling = false;
  bool printCollisionStats = false;
  bool sphereCastOnUpdate = false;
  int32_t sphereCastTimes = 1;

  ~PhysicsEngineTest() override;

  // The developer overlay: the preview outside play with drawSymulationLines, else the markers
  // are taken off the world's events.
  void OnDrawGizmos(DebugDraw& draw, bool playing);
  // The preview itself: the impulses applied to a world built afresh, then its steps drawn.
  void Preview(DebugDraw& draw);

  void Start() override;
  void Update() override;
  void FixedUpdate() override;

 private:
  void SubscribeMarkers(const std::shared_ptr<PhysicsWorld>& target);
  void UnsubscribeMarkers();
  void UnsubscribeBeforeMarker();
  void MarkBefore(const Collision& c);
  void MarkAfter(const Collision& c);
  engine::Vector3 OnBenchGround(engine::Vector3 p) const;

  // Where the markers draw while a preview runs; none otherwise.
  DebugDraw* markerDraw_ = nullptr;
  std::weak_ptr<PhysicsWorld> markedWorld_;
  CollisionEvent::Token beforeMarker_ = 0;
  CollisionEvent::Token afterMarker_ = 0;
};

}  // namespace ZbPhysics
