#pragma once

#include "engine/math/Vector3.h"
#include "match/flight/FlightParams.h"
#include "match/table/HitObjectTag.h"

namespace engine {
struct PhysicMaterial;
}
class BallFlight;
class FlightPool;
class FlightSequence;
class GravityBallFlight;
class PhysicsBall;
struct HitBallParams;

// Builds the racket-only players' flights from closed-form parabolas: the shot (or the serve with
// its first bounce on the server's half), then the bounce on the receiver's half. Each stage is a
// pooled GravityBallFlight whose constant acceleration is gravity plus a spin and drag term.
class AnalyticFlightTrajectory {
 public:
  // Takes its stages from `pool`, which must outlive it (a match's builder is its rally context's,
  // match/ball/RallyContext.h).
  explicit AnalyticFlightTrajectory(FlightPool& pool) : pool_(pool) {}
  AnalyticFlightTrajectory(const AnalyticFlightTrajectory&) = delete;
  AnalyticFlightTrajectory& operator=(const AnalyticFlightTrajectory&) = delete;

  struct SequenceSimulationParams {
    PhysicsBall* ball = nullptr;  // its position is the start point
    // Template of every stage's flight: must be a GravityBallFlight.
    const BallFlight* flightToSymulateWith = nullptr;
    engine::Vector3 landingPos;
    float spinX = 0;  // sideways spin acceleration, m/s²
    float spinY = 0;  // downward spin acceleration of a shot, m/s²
    float airResistance = 0;
    float timeToLand = 0;     // requested; replaced by the time built
    float heightOverNet = 0;  // shot: clearance over the surface at the net; serve: apex after the first bounce
    bool useNormalTime = true;
    float rebound = 1;  // factor of the horizontal velocity at the receiver's bounce

    static SequenceSimulationParams DefaultRecordFlightParams(const BallFlight* flightToSymulateWith, PhysicsBall* ball,
                                                              engine::Vector3 landingPos, float heightAboveNet,
                                                              float timeToLand, float spinx, float spiny);
  };

  // Fills the sequence with the shot and, when it lands on the table, the bounce. False (logged)
  // when nothing could be built: the sequence then keeps the flight it had.
  bool HitBall(FlightSequence& sequence, SequenceSimulationParams& sim);
  // The serve to its first bounce, over the net to the landing point and the bounce there. A ball
  // whose material has no bounciness gets an error and a flight without bounces.
  bool HitServe(FlightSequence& sequence, SequenceSimulationParams& sim);

  // When a stage that does not end on the table is cut: the ball passes twice the half width
  // sideways, 1.5 half lengths lengthwise, or has dropped by the table's height less a radius.
  static float DurationTillOutOfRange(const GravityBallFlight& flight);
  // The contact's bounciness by the hit material's combine rule; the ball's own without one.
  static float CombineBounce(const engine::PhysicMaterial* hitMaterial, const engine::PhysicMaterial* ballMaterial);
  static engine::Vector3 Rebound(engine::Vector3 velocity, const engine::PhysicMaterial* hitMaterial,
                                 const engine::PhysicMaterial* ballMaterial);

  // A peer's racket shot may be built: every value finite and a positive time to land. Logs a
  // warning and answers false otherwise.
  static bool AcceptsPeerShot(const HitBallParams& params);

 private:
  bool BuildShot(FlightSequence& sequence, SequenceSimulationParams& sim, bool withBounce);
  // A pooled flight of the template's class with its start state and acceleration; null (logged)
  // when the template is not a GravityBallFlight.
  GravityBallFlight* NewStage(const SequenceSimulationParams& sim, engine::Vector3 acceleration);
  static void AddStage(FlightSequence& sequence, GravityBallFlight& flight, const SequenceSimulationParams& sim,
                       engine::Vector3 position, engine::Vector3 velocity, float duration, HitObjectTag tag);
  void AddBounce(FlightSequence& sequence, const SequenceSimulationParams& sim, const GravityBallFlight& from,
                 float atTime);
  static bool IsGravityTemplate(const SequenceSimulationParams& sim);

  FlightPool& pool_;
};
