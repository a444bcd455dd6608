/*
 * Checks the lifetime of the rally's shared state: made whole on first use, dropped by
 * engine::Runtime::Reset and made afresh afterwards. One test compares addresses and set-up
 * values. The other two leave state behind, reset the engine and look for leftovers, in the
 * world's members and in the Gaussian generator and flight constants, which are not members of it.
 */
#include "match/RallyWorld.h"

#include <memory>
#include <typeinfo>

#include <gtest/gtest.h>

#include "core/math/GaussDistribution.h"
#include "engine/Random.h"
#include "engine/Services.h"
#include "engine/testing/EngineTest.h"
#include "match/flight/BallFlightConstants.h"
#include "match/flight/CatmullRomSplineBallFlight.h"
#include "match/flight/MagnusForceAndAirResistanceSquaredBallFlight.h"

namespace {

using Search = FlightInitialConditionsSearch;
using EndState = FlightSimulator::SimulationEndState;

class RallyWorldTest : public engine::testing::EngineTest {};

TEST_F(RallyWorldTest, EveryAlgorithmAccessorAnswersTheOneWorldMadeOnFirstUse) {
  // Has to be asked before any accessor, since the first instance() call makes the world.
  EXPECT_FALSE(RallyWorld::HasInstance());
  FlightSimulator& simulator = FlightSimulator::instance();
  ASSERT_TRUE(RallyWorld::HasInstance());
  RallyWorld& world = RallyWorld::instance();
  EXPECT_EQ(&simulator, &world.simulator);
  EXPECT_EQ(&FlightPool::instance(), &world.pool);
  EXPECT_EQ(&TableCollisionHandler::instance(), &world.tableCollision);
  EXPECT_EQ(&NetCollisionHandler::instance(), &world.netCollision);
  EXPECT_EQ(&AnalyticFlightTrajectory::instance(), &world.analytic);
  EXPECT_EQ(&TableIntersectionSearch::instance(), &world.tableIntersection);
  EXPECT_EQ(&Search::instance(), &world.search);
  EXPECT_EQ(engine::Services::Find<RallyWorld>().get(), &world);

  // The pool is pre-warmed and the search set up as the strokes use it.
  EXPECT_EQ(world.pool.IdleCount(typeid(CatmullRomSplineBallFlight)), 5);
  EXPECT_FLOAT_EQ(world.search.velocityMagnitudeBoundaries.max, 20.0f);
  EXPECT_EQ(world.search.velocityMagnitudeBoundaries.steps, 10);
  EXPECT_FLOAT_EQ(world.search.heightBoundaries.max, 10.0f);
  EXPECT_FLOAT_EQ(world.search.symDeltaTime, 0.1f);
  EXPECT_NE(dynamic_cast<MagnusForceAndAirResistanceSquaredBallFlight*>(world.search.symFlight), nullptr);
}

TEST_F(RallyWorldTest, AnEngineResetDropsTheAlgorithmsWithTheStateLeftInThem) {
  const std::weak_ptr<RallyWorld> held = engine::Services::Find<RallyWorld>();
  // Looking the world up with Find does not make one, so there is nothing to hold yet.
  EXPECT_TRUE(held.expired());
  RallyWorld::instance();
  // A weak pointer does not keep the world alive, so it can show below that the reset really
  // destroyed it.
  const std::weak_ptr<RallyWorld> world = engine::Services::Find<RallyWorld>();

  // Scratch state of a stroke left behind in every object that keeps any.
  FlightSimulator::instance().endConditionsList.Add(EndState::HitNet, 0.5f);
  Search::instance().stats.searches = 7;
  Search::instance().searchWhenMissTable = true;
  // The flight is deliberately not returned: one of the five pre-warmed is out, which leaves 4
  // idle.
  ASSERT_NE(FlightPool::instance().GetFlightFromPool<CatmullRomSplineBallFlight>(), nullptr);
  TableIntersectionSearch::instance().FindIntersectionsWithTable({0.0f, 0.0f, -2.0f}, {0.0f, 0.0f, 1.0f}, 1.0f, 0.0f);
  ASSERT_TRUE(TableIntersectionSearch::instance().isIntersectionFound());
  ASSERT_EQ(FlightPool::instance().IdleCount(typeid(CatmullRomSplineBallFlight)), 4);

  engine::Runtime::Reset();
  EXPECT_TRUE(world.expired());
  // Comes before the instance() calls below, which make a new world and would turn this true.
  EXPECT_FALSE(RallyWorld::HasInstance());
  EXPECT_EQ(FlightSimulator::instance().endConditionsList.endStatesCount, 0);
  EXPECT_EQ(Search::instance().stats.searches, 0);
  EXPECT_FALSE(Search::instance().searchWhenMissTable);
  EXPECT_EQ(FlightPool::instance().IdleCount(typeid(CatmullRomSplineBallFlight)), 5);
  // Five created and five idle mean a new pool, not the old one with a flight put back or added.
  EXPECT_EQ(FlightPool::instance().CreatedCount(typeid(CatmullRomSplineBallFlight)), 5);
  EXPECT_FALSE(TableIntersectionSearch::instance().enter.isSet);
}

TEST_F(RallyWorldTest, AnEngineResetDropsTheGaussianSpareAndTheFlightConstantsPutInForce) {
  // Each draw of the polar method makes a pair; the second value waits for the next call.
  engine::Random::InitState(5);
  const float first = GaussDistribution::instance().Next();
  // Seeding again does not clear the waiting value, so the next call returns the pair's second
  // number without a new draw.
  engine::Random::InitState(5);
  const float spare = GaussDistribution::instance().Next();
  ASSERT_NE(first, spare);
  engine::Random::InitState(5);
  EXPECT_EQ(GaussDistribution::instance().Next(), first);  // the spare waits again

  auto still = std::make_shared<BallFlightConstants>();
  still->airDensity = 0.0f;
  BallFlightConstants::SetInstance(still);
  EXPECT_EQ(&BallFlightConstants::Current(), still.get());

  engine::Runtime::Reset();
  engine::Random::InitState(5);
  // A spare that outlived the reset would come out here in place of the first value of the pair.
  EXPECT_EQ(GaussDistribution::instance().Next(), first);
  EXPECT_EQ(BallFlightConstants::FindInstance(), nullptr);
  // The test still holds the old constants, so their address cannot have been reused and the
  // comparison is meaningful.
  EXPECT_NE(&BallFlightConstants::Current(), still.get());
}

}  // namespace
