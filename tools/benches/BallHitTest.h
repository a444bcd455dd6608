#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "match/ball/RallyContext.h"
#include "match/flight/FlightParams.h"
#include "match/flight/FlightSequence.h"
#include "match/shot/FlightInitialConditionsSearch.h"

class BallFlight;
class BenchDrawing;

namespace engine {
class Rigidbody;
}

// A launch point of a test scene that shows what the match's flight machinery makes of one
// launch: from its position and facing it builds a launch aimed over the net, flies it through
// the closed-form and the rally flight models and through a recorded flight sequence, and draws
// each path. On request it searches the speeds that land on the opponent's half, or sweeps a grid
// of net contact heights and speeds. Each frame it turns its ball at the launch spin. It owns its
// flight models, sequence and search; the searches' boundaries are copies of its settings.
class BallHitTest : public engine::Component {
 public:
  struct NetHitSearch {
    float min = 0.0f;
    float max = 0.0f;
    int steps = 0;
  };
  struct SearchBoundaryColour {
    engine::Color min = engine::Color::white();
    engine::Color max = engine::Color::white();
  };

  float velocityMagnitude = 0.0f;
  float angularVelocityMagnitude = 0.0f;
  engine::Vector3 additionalAngular;
  float aimHeightAboveNet = 0.0f;
  float aimHeightAboveTable = 0.0f;
  float symDeltaTime = 0.1f;
  float symSeqDeltaTime = 0.1f;
  bool analyticIntegrator = true;
  bool physicIntegrator = true;
  bool flightSequenceIntegrator = true;
  bool optimizeVelocity = false;
  bool isServe = false;
  int velOptimizationUseIntegrator = 0;
  float minMaxRange = 0.0f;
  bool simulateNetCollisions = false;
  NetHitSearch netHeightBoundariesFraction;
  SearchBoundaryColour heightDisplayColours;
  NetHitSearch netSpeedBoundaries;
  SearchBoundaryColour speedDisplayColours;
  float speedColourEffect = 0.0f;
  FlightInitialConditionsSearch::SearchBoundaryFloat aimBoundaries;
  FlightInitialConditionsSearch::SearchBoundaryFloat velocityBoundaries;
  FlightInitialConditionsSearch::SearchBoundaryFloat heightBoundaries;
  bool useMotorPhysics = false;
  engine::Ref<engine::Rigidbody> ball;

  // Written by the operations.
  std::string result;
  float flightTime = 0.0f;
  float totalSteps = 0.0f;
  engine::Color searchActiveColor = engine::Color::white();

  BallHitTest();
  ~BallHitTest() override;

  // integrators[velOptimizationUseIntegrator], index clamped to the two models.
  BallFlight* GetUsedBallFlight();
  float GetAngle() const;
  ::FlightParams GetInitialConditions();
  // The launch at `speed` aimed `aimAboveNet` over the net, without the extra spin.
  ::FlightParams GetInitialConditions(float speed, float aimAboveNet);

  // The editor's drawing pass: the launch point, the chosen search (not both), each flight
  // model's path, the aim line's crossing of the opponent's half and its direction range.
  void DrawGizmos(BenchDrawing& drawing);
  void OptimizeVelocity();
  void SimulateNetCollisions();
  FlightInitialConditionsSearch::MaxResult GetOptimizedNetAimResults(float netHeightToHit, float speed);
  void SimulateNetCollisionForParams(float speed, float aimAboveNet, engine::Color colour);
  void Simulate(BallFlight& symFlight, engine::Color baseColor);
  void SearchObserverDelegate(engine::Vector3 prevPos, engine::Vector3 curPos,
                              const FlightInitialConditionsSearch::SimulationResult& simRes, bool done);
  void GizmoDrawIntersection(engine::Vector3 direction);
  void GizmoDrawTangent(const FlightSequence::NetHitInfo& netHitInfo);

  // The spin display.
  void Update() override;

  FlightSequence& flightSequence() { return flightSequence_; }
  FlightInitialConditionsSearch& search() { return search_; }
  // Sweep cells drawn since the last pass (each a flight sequence).
  int sweepCells = 0;

 private:
  void LaunchSetup();
  void PrepareSearch();
  float OpponentSide() const;

  std::array<std::unique_ptr<BallFlight>, 2> integrators_;
  // The bench's own rally context (no match here); before the sequence, which holds its flights.
  RallyContext rally_;
  FlightSequence flightSequence_;
  FlightInitialConditionsSearch search_;
  BenchDrawing* drawing_ = nullptr;
};
