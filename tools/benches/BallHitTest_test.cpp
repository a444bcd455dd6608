/*
 * Checks the ball-hit bench, the loading of its settings and the drawing it writes to. The bench
 * tests share a fixture that stands a launch point behind one end of the table, set the public
 * fields they need, run a search or a drawing pass, and then read the results back from the bench,
 * its search or the recorded lines. The settings and drawing tests need no scene and run without
 * the fixture.
 */
#include "tools/benches/BallHitTest.h"

#include <optional>
#include <string>
#include <type_traits>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/JsonFields.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "match/flight/testing/FlightTestSupport.h"
#include "match/table/Table.h"
#include "tools/benches/BallHitTool.h"
#include "tools/benches/BenchDrawing.h"

namespace {

using engine::Vector3;

// Holds a bench at z = 1.8 facing towards negative z, so the opponent's half is the one with z
// below 0. The three path switches start off, which leaves a drawing pass with little besides what
// a test turns on.
class BallHitTestTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Runtime::Reset();
    // The flight constants are in place before the bench exists, and TearDown lets go of the bench
    // before it drops them.
    constants_.emplace();
    bench = engine::GameObject::Create("LaunchPoint")->AddComponent<BallHitTest>();
    bench->transform()->SetPosition({0, 1.0f, 1.8f});
    bench->transform()->SetForward({0, 0, -1});
    bench->angularVelocityMagnitude = 10;
    bench->aimHeightAboveNet = 0.15f;
    bench->symDeltaTime = 0.01f;
    bench->symSeqDeltaTime = 0.01f;
    bench->velOptimizationUseIntegrator = 1;
    bench->velocityBoundaries = {0, 20, 10};
    bench->heightBoundaries = {0, 10, 0};
    bench->aimBoundaries = {-0.14f, 0.4f, 10};
    bench->analyticIntegrator = false;
    bench->physicIntegrator = false;
    bench->flightSequenceIntegrator = false;
  }
  void TearDown() override {
    bench = {};
    constants_.reset();
    engine::Runtime::Reset();
  }
  // Runs the speed search for one share of the range between the smallest and the largest landing
  // speed. The speed is set to 0 first, so a value left by an earlier search cannot pass for a new
  // result.
  float Optimised(float minMaxRange) {
    bench->velocityMagnitude = 0;
    bench->minMaxRange = minMaxRange;
    bench->OptimizeVelocity();
    return bench->velocityMagnitude;
  }

  engine::Ref<BallHitTest> bench;
  std::optional<flight_testing::ScopedFlightConstants> constants_;
};

// The share runs from 0 to 1 and is clamped: -3 has to give the same speed as 0, and 7 the same as
// 1. In between it is linear, so landing speeds from 4 to 8 m/s would give 6 at a share of 0.5.
TEST_F(BallHitTestTest, TheSpeedSearchPicksWithinTheLandingSpeedsAndClampsItsShare) {
  const float smallest = Optimised(0);
  const float largest = Optimised(1);
  ASSERT_GT(smallest, 0.5f);
  ASSERT_GT(largest, smallest);
  EXPECT_GT(bench->totalSteps, 0);
  EXPECT_FLOAT_EQ(Optimised(-3), smallest);
  EXPECT_FLOAT_EQ(Optimised(7), largest);
  const float middle = Optimised(0.5f);
  EXPECT_NEAR(middle, (smallest + largest) * 0.5f, 1e-4f);
  // The launch at the middle speed lands on the opponent's half.
  bench->velocityMagnitude = middle;
  const auto flown = bench->search().Simulate(bench->GetInitialConditions());
  EXPECT_TRUE(flown.isLandedOnTable());
  EXPECT_LT(flown.landingPos.z, 0);
}

// Asking for both searches must leave the speed at 4.5 and the cell count at 0. With the speed
// search off again, the same grids give 3 x 3 = 9 cells.
TEST_F(BallHitTestTest, ADrawingPassRunsNeitherSearchWhenBothAreAsked) {
  bench->velocityMagnitude = 4.5f;
  bench->optimizeVelocity = true;
  bench->simulateNetCollisions = true;
  bench->netHeightBoundariesFraction = {0.2f, 0.8f, 3};
  bench->netSpeedBoundaries = {4, 8, 3};
  BenchDrawing drawing;
  bench->DrawGizmos(drawing);
  EXPECT_FLOAT_EQ(bench->velocityMagnitude, 4.5f);
  EXPECT_EQ(bench->sweepCells, 0);
  bench->optimizeVelocity = false;
  bench->DrawGizmos(drawing);
  EXPECT_EQ(bench->sweepCells, 9);
}

// The number of cells is the product of the two step counts, so a zero in either grid draws
// nothing and 2 x 3 draws six. The cases share one bench, which also shows that the count starts
// afresh with each pass.
TEST_F(BallHitTestTest, TheSweepRunsOneValueForOneStepAndNoneForZeroInTheMinColour) {
  struct Case {
    int heightSteps;
    int speedSteps;
    int cells;
  };
  const engine::Color low{0.1f, 0.2f, 0.3f, 1};
  const engine::Color high{0.9f, 0.8f, 0.7f, 1};
  for (const Case& c : {Case{1, 1, 1}, Case{0, 5, 0}, Case{4, 0, 0}, Case{2, 3, 6}}) {
    SCOPED_TRACE(std::to_string(c.heightSteps) + " x " + std::to_string(c.speedSteps));
    bench->netHeightBoundariesFraction = {0.3f, 0.9f, c.heightSteps};
    bench->netSpeedBoundaries = {5, 9, c.speedSteps};
    // Both grids get the same pair of colours, so the single cell's lines are expected in the low
    // one whichever grid tints them.
    bench->heightDisplayColours = {low, high};
    bench->speedDisplayColours = {low, high};
    BenchDrawing drawing;
    bench->simulateNetCollisions = true;
    bench->DrawGizmos(drawing);
    EXPECT_EQ(bench->sweepCells, c.cells);
    if (c.cells == 1) {
      // The one flight (500 steps at 0.01 s), its net tangent and the aim lines: all in the min colour.
      EXPECT_GE(drawing.lines().size(), 501u);
      for (const BenchDrawing::Line& line : drawing.lines()) EXPECT_EQ(line.color, low);
    }
  }
}

// Five seconds at 0.1 s make 50 lines and at 0.001 s make 5000. At 0.0001 s they would make 50000,
// and a step of 0 would never reach the end, yet both are held to 5000.
TEST_F(BallHitTestTest, EachModelDrawsFiveSecondsAndAFineStepDrawsFiveThousand) {
  bench->velocityMagnitude = 6;
  bench->physicIntegrator = true;
  struct Case {
    float step;
    size_t lines;
  };
  for (const Case& c : {Case{0.1f, 50}, Case{0.001f, 5000}, Case{0.0001f, 5000}, Case{0, 5000}}) {
    bench->symDeltaTime = c.step;
    bench->flightSequenceIntegrator = false;
    BenchDrawing drawing;
    bench->DrawGizmos(drawing);
    size_t white = 0;
    for (const BenchDrawing::Line& line : drawing.lines()) white += line.color == engine::Color::white() ? 1 : 0;
    // The white lines are the Magnus path (the intersection lines are white too: up to three).
    EXPECT_GE(white, c.lines) << c.step;
    EXPECT_LE(white, c.lines + 3) << c.step;
  }
}

// A vertical facing has no horizontal part to take a direction from, so the search's forward
// direction must be exactly zero rather than the result of a division by zero, and the launch may
// only have a vertical speed.
TEST_F(BallHitTestTest, AFacingStraightUpOrDownAimsNowhere) {
  for (const Vector3 facing : {Vector3::up(), Vector3::down()}) {
    bench->transform()->SetRotation(engine::Quaternion::FromToRotation(Vector3::forward(), facing));
    bench->velocityMagnitude = 5;
    const FlightParams launch = bench->GetInitialConditions();
    EXPECT_EQ(bench->search().forwardDirection, Vector3::zero());
    EXPECT_NEAR(launch.velocity.x, 0, 1e-6f);
    EXPECT_NEAR(launch.velocity.z, 0, 1e-6f);
  }
}

TEST_F(BallHitTestTest, TheSequencePathFollowsTheRallyModelAndTheVerdictNamesTheFault) {
  bench->velocityMagnitude = 6;
  bench->flightSequenceIntegrator = true;
  bench->ball = engine::GameObject::Create("Ball")->AddComponent<engine::Rigidbody>();
  BenchDrawing drawing;
  bench->DrawGizmos(drawing);
  // The test never sets this flag itself; it reads what the drawing pass left on the ball.
  EXPECT_TRUE(bench->ball->isKinematic);
  EXPECT_GE(bench->flightSequence().stageCount(), 2);
  EXPECT_EQ(bench->flightSequence().GetHitObjectTag(0), HitObjectTag::Table);

  // The verdict of a finished flight: under the net's top, off the table, or in (no text).
  FlightInitialConditionsSearch::SimulationResult flown;
  flown.position = {0, 1, 1.8f};
  // heightOverNet is a height in the scene, not a clearance above the net: half the net's height
  // over the table top is still a net hit. The landing point is unset here too, so the net fault
  // is named ahead of the landing fault.
  flown.heightOverNet = Table::tabletopy + Table::netHeight * 0.5f;
  bench->SearchObserverDelegate({}, {}, flown, true);
  EXPECT_EQ(bench->result, "HitNet");
  flown.heightOverNet = Table::tabletopy + Table::netHeight + 0.1f;
  bench->SearchObserverDelegate({}, {}, flown, true);
  EXPECT_EQ(bench->result, "NotOnTable");
  flown.landingPos = {0.2f, Table::tabletopy, -0.9f};
  bench->SearchObserverDelegate({}, {}, flown, true);
  EXPECT_EQ(bench->result, "");
  // A marker text shows that a call for an unfinished flight leaves the last verdict alone.
  bench->result = "kept";
  bench->SearchObserverDelegate({}, {}, flown, false);
  EXPECT_EQ(bench->result, "kept");
}

// The good text names a single key, so missing keys are accepted and keep their defaults. Each bad
// text has one fault: a zero step, a negative step, an index past the two models, a negative grid
// count and the unknown key "step" in place of "steps".
TEST(BallHitTestSettingsTest, BadSettingsAreRefusedAtLoad) {
  const nlohmann::json good = {{"symDeltaTime", 0.01}};
  BallHitTestSettings settings;
  EXPECT_NO_THROW(good.get_to(settings));
  for (const char* text :
       {R"({"symDeltaTime": 0})", R"({"symSeqDeltaTime": -1})", R"({"velOptimizationUseIntegrator": 2})",
        R"({"netSpeedBoundaries": {"steps": -1}})", R"({"aimBoundaries": {"step": 3}})"}) {
    SCOPED_TRACE(text);
    std::remove_reference_t<decltype(settings)> fresh;
    EXPECT_THROW(nlohmann::json::parse(text).get_to(fresh), engine::json::SchemaError);
  }
}

// A shape takes the colour that is set when it is drawn. A sphere shares the line's columns: its
// centre fills the first three, its radius stands in x1, and y1 and z1 are written as 0.
TEST(BenchDrawingTest, WritesCsvRowsAndAnSvgSideView) {
  BenchDrawing drawing;
  drawing.color = engine::Color::red();
  drawing.DrawLine({0, 1, 2}, {0, 0.5f, -1});
  drawing.DrawSphere({0, 1, 0}, 0.1f);
  const std::string csv = drawing.Csv();
  EXPECT_EQ(csv,
            "kind,x0,y0,z0,x1,y1,z1,r,g,b,a\n"
            "line,0.0000,1.0000,2.0000,0.0000,0.5000,-1.0000,1.0000,0.0000,0.0000,1.0000\n"
            "sphere,0.0000,1.0000,0.0000,0.1000,0,0,1.0000,0.0000,0.0000,1.0000\n");
  const std::string svg = drawing.Svg();
  EXPECT_NE(svg.find("<line "), std::string::npos);
  EXPECT_NE(svg.find("stroke=\"#ff0000\""), std::string::npos);
  // A file that cannot be opened is reported by the return value, not by an exception.
  EXPECT_FALSE(drawing.Write("/nonexistent-folder/drawing.csv"));
}

}  // namespace
