#include "match/player/BallStrike.h"

#include "match/ball/AnalyticFlightTrajectory.h"
#include "match/ball/PhysicsBall.h"
#include "match/controller/MatchControllerInterface.h"
#include "match/flight/HitBallParams.h"
#include "match/player/HitBallParamsPhysicsFlight.h"
#include "match/player/TableTennisPlayerBase.h"

void BallStrike::Launch(FlightSimulator& simulator, const FlightSimulator::SequenceSimulationParams& sim,
                        const HitParameters& record, float lead, Lead order) const {
  ball_.KeepFlightsOf(hitter_.rallyShare());
  FlightSequence& seq = ball_.flightSequence;
  simulator.FillFlightSequence(seq, sim);
  seq.Reset();
  // A contact inside the lead reaches the match, at the end of that step, with the hitter the
  // ball has then.
  if (order == Lead::BeforeStamp && lead > 0.0f) {
    seq.Update(lead);
    ball_.DeliverContacts();
  }
  ball_.SetKinematic(true);
  Stamp(record);
  if (order == Lead::AfterStamp && lead > 0.0f) {
    seq.Update(lead);
    ball_.DeliverContacts();
  }
}

bool BallStrike::LaunchRacketShot(AnalyticFlightTrajectory& analytic, const BallFlight& model,
                                  const HitBallParams& shot) const {
  FlightSequence& seq = ball_.flightSequence;
  if (!isServe_ && !seq.isActive() && !ball_.isBallInGame()) return false;
  ball_.KeepFlightsOf(hitter_.rallyShare());
  using Sim = AnalyticFlightTrajectory::SequenceSimulationParams;
  Sim sim = Sim::DefaultRecordFlightParams(&model, &ball_, shot.landingPosition, shot.heightAboveNet, shot.timeToLand,
                                           shot.spinx, isServe_ ? 0.0f : shot.spiny);
  sim.airResistance = shot.airResistance;
  sim.rebound = shot.rebound;
  if (isServe_) {
    if (!analytic.HitServe(seq, sim)) return false;
  } else {
    sim.useNormalTime = shot.useNormalTime;
    if (!analytic.HitBall(seq, sim)) return false;
  }
  seq.Reset();
  ball_.ResetTimescale();
  ball_.racketTimeScale = shot.racketTimeScale;
  Stamp({});
  return true;
}

void BallStrike::Report(const HitBallParamsPhysicsFlight& report) const {
  if (MatchControllerInterface* m = hitter_.matchInterface()) m->OnPlayerHitBall(hitter_, report);
}

void BallStrike::Report(const HitBallParams& report) const {
  if (MatchControllerInterface* m = hitter_.matchInterface()) m->OnPlayerHitBall(hitter_, report);
}

void BallStrike::Stamp(const HitParameters& record) const {
  ball_.SetPlayerThatHitBall(engine::Ref<TableTennisPlayerBase>(&hitter_));
  ball_.SetServeBall(isServe_);
  ball_.hitParams = record;
}
