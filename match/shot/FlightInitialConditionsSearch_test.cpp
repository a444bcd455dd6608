/*
 * Checks the launch search at three levels: its pure helpers (angles, ranges, launch parameters),
 * its classification and bracketing on scripted flights, and complete searches on the real Magnus
 * model. ScriptedSearch replaces the simulation step, so the middle group depends on neither
 * physics nor flight constants. The real-flight tests run on default constants installed by
 * FlightConstantsTest, which also restores the shared constants and physics settings that some
 * tests change. Several expected values are step counts or exact bits, so a change in how
 * candidates are counted, kept or flown shows up here even when the found speed stays the same.
 */
#include "match/shot/FlightInitialConditionsSearch.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/Services.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/testing/EngineTest.h"
#include "match/ball/PhysicsBall.h"
#include "match/flight/BallFlightConstants.h"
#include "match/flight/FlightSimulator.h"
#include "match/flight/MagnusForceAndAirResistanceSquaredBallFlight.h"
#include "match/flight/testing/FlightTestSupport.h"
#include "match/table/Table.h"

namespace {

using engine::Vector3;
using Search = FlightInitialConditionsSearch;
using Class = Search::SimResultClasification;
using Bounce = Search::BounceType;
using Optimum = Search::OptimumSearchType;

const float kNetTop = Table::tabletopy + Table::netHeight;
// Has to equal the radius of the default flight model, because the bounce height and net margin
// checks on real flights are computed from it.
const float kRadius = 0.02f;

// Flight constants fixed to the model's defaults, whatever the authored asset says.
class FlightConstantsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The previous instance is held by this fixture for the length of the test, so that it can be
    // put back afterwards.
    saved_ = engine::Services::Find<BallFlightConstants>();
    BallFlightConstants::SetInstance(std::make_shared<BallFlightConstants>());
  }
  void TearDown() override {
    BallFlightConstants::SetInstance(saved_);
    // Some tests switch gravity off globally; without this reset the tests that run after them
    // would fly without it too.
    engine::Physics::ResetSettings();
  }

 private:
  std::shared_ptr<BallFlightConstants> saved_;
};

TEST(FlightInitialConditionsSearchSetup, DefaultsAndHumanRanges) {
  Search s;
  EXPECT_EQ(s.symFlight, nullptr);
  EXPECT_EQ(s.maxStepsAtOnce, 0);
  EXPECT_FALSE(s.searchWhenMissTable);
  // Without a flight model nothing is flown.
  EXPECT_EQ(s.Simulate(5, 10, 0).steps, 0);
  MagnusForceAndAirResistanceSquaredBallFlight flight;
  // Deliberately not the 0.1 expected below, so the check proves that the setup call writes the
  // step itself.
  s.symDeltaTime = 0.01f;
  s.SetupWithHumanRanges({0, 0, 1}, {0.1f, 1, -1.5f}, &flight);
  EXPECT_EQ(s.symFlight, &flight);
  EXPECT_FLOAT_EQ(s.symDeltaTime, 0.1f);
  EXPECT_FLOAT_EQ(s.velocityMagnitudeBoundaries.max, 20.0f);
  EXPECT_FLOAT_EQ(s.heightBoundaries.max, 10.0f);
  EXPECT_EQ(s.forwardDirection, Vector3(0, 0, 1));
  EXPECT_EQ(s.incomingParams.position, Vector3(0.1f, 1, -1.5f));
}

TEST(FlightInitialConditionsSearchAngle, ElevationTowardsTheAimAboveTheNet) {
  struct Case {
    const char* what;
    float clearance, aboveTable;
    Vector3 position;
    float expected;
  };
  // Each expected angle is the arctangent of rise over distance to the net plane. Starting at the
  // net's top, 0.2 away and aiming 0.2 above it gives 45 degrees; starting 1 above the aim and 1
  // away gives -45. In the end edge case the rise is 0.28 + 0.02 = 0.3 over a distance of 0.3.
  const Case cases[] = {
      {"level with the aim", 0.2f, 0.02f, {0, kNetTop + 0.2f, -1.5f}, 0.0f},
      {"below the aim rises", 0.2f, 0.02f, {0, kNetTop, -0.2f}, 45.0f},
      {"above the aim falls", 0.0f, 0.02f, {0, kNetTop + 1.0f, -1.0f}, -45.0f},
      {"at the net plane", 0.0f, 0.02f, {0, kNetTop - 1.0f, 0.0f}, 90.0f},
      {"on the aim point", 0.0f, 0.02f, {0, kNetTop, 0.0f}, 0.0f},
      // Behind the end and below the top: the end edge (0.02 above the top, 0.3 away) needs more.
      {"clears the end edge", 0.0f, 0.02f, {0, Table::tabletopy - 0.28f, -(Table::halfLength + 0.3f)}, 45.0f},
      // Behind the end but above the table top: only the net counts.
      {"above the top ignores the edge", 0.0f, 0.02f, {0, kNetTop, -(Table::halfLength + 0.3f)}, 0.0f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(Search::GetAngle(c.clearance, c.aboveTable, c.position), c.expected, 1e-3f) << c.what;
  }
  // The net still rules when it needs the steeper launch.
  Vector3 low{0, Table::tabletopy - 0.05f, -(Table::halfLength + 2.0f)};
  // The end edge asks for a rise of 0.07 over 2, about 2 degrees, while the net asks for more than
  // 0.35 over the half length plus 2, which is steeper. The larger of the two angles has to win.
  float net = std::atan2(kNetTop + 0.3f - low.y, std::fabs(low.z)) * 57.29578f;
  EXPECT_NEAR(Search::GetAngle(0.3f, 0.02f, low), net, 1e-3f);
}

TEST(FlightInitialConditionsSearchBoundary, EnumeratesStepsValues) {
  struct Case {
    Search::SearchBoundaryFloat b;
    std::vector<float> expected;
  };
  // With two or more steps the values are spaced by (max - min) / (steps - 1) and include both
  // ends: 0 to 1 in five steps moves by 0.25. Zero or one step yields the maximum alone, and a
  // range given backwards counts down, as 5, 3, 1 does.
  const Case cases[] = {
      {{1, 5, 0}, {5}},       {{1, 5, 1}, {5}}, {{1, 5, 2}, {1, 5}}, {{0, 1, 5}, {0, 0.25f, 0.5f, 0.75f, 1}},
      {{5, 1, 3}, {5, 3, 1}},
  };
  for (const Case& c : cases) {
    std::vector<float> got;
    for (float v : c.b) got.push_back(v);
    ASSERT_EQ(got.size(), c.expected.size()) << c.b.steps;
    for (size_t i = 0; i < got.size(); ++i) EXPECT_FLOAT_EQ(got[i], c.expected[i]) << c.b.steps << " " << i;
  }
}

TEST(FlightInitialConditionsSearchLaunch, RaisesTheAimAndSpinsAboutTheSideAxis) {
  Search s;
  struct Case {
    Vector3 forward;
    float angle;
    Vector3 velocity, spin;
  };
  const float c30 = std::cos(30 * engine::Mathf::Deg2Rad), s30 = std::sin(30 * engine::Mathf::Deg2Rad);
  // At speed 10 and 30 degrees the launch rises at 5 and moves forward at about 8.66. Turning the
  // aim round also flips the spin axis, so the same positive spin remains topspin in either
  // direction.
  const Case cases[] = {
      // Positive spin is topspin: about +x for a ball flying along +z.
      {{0, 0, 1}, 30, {0, 10 * s30, 10 * c30}, {20, 0, 0}},
      {{0, 0, -1}, 30, {0, 10 * s30, -10 * c30}, {-20, 0, 0}},
      {{1, 0, 0}, -30, {10 * c30, -10 * s30, 0}, {0, 0, -20}},
      // A vertical aim has no side axis: the aim is only scaled by the cosine, and there is no spin.
      {{0, 1, 0}, 30, {0, 10 * c30, 0}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    s.Setup(c.forward, {0.5f, 1.0f, -1.5f});
    FlightParams p = s.GetInitialConditions(10, c.angle, 20);
    EXPECT_EQ(p.position, Vector3(0.5f, 1.0f, -1.5f));
    EXPECT_LT((p.velocity - c.velocity).magnitude(), 1e-4f) << c.forward.x << c.forward.z << c.angle;
    EXPECT_LT((p.angularVelocity - c.spin).magnitude(), 1e-4f) << c.forward.x << c.forward.z << c.angle;
  }
  s.Setup({0, 0, 1}, {});
  // The optional last argument is an extra spin vector added to the topspin: 20 about x from the
  // spin value and 30 about y from the vector.
  FlightParams side = s.GetInitialConditions(10, 0, 20, {0, 30, 0});
  EXPECT_LT((side.angularVelocity - Vector3(20, 30, 0)).magnitude(), 1e-4f);
}

// A search whose flights are scripted: each simulation returns what `script` makes of the launch.
class ScriptedSearch : public Search {
 public:
  using Search::Simulate;
  // Must be assigned before anything is simulated, since calling an empty std::function throws.
  std::function<SimulationResult(const FlightParams&)> script;
  int simulations = 0;
  // Every other overload ends in this one, so overriding it alone catches all flights. The
  // override would hide the inherited overloads by name, which is why the using declaration above
  // is needed.
  SimulationResult Simulate(const FlightParams& initialParams, float /*step*/) override {
    ++simulations;
    SimulationResult r = script(initialParams);
    r.position = initialParams.position;
    return r;
  }
};

// Builds only the fields that classification reads. The vertical end speed matters because its
// sign separates short from long for low flights and net balls, and the default of 10 steps is
// what the step totals in the bracket tests are multiples of.
Search::SimulationResult Flight(float maxHeight, Vector3 landing, float heightOverNet, float vy, int steps = 10) {
  Search::SimulationResult r;
  r.maxHeight = maxHeight;
  r.landingPos = landing;
  r.heightOverNet = heightOverNet;
  r.endParams.velocity = {0, vy, 0};
  r.steps = steps;
  return r;
}

TEST(FlightInitialConditionsSearchClassify, ShortLongNetAndInAtTheirBoundaries) {
  // The height range of 0 to 10 set below is measured from here, so maximum heights from t to t +
  // 10 are accepted and the cases probe just outside both ends.
  const float t = Table::tabletopy - Table::netHeight;  // the height measure's zero
  const float clear = kNetTop + 0.1f;
  const float hw = Table::halfwidth;
  struct Case {
    const char* what;
    Vector3 start, forward;
    Search::SimulationResult flight;
    Bounce bounce;
    Class expected;
  };
  const Vector3 near{0, 1, -1.6f}, fwd{0, 0, 1};
  // Each case spoils one property of a flight that would otherwise be in, so a failure points at a
  // single rule. The net cases sit on both sides of the one radius margin: the ball's underside at
  // 0.019 above the net's top is a net ball, at 0.021 it is clear. The same landing can change
  // class with the bounce type, because a serve's first bounce belongs on the server's own half.
  const Case cases[] = {
      {"in on the far half", near, fwd, Flight(1.0f, {0, 0, 0.7f}, clear, 1), Bounce::BounceAfterNet, Class::In},
      {"too low, rising", near, fwd, Flight(t - 0.01f, {0, 0, 0.7f}, clear, 1), Bounce::BounceAfterNet, Class::Long},
      {"too low, falling", near, fwd, Flight(t - 0.01f, {0, 0, 0.7f}, clear, -1), Bounce::BounceAfterNet, Class::Short},
      {"height measure at its minimum", near, fwd, Flight(t, {0, 0, 0.7f}, clear, -1), Bounce::BounceAfterNet,
       Class::In},
      {"too high", near, fwd, Flight(t + 10.01f, {0, 0, 0.7f}, clear, 1), Bounce::BounceAfterNet, Class::Long},
      {"too high on a serve", near, fwd, Flight(t + 10.01f, {0, 0, -0.7f}, clear, 1), Bounce::BounceBeforeNet,
       Class::Long},
      {"net, bouncing back up", near, fwd, Flight(1.0f, {0, 0, 0}, kNetTop + 0.019f, 1), Bounce::BounceAfterNet,
       Class::Long},
      {"net, falling", near, fwd, Flight(1.0f, {0, 0, 0}, kNetTop + 0.019f, -1), Bounce::BounceAfterNet, Class::Short},
      {"net on a serve", near, fwd, Flight(1.0f, {0, 0, 0}, kNetTop + 0.019f, -1), Bounce::BounceBeforeNet,
       Class::Long},
      {"just over the net's margin", near, fwd, Flight(1.0f, {0, 0, 0.7f}, kNetTop + 0.021f, -1),
       Bounce::BounceAfterNet, Class::In},
      {"down on the own half", near, fwd, Flight(1.0f, {0, 0, -0.3f}, 0, -1), Bounce::BounceAfterNet, Class::Short},
      {"down in the net plane", near, fwd, Flight(1.0f, {0, 0, 0}, 1.5f, -1), Bounce::BounceAfterNet, Class::Short},
      {"serve down beyond the net", near, fwd, Flight(1.0f, {0, 0, 0.7f}, clear, -1), Bounce::BounceBeforeNet,
       Class::Long},
      {"serve down in the net plane", near, fwd, Flight(1.0f, {0, 0, 0}, 1.5f, -1), Bounce::BounceBeforeNet,
       Class::Long},
      {"serve down on the own half", near, fwd, Flight(1.0f, {0, 0, -0.7f}, 0, -1), Bounce::BounceBeforeNet, Class::In},
      {"side line is on the table", near, fwd, Flight(1.0f, {hw, 0, 0.7f}, clear, -1), Bounce::BounceAfterNet,
       Class::In},
      {"beyond the side line", near, fwd, Flight(1.0f, {hw + 0.001f, 0, 0.7f}, clear, -1), Bounce::BounceAfterNet,
       Class::Long},
      {"end line is on the table", near, fwd, Flight(1.0f, {0, 0, Table::halfLength}, clear, -1),
       Bounce::BounceAfterNet, Class::In},
      {"beyond the end line", near, fwd, Flight(1.0f, {0, 0, Table::halfLength + 0.001f}, clear, -1),
       Bounce::BounceAfterNet, Class::Long},
      // A serve down behind its own end: short when the aim line reaches the far half, else long.
      {"serve behind its end, aimed on", near, fwd, Flight(1.0f, {0, 0, -1.5f}, 0, -1), Bounce::BounceBeforeNet,
       Class::Short},
      {"serve behind its end, aimed off", near, Vector3(1, 0, 0.05f).normalized(),
       Flight(1.0f, {0.3f, 0, -1.5f}, 0, -1), Bounce::BounceBeforeNet, Class::Long},
      // From the far end, aiming along -z.
      {"in from the far side",
       {0, 1, 1.6f},
       {0, 0, -1},
       Flight(1.0f, {0, 0, -0.7f}, clear, -1),
       Bounce::BounceAfterNet,
       Class::In},
      {"short from the far side",
       {0, 1, 1.6f},
       {0, 0, -1},
       Flight(1.0f, {0, 0, 0.3f}, 0, -1),
       Bounce::BounceAfterNet,
       Class::Short},
  };
  for (const Case& c : cases) {
    // A new search for each case keeps candidates or statistics of the previous one from
    // influencing the result.
    ScriptedSearch s;
    s.heightBoundaries = {0, 10, 0};
    s.Setup(c.forward, c.start);
    s.script = [&](const FlightParams&) { return c.flight; };
    // The speed is not passed separately; the 7 expected below has to be recovered from the length
    // of the launch velocity.
    Search::SimResult r = s.FindVelocityResult(s.GetInitialConditions(7, 10, 0), c.bounce);
    EXPECT_EQ(r.resultClasification, c.expected) << c.what;
    EXPECT_NEAR(r.magnitude, 7.0f, 1e-4f) << c.what;
  }
}

TEST(FlightInitialConditionsSearchClassify, ServeContinuesFromTheBounceOnItsOwnHalf) {
  ScriptedSearch s;
  s.heightBoundaries = {0, 10, 0};
  s.Setup({0, 0, 1}, {0, 1.2f, -1.6f});
  FlightParams bounce;
  bounce.position = {0, Table::tabletopy + kRadius, -0.7f};
  bounce.velocity = {0, 2, 5};
  s.script = [&](const FlightParams& launch) {
    // Tells the two flights of a serve apart by their start: the serve itself leaves from z =
    // -1.6, the second flight from the bounce at z = -0.7.
    if (launch.position.z < -1.0f) {
      Search::SimulationResult first = Flight(1.2f, {0, 0, -0.7f}, 0, 2, 30);
      first.endParams = bounce;
      return first;
    }
    EXPECT_EQ(launch.position, bounce.position);
    return Flight(1.1f, {0, 0, 0.8f}, kNetTop + 0.1f, 2, 25);
  };
  Search::SimResult r = s.FindVelocityResultForServe(6, -5, 0);
  EXPECT_EQ(r.resultClasification, Class::In);
  EXPECT_NEAR(r.magnitude, 6.0f, 1e-4f);
  // The steps of both flights are added, 30 before the bounce and 25 after it, while the landing
  // position is that of the second flight alone.
  EXPECT_EQ(r.simResult.steps, 55);
  EXPECT_FLOAT_EQ(r.simResult.landingPos.z, 0.8f);
  EXPECT_EQ(s.simulations, 2);

  // A first bounce beyond the net ends the serve there.
  s.simulations = 0;
  // With the first landing at z = 0.5 the serve is already long, so no second flight may be
  // started and only the first 30 steps count.
  s.script = [&](const FlightParams&) { return Flight(1.2f, {0, 0, 0.5f}, kNetTop + 0.1f, 2, 30); };
  r = s.FindVelocityResultForServe(6, -5, 0);
  EXPECT_EQ(r.resultClasification, Class::Long);
  EXPECT_EQ(r.simResult.steps, 30);
  EXPECT_EQ(s.simulations, 1);
}

// Scripted flights whose class depends on the launch speed only.
class BracketTest : public ::testing::Test {
 protected:
  void SetUp() override {
    s.heightBoundaries = {0, 10, 0};
    s.velocityMagnitudeBoundaries = {0, 25, 0};
    s.Setup({0, 0, 1}, {0, 1, -1.6f});
    // Turns the wanted class into a flight that classifies that way. classOf is read at each call,
    // so a test may assign it after this setup has run, but must do so before searching.
    s.script = [this](const FlightParams& p) {
      switch (classOf(p.velocity.magnitude())) {
        case Class::Short: return Flight(1.0f, {0, 0, -0.5f}, 0, -1);
        case Class::In: return Flight(1.0f, {0, 0, 0.7f}, kNetTop + 0.1f, 1);
        case Class::Long: break;
      }
      return Flight(1.0f, {0, 0, 2.5f}, kNetTop + 0.1f, -1);
    };
  }
  // The bands are half open: a speed equal to inFrom is in, one equal to longFrom is long. Speeds
  // start at 0, so a negative bound removes the band below it; Bands(-1, 8) has no short speeds.
  static std::function<Class(float)> Bands(float inFrom, float longFrom) {
    return [=](float v) { return v < inFrom ? Class::Short : (v < longFrom ? Class::In : Class::Long); };
  }
  ScriptedSearch s;
  std::function<Class(float)> classOf;
};

TEST_F(BracketTest, FindsTheEndsOfTheLandingSpeeds) {
  struct Case {
    const char* what;
    std::function<Class(float)> bands;
    Optimum type;
    float expected, tolerance;
    Class cls;
  };
  // Fifteen halvings of the range 0 to 25 leave an interval of 25 / 32768, about 0.0008. The
  // tolerance allows twice that.
  const float eps = 25.0f / 32768.0f * 2;
  const Case cases[] = {
      {"slowest landing speed", Bands(5, 8), Optimum::SearchMin, 5, eps, Class::In},
      {"fastest landing speed", Bands(5, 8), Optimum::SearchMax, 8, eps, Class::In},
      {"the minimum already lands", Bands(-1, 8), Optimum::SearchMin, 0, 0, Class::In},
      {"the maximum still lands", Bands(3, 30), Optimum::SearchMax, 25, 0, Class::In},
      // Every speed long: the top shrinks towards the minimum and nothing lands.
      {"all long", Bands(-1, -1), Optimum::SearchMin, 0, 25.0f / 32768.0f, Class::Long},
      {"all short", Bands(30, 40), Optimum::SearchMax, 25, 0, Class::Long},
  };
  for (const Case& c : cases) {
    classOf = c.bands;
    Search::MaxResult r = s.FindMaxAcceptableVelocity(10, 0, c.type, false);
    EXPECT_NEAR(r.magnitude, c.expected, c.tolerance + 1e-4f) << c.what;
    EXPECT_EQ(r.simResult.resultClasification, c.cls) << c.what;
    if (c.cls == Class::In) {
      EXPECT_NEAR(r.simResult.magnitude, r.magnitude, 1e-6f) << c.what;
      EXPECT_EQ(r.simResult.simResult.steps, 10) << c.what;
    } else {
      // When no landing speed was found, the result carries a default flight with no steps and the
      // class long, even if every candidate was short. Callers have to look at the class before
      // using the magnitude.
      EXPECT_EQ(r.simResult.simResult.steps, 0) << c.what;
    }
    // At 10 steps a flight, the bounds stand for at least three candidates, the low end, the
    // middle and the high end, and at most those three plus fifteen halvings.
    EXPECT_GE(r.totalSteps, 30) << c.what;
    EXPECT_LE(r.totalSteps, 180) << c.what;
  }
}

TEST_F(BracketTest, NonMonotonicCaseRepeatsItsCandidateAndKeepsTheLow) {
  // In below 1, short up to 20, long above: SearchMax sees L In, M Short, H Long and stays.
  classOf = [](float v) { return v < 1 ? Class::In : (v < 20 ? Class::Short : Class::Long); };
  // The three starting candidates are 0 (in), 12.5 (short) and 25 (long). This pattern does not
  // narrow the range, so each of the fifteen rounds would ask for 12.5 again; those rounds are
  // counted as repeats and not flown.
  Search::MaxResult skipped = s.FindMaxAcceptableVelocity(10, 0, Optimum::SearchMax, false);
  EXPECT_EQ(s.simulations, 3);
  EXPECT_EQ(s.stats.repeatedCandidates, 15);

  // With an observer every candidate is flown again, and the result is the same.
  int observed = 0;
  s.searchObserverDelegate = [&](Vector3, Vector3, const Search::SimulationResult&, bool) { ++observed; };
  s.simulations = 0;
  Search::MaxResult flown = s.FindMaxAcceptableVelocity(10, 0, Optimum::SearchMax, false);
  EXPECT_EQ(s.simulations, 18);
  for (const Search::MaxResult* r : {&skipped, &flown}) {
    EXPECT_FLOAT_EQ(r->magnitude, 0.0f);
    EXPECT_EQ(r->simResult.resultClasification, Class::In);
    // Repeated candidates add their steps to the total although they were not flown, so the total
    // is the same 180 with and without an observer.
    EXPECT_EQ(r->totalSteps, 18 * 10);
  }
}

TEST_F(BracketTest, NetClearanceSearchFindsTheLowestClearanceThatMeetsTheNet) {
  // Clearances below 0.3 meet the net too low; from 0.3 to 0.6 high enough; above that they fly on.
  s.aimBoundaries = {0, 1, 0};
  // The underside of the ball is half a radius above the net's top, inside the margin of one
  // radius, so the classification still treats it as meeting the net.
  const float netHit = kNetTop + kRadius * 0.5f;
  s.script = [&](const FlightParams& p) {
    float angle = std::atan2(p.velocity.y, p.velocity.z) * 57.29578f;
    // The launch height of 1 plus the rise over 1.6 gives the height aimed at in the net plane;
    // taking off the net's top leaves the clearance being tried.
    float clearance = std::tan(angle / 57.29578f) * 1.6f + 1 - kNetTop;  // inverts GetAngle from z = -1.6
    if (clearance < 0.3f) return Flight(1.0f, {0, 0, 0}, netHit - 0.2f, -1);
    if (clearance <= 0.6f) return Flight(1.0f, {0, 0, 0}, netHit, -1);
    return Flight(1.5f, {0, 0, 2.5f}, 2.0f, -1);
  };
  // The speed stays at 8 and the clearance is searched within aimBoundaries instead. The wanted
  // height is passed for the ball's centre, hence the radius added to the height of its underside.
  Search::MaxResult low = s.FindMaxAimHeightAboveNet(8, 0, netHit + kRadius, 0.02f, {0, 1, -1.6f}, Optimum::SearchMin);
  Search::MaxResult high = s.FindMaxAimHeightAboveNet(8, 0, netHit + kRadius, 0.02f, {0, 1, -1.6f}, Optimum::SearchMax);
  EXPECT_NEAR(low.magnitude, 0.3f, 1e-3f);
  EXPECT_NEAR(high.magnitude, 0.6f, 1e-3f);
  // Only the clearance and the total are reported by this search; the flight that met the net is
  // not kept in the result.
  EXPECT_EQ(low.simResult.simResult.steps, 0);
  EXPECT_GT(low.totalSteps, 0);
}

// Real flights.
class RealSearchTest : public FlightConstantsTest {
 protected:
  void SetUp() override {
    // The base setup comes first, so the default constants are installed before the flight model
    // is created.
    FlightConstantsTest::SetUp();
    // This is exactly the Magnus model, so flights without an observer take the packed path, and
    // setting an observer moves the same search to the stepped one.
    s.SetOwnedFlight(std::make_unique<MagnusForceAndAirResistanceSquaredBallFlight>());
    s.velocityMagnitudeBoundaries = {0, 25, 0};
    s.heightBoundaries = {0, 10, 0};
    s.symDeltaTime = 0.1f;
  }
  Search s;
};

TEST_F(RealSearchTest, FoundLaunchesLandOnTheFarHalfBelowTheWantedClearance) {
  struct Case {
    Vector3 start, target;
    float spin, clearance, dt;
  };
  // The target only gives the horizontal aim; the landing depth follows from the speed found. The
  // cases mix topspin, backspin and no spin, starts on both sides of the net, and one rally at the
  // finer step.
  const Case cases[] = {
      {{0, 1.0f, -1.6f}, {0, 0, 0.7f}, 0, 0.2f, 0.1f},         {{0, 1.0f, -1.6f}, {0, 0, 0.7f}, 30, 0.2f, 0.1f},
      {{0, 1.0f, -1.6f}, {0, 0, 0.7f}, -20, 0.5f, 0.1f},       {{0.5f, 0.9f, -2.0f}, {-0.4f, 0, 0.9f}, 25, 0.3f, 0.1f},
      {{-0.6f, 1.1f, -1.2f}, {0.5f, 0, 1.0f}, 40, 0.3f, 0.1f}, {{0.3f, 0.8f, -3.0f}, {0, 0, 1.0f}, 30, 0.5f, 0.1f},
      {{0, 1.2f, -0.5f}, {0.2f, 0, 0.6f}, 0, 0.2f, 0.1f},      {{0.2f, 1.0f, 1.8f}, {-0.3f, 0, -0.8f}, 30, 0.3f, 0.1f},
      {{0, 1.0f, -1.6f}, {0, 0, 0.7f}, 30, 0.25f, 0.01f},
  };
  for (const Case& c : cases) {
    Vector3 dir = Vector3(c.target.x - c.start.x, 0, c.target.z - c.start.z).normalized();
    s.symDeltaTime = c.dt;
    s.Setup(dir, c.start);
    float angle = Search::GetAngle(c.clearance, 0.02f, c.start);
    for (Optimum type : {Optimum::SearchMin, Optimum::SearchMax}) {
      Search::MaxResult r = s.FindMaxAcceptableVelocity(angle, c.spin, type, false);
      const Search::SimulationResult& f = r.simResult.simResult;
      std::string what = "from z " + std::to_string(c.start.z) + " spin " + std::to_string(c.spin) +
                         (type == Optimum::SearchMin ? " min" : " max");
      ASSERT_EQ(r.simResult.resultClasification, Class::In) << what;
      EXPECT_TRUE(f.isLandedOnTable()) << what;
      // Over the net with the search's margin, and not above the aim line.
      EXPECT_GE(f.heightOverNet, kNetTop + kRadius) << what;
      EXPECT_LE(f.heightOverNet, kNetTop + c.clearance) << what;
      // No side spin: the ball stays on its aim line.
      Vector3 off = f.landingPos - c.start;
      // The cross product with a horizontal unit direction is the sideways distance from the aim
      // line, here at most a millimetre.
      EXPECT_NEAR(off.x * dir.z - off.z * dir.x, 0.0f, 1e-3f) << what;

      // The flight that will carry the ball lands where the search said.
      MagnusForceAndAirResistanceSquaredBallFlight real;
      FlightSimulator::HopSimulationParams hop;
      hop.startParams = s.GetInitialConditions(r.magnitude, angle, c.spin);
      hop.deltaTime = c.dt;
      hop.flight = &real;
      hop.maxIterations = 1000;
      flight_testing::OwnSimulator own;
      FlightSimulator::HopSimulationResult h = own.simulator.SimulateHop(hop);
      EXPECT_EQ(h.endState, FlightSimulator::SimulationEndState::HitTable) << what;
      EXPECT_LT((h.endParams.position - f.landingPos).magnitude(), 0.05f) << what;
    }
  }
  // Covers all eighteen searches above, two for each of the nine launches.
  EXPECT_EQ(s.stats.noResult, 0);
}

TEST_F(RealSearchTest, FasterSearchResultLandsDeeper) {
  s.Setup({0, 0, 1}, {0, 1.0f, -1.6f});
  float angle = Search::GetAngle(0.3f, 0.02f, {0, 1.0f, -1.6f});
  Search::MaxResult lo = s.FindMaxAcceptableVelocity(angle, 30, Optimum::SearchMin, false);
  Search::MaxResult hi = s.FindMaxAcceptableVelocity(angle, 30, Optimum::SearchMax, false);
  ASSERT_EQ(lo.simResult.resultClasification, Class::In);
  ASSERT_EQ(hi.simResult.resultClasification, Class::In);
  EXPECT_LT(lo.magnitude, hi.magnitude);
  EXPECT_LT(lo.simResult.simResult.landingPos.z, hi.simResult.simResult.landingPos.z);
  // The fastest landing speed must use nearly the whole table, coming down within 5 cm of the end
  // line; the slowest has to land at least 0.4 shorter.
  EXPECT_GT(hi.simResult.simResult.landingPos.z, Table::halfLength - 0.05f);
  EXPECT_LT(lo.simResult.simResult.landingPos.z, hi.simResult.simResult.landingPos.z - 0.4f);
}

TEST_F(RealSearchTest, PlannedMissFliesLong) {
  // Blend 1.3 between the slowest and the fastest landing speed.
  struct Case {
    Vector3 start;
    float spin, clearance;
  };
  const Case cases[] = {{{0, 1.0f, -1.6f}, 30, 0.25f}, {{0.4f, 0.9f, -2.2f}, 0, 0.4f}, {{0, 1.1f, -1.0f}, -15, 0.3f}};
  for (const Case& c : cases) {
    s.Setup({0, 0, 1}, c.start);
    float angle = Search::GetAngle(c.clearance, 0.02f, c.start);
    float vmin = s.FindMaxAcceptableVelocity(angle, c.spin, Optimum::SearchMin, false).magnitude;
    float vmax = s.FindMaxAcceptableVelocity(angle, c.spin, Optimum::SearchMax, false).magnitude;
    ASSERT_LT(vmin, vmax);
    // Goes past the fastest landing speed by 30 percent of the landing range: with 5 and 8 as its
    // ends the launch speed would be 8.9.
    float miss = vmin + 1.3f * (vmax - vmin);
    Search::SimResult r = s.FindVelocityResultForReturn(miss, angle, c.spin);
    EXPECT_EQ(r.resultClasification, Class::Long) << c.start.z;
    EXPECT_GT(r.simResult.landingPos.z, Table::halfLength) << c.start.z;
  }
}

TEST_F(RealSearchTest, ServeBouncesOnItsOwnHalfFirst) {
  s.symDeltaTime = 0.01f;
  const Vector3 start{0.1f, 1.2f, -1.7f};
  s.Setup({0, 0, 1}, start);
  float angle = Search::GetAngle(0.1f, 0.02f, start);
  for (Optimum type : {Optimum::SearchMin, Optimum::SearchMax}) {
    Search::MaxResult r = s.FindMaxAcceptableVelocity(angle, 0, type, true);
    ASSERT_EQ(r.simResult.resultClasification, Class::In);
    // The kept flight is the one after the own-half bounce: it starts on the server's half.
    const Search::SimulationResult& f = r.simResult.simResult;
    EXPECT_LT(f.position.z, 0.0f);
    EXPECT_GT(f.position.z, -Table::halfLength);
    // The first flight sets its bounce to exactly one radius above the table before the collision
    // is applied, and the second flight starts there, so a tight tolerance holds.
    EXPECT_NEAR(f.position.y, Table::tabletopy + kRadius, 1e-4f);
    EXPECT_TRUE(f.isLandedOnTable());
  }
}

// A search called with its own step finds what a search whose step is that one finds, bit for
// bit, by every path (kept candidates, serves flown side by side, and observed flights flown one
// by one), and leaves its own step as it was; its next search at its own step is not answered
// from the other step's candidates.
TEST_F(RealSearchTest, ACallsOwnStepFliesAsASearchWithThatStepAndLeavesItsStepAlone) {
  struct Case {
    const char* what;
    Vector3 start;
    float spin, clearance, step;
    bool serve, watched;
  };
  const Case cases[] = {
      {"rally", {0, 1.0f, -1.6f}, 30, 0.2f, 0.1f, false, false},
      {"rally, backspin, wide start", {0.5f, 0.9f, -2.0f}, -20, 0.4f, 0.1f, false, false},
      {"rally at the serve step", {0, 1.0f, -1.6f}, 30, 0.25f, 0.01f, false, false},
      {"serve", {0.1f, 1.2f, -1.7f}, 0, 0.1f, 0.01f, true, false},
      {"serve, topspin, from the far end", {0.5f, 1.3f, 1.6f}, 15, 0.25f, 0.01f, true, false},
      {"observed rally", {0, 1.0f, -1.6f}, 30, 0.2f, 0.1f, false, true},
      {"observed serve", {0.1f, 1.2f, -1.7f}, 0, 0.1f, 0.01f, true, true},
  };
  // Compares representations instead of values, so a difference in the last bit fails, and so does
  // 0 against -0, which == would accept.
  auto bits = [](float v) { return std::bit_cast<uint32_t>(v); };
  auto same = [&](const Search::MaxResult& a, const Search::MaxResult& b) {
    const Search::SimulationResult& fa = a.simResult.simResult;
    const Search::SimulationResult& fb = b.simResult.simResult;
    return bits(a.magnitude) == bits(b.magnitude) && a.totalSteps == b.totalSteps &&
           a.simResult.resultClasification == b.simResult.resultClasification && fa.steps == fb.steps &&
           bits(fa.landingPos.x) == bits(fb.landingPos.x) && bits(fa.landingPos.z) == bits(fb.landingPos.z) &&
           bits(fa.heightOverNet) == bits(fb.heightOverNet) && bits(fa.timeToLand) == bits(fb.timeToLand) &&
           bits(fa.endParams.velocity.y) == bits(fb.endParams.velocity.y);
  };
  // Builds searches that differ in nothing but their step, each with its own flight model, so no
  // candidate or model state is shared between them.
  auto fresh = [](float step) {
    auto f = std::make_unique<Search>();
    f->SetOwnedFlight(std::make_unique<MagnusForceAndAirResistanceSquaredBallFlight>());
    f->velocityMagnitudeBoundaries = {0, 25, 0};
    f->heightBoundaries = {0, 10, 0};
    f->symDeltaTime = step;
    return f;
  };
  // Differs from the step of every case, so a search that falls back to its own step, or answers
  // from candidates flown at another one, gives a visibly different result.
  constexpr float kOwnStep = 0.05f;
  for (const Case& c : cases) {
    // Aims at the half opposite the start, which lets the same loop handle serves from either end.
    const float toward = c.start.z < 0.0f ? 0.9f : -0.9f;
    const Vector3 dir = Vector3(-c.start.x * 0.5f, 0, toward - c.start.z).normalized();
    const float angle = Search::GetAngle(c.clearance, 0.02f, c.start);
    int observed = 0;
    auto observer = [&](Vector3, Vector3, const Search::SimulationResult&, bool) { ++observed; };
    // The first search has the case's step as its own and provides the expected result, the second
    // receives that step as an argument, and the third flies only at kOwnStep to show what the
    // second should find afterwards.
    std::unique_ptr<Search> withStep = fresh(c.step);
    std::unique_ptr<Search> called = fresh(kOwnStep);
    std::unique_ptr<Search> atOwnStep = fresh(kOwnStep);
    for (Search* x : {withStep.get(), called.get(), atOwnStep.get()}) {
      x->Setup(dir, c.start);
      if (c.watched) x->searchObserverDelegate = observer;
    }
    // Both types run on the same three searches, so the second pass also covers answers that draw
    // on candidates left from the first.
    for (Optimum type : {Optimum::SearchMin, Optimum::SearchMax}) {
      const std::string what = std::string(c.what) + (type == Optimum::SearchMin ? " min" : " max");
      const Search::MaxResult expected = withStep->FindMaxAcceptableVelocity(angle, c.spin, type, c.serve);
      const Search::MaxResult got =
          called->FindMaxAcceptableVelocity(angle, c.spin, type, c.serve, called->velocityMagnitudeBoundaries, c.step);
      EXPECT_EQ(expected.simResult.resultClasification, Class::In) << what;
      EXPECT_TRUE(same(got, expected)) << what;
      EXPECT_EQ(called->symDeltaTime, kOwnStep) << what;
      // Then at its own step, as a search that never flew the other step.
      EXPECT_TRUE(same(called->FindMaxAcceptableVelocity(angle, c.spin, type, c.serve),
                       atOwnStep->FindMaxAcceptableVelocity(angle, c.spin, type, c.serve)))
          << what;
    }
    // One counter serves all three searches. It confirms that the watched cases really were
    // observed, and so flown by the stepped path, and that the others were not.
    EXPECT_EQ(observed > 0, c.watched) << c.what;
  }
}

TEST_F(RealSearchTest, FlightThatNeverComesDownStopsAfterItsStepLimit) {
  // Without gravity, drag or spin the ball keeps its speed and height, and it flies along x, so it
  // never reaches the net plane or the floor. Only the step limit can end this flight.
  engine::Physics::gravity = Vector3::zero();
  BallFlightConstants::FindInstance()->dragCoeff = 0;
  s.Setup({1, 0, 0}, {0, 1.5f, -0.5f});
  int calls = 0;
  bool lastDone = false;
  s.searchObserverDelegate = [&](Vector3, Vector3, const Search::SimulationResult&, bool done) {
    ++calls;
    lastDone = done;
  };
  Search::SimulationResult r = s.Simulate(0.01f, 0, 0);
  // The count is raised before it is compared with the limit, so the flight ends on the first step
  // past it. That makes 1001 steps of 0.1 seconds at a speed of 0.01, or 1.001 along x in 100.1
  // seconds.
  EXPECT_EQ(r.steps, Search::kMaxSimulationSteps + 1);
  EXPECT_EQ(calls, Search::kMaxSimulationSteps + 1);
  EXPECT_TRUE(lastDone);
  EXPECT_NEAR(r.landingPos.x, 0.01f * 0.1f * 1001, 1e-3f);
  EXPECT_NEAR(r.timeToLand, 100.1f, 1e-2f);
  EXPECT_FLOAT_EQ(r.maxHeight, 1.5f);
  EXPECT_FALSE(r.isLandedOnTable());
}

TEST_F(RealSearchTest, NetHitUsesTwoRadiiOfMargin) {
  // Aim the centre 1.5 radii over the net top with no drop: a net hit for the search.
  engine::Physics::gravity = Vector3::zero();
  BallFlightConstants::FindInstance()->dragCoeff = 0;
  // In level flight the centre passes 0.03 above the net's top. Taking off two radii puts the
  // tested height 0.01 below the top, so it is a hit although the ball's underside is 0.01 above
  // it.
  const float y = kNetTop + 1.5f * kRadius;
  s.Setup({0, 0, 1}, {0, y, -1.0f});
  Search::SimulationResult r = s.Simulate(5, 0, 0);
  EXPECT_NEAR(r.heightOverNet, y - kRadius, 1e-4f);
  EXPECT_FLOAT_EQ(r.landingPos.z, 0.0f);
  EXPECT_FLOAT_EQ(r.endParams.position.z, 0.0f);
  Search::SimResult c = s.FindVelocityResultForReturn(5, 0, 0);
  // Level at the net (vertical speed 0): a net ball that bounces back counts long.
  EXPECT_EQ(c.resultClasification, Class::Long);
}

TEST_F(RealSearchTest, GridFliesEveryTriple) {
  s.Setup({0, 0, 1}, {0, 1.0f, -1.6f});
  s.angularVelocityMagnitudeBoundaries = {0, 30, 3};
  s.aimBoundaries = {0, 10, 2};
  s.velocityMagnitudeBoundaries = {5, 15, 4};
  int flights = 0;
  // Adds one for each finished flight, since done is true only in the last call of a flight.
  s.searchObserverDelegate = [&](Vector3, Vector3, const Search::SimulationResult&, bool done) { flights += done; };
  s.SearchWithoutStopping();
  // Three spins, two aims and four speeds make 24 combinations, each flown once.
  EXPECT_EQ(flights, 3 * 2 * 4);

  // A frame budget splits the grid into steps of that many flights.
  flights = 0;
  s.maxStepsAtOnce = 5;
  engine::Routine routine = s.Search();
  std::vector<int> perStep;
  while (!routine.done()) {
    routine.MoveNext();
    // Records the running total after each resume. With five flights allowed at once, 24 flights
    // take five resumes, the last with the remaining four, and the routine must be done by then
    // without an empty extra one.
    perStep.push_back(flights);
  }
  EXPECT_EQ(perStep, (std::vector<int>{5, 10, 15, 20, 24}));
}

// The candidates fly without the match ball even when the search holds one: a model that drives
// the ball it is given would otherwise move the real ball while the stroke is still searching.
class SearchWithBallTest : public engine::testing::EngineTest {};

TEST_F(SearchWithBallTest, SimulationsNeverHandTheBallToTheModel) {
  struct RecordingFlight : MagnusForceAndAirResistanceSquaredBallFlight {
    int calls = 0;
    int withBall = 0;
    // Records whether a ball was passed and then behaves as the base does, so the search still
    // runs on normal flights. Being a derived type, this model is flown by the stepped path.
    void SetInitialConditions(const ::FlightParams& ic, PhysicsBall* b) override {
      ++calls;
      withBall += b != nullptr;
      MagnusForceAndAirResistanceSquaredBallFlight::SetInitialConditions(ic, b);
    }
  };
  engine::Ref<engine::GameObject> object = engine::GameObject::Create("Ball");
  object->AddComponent<engine::Rigidbody>()->mass = 0.0027f;
  object->AddComponent<engine::SphereCollider>()->radius = 0.02f;
  engine::Ref<PhysicsBall> ball = object->AddComponent<PhysicsBall>();
  ASSERT_TRUE(ball);

  auto flight = std::make_unique<RecordingFlight>();
  // Taken before ownership moves to the search, and valid for as long as the search keeps this
  // model.
  RecordingFlight* recorder = flight.get();
  Search s;
  s.SetOwnedFlight(std::move(flight));
  s.ball = ball.get();
  s.symDeltaTime = 0.1f;
  s.heightBoundaries = {0, 10, 0};
  s.velocityMagnitudeBoundaries = {0, 25, 0};
  s.Setup({0, 0, 1}, {0, 1.0f, -1.6f});
  s.FindMaxAcceptableVelocity(Search::GetAngle(0.2f, 0.02f, {0, 1.0f, -1.6f}), 20, Optimum::SearchMin, false);
  s.FindVelocityResultForServe(4, 0, 0);
  // Shows that the recorder was in use; without it the zero below would also hold if no flight had
  // been made at all.
  EXPECT_GT(recorder->calls, 3);
  EXPECT_EQ(recorder->withBall, 0);
  // The search must keep its ball: only the flight model is not given it.
  EXPECT_EQ(s.ball, ball.get());
}

}  // namespace
