#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/ScriptableObject.h"
#include "engine/math/Vector3.h"
#include "physics/PhysicsBodyDefinition.h"

namespace ZbPhysics {

// The authored table of the physics bench scene, the asset "PhysicsEngineTest": the cloth, the
// balls and their material, the cushions (each a chain of points in the ground plane, x across
// the table and z along it) and their material, the rack, the cue ball and the shots.
class PhysicsEngineTestTable : public engine::ScriptableObject {
 public:
  static constexpr const char* kTypeName = "PhysicsEngineTest";

  struct Cushion {
    std::string name;
    // At least two; each neighbouring pair is one segment.
    std::vector<engine::Vector3> points;
  };

  // One shot, as PhysicsEngineTest::ImpulseDefinition with the ball named.
  struct Shot {
    std::string ball;
    bool applyForceDirectly = false;
    engine::Vector3 eulerAngleOfForce;
    float forceAmplitude = 0.0f;
    engine::Vector3 force;
    bool useAngleStrength = false;
    float angle = 0.0f;
    float strength = 1.0f;
    engine::Vector3 appliedPointOffsetEulerAngles;
    float appliedPointOffsetMagnitude = 0.0f;
    float impulseTime = 0.0f;
  };

  float ballRadius = 0.0286f;
  float ballMass = 0.17f;
  float gravity = 9.81f;
  // The cloth: its sliding and rolling friction.
  float clothSlidingFriction = 0.2f;
  float clothRollingFriction = 0.01f;
  std::shared_ptr<PhysicsBodyDefinition> ballMaterial = std::make_shared<PhysicsBodyDefinition>();
  std::shared_ptr<PhysicsBodyDefinition> cushionMaterial = std::make_shared<PhysicsBodyDefinition>();
  int maxCollisionSubsteps = 9;
  bool useForceResolution = false;
  float minDistanceForContact = 0.001f;
  std::vector<Cushion> cushions;
  engine::Vector3 cueBall;
  // The apex ball's centre; the rows of the triangle follow towards +z.
  engine::Vector3 rackApex;
  int rackRows = 5;
  // Clearance between neighbouring balls of the rack.
  float rackGap = 0.0001f;
  std::vector<Shot> shots;
  // The run fails when the balls are not at rest after this much simulated time.
  float maxSeconds = 120.0f;
};

void from_json(const nlohmann::json& j, PhysicsEngineTestTable::Cushion& c);
void from_json(const nlohmann::json& j, PhysicsEngineTestTable::Shot& s);
void from_json(const nlohmann::json& j, PhysicsEngineTestTable& t);
void from_json(const nlohmann::json& j, PhysicsBodyDefinition& d);

}  // namespace ZbPhysics
