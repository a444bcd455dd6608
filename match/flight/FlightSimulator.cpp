/*
 * Steps a flight model in fixed time steps until the ball first meets the table, the net or the
 * floor, and strings such hops together into the stages of a sequence. FillFlightSequence passes a
 * start state to SimulateHop, stores the outcome as a stage and lets a table or net bounce supply
 * the next start. SimulateHop collects the events of one step in the shared endConditionsList and
 * keeps the earliest, so a contact is placed inside the step and not at its end. The same model is
 * stepped for every hop, which overwrites its state.
 */
#include "match/flight/FlightSimulator.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "match/flight/BallFlightConstants.h"
#include "match/flight/CatmullRomSplineBallFlight.h"
#include "match/flight/CollisionHandlerFactory.h"
#include "match/flight/FlightMath.h"
#include "match/flight/FlightPool.h"
#include "match/flight/FlightSequence.h"
#include "match/flight/MagnusForceAndAirResistanceSquaredBallFlight.h"
#include "match/table/Table.h"

using engine::Vector3;

namespace {

// |a / b|, or 1 when b is 0 (the step did not move along that axis).
float Guess(float a, float b) { return b != 0.0f ? std::fabs(a / b) : 1.0f; }

}  // namespace

FlightSimulator::FlightSimulator(FlightPool& pool, const CollisionHandlerBase& tableCollision,
                                 const CollisionHandlerBase& netCollision)
    : pool_(pool), tableCollision_(tableCollision), netCollision_(netCollision) {}

// With these values a hop lasts at most 251 steps of 0.1 s, about 25.1 s, because the step limit
// is only checked after step 251 has been made.
FlightSimulator::SequenceSimulationParams FlightSimulator::SequenceSimulationParams::DefaultRecordFlightParams(
    const ::FlightParams& startParams, BallFlight* flightToSymulateWith) {
  SequenceSimulationParams sim;
  sim.startParams = startParams;
  sim.flightToSymulateWith = flightToSymulateWith;
  sim.ball = nullptr;
  sim.deltaTime = 0.1f;
  sim.record = true;
  sim.maxHops = 4;
  sim.maxIterations = 250;
  return sim;
}

// Overwrites a slot left from an earlier step before growing the vector, so endStates.size() can
// exceed endStatesCount. Only the first endStatesCount entries are current: after three events, a
// Clear and one Add, slots 1 and 2 still hold old events.
void FlightSimulator::EndConditionsList::Add(SimulationEndState endState, float normTimeWhenHappened) {
  if (endStatesCount >= static_cast<int>(endStates.size())) endStates.emplace_back();
  EndCondition& condition = endStates[static_cast<size_t>(endStatesCount)];
  condition.endState = endState;
  condition.normTimeWhenHappened = normTimeWhenHappened;
  ++endStatesCount;
}

// The result points into endStates, so the next Clear and Add can change what it refers to. A net
// hit at 0.3 beats a table hit at 0.4; at equal times the enum's numeric order decides, table
// before net before floor before step limit.
const FlightSimulator::EndConditionsList::EndCondition* FlightSimulator::EndConditionsList::GetFirstEndCondition()
    const {
  const EndCondition* first = nullptr;
  for (int i = 0; i < endStatesCount; ++i) {
    const EndCondition& c = endStates[static_cast<size_t>(i)];
    if (first == nullptr || c.normTimeWhenHappened < first->normTimeWhenHappened ||
        (c.normTimeWhenHappened == first->normTimeWhenHappened &&
         static_cast<int>(c.endState) < static_cast<int>(first->endState))) {
      first = &c;
    }
  }
  return first;
}

// Reads the current constants on each call, so a changed overhang takes effect from the next hop.
float FlightSimulator::NetHalfSpan() { return Table::halfwidth + BallFlightConstants::Current().netPostOverhang; }

FlightSimulator::HopSimulationResult FlightSimulator::SimulateHop(const HopSimulationParams& sim) {
  HopSimulationResult result;
  result.sim = sim;
  result.endState = SimulationEndState::HitTable;
  result.endParams = ::FlightParams{};
  result.duration = 0.0f;
  result.hitObjectTag = HitObjectTag::Floor;
  // Written as a negated comparison so that a NaN step is refused as well as zero and negative
  // ones. The hop then ends where it started, with duration 0, and the caller adds no bounce.
  if (sim.flight == nullptr || !(sim.deltaTime > 0.0f)) {
    result.endState = SimulationEndState::MaxIterationsReached;
    result.endParams = sim.startParams;
    return result;
  }

  BallFlight& flight = *sim.flight;
  flight.SetInitialConditions(sim.startParams, sim.ball);
  flight.Reset();
  CatmullRomSplineBallFlight* recording = sim.flightRecording;
  if (recording != nullptr) {
    // The start, one point per step and the last step's: the hop's most points (an absurd step
    // limit grows the storage as it goes instead).
    constexpr int kMostReservedSteps = 4096;
    recording->ReserveControlPoints(std::min(sim.maxIterations, kMostReservedSteps) + 2);
    recording->AddControlPoint(sim.startParams, 0.0f);
    recording->SetIsDeltaTimeBetweenControllPointsConstant(true);
  }

  // Heights are those of the ball's centre: it touches the table one radius above the top.
  const float r = flight.radius;
  const float contactHeight = Table::tabletopy + r;
  const float netTop = Table::tabletopy + Table::netHeight;
  const float netHalfSpan = NetHalfSpan();
  const float dt = sim.deltaTime;

  ::FlightParams s0 = sim.startParams;
  ::FlightParams s1;
  ::FlightParams s2;
  // Points into endConditionsList and is still read after the loop; that works because nothing
  // clears or adds to the list once the loop is left.
  const EndConditionsList::EndCondition* end = nullptr;
  // The plain Magnus model is stepped without its virtual calls, with the step constants taken
  // once for the hop (nothing in the loop changes them): the same arithmetic as its Update.
  auto* magnus = typeid(flight) == typeid(MagnusForceAndAirResistanceSquaredBallFlight)
                     ? static_cast<MagnusForceAndAirResistanceSquaredBallFlight*>(&flight)
                     : nullptr;
  // typeid compares the exact class, so a model derived from the Magnus one leaves magnus null and
  // keeps its own Update. The empty constants made for that case are never read.
  const MagnusForceAndAirResistanceSquaredBallFlight::StepConstants constants =
      magnus != nullptr ? magnus->CurrentStepConstants()
                        : MagnusForceAndAirResistanceSquaredBallFlight::StepConstants{};
  for (int i = 1;; ++i) {
    if (magnus != nullptr) {
      s1 = magnus->State();
      magnus->Step(constants, dt);
      s2 = magnus->State();
    } else {
      s1 = flight.FlightParams();
      flight.Update(dt);
      s2 = flight.FlightParams();
    }
    endConditionsList.Clear();

    // Net plane: a sample exactly on it counts in the step that reaches it, not in the next one.
    const float z1 = s1.position.z;
    const float z2 = s2.position.z;
    // Skipping z1 == 0 lets a ball that has just bounced off the net leave its plane without
    // hitting it again.
    if (z2 == 0.0f || (z1 != 0.0f && ((z1 < 0.0f) != (z2 < 0.0f)))) {
      // The sample after s2 is not known yet, so s2 stands in for it as the fourth point. The
      // linear crossing serves as the guess: z from -0.3 to 0.1 gives 0.3 / 0.4 = 0.75.
      const float t = flight_math::CatmullRomInverseLerp(s0.position.z, z1, z2, z2, 0.0f, Guess(z1, z2 - z1));
      const Vector3 p = flight_math::CatmullRomLerp(s0.position, s1.position, s2.position, s2.position, t);
      if (p.y - r < netTop && std::fabs(p.x) <= netHalfSpan) endConditionsList.Add(SimulationEndState::HitNet, t);
    }
    // Table: only a descent of the centre through the contact height counts.
    const float y1 = s1.position.y;
    const float y2 = s2.position.y;
    // A ball bounced off the table starts at exactly this height, but its first step rises, so y2
    // lies above it and the contact is not counted twice.
    if (y1 >= contactHeight && y2 <= contactHeight) {
      const float t = flight_math::CatmullRomInverseLerp(s0.position.y, y1, y2, y2, contactHeight,
                                                         Guess(contactHeight - y1, y2 - y1));
      const Vector3 p = flight_math::CatmullRomLerp(s0.position, s1.position, s2.position, s2.position, t);
      // Beside the table the descent adds no event, and the hop goes on towards the floor.
      if (Table::IsPosOnTable(p)) endConditionsList.Add(SimulationEndState::HitTable, t);
    }
    // The floor is met when the centre reaches height 0, placed by a straight line: from 0.03 to
    // -0.01 the fraction is 0.75.
    if (y2 <= 0.0f) endConditionsList.Add(SimulationEndState::OutOfBounds, Guess(y1, y2 - y1));
    // Placed at the very end of the step and last in the tie order, so a real contact in that step
    // wins over the limit.
    if (i > sim.maxIterations) endConditionsList.Add(SimulationEndState::MaxIterationsReached, 1.0f);

    end = endConditionsList.GetFirstEndCondition();
    if (end != nullptr) break;
    // Counts only steps without an event; the final step adds its fraction after the loop.
    result.duration += dt;
    if (recording != nullptr) recording->AddControlPoint(s2, result.duration);
    // s1 is read afresh from the model at the top of the loop, so only the older sample has to be
    // carried over.
    s0 = s1;
  }

  // Stores the whole last step, past the contact, to keep the points evenly spaced. It must come
  // before the fraction is added to the duration; playback is cut by that duration, not by the
  // last point.
  if (recording != nullptr) recording->AddControlPoint(s2, result.duration + dt);
  result.endState = end->endState;
  result.endParams = ::FlightParams::CatmullRomLerp(s0, s1, s2, s2, end->normTimeWhenHappened);
  if (end->endState == SimulationEndState::HitNet) {
    result.hitObjectTag = HitObjectTag::Net;
    // Removes the interpolation's rounding error. A remainder on the near side could make the next
    // hop cross the plane at once and report a second net hit.
    result.endParams.position.z = 0.0f;
  } else if (end->endState == SimulationEndState::HitTable) {
    result.hitObjectTag = HitObjectTag::Table;
    result.endParams.position.y = contactHeight;
  }
  // Four whole steps of 0.1 s and an event at 0.5 of the fifth give 0.45 s.
  result.duration += end->normTimeWhenHappened * dt;
  return result;
}

void FlightSimulator::FillFlightSequence(FlightSequence& sequence, const SequenceSimulationParams& sim) {
  sequence.ClearStages();
  if (sim.flightToSymulateWith == nullptr) return;
  sequence.ReserveStages(sim.maxHops);
  BallFlight& model = *sim.flightToSymulateWith;
  FlightPool& pool = pool_;
  ::FlightParams start = sim.startParams;
  for (int hop = 0; hop < sim.maxHops; ++hop) {
    CatmullRomSplineBallFlight* recording = nullptr;
    if (sim.record) {
      recording = pool.GetFlightFromPool<CatmullRomSplineBallFlight>();
      recording->Clear();
    }
    HopSimulationParams hopParams;
    hopParams.startParams = start;
    hopParams.deltaTime = sim.deltaTime;
    hopParams.ball = sim.ball;
    hopParams.flight = &model;
    hopParams.flightRecording = recording;
    hopParams.maxIterations = sim.maxIterations;
    const HopSimulationResult hopResult = SimulateHop(hopParams);

    BallFlight* stageFlight = recording;
    // The model itself cannot be the stage's flight, as the next hop restarts it; a pooled flight
    // of its kind gets this hop's start instead.
    if (stageFlight == nullptr) {
      stageFlight = pool.GetFlightFromPool(model);
      if (stageFlight != nullptr) stageFlight->SetInitialConditions(start, sim.ball);
    }
    if (stageFlight != nullptr) stageFlight->Reset();
    // The stage pairs the state it starts from with the object that ends it.
    sequence.AddStage(stageFlight, start, hopResult.duration, false, hopResult.hitObjectTag);

    // The bounced state becomes the next hop's start. On the last allowed hop it is computed but
    // gets no stage, while a net bounce still fills netHitInfo.
    if (hopResult.endState == SimulationEndState::HitTable) {
      start = CollisionHandlerFactory::GetBallFlightParamsAfterBounce(tableCollision_, hopResult.endParams, model.mass,
                                                                      model.radius);
    } else if (hopResult.endState == SimulationEndState::HitNet) {
      start = CollisionHandlerFactory::GetBallFlightParamsAfterBounce(netCollision_, hopResult.endParams, model.mass,
                                                                      model.radius);
      sequence.netHitInfo.optionalNetHitNormal = start.optionalNormal;
      sequence.netHitInfo.position = start.position;
    } else {
      // Floor contact and the step limit have no bounce, so the sequence ends here even with hops
      // left.
      break;
    }
  }
}
