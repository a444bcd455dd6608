#pragma once

#include "match/ball/HitParameters.h"
#include "match/flight/FlightSimulator.h"

class AnalyticFlightTrajectory;
class BallFlight;
class PhysicsBall;
class TableTennisPlayerBase;
struct HitBallParams;
struct HitBallParamsPhysicsFlight;

// A player's strike of the match ball: what every player's stroke does to the ball and tells the
// match. The ball's new flight plays from its start and the ball carries its hitter, whether the
// shot is a serve, and the shot's record; a full-body stroke leaves the ball kinematic, a racket
// shot puts it back at the normal time scale with the shot's racket time scale. Between the
// launch and the report each player does its own (letting go of the ball, a miss notice, a walk
// back).
class BallStrike {
 public:
  // A swing that meets the ball ahead of its flight's time plays the new flight on by that lead:
  // before the ball is stamped with its hitter (the computer players) or after (the human).
  enum class Lead { BeforeStamp, AfterStamp };

  BallStrike(TableTennisPlayerBase& hitter, PhysicsBall& ball, bool isServe)
      : hitter_(hitter), ball_(ball), isServe_(isServe) {}

  // The simulator and the racket flights below are the hitter's rally context's (rally()); the
  // ball keeps that context while it holds its flights.
  // A full-body stroke: the simulated flight of `sim`, played on by `lead` seconds when above 0.
  void Launch(FlightSimulator& simulator, const FlightSimulator::SequenceSimulationParams& sim,
              const HitParameters& record, float lead, Lead order) const;
  // A racket shot: the closed-form flight of `shot` (a serve, or a return of a ball in flight or
  // in play) with `model`'s stages. False when there is none; the ball is then not stamped.
  bool LaunchRacketShot(AnalyticFlightTrajectory& analytic, const BallFlight& model, const HitBallParams& shot) const;

  // The match hears of the stroke.
  void Report(const HitBallParamsPhysicsFlight& report) const;
  void Report(const HitBallParams& report) const;

 private:
  void Stamp(const HitParameters& record) const;

  TableTennisPlayerBase& hitter_;
  PhysicsBall& ball_;
  bool isServe_;
};
