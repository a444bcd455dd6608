/*
 * Checks the simulator from single step events up to whole sequences. The hop tests fly in a
 * vacuum, where the path is a parabola and the expected times and places come from closed
 * formulas. The sequence tests use the default test constants and look at stages, bounces and hop
 * limits, and one test drops a ball with the authored constants. The last test compares the two
 * ways of stepping the Magnus model with exact equality, so any change to its arithmetic must be
 * made on both paths.
 */
#include "match/flight/FlightSimulator.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/Physics.h"
#include "match/flight/CatmullRomSplineBallFlight.h"
#include "match/flight/CollisionHandlerFactory.h"
#include "match/flight/FlightSequence.h"
#include "match/flight/MagnusForceAndAirResistanceSquaredBallFlight.h"
#include "match/flight/testing/FlightTestSupport.h"
#include "match/table/Table.h"

namespace {

using engine::Vector3;
using EndState = FlightSimulator::SimulationEndState;
using flight_testing::ScopedFlightConstants;

// Leaves optionalNormal at its default, which the table hit test relies on when it expects no
// normal at the end of a hop.
FlightParams Launch(Vector3 position, Vector3 velocity, Vector3 spin = {}) {
  FlightParams p;
  p.position = position;
  p.velocity = velocity;
  p.angularVelocity = spin;
  return p;
}

// Centre height of a touching ball of radius 0.02. Tests compare it for equality with the height
// the simulator writes, so it has to match the model's default radius.
const float kContactHeight = Table::tabletopy + 0.02f;

// One list serves all cases on purpose. The first case leaves a table hit at 0.5 in the third
// slot; if GetFirstEndCondition read past the count, that old entry would win in the third case,
// where both events are at 1.0.
TEST(EndConditionsListTest, EarliestEventWinsAndTiesGoToTheSmallerEndState) {
  struct Event {
    EndState state;
    float t;
  };
  struct Case {
    std::vector<Event> events;
    EndState first;
    float t;
  };
  const std::vector<Case> cases = {
      {{{EndState::OutOfBounds, 0.5f}, {EndState::HitNet, 0.5f}, {EndState::HitTable, 0.5f}}, EndState::HitTable, 0.5f},
      {{{EndState::HitTable, 0.4f}, {EndState::HitNet, 0.3f}}, EndState::HitNet, 0.3f},
      {{{EndState::MaxIterationsReached, 1.0f}, {EndState::OutOfBounds, 1.0f}}, EndState::OutOfBounds, 1.0f},
      {{{EndState::HitNet, 0.7f}, {EndState::OutOfBounds, 0.7f}}, EndState::HitNet, 0.7f},
      {{{EndState::OutOfBounds, 0.2f}, {EndState::HitTable, 0.6f}}, EndState::OutOfBounds, 0.2f},
  };
  FlightSimulator::EndConditionsList list;
  EXPECT_EQ(list.GetFirstEndCondition(), nullptr);
  for (const auto& c : cases) {
    list.Clear();
    for (const auto& e : c.events) list.Add(e.state, e.t);
    const auto* first = list.GetFirstEndCondition();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->endState, c.first);
    EXPECT_EQ(first->normTimeWhenHappened, c.t);
  }
  // Clearing keeps the storage.
  list.Clear();
  EXPECT_EQ(list.GetFirstEndCondition(), nullptr);
  // The largest case had three events, and its three slots outlive Clear.
  EXPECT_EQ(list.endStates.size(), 3u);
}

// Flies the model under gravity alone, without drag or spin forces, so results can be checked
// against free-fall formulas.
class FlightSimulatorTest : public ::testing::Test {
 protected:
  // Runs one hop without a PhysicsBall. The model is shared by all hops of a test, which works
  // because SimulateHop sets its start again each time.
  FlightSimulator::HopSimulationResult Hop(const FlightParams& start, float dt = 0.01f, int maxIterations = 250,
                                           CatmullRomSplineBallFlight* recording = nullptr) {
    FlightSimulator::HopSimulationParams sim;
    sim.startParams = start;
    sim.deltaTime = dt;
    sim.flight = &model_;
    sim.flightRecording = recording;
    sim.maxIterations = maxIterations;
    return own_.simulator.SimulateHop(sim);
  }

  flight_testing::OwnSimulator own_;
  ScopedFlightConstants constants_{flight_testing::Vacuum};
  MagnusForceAndAirResistanceSquaredBallFlight model_;
};

TEST_F(FlightSimulatorTest, TableHitEndsExactlyAtContactHeight) {
  // Dropped from 1 m moving 3 m/s along z: reaches the contact height after √(2·0.218085/9.81) s.
  const auto result = Hop(Launch({0.1f, 1.0f, -1.2f}, {0, 0, 3}));
  // About 0.2109 s: 21 whole steps of 0.01 s and roughly 0.09 of the next, so the test fails if
  // the contact is rounded to a step.
  const float t = std::sqrt(2.0f * (1.0f - kContactHeight) / 9.81f);
  EXPECT_EQ(result.endState, EndState::HitTable);
  EXPECT_EQ(result.hitObjectTag, HitObjectTag::Table);
  // Compared exactly because the simulator writes the contact height into the result; the other
  // values are interpolated and need a tolerance.
  EXPECT_EQ(result.endParams.position.y, kContactHeight);
  EXPECT_NEAR(result.duration, t, 1e-4f);
  EXPECT_NEAR(result.endParams.position.z, -1.2f + 3.0f * t, 1e-3f);
  EXPECT_NEAR(result.endParams.position.x, 0.1f, 1e-6f);
  EXPECT_NEAR(result.endParams.velocity.y, -9.81f * t, 1e-3f);
  EXPECT_EQ(result.endParams.optionalNormal, Vector3::zero());
}

TEST_F(FlightSimulatorTest, RisingThroughTheContactHeightIsNoTableHit) {
  // Launched from below the table top: only the descent counts.
  const FlightParams start = Launch({0, 0.70f, -1.0f}, {0, 2.0f, 1.0f});
  const auto result = Hop(start);
  EXPECT_EQ(result.endState, EndState::HitTable);
  // The height equation a·t² - 2t + (kContactHeight - 0.70) = 0 has two roots, about 0.046 s on
  // the way up and 0.362 s on the way down. The plus sign below picks the descent.
  const float a = 0.5f * 9.81f;
  const float descent = (2.0f + std::sqrt(4.0f - 4.0f * a * (kContactHeight - 0.70f))) / (2.0f * a);
  EXPECT_NEAR(result.duration, descent, 1e-3f);
  // Off the table the same descent goes on to the floor.
  const auto beside = Hop(Launch({1.0f, 0.70f, -1.0f}, {0, 2.0f, 1.0f}));
  // The ball needs about 0.63 s to the floor and is then near z = -0.37, so it never reaches the
  // net plane and only the table check decides.
  EXPECT_EQ(beside.endState, EndState::OutOfBounds);
  EXPECT_EQ(beside.hitObjectTag, HitObjectTag::Floor);
  // The floor height is not written into the result as the table's is. The linear fraction leaves
  // a small error, hence the wider tolerance.
  EXPECT_NEAR(beside.endParams.position.y, 0.0f, 2e-3f);
}

TEST_F(FlightSimulatorTest, NetSpansTheTableWidthAndThePostsOnly) {
  // Level flights that pass the net plane 0.1 m below its top, at different distances from the
  // centre line: the net reaches 0.1525 m past each side line.
  const float half = Table::halfwidth;
  struct Case {
    float x;
    EndState expected;
  };
  // The last two places inside and the first one outside differ by only 1 cm, on either side of
  // the 0.1525 m overhang. Past the posts the ball is also beside the table, so it ends on the
  // floor.
  const Case cases[] = {
      {0.0f, EndState::HitNet},
      {-half, EndState::HitNet},
      {half + 0.15f, EndState::HitNet},
      {-(half + 0.15f), EndState::HitNet},
      {half + 0.16f, EndState::OutOfBounds},
      {2.0f, EndState::OutOfBounds},
      {-5.0f, EndState::OutOfBounds},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    // The plane is 0.5 m away, 0.05 s at 10 m/s. The added 0.0122625 is the fall in that time, ½ ·
    // 9.81 · 0.05², so the centre crosses at 0.80.
    const auto result = Hop(Launch({c.x, 0.80f + 0.0122625f, -0.5f}, {0, 0, 10}));
    EXPECT_EQ(result.endState, c.expected);
    if (c.expected == EndState::HitNet) {
      EXPECT_EQ(result.hitObjectTag, HitObjectTag::Net);
      EXPECT_EQ(result.endParams.position.z, 0.0f);
      EXPECT_NEAR(result.endParams.position.x, c.x, 1e-6f);
      EXPECT_NEAR(result.duration, 0.05f, 1e-4f);
    }
  }
  // A wider authored overhang moves the end of the net.
  constants_.constants().netPostOverhang = 0.3f;
  // 0.25 m past the side line was outside the old span and is inside the new one. The same
  // simulator sees the change because the span is read for every hop.
  EXPECT_EQ(Hop(Launch({half + 0.25f, 0.81f, -0.5f}, {0, 0, 10})).endState, EndState::HitNet);
  // Clearing the top by more than the radius is no net hit.
  EXPECT_EQ(Hop(Launch({0, 0.94f, -0.5f}, {0, 0, 10})).endState, EndState::HitTable);
}

TEST_F(FlightSimulatorTest, LaunchInTheNetPlaneIsNotANetHitUnlessItStaysThere) {
  // Moving away from the plane: the first step starts on it and is not tested.
  EXPECT_EQ(Hop(Launch({0, 0.85f, 0}, {0, 0, 3})).endState, EndState::HitTable);
  // Moving along the plane: the first sample is again exactly on it.
  const auto along = Hop(Launch({0, 0.85f, 0}, {1, 0, 0}));
  EXPECT_EQ(along.endState, EndState::HitNet);
  // With z1 and z2 both 0 the step does not move along z, so Guess returns 1 and the hit falls at
  // the end of the first 0.01 s step.
  EXPECT_NEAR(along.duration, 0.01f, 1e-6f);
}

TEST_F(FlightSimulatorTest, HopStopsAfterTheStepLimit) {
  // Without gravity the ball drifts sideways at 1 cm/s, about 25 cm in the whole hop, and meets
  // nothing; only the step limit can end it.
  engine::Physics::gravity = Vector3::zero();
  CatmullRomSplineBallFlight recording;
  const auto result = Hop(Launch({0, 2.0f, -3.0f}, {0.01f, 0, 0}), 0.1f, 250, &recording);
  EXPECT_EQ(result.endState, EndState::MaxIterationsReached);
  EXPECT_EQ(result.hitObjectTag, HitObjectTag::Floor);
  EXPECT_NEAR(result.duration, 25.1f, 1e-3f);  // 251 steps
  // The start, 250 plain steps and the full last step.
  EXPECT_EQ(recording.positionSpline.pointsCount(), 252);
  // The limit falls at fraction 1, so here, unlike at a contact, the last point's time equals the
  // hop's duration.
  EXPECT_NEAR(recording.positionSpline.points[251].time, 25.1f, 1e-3f);
  // A limit of 3 allows a fourth step, in which the limit is noticed: 4 · 0.1 s.
  EXPECT_EQ(Hop(Launch({0, 2.0f, -3.0f}, {0.01f, 0, 0}), 0.1f, 3).duration, 0.4f);
}

TEST_F(FlightSimulatorTest, RecordingPlaysTheHopBack) {
  CatmullRomSplineBallFlight recording;
  const FlightParams start = Launch({0, 1.0f, -1.3f}, {0.2f, 1.0f, 2.0f});
  const auto result = Hop(start, 0.01f, 250, &recording);
  ASSERT_EQ(result.endState, EndState::HitTable);
  EXPECT_TRUE(recording.positionSpline.isDeltaTimeBetweenAllSplinePointsConstant);
  // 0.013 lies between two recorded points and tests the spline itself; the other times fall on
  // points. All are before the landing at about 0.336 s.
  for (float t : {0.0f, 0.013f, 0.1f, 0.2f}) {
    const Vector3 expected = start.position + start.velocity * t + engine::Physics::gravity * (0.5f * t * t);
    EXPECT_NEAR((recording.PositionAt(t) - expected).magnitude(), 0.0f, 1e-4f) << t;
  }
  // The last point lies beyond the contact, so this shows that cutting the playback at the
  // duration gives the contact position.
  EXPECT_NEAR((recording.PositionAt(result.duration) - result.endParams.position).magnitude(), 0.0f, 1e-4f);
}

// The shipped constants return a ball dropped from 30 cm without spin to 23 cm ± 1 cm, as the
// table standard asks, at the serves' step and at the other strokes' step.
TEST(AuthoredBounceTest, ThirtyCentimetreDropReboundsTwentyThree) {
  flight_testing::ScopedAuthoredFlightConstants authored;
  ASSERT_NE(authored.constants(), nullptr);
  // The coarse step covers the whole fall in a few samples, so an error in placing the contact
  // inside a step would show in the rebound.
  for (float dt : {0.01f, 0.1f}) {
    SCOPED_TRACE(dt);
    flight_testing::OwnSimulator own;
    MagnusForceAndAirResistanceSquaredBallFlight model;
    FlightSimulator::HopSimulationParams sim;
    // Dropped from rest, with height measured from the contact height, so the 30 cm is the way the
    // ball falls before it touches.
    sim.startParams = Launch({0.2f, kContactHeight + 0.30f, 0.6f}, {});
    sim.deltaTime = dt;
    sim.flight = &model;
    sim.maxIterations = 250;
    const auto fall = own.simulator.SimulateHop(sim);
    ASSERT_EQ(fall.endState, EndState::HitTable);
    const FlightParams up = CollisionHandlerFactory::GetBallFlightParamsAfterBounce(own.tableCollision, fall.endParams,
                                                                                    model.mass, model.radius);
    // The top of the rise, stepped finely.
    model.SetInitialConditions(up, nullptr);
    model.Reset();
    float top = up.position.y;
    // The rise ends when the upward speed is used up. A 23 cm rise takes about 0.22 s, some 430
    // steps; the bound of 4000 steps, 2 s, only keeps a wrong bounce from looping for long.
    for (int i = 0; i < 4000 && model.State().velocity.y > 0.0f; ++i) {
      model.Update(0.0005f);
      top = std::max(top, model.State().position.y);
    }
    // Both heights are taken from the centre at contact, so the radius cancels out. Without air
    // drag, 23 cm out of 30 cm means keeping √(0.23 / 0.30), about 0.88, of the impact speed.
    EXPECT_NEAR(top - kContactHeight, 0.23f, 0.01f);
  }
}

class FillFlightSequenceTest : public ::testing::Test {
 protected:
  // Takes the recording defaults but steps at 0.01 s unless told otherwise, so contacts are
  // resolved ten times finer than by default.
  FlightSimulator::SequenceSimulationParams Shot(const FlightParams& start, float dt = 0.01f) {
    auto sim = FlightSimulator::SequenceSimulationParams::DefaultRecordFlightParams(start, &model_);
    sim.deltaTime = dt;
    return sim;
  }

  flight_testing::OwnSimulator own_;
  ScopedFlightConstants constants_;
  MagnusForceAndAirResistanceSquaredBallFlight model_;
  FlightSequence sequence_;
};

TEST_F(FillFlightSequenceTest, DefaultsRecordFourHopsOfTwoHundredFiftySteps) {
  // Calls the factory directly, because Shot replaces the step length that is checked here.
  const auto sim = FlightSimulator::SequenceSimulationParams::DefaultRecordFlightParams(FlightParams{}, &model_);
  EXPECT_EQ(sim.flightToSymulateWith, &model_);
  EXPECT_EQ(sim.ball, nullptr);
  EXPECT_FLOAT_EQ(sim.deltaTime, 0.1f);
  EXPECT_TRUE(sim.record);
  EXPECT_EQ(sim.maxHops, 4);
  EXPECT_EQ(sim.maxIterations, 250);
}

TEST_F(FillFlightSequenceTest, ARallyShotBouncesOnTheFarHalfAndLeavesPlay) {
  // A topspin drive from behind the near end line.
  sequence_.timeToLand = 0.77f;
  own_.simulator.FillFlightSequence(sequence_, Shot(Launch({0.2f, 1.0f, -1.6f}, {-0.3f, 1.6f, 7.5f}, {25, 0, 0})));
  // Fewer than the four hops allowed: the second hop ends on the floor, and that stops the
  // sequence.
  ASSERT_EQ(sequence_.stageCount(), 2);
  EXPECT_EQ(sequence_.GetHitObjectTag(0), HitObjectTag::Table);
  EXPECT_EQ(sequence_.GetHitObjectTag(1), HitObjectTag::Floor);
  EXPECT_FLOAT_EQ(sequence_.timeToLand, 0.77f);  // left to the caller
  const auto& bounce = sequence_.stage(1);
  EXPECT_GT(bounce.startParams.position.z, 0.0f);
  // Exact equality holds because the hop's end was set to the contact height and the bounce leaves
  // the position there.
  EXPECT_EQ(bounce.startParams.position.y, kContactHeight);
  EXPECT_GT(bounce.startParams.velocity.y, 0.0f);
  EXPECT_FLOAT_EQ(bounce.startTime, sequence_.stage(0).duration);
  // With recording on, the stage plays the pooled spline and not the model that was stepped.
  EXPECT_NE(dynamic_cast<CatmullRomSplineBallFlight*>(bounce.flight), nullptr);
  EXPECT_NE(bounce.flight->pool, nullptr);
  // Played back, the first stage ends where the bounce starts.
  sequence_.Reset();
  EXPECT_NEAR((sequence_.PositionAt(0.0f) - Vector3(0.2f, 1.0f, -1.6f)).magnitude(), 0.0f, 1e-6f);
  EXPECT_NEAR(
      (sequence_.stage(0).flight->PositionAt(sequence_.stage(0).duration) - bounce.startParams.position).magnitude(),
      0.0f, 1e-3f);
}

TEST_F(FillFlightSequenceTest, HopLimitsAndNetBounces) {
  // Into the net low, back onto the near half, then on.
  const FlightParams intoNet = Launch({0, 0.9f, -0.6f}, {0, 0, 6});
  struct Case {
    int maxHops;
    int stages;
  };
  // One hop gives the net stage alone, two add the landing after the rebound, and zero must leave
  // the sequence empty without touching netHitInfo.
  for (const Case c : {Case{1, 1}, Case{2, 2}, Case{4, 4}, Case{0, 0}}) {
    auto sim = Shot(intoNet);
    sim.maxHops = c.maxHops;
    // Emptied by hand before each case, so values left by the previous case cannot satisfy the
    // checks below.
    sequence_.netHitInfo = {};
    own_.simulator.FillFlightSequence(sequence_, sim);
    EXPECT_EQ(sequence_.stageCount(), c.stages) << c.maxHops;
    if (c.stages > 0) {
      EXPECT_EQ(sequence_.GetHitObjectTag(0), HitObjectTag::Net);
    }
    if (c.stages > 1) {
      EXPECT_EQ(sequence_.GetHitObjectTag(1), HitObjectTag::Table);
      EXPECT_LT(sequence_.stage(1).startParams.velocity.z, 0.0f);  // bounced back
      // The rebound starts exactly in the net plane and moves away from it, which is why the
      // second stage can reach the table instead of ending at the net again.
      EXPECT_EQ(sequence_.stage(1).startParams.position.z, 0.0f);
    }
    if (c.maxHops >= 1) {
      // Set also when the net bounce was the dropped one of the last allowed hop.
      EXPECT_EQ(sequence_.netHitInfo.optionalNetHitNormal, Vector3(0, 0, -1));
      // The position comes from the bounced state, which keeps the z = 0 that SimulateHop wrote.
      EXPECT_EQ(sequence_.netHitInfo.position.z, 0.0f);
    }
  }
}

TEST_F(FillFlightSequenceTest, WithoutRecordingTheStagesReplayWithTheModelsClass) {
  auto sim = Shot(Launch({0.2f, 1.0f, -1.6f}, {-0.3f, 1.6f, 7.5f}, {25, 0, 0}));
  sim.record = false;
  own_.simulator.FillFlightSequence(sequence_, sim);
  ASSERT_EQ(sequence_.stageCount(), 2);
  auto* replay = dynamic_cast<MagnusForceAndAirResistanceSquaredBallFlight*>(sequence_.stage(0).flight);
  ASSERT_NE(replay, nullptr);
  // The replay must be a separate object: the model was restarted for the second hop and no longer
  // holds the first one's start.
  EXPECT_NE(replay, &model_);
  EXPECT_EQ(replay->initialConditions.position, Vector3(0.2f, 1.0f, -1.6f));
  sequence_.Reset();
  EXPECT_EQ(sequence_.Position(), Vector3(0.2f, 1.0f, -1.6f));
}

// The plain Magnus model is stepped without its virtual calls; a model of another class (here one
// derived from it that changes nothing) goes through Update. Both must record the same flight to
// the last bit: rally and serve steps, spin, net and table bounces, and a flight off the table.
TEST_F(FillFlightSequenceTest, TheMagnusModelRecordsWhatItsOwnUpdateWould) {
  // Adds nothing, but its typeid differs from the base class's, and that alone makes SimulateHop
  // take the virtual path.
  struct SteppedThroughUpdate : MagnusForceAndAirResistanceSquaredBallFlight {};
  SteppedThroughUpdate stepped;
  // Filling clears the stages of the sequence it is given, so comparing two results needs two
  // sequences.
  FlightSequence other;
  struct Case {
    FlightParams launch;
    float dt;
  };
  const Case cases[] = {
      {Launch({0.2f, 1.0f, -1.6f}, {-0.3f, 1.6f, 7.5f}, {25, 0, 0}), 0.1f},
      {Launch({0.2f, 1.0f, -1.6f}, {-0.3f, 1.6f, 7.5f}, {25, 0, 0}), 0.01f},
      {Launch({0, 0.9f, -0.6f}, {0, 0, 6}), 0.01f},
      {Launch({-0.4f, 1.2f, -1.7f}, {0.2f, 0.4f, 4.2f}, {-12, 0, 3}), 0.01f},
      {Launch({0.5f, 1.1f, 1.5f}, {-1.0f, 2.5f, -14.0f}, {0, 40, 0}), 0.1f},
  };
  for (const Case& c : cases) {
    auto sim = Shot(c.launch, c.dt);
    own_.simulator.FillFlightSequence(sequence_, sim);
    sim.flightToSymulateWith = &stepped;
    own_.simulator.FillFlightSequence(other, sim);
    const std::string what = "launch z " + std::to_string(c.launch.position.z) + " dt " + std::to_string(c.dt);
    ASSERT_EQ(sequence_.stageCount(), other.stageCount()) << what;
    for (int i = 0; i < sequence_.stageCount(); ++i) {
      const auto& a = sequence_.stage(i);
      const auto& b = other.stage(i);
      EXPECT_EQ(a.startParams.position, b.startParams.position) << what << " stage " << i;
      EXPECT_EQ(a.startParams.velocity, b.startParams.velocity) << what << " stage " << i;
      EXPECT_EQ(a.startParams.angularVelocity, b.startParams.angularVelocity) << what << " stage " << i;
      EXPECT_EQ(a.duration, b.duration) << what << " stage " << i;
      EXPECT_EQ(sequence_.GetHitObjectTag(i), other.GetHitObjectTag(i)) << what << " stage " << i;
      // Samples the start, two inner points and the end of the stage, so the recorded points are
      // compared through playback and not just by their durations.
      for (float f : {0.0f, 0.3f, 0.7f, 1.0f}) {
        EXPECT_EQ(a.flight->PositionAt(f * a.duration), b.flight->PositionAt(f * b.duration)) << what << " stage " << i;
      }
    }
    // Both models stop after the last step of the last hop. Comparing what they hold, including
    // the flight time and last force, shows that the direct path also keeps up the fields the
    // recording does not contain.
    EXPECT_EQ(model_.State().position, stepped.State().position) << what;
    EXPECT_EQ(model_.State().velocity, stepped.State().velocity) << what;
    EXPECT_EQ(model_.flightTime, stepped.flightTime) << what;
    EXPECT_EQ(model_.lastTotalForce, stepped.lastTotalForce) << what;
  }
}

}  // namespace
