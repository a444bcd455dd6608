#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ScriptableObject.h"
#include "tools/benches/BallHitTest.h"

// The ball-hit bench scene's settings, the asset "BallHitTest": where the launch point stands and
// faces, and the bench's own settings (launch, steps, search boundaries, the sweep's grids and
// colours).
class BallHitTestSettings : public engine::ScriptableObject {
 public:
  static constexpr const char* kTypeName = "BallHitTest";
  engine::Vector3 position;
  engine::Vector3 facing{0, 0, -1};
  float velocityMagnitude = 0.0f;
  float angularVelocityMagnitude = 0.0f;
  float aimHeightAboveNet = 0.0f;
  float aimHeightAboveTable = 0.0f;
  float symDeltaTime = 0.1f;
  float symSeqDeltaTime = 0.1f;
  bool isServe = false;
  int velOptimizationUseIntegrator = 0;
  float minMaxRange = 0.0f;
  BallHitTest::NetHitSearch netHeightBoundariesFraction;
  BallHitTest::SearchBoundaryColour heightDisplayColours;
  BallHitTest::NetHitSearch netSpeedBoundaries;
  BallHitTest::SearchBoundaryColour speedDisplayColours;
  float speedColourEffect = 0.0f;
  FlightInitialConditionsSearch::SearchBoundaryFloat aimBoundaries;
  FlightInitialConditionsSearch::SearchBoundaryFloat velocityBoundaries;
  FlightInitialConditionsSearch::SearchBoundaryFloat heightBoundaries;

  // Puts these values on a bench.
  void ApplyTo(BallHitTest& bench) const;
};
// Refuses steps of 0 or less, negative grid steps and an integrator index other than 0 or 1.
void from_json(const nlohmann::json& j, BallHitTestSettings& settings);

// The tool scene "BallHitTest" (`tabletennis-tools ball-hit [--optimize] [--sweep]
// [--draw=FILE]`): a launch point with a ball, set up from "BallHitTest". It runs one drawing
// pass (with the speed search or the net sweep when asked), reports the launch, each flight
// model's flight time, the speed found and the sweep's size, writes the drawing as CSV (or SVG
// for a name ending ".svg") when asked, turns the ball for a second and quits.
class BallHitTool : public engine::Component {
 public:
  static constexpr const char* kScene = "BallHitTest";
  static void Register();

  engine::Ref<BallHitTest> bench;

  void Start() override;
  void Update() override;

 private:
  int frames_ = -1;
};
