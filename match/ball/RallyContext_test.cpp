/*
 * Checks that a rally context starts ready for use, shares no scratch state with another one and
 * lives as long as a ball holds its flights. The pool's idle count and each flight's pool pointer
 * show where flights come from and whether they went back. Weak pointers show when a context is
 * really gone. The last test needs no context: it checks that an engine reset clears the
 * process-wide Gaussian generator and flight constants.
 */
#include "match/ball/RallyContext.h"

#include <memory>
#include <optional>
#include <typeinfo>

#include <gtest/gtest.h>

#include "core/math/GaussDistribution.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/testing/EngineTest.h"
#include "match/ball/PhysicsBall.h"
#include "match/flight/BallFlightConstants.h"
#include "match/flight/CatmullRomSplineBallFlight.h"
#include "match/flight/GravityBallFlight.h"
#include "match/flight/MagnusForceAndAirResistanceSquaredBallFlight.h"
#include "match/flight/testing/FlightTestSupport.h"

namespace {

using Search = FlightInitialConditionsSearch;
using EndState = FlightSimulator::SimulationEndState;

class RallyContextTest : public engine::testing::EngineTest {
 protected:
  // After the reset, which drops the constants put in force.
  void SetUp() override {
    EngineTest::SetUp();
    constants_.emplace();
  }
  void TearDown() override {
    // In reverse order of SetUp: the constants are withdrawn before the engine is torn down.
    constants_.reset();
    EngineTest::TearDown();
  }

  // Optional because a plain member would be built before SetUp, and the reset there would drop
  // its constants again.
  std::optional<flight_testing::ScopedFlightConstants> constants_;
};

// A stroke from behind the negative half towards positive z, with forward spin about x. It bounces
// on its way, so recording it gives more than one stage.
FlightParams Drive() {
  FlightParams launch;
  launch.position = {0.2f, 1.0f, -1.6f};
  launch.velocity = {-0.3f, 1.6f, 7.5f};
  launch.angularVelocity = {25.0f, 0.0f, 0.0f};
  return launch;
}

TEST_F(RallyContextTest, ANewContextIsSetUpAsTheStrokesUseItAndFliesFromItsOwnPool) {
  RallyContext rally;
  EXPECT_EQ(rally.pool.IdleCount(typeid(CatmullRomSplineBallFlight)), 5);
  EXPECT_FLOAT_EQ(rally.search.velocityMagnitudeBoundaries.max, 20.0f);
  EXPECT_EQ(rally.search.velocityMagnitudeBoundaries.steps, 10);
  EXPECT_FLOAT_EQ(rally.search.heightBoundaries.max, 10.0f);
  EXPECT_FLOAT_EQ(rally.search.symDeltaTime, 0.1f);
  EXPECT_NE(dynamic_cast<MagnusForceAndAirResistanceSquaredBallFlight*>(rally.search.symFlight), nullptr);

  // The simulator records into the context's pool.
  MagnusForceAndAirResistanceSquaredBallFlight model;
  FlightSequence sequence;
  rally.simulator.FillFlightSequence(
      sequence, FlightSimulator::SequenceSimulationParams::DefaultRecordFlightParams(Drive(), &model));
  // Without this the loop below could pass on an empty sequence.
  ASSERT_GT(sequence.stageCount(), 1);
  for (int i = 0; i < sequence.stageCount(); ++i) EXPECT_EQ(sequence.stage(i).flight->pool, &rally.pool);
  // Clearing the stages returns their flights, which brings the idle count back to the 5 it
  // started with.
  sequence.ClearStages();
  EXPECT_EQ(rally.pool.IdleCount(typeid(CatmullRomSplineBallFlight)), 5);
}

TEST_F(RallyContextTest, TwoContextsShareNoneOfTheirScratchState) {
  RallyContext first;
  // Scratch state of a stroke left behind in every object that keeps any.
  first.simulator.endConditionsList.Add(EndState::HitNet, 0.5f);
  first.search.stats.searches = 7;
  first.search.searchWhenMissTable = true;
  // Taken and not given back, so the first pool falls from 5 idle flights to 4 while the second
  // must still have 5.
  ASSERT_NE(first.pool.GetFlightFromPool<CatmullRomSplineBallFlight>(), nullptr);
  first.tableIntersection.FindIntersectionsWithTable({0.0f, 0.0f, -2.0f}, {0.0f, 0.0f, 1.0f}, 1.0f, 0.0f);
  ASSERT_TRUE(first.tableIntersection.isIntersectionFound());

  // Built while the first context is alive and used, so any state common to both would show here.
  const RallyContext second;
  EXPECT_EQ(second.simulator.endConditionsList.endStatesCount, 0);
  EXPECT_EQ(second.search.stats.searches, 0);
  EXPECT_FALSE(second.search.searchWhenMissTable);
  EXPECT_EQ(second.pool.IdleCount(typeid(CatmullRomSplineBallFlight)), 5);
  EXPECT_EQ(second.pool.CreatedCount(typeid(CatmullRomSplineBallFlight)), 5);
  EXPECT_FALSE(second.tableIntersection.enter.isSet);
  EXPECT_NE(&second.search, &first.search);
  EXPECT_EQ(first.pool.IdleCount(typeid(CatmullRomSplineBallFlight)), 4);
}

TEST_F(RallyContextTest, TheBallKeepsTheContextsWhoseFlightsItHolds) {
  engine::Ref<PhysicsBall> ball = engine::GameObject::Create("Ball")->AddComponent<PhysicsBall>();
  auto bound = std::make_shared<RallyContext>();
  auto hitter = std::make_shared<RallyContext>();
  const std::weak_ptr<RallyContext> boundSeen = bound, hitterSeen = hitter;
  ball->BindMatch({}, bound, {}, {});
  EXPECT_EQ(&ball->rally(), bound.get());

  // A hitter of another context (a test's or a tool's player) fills the ball from its own pool.
  ball->KeepFlightsOf(hitter);
  MagnusForceAndAirResistanceSquaredBallFlight model;
  hitter->simulator.FillFlightSequence(
      ball->flightSequence, FlightSimulator::SequenceSimulationParams::DefaultRecordFlightParams(Drive(), &model));
  ASSERT_GT(ball->flightSequence.stageCount(), 0);
  // The test gives up its own shares, so from here the ball alone can keep the two contexts alive.
  bound.reset();
  hitter.reset();
  EXPECT_FALSE(boundSeen.expired());
  EXPECT_FALSE(hitterSeen.expired()) << "the ball holds the hitter's flights";
  EXPECT_EQ(&ball->rally(), boundSeen.lock().get()) << "the ball's own context stays the bound one";

  // Gone with the ball, after the ball gave the flights back.
  engine::Object::DestroyImmediate(ball->gameObject());
  engine::Runtime::Step();
  EXPECT_TRUE(boundSeen.expired());
  EXPECT_TRUE(hitterSeen.expired());
}

// Without BindMatch the ball still has a context, and the toss is a gravity flight from that
// context's pool.
TEST_F(RallyContextTest, ABallNoMatchBoundServesFromAContextOfItsOwn) {
  engine::Ref<PhysicsBall> ball = engine::GameObject::Create("Ball")->AddComponent<PhysicsBall>();
  ball->StartServe({0.0f, 3.0f, 0.0f}, -1.0f);
  ASSERT_EQ(ball->flightSequence.stageCount(), 1);
  const BallFlight* toss = ball->flightSequence.stage(0).flight;
  EXPECT_NE(dynamic_cast<const GravityBallFlight*>(toss), nullptr);
  EXPECT_EQ(toss->pool, &ball->rally().pool);
}

// Runs without the fixture, so it does its own resets at both ends.
TEST(RallyServicesTest, AnEngineResetDropsTheGaussianSpareAndTheFlightConstantsPutInForce) {
  engine::Runtime::Reset();
  // Each draw of the polar method makes a pair; the second value waits for the next call.
  engine::Random::InitState(5);
  const float first = GaussDistribution::instance().Next();
  engine::Random::InitState(5);
  // The same seed gives another value here, because this call returns the spare of the first pair
  // and draws nothing new. With the spare used up, the next call draws again and repeats first.
  const float spare = GaussDistribution::instance().Next();
  ASSERT_NE(first, spare);
  engine::Random::InitState(5);
  EXPECT_EQ(GaussDistribution::instance().Next(), first);  // the spare waits again

  // This pointer keeps the object alive to the end, so no later constants can sit at its address
  // and confuse the comparisons.
  auto still = std::make_shared<BallFlightConstants>();
  still->airDensity = 0.0f;
  BallFlightConstants::SetInstance(still);
  EXPECT_EQ(&BallFlightConstants::Current(), still.get());

  engine::Runtime::Reset();
  engine::Random::InitState(5);
  // Had the spare survived the reset, this call would return it and not the freshly seeded first
  // value.
  EXPECT_EQ(GaussDistribution::instance().Next(), first);
  EXPECT_EQ(BallFlightConstants::FindInstance(), nullptr);
  EXPECT_NE(&BallFlightConstants::Current(), still.get());
  engine::Runtime::Reset();
}

}  // namespace
