/*
 * Drives a human-controlled table tennis player with injected touches and keys, one engine step
 * after another, and checks the strokes its match records and the flight the ball receives. Serve
 * tests start with StartServe, toss with a first touch and strike with a second; rally tests call
 * Feed and then swipe or leave the work to the autopilot. WaitForStroke hands back the struck
 * parameters, which are compared with values worked out again from HitParamsDB and the launch
 * search. The player stands on table side -1, so side 1 is the opponent's. Tests that change
 * shared settings, such as command line switches or match parameters, reset them before they end.
 */
#include "match/player/TableTennisHumanPlayer.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Seam.h"
#include "engine/CommandLine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/testing/EngineTest.h"
#include "match/ball/RallyContext.h"
#include "match/flight/testing/FlightTestSupport.h"
#include "match/kinetic/KineticElementHit.h"
#include "match/player/PlayerSources.h"
#include "match/player/testing/HumanPlayerKit.h"
#include "match/setup/MatchParameters.h"
#include "match/shot/FlightInitialConditionsSearch.h"
#include "match/shot/HitParamsDB.h"
#include "match/table/Table.h"
#include "save/records/PlayerModel.h"
#include "ui/CanvasScaler.h"
#include "ui/EventSystem.h"

namespace {

using engine::InputInjector;
using engine::Vector2;
using engine::Vector3;
using Search = FlightInitialConditionsSearch;

// Waits and tolerances are written as multiples of this step, so 2.5f * kFrame is about 0.042 s.
// It has to agree with the time one Runtime::Step advances, otherwise the swipes would be injected
// at the wrong moment.
constexpr float kFrame = 1.0f / 60.0f;

// A racket that changes nothing.
class PlainRacket : public RacketAdapter {
 public:
  bool isNull() const override { return false; }
  // Factors of 1 keep equipment out of the aim, so the expected positions in the Aim cases follow
  // from the ball, the swipe and the table alone.
  float heightMult() const override { return 1.0f; }
  float topspinMult() const override { return 1.0f; }
  float xTableRangeMult() const override { return 1.0f; }
};

class HumanPlayerTest : public body_testing::HumanPlayerFixture {
 protected:
  void SetUp() override {
    HumanPlayerFixture::SetUp();
    // One step is taken after the rig is built, so a test body starts with objects that have
    // already lived through a frame.
    engine::Runtime::Step();
  }
};

// A flight stage that starts from side 1 means the ball bounced there. The check asks only whether
// such a bounce exists somewhere in the flight, not whether it comes first, which is why the
// perfect serve also checks side -1 separately.
bool LandsOnOpponentHalf(const PhysicsBall& ball) {
  return ball.flightSequence.GetStageThatStartsFromTableSide(1.0f) != nullptr;
}

// ---- Serve

struct ServeCase {
  const char* name;
  float offset;  // seconds of the serve clock after the perfect moment
};

class ServeTiming : public HumanPlayerTest, public ::testing::WithParamInterface<ServeCase> {};

// Follows one serve from toss to stroke: the first touch starts the toss, the swipe fixes the
// timing on the serve clock, and the stroke that comes later must still carry that same timing.
TEST_P(ServeTiming, ATossAndASwipeServeWithTheSwipesTiming) {
  TableTennisHumanPlayer& h = human();
  h.StartServe(*ball_);
  engine::Runtime::Step();
  InputInjector::Tap(1, rig_.Screen({0.0f, Table::tabletopy, -1.0f}));
  ASSERT_TRUE(StepUntil([&] { return h.serveHelper.hasStartedServeToss; }, 10));
  EXPECT_EQ(rig_.match->tosses, 1);
  EXPECT_EQ(h.serveHelper.timesTouched, 1);
  ASSERT_TRUE(StepUntil([&] { return h.serveHelper.hasFinishedServeToss; }, 200));
  const float timeOfHit = h.serveHelper.timeOfHit;
  // The Early case aims its swipe at timeOfHit - 0.1 - 0.2, so a hit due no later than 0.3 s would
  // put that moment at or before the start of the clock.
  ASSERT_GT(timeOfHit, 0.3f);
  // The toss falls through the hit height when the serve hit is due.
  EXPECT_NEAR(ball_->flightSequence.PositionAt(timeOfHit).y, h.hitHeight, 0.01f);

  // The swipe counts two frames after it is injected (its first sample comes with its press).
  const float target = timeOfHit - 0.1f + GetParam().offset;
  ASSERT_TRUE(StepUntil([&] { return h.serveHelper.ellapsedTime + 2.0f * kFrame >= target; }, 200));
  SwipeOnTable(2, {0.0f, -1.0f}, {0.1f, -0.3f});
  ASSERT_TRUE(StepUntil([&] { return h.serveHelper.timeOfSwipe > 0.0f; }, 10));
  const float swipeClock = h.serveHelper.timeOfSwipe;
  const float timing = h.serveHelper.timing;
  // The perfect swipe comes 0.1 s before the hit is due, and the distance from it counts double: a
  // swipe 0.2 s early gives 2 x -0.2 = -0.4.
  EXPECT_FLOAT_EQ(timing, 2.0f * (swipeClock - (timeOfHit - 0.1f)));
  // The swipe can only land on a whole frame, so two frames of clock error are allowed, doubled
  // like the timing itself: 4 / 60, about 0.067. That is well below the 0.4 that separates the
  // early and late cases from the perfect one.
  EXPECT_NEAR(timing, 2.0f * GetParam().offset, 2.0f * 2.0f * kFrame);
  EXPECT_FALSE(h.lastTimingMessage.empty());
  // The clock stops with the swipe.
  engine::Runtime::Step();
  EXPECT_FLOAT_EQ(h.serveHelper.ellapsedTime, swipeClock);

  const auto* stroke = WaitForStroke();
  ASSERT_NE(stroke, nullptr) << "the serve was never struck";
  EXPECT_TRUE(stroke->params.isServe);
  EXPECT_FLOAT_EQ(stroke->params.hitTiming, timing);
  EXPECT_FLOAT_EQ(stroke->params.maxTiming, timeOfHit);
  EXPECT_EQ(stroke->params.hitType, static_cast<int>(HitParamsDB::HitType::Serve));
  EXPECT_FALSE(h.IsInServe());
  EXPECT_TRUE(ball_->isServeBall());
  // A well-timed serve bounces on the server's half, then on the receiver's (a poorly timed one
  // may fault).
  if (GetParam().offset == 0.0f) {
    EXPECT_NE(ball_->flightSequence.GetStageThatStartsFromTableSide(-1.0f), nullptr);
    EXPECT_TRUE(LandsOnOpponentHalf(*ball_));
  }
}

// The case names become part of the test names, so GoogleTest needs them to be unique and made of
// letters, digits or underscores; a name with a space would be rejected.
INSTANTIATE_TEST_SUITE_P(Moments, ServeTiming,
                         ::testing::Values(ServeCase{"Perfect", 0.0f}, ServeCase{"Early", -0.2f},
                                           ServeCase{"Late", 0.2f}),
                         [](const auto& info) { return std::string(info.param.name); });

// The touch that tosses cannot also count as the swipe, even if it moves on across the table. The
// serve is still struck, with a timing of 100, far beyond the roughly 0.4 of the Late case.
TEST_F(HumanPlayerTest, TheFirstTouchOnlyTossesAndAServeWithoutASwipeIsFarLate) {
  TableTennisHumanPlayer& h = human();
  h.StartServe(*ball_);
  engine::Runtime::Step();
  SwipeOnTable(1, {0.0f, -1.0f}, {0.0f, -0.2f}, 6);  // one touch, tossing and moving on
  const auto* stroke = WaitForStroke();
  ASSERT_NE(stroke, nullptr);
  EXPECT_TRUE(stroke->params.isServe);
  EXPECT_FLOAT_EQ(stroke->params.hitTiming, 100.0f);
}

TEST_F(HumanPlayerTest, IgnoredServeTimingIsPerfectWhenever) {
  TableTennisHumanPlayer& h = human();
  h.StartServe(*ball_);
  h.ignoreServeTiming = true;
  engine::Runtime::Step();
  InputInjector::Tap(1, rig_.Screen({0.0f, Table::tabletopy, -1.0f}));
  ASSERT_TRUE(StepUntil([&] { return h.serveHelper.hasStartedServeToss; }, 10));
  // These steps let time pass after the toss has begun, so a clock that was running would stand
  // above zero when it is checked below.
  engine::Runtime::Step();
  engine::Runtime::Step();
  SwipeOnTable(2, {0.0f, -1.0f}, {0.1f, -0.3f});
  ASSERT_TRUE(StepUntil([&] { return h.serveHelper.timeOfSwipe > 0.0f; }, 20));
  // With the timing ignored the clock is held at zero, yet timeOfSwipe is still set to a positive
  // value. That makes timeOfSwipe the sign that the swipe was taken, since timing and ellapsedTime
  // stay at zero.
  EXPECT_FLOAT_EQ(h.serveHelper.ellapsedTime, 0.0f);
  EXPECT_FLOAT_EQ(h.serveHelper.timing, 0.0f);
  const auto* stroke = WaitForStroke();
  ASSERT_NE(stroke, nullptr);
  EXPECT_FLOAT_EQ(stroke->params.hitTiming, 0.0f);
}

TEST_F(HumanPlayerTest, OnAutopilotTheServeNeedsNoTouch) {
  human().autoPilot = true;
  human().StartServe(*ball_);
  const auto* stroke = WaitForStroke();
  ASSERT_NE(stroke, nullptr);
  EXPECT_TRUE(stroke->params.isServe);
  EXPECT_TRUE(LandsOnOpponentHalf(*ball_));
}

TEST_F(HumanPlayerTest, NothingRunsWhileTheMatchIsNotReady) {
  // Readiness is withdrawn before StartServe, so neither the toss nor the touch tracking may react
  // to the tap. The empty tracker shows that the touch was not merely stored for later.
  rig_.match->ready = false;
  human().StartServe(*ball_);
  engine::Runtime::Step();
  InputInjector::Tap(1, rig_.Screen({0.0f, Table::tabletopy, -1.0f}));
  for (int i = 0; i < 10; ++i) engine::Runtime::Step();
  EXPECT_FALSE(human().serveHelper.hasStartedServeToss);
  EXPECT_EQ(human().gestureTracker.Count(), 0);
}

TEST_F(HumanPlayerTest, StepsSidewaysBeforeTheTossStopAtTheAllowedShareOfTheHalfWidth) {
  TableTennisHumanPlayer& h = human();
  h.keyboardMoves = true;
  h.serveMoveTableHalfFraction = 0.5f;
  h.StartServe(*ball_);
  // The fraction applies to half the table's width: with a half width of 0.75525 the server may go
  // as far as x = 0.3776.
  const float limit = 0.5f * Table::halfwidth;
  InputInjector::KeyDown(engine::KeyCode::E);
  float maxX = 0.0f;
  for (int i = 0; i < 90; ++i) {
    engine::Runtime::Step();
    // The furthest x over the whole run is kept, because the last position alone would miss a body
    // that overshot the limit and came back.
    maxX = std::max(maxX, rig_.body.position().x);
  }
  InputInjector::KeyUp(engine::KeyCode::E);
  // Without this lower bound a server that stood still would pass the limit check as well.
  EXPECT_GT(maxX, 0.5f * limit) << "the server never stepped";
  EXPECT_LE(maxX, limit + 1e-3f);
  EXPECT_FALSE(h.serveHelper.hasStartedServeToss);
}

TEST_F(HumanPlayerTest, WithoutTheSwitchTheKeysMoveNothing) {
  TableTennisHumanPlayer& h = human();
  h.StartServe(*ball_);
  const float x0 = rig_.body.position().x;
  InputInjector::KeyDown(engine::KeyCode::E);
  for (int i = 0; i < 30; ++i) engine::Runtime::Step();
  InputInjector::KeyUp(engine::KeyCode::E);
  // The body is given 0.05 of room for small movements of its own, while the direction read from
  // the keys has to be exactly zero.
  EXPECT_NEAR(rig_.body.position().x, x0, 0.05f);
  EXPECT_EQ(h.keysInput.moveDirection, Vector3::zero());
}

TEST_F(HumanPlayerTest, DeveloperSwitchesAreOffUnlessTheRunAsksForThem) {
  EXPECT_FALSE(human().autoPilot);
  EXPECT_FALSE(human().keyboardMoves);
  engine::CommandLine::Set("autopilot", "1");
  engine::CommandLine::Set("keyboard-moves", "0");
  // The switches are read again by Init, so they must be set before this call. A switch that is
  // present with the value "0" counts as off, not merely as given.
  human().Init(0, -1, {}, true);
  EXPECT_TRUE(human().autoPilot);
  EXPECT_FALSE(human().keyboardMoves);
  // The command line is shared by the whole process, so leaving the values there would switch the
  // autopilot on in tests that run later.
  engine::CommandLine::Set("autopilot", std::nullopt);
  engine::CommandLine::Set("keyboard-moves", std::nullopt);
}

// ---- Aim

struct AimCase {
  const char* name;
  Vector3 ball;
  Vector3 direction;
  float screenSwipeX;  // x of the tracker's screen swipe (0: none)
  bool controlWithDirection;
  Vector3 expected;
};

class Aim : public HumanPlayerTest, public ::testing::WithParamInterface<AimCase> {};

// Calls the aim directly, without a ball in flight. In the call 0.8 is the strength that sets the
// depth, 0.5 the share of the half width inside which the aim is drawn towards the middle (0.5 x
// 0.75525 = 0.3776), and 0.6 the factor used there and for screen swipes.
TEST_P(Aim, TheAimFollowsTheSwipeLineFromTheBall) {
  const AimCase& c = GetParam();
  TableTennisHumanPlayer& h = human();
  h.SetRacket(std::make_unique<PlainRacket>());
  h.controlWithDirection = c.controlWithDirection;
  // Zero leaves the tracker empty, which is how the cases without a screen swipe are made.
  // Otherwise two samples are added, since a swipe is the difference between a first and a last
  // position: here 50 or -50 pixels sideways and 10 up.
  if (c.screenSwipeX != 0.0f) {
    h.gestureTracker.AddPos({{0, 0, 0}, {0, 0, 0}, 0, 0});
    h.gestureTracker.AddPos({{0, 0, 1}, {c.screenSwipeX, 10, 0}, 0, 0});
  }
  const Vector3 a = h.GetPositionToAimFor(c.ball, 0.8f, 0.5f, 0.6f, c.direction);
  EXPECT_NEAR(a.x, c.expected.x, 1e-3f);
  EXPECT_FLOAT_EQ(a.y, 0.0f);
  EXPECT_NEAR(a.z, c.expected.z, 1e-3f);
}

// Player at z -2 on side -1; strength 0.8 aims 0.8 of the half length deep: z = 1.096.
INSTANTIATE_TEST_SUITE_P(
    Swipes, Aim,
    ::testing::Values(
        // x on the line = 0.05 / 0.99875 x 2.696 + 0.1 = 0.2350, inside 0.3776: 0.3111 x 0.6 = 0.1867.
        AimCase{"NearlyStraight", {0.1f, 0.9f, -1.6f}, {0.05f, 0, 0.99875f}, 0, true, {0.1867f, 0, 1.096f}},
        // 0.2 / 0.98 x 2.696 + 0.1 = 0.6502 lies beyond 0.3776 and keeps its x.
        AimCase{"Wide", {0.1f, 0.9f, -1.6f}, {0.2f, 0, 0.98f}, 0, true, {0.6502f, 0, 1.096f}},
        // Past the half width the line is clamped to it: 0.6 / 0.8 x 2.696 = 2.02 -> 0.75525.
        AimCase{"Clamped", {0.0f, 0.9f, -1.6f}, {0.6f, 0, 0.8f}, 0, true, {0.75525f, 0, 1.096f}},
        // Drawn backwards: the table line is ignored; no screen swipe gives no sideways aim.
        AimCase{"Backwards", {0.1f, 0.9f, -1.6f}, {0.05f, 0, -0.99875f}, 0, true, {0.0f, 0, 1.096f}},
        // Backwards with a screen swipe to the right: -0.6 x 1 x 1 x 0.75525.
        AimCase{"BackwardsScreenRight", {0.1f, 0.9f, -1.6f}, {0.05f, 0, -0.99875f}, 50, true, {-0.45315f, 0, 1.096f}},
        // Without control by direction the screen swipe steers even a forward swipe.
        AimCase{"ScreenLeft", {0.1f, 0.9f, -1.6f}, {0.05f, 0, 0.99875f}, -50, false, {0.45315f, 0, 1.096f}},
        // No swipe at all: the middle of the opponent's half.
        AimCase{"NoSwipe", {0.1f, 0.9f, -1.6f}, {0, 0, 0}, 0, true, {0.0f, 0, 0.685f}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Rally strokes

struct SwingCase {
  const char* name;
  bool up;        // swiped away from the player (attack) or towards it (back strokes)
  float x, z, t;  // where the fed ball lands on the player's half, and when
  float offset;   // seconds of flight time of the swing after the perfect moment
};

class Swing : public HumanPlayerTest, public ::testing::WithParamInterface<SwingCase> {};

bool IsBackspinType(int type) {
  return type == static_cast<int>(HitParamsDB::HitType::Backspin) ||
         type == static_cast<int>(HitParamsDB::HitType::BackspinSave);
}

// Checks the launch by working it out a second time: the database gives strength and spin for the
// stroke's power, the search gives the slowest and fastest acceptable speeds, and the strength
// picks a speed between them.
TEST_P(Swing, ASwipeReturnsTheBallWithTheStrokesAimAndSpeed) {
  const SwingCase& c = GetParam();
  TableTennisHumanPlayer& h = human();
  Feed(c.x, c.z, c.t);
  ASSERT_TRUE(h.ballFlyingTowardsMe);
  const float perfect = h.perfectHitTime;
  ASSERT_GT(perfect, 0.0f) << "no stroke reaches the fed ball";
  // The swing starts two frames after the swipe is injected.
  ASSERT_TRUE(StepUntil([&] { return ball_->flightSequence.flightTime + 3.0f * kFrame >= perfect + c.offset; }));
  // The swipe is drawn at half the ball's x and straight along z, so the same finger path serves
  // for attack and back strokes with only its direction reversed.
  const float xs = c.x * 0.5f;
  if (c.up) {
    SwipeOnTable(1, {xs, -1.1f}, {xs, -0.4f});
  } else {
    SwipeOnTable(1, {xs, -0.4f}, {xs, -1.1f});
  }
  const auto* stroke = WaitForStroke();
  ASSERT_NE(stroke, nullptr) << "no stroke";
  const HitBallParamsPhysicsFlight& r = stroke->params;
  EXPECT_FALSE(r.isServe);
  // The tolerance of 2.5 frames, about 0.042 s, stays below the smallest offset used, 0.06 s, so a
  // late or early case cannot pass as a perfect one.
  EXPECT_NEAR(r.hitTiming, c.offset, 2.5f * kFrame);
  EXPECT_EQ(IsBackspinType(r.hitType), !c.up) << "hit type " << r.hitType;

  // Spin and speed as the database and the launch search give them for this timing and quality.
  const auto db = HitParamsDB::instance();
  const HitParamsDB::Hit* hit = db->GetHit(static_cast<HitParamsDB::HitType>(r.hitType));
  ASSERT_NE(hit, nullptr);
  const HitParamsDB::HitRange* range = hit->GetRange(r.power);
  const HitParamsDB::QualityRange* band = range->GetQualityRange(ball_->hitParams.quality);
  // The place of the power within its timing range, as a share, is used for both strength and
  // spin, so the two always move together along the band. The band itself is chosen by the quality
  // that the stroke left on the ball.
  const float lt = range->timingRange.InverseLerp(r.power);
  const float strength = band->strength.Lerp(lt);
  const float spin = band->spin.Lerp(lt);
  const FlightParams& launch = r.initFlightParams;
  const Vector3 flat(launch.velocity.x, 0.0f, launch.velocity.z);
  const Vector3 forward = flat.normalized();
  // This axis lies flat and square to the flight. For a ball flying along +z it is (-1, 0, 0), so
  // the value compared is the x part of the angular velocity. Upward swipes must give a positive
  // spin and downward ones must not.
  const Vector3 k = Vector3::Cross(forward, Vector3::up()).normalized();
  EXPECT_NEAR(-Vector3::Dot(k, launch.angularVelocity), spin, 1e-3f);
  EXPECT_EQ(spin > 0.0f, c.up);

  Search& search = human().rally().search;
  // A copy of the boundaries is widened to 0 to 25 and passed in, which leaves the limits stored
  // in the shared search alone.
  Search::SearchBoundaryFloat speeds = search.velocityMagnitudeBoundaries;
  speeds.min = 0.0f;
  speeds.max = 25.0f;
  search.Setup(forward, launch.position);
  const float sharedStep = search.symDeltaTime;
  // The search has to simulate with the step the stroke used, because another step size could find
  // slightly different limit speeds. The shared value is saved first and put back after both
  // searches.
  search.symDeltaTime = r.simDeltaTime;
  const float angle = std::atan2(launch.velocity.y, flat.magnitude()) * engine::Mathf::Rad2Deg;
  const float vmin =
      search.FindMaxAcceptableVelocity(angle, spin, Search::OptimumSearchType::SearchMin, false, speeds).magnitude;
  const float vmax =
      search.FindMaxAcceptableVelocity(angle, spin, Search::OptimumSearchType::SearchMax, false, speeds).magnitude;
  search.symDeltaTime = sharedStep;
  // The strength mixes the two limits in a straight line: with limits of 5 and 10 and a strength
  // of 0.8 the launch speed would be 5 + 0.8 x 5 = 9.
  EXPECT_NEAR(launch.velocity.magnitude(), vmin + strength * (vmax - vmin), 1e-2f);

  // The aim: strength x the half length deep on the far half, inside the table's width.
  const float depth = strength * Table::halfLength;
  // Extends the launch direction in a straight line, seen from above, to the depth aimed for.
  // Dividing by forward.z relies on the ball leaving towards the far half, where forward.z is not
  // zero.
  const float xAtDepth = launch.position.x + forward.x / forward.z * (depth - launch.position.z);
  EXPECT_LE(std::fabs(xAtDepth), Table::halfwidth + 1e-3f);
  EXPECT_TRUE(LandsOnOpponentHalf(*ball_));
  EXPECT_FALSE(h.ball) << "the player forgets the ball after its stroke";
}

INSTANTIATE_TEST_SUITE_P(SwipesAndBalls, Swing,
                         ::testing::Values(SwingCase{"UpMiddlePerfect", true, 0.0f, -0.9f, 0.5f, 0.0f},
                                           SwingCase{"UpForehandEarly", true, 0.45f, -0.9f, 0.5f, -0.08f},
                                           SwingCase{"UpBackhandLate", true, -0.45f, -1.0f, 0.5f, 0.06f},
                                           SwingCase{"DownMiddlePerfect", false, 0.0f, -0.9f, 0.5f, 0.0f},
                                           SwingCase{"DownForehandLate", false, 0.45f, -0.9f, 0.5f, 0.06f},
                                           SwingCase{"DownBackhandEarly", false, -0.45f, -1.0f, 0.5f, -0.08f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HumanPlayerTest, ASecondSwipeWhileASwingIsQueuedDoesNothing) {
  Feed(0.0f, -0.9f, 0.55f);
  SwipeOnTable(1, {0.0f, -1.1f}, {0.0f, -0.4f});
  ASSERT_TRUE(StepUntil([&] { return rig_.match->swings.size() == 1; }, 10));
  // The plan's size and the hit time are noted before the second swipe. The count may fall while
  // the swing plays, so it is only required not to grow, whereas timeWhenHit must stay exactly as
  // it was.
  const int queued = rig_.body.plan->Count();
  const float timeWhenHit = human().timeWhenHit;
  // The second swipe runs the opposite way, so if it were taken it would ask for a back stroke and
  // could not be mistaken for a repeat of the first.
  SwipeOnTable(2, {0.0f, -0.4f}, {0.0f, -1.1f});
  for (int i = 0; i < 8; ++i) engine::Runtime::Step();
  EXPECT_EQ(rig_.match->swings.size(), 1u);
  EXPECT_FLOAT_EQ(human().timeWhenHit, timeWhenHit);
  EXPECT_LE(rig_.body.plan->Count(), queued);
  const auto* stroke = WaitForStroke();
  ASSERT_NE(stroke, nullptr);
  EXPECT_EQ(rig_.match->strokes.size(), 1u);
}

TEST_F(HumanPlayerTest, ASwipeThatBeginsOnAWidgetIsIgnored) {
  auto button = engine::GameObject::Create("Pause");
  // The widget is centred on the very point where the swipe below begins. The swipe ends well
  // outside it, so the test shows that the starting point decides.
  const Vector2 start = rig_.Screen({0.0f, Table::tabletopy, -1.1f});
  // 120 pixels square on the screen, in the screens' reference units.
  button->transform()->SetPosition(ui::CanvasScaler::ScreenToWorld({start.x, start.y, 0}));
  auto collider = button->AddComponent<ui::Collider>();
  // Dividing by the canvas scale turns screen pixels into reference units: at a scale of 2 the
  // collider would be 60 units wide and still cover 120 pixels.
  collider->width = static_cast<int>(120 / ui::CanvasScaler::scale());
  collider->height = collider->width;
  Feed(0.0f, -0.9f, 0.55f);
  SwipeOnTable(1, {0.0f, -1.1f}, {0.0f, -0.4f});
  for (int i = 0; i < 10; ++i) engine::Runtime::Step();
  EXPECT_TRUE(rig_.match->swings.empty());
  EXPECT_EQ(rig_.match->swipes, 0);
  EXPECT_EQ(human().gestureTracker.Count(), 0);
}

// ---- Autopilot

struct FedBall {
  const char* name;
  float x, z, t;
};

class Autopilot : public HumanPlayerTest, public ::testing::WithParamInterface<FedBall> {};

// An empty injector queue shows that the stroke came from the player itself. The bounce position
// is then checked as well, because z above zero is the opponent's half.
TEST_P(Autopilot, ReturnsAFedBallWithoutATouch) {
  human().autoPilot = true;
  const FedBall& f = GetParam();
  Feed(f.x, f.z, f.t);
  const auto* stroke = WaitForStroke();
  ASSERT_NE(stroke, nullptr) << "no stroke";
  EXPECT_EQ(engine::InputInjector::pendingCount(), 0);
  EXPECT_TRUE(LandsOnOpponentHalf(*ball_));
  EXPECT_GT(ball_->flightSequence.PositionAt(ball_->flightSequence.GetStageThatStartsFromTableSide(1.0f)->startTime).z,
            0.0f);
}

// The balls cover short, deep, wide and high feeds, since each asks for a different reach or
// waiting time; High takes a full second to land where the others need about half.
INSTANTIATE_TEST_SUITE_P(FedBalls, Autopilot,
                         ::testing::Values(FedBall{"Middle", 0.0f, -0.9f, 0.5f}, FedBall{"Near", 0.1f, -0.3f, 0.45f},
                                           FedBall{"Far", -0.1f, -1.25f, 0.5f},
                                           FedBall{"WideForehand", 0.6f, -0.9f, 0.5f},
                                           FedBall{"WideBackhand", -0.6f, -0.9f, 0.5f},
                                           FedBall{"High", 0.2f, -1.0f, 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The rally context's search

TEST_F(HumanPlayerTest, TheStrokesSpeedBoundariesStayItsOwn) {
  Search& search = human().rally().search;
  // Values unlike those the Swing test passes to the search are planted first, so a stroke that
  // wrote its own limits or step into the shared search and left them there would be noticed.
  search.velocityMagnitudeBoundaries.min = 1.0f;
  search.velocityMagnitudeBoundaries.max = 18.0f;
  search.symDeltaTime = 0.05f;
  human().autoPilot = true;
  Feed(0.0f, -0.9f, 0.5f);
  ASSERT_NE(WaitForStroke(), nullptr);
  EXPECT_FLOAT_EQ(search.velocityMagnitudeBoundaries.min, 1.0f);
  EXPECT_FLOAT_EQ(search.velocityMagnitudeBoundaries.max, 18.0f);
  EXPECT_FLOAT_EQ(search.symDeltaTime, 0.05f);
}

// ---- The ball's screen position for the looks' materials

TEST_F(HumanPlayerTest, TheBallsScreenPositionReachesTheListedMaterialsAfterEveryFrame) {
  auto target = engine::GameObject::Create("Glow");
  auto renderer = target->AddComponent<engine::Renderer>();
  human().updateBallPos.push_back(target->transform());
  human().updateBallPos.push_back({});  // a gone entry is skipped
  Feed(0.0f, -0.9f, 0.55f);
  engine::Runtime::Step();
  const engine::Material& m = renderer->material;
  // The ball's position is read after the step, so the material must hold this frame's place. An
  // update made before the ball moved would lag one frame behind and fail the exact comparison.
  const Vector3 screen = rig_.camera->WorldToScreenPoint(ball_->position());
  EXPECT_FLOAT_EQ(m.GetFloat("_x"), screen.x);
  EXPECT_FLOAT_EQ(m.GetFloat("_y"), screen.y);
  EXPECT_FLOAT_EQ(m.GetFloat("_screenWidth"), 1280.0f);
  EXPECT_FLOAT_EQ(m.GetFloat("_screenHeight"), 720.0f);
  EXPECT_FLOAT_EQ(m.GetFloat("_radius"), 12.8f);
  ball_->SetBallInGame(false);
  engine::Runtime::Step();
  EXPECT_FLOAT_EQ(m.GetFloat("_radius"), 0.0f) << "no glow while the ball is out of play";
}

// ---- The second packaging of the stroke

TEST_F(HumanPlayerTest, TheSecondPackagingStrikesTheServeAtQualityZeroAndHandsBackItsRating) {
  // Strikes a serve by calling HitBallWithBehaviour directly instead of waiting for the queued
  // swing. The player needs a ball, a finished toss and a timed swipe before the call; without a
  // ball the call leaves no stroke.
  TableTennisHumanPlayer& h = human();
  h.HitBallWithBehaviour(nullptr, true);
  EXPECT_TRUE(rig_.match->strokes.empty()) << "nothing to strike without a ball";

  h.StartServe(*ball_);
  engine::Runtime::Step();
  InputInjector::Tap(1, rig_.Screen({0.0f, Table::tabletopy, -1.0f}));
  ASSERT_TRUE(StepUntil([&] { return h.serveHelper.hasFinishedServeToss; }, 200));
  const float timeOfHit = h.serveHelper.timeOfHit;
  ASSERT_TRUE(StepUntil([&] { return h.serveHelper.ellapsedTime + 2.0f * kFrame >= timeOfHit - 0.1f; }, 200));
  SwipeOnTable(2, {0.0f, -1.0f}, {0.0f, -0.3f});
  ASSERT_TRUE(StepUntil([&] { return h.serveHelper.timeOfSwipe > 0.0f; }, 10));
  const float timing = h.serveHelper.timing;
  // The swipe may already have written a message, so it is cleared to make sure that the one
  // compared below was set by the strike.
  h.lastTimingMessage.clear();

  h.HitBallWithBehaviour(nullptr, true);
  ASSERT_EQ(rig_.match->strokes.size(), 1u);
  const HitBallParamsPhysicsFlight& r = rig_.match->strokes[0].params;
  EXPECT_TRUE(r.isServe);
  EXPECT_FLOAT_EQ(r.hitTiming, timing);
  EXPECT_FLOAT_EQ(r.maxTiming, timeOfHit);
  EXPECT_FLOAT_EQ(r.quality, 0.0f);
  EXPECT_FLOAT_EQ(ball_->hitParams.quality, 0.0f);
  EXPECT_EQ(r.hitType, static_cast<int>(HitParamsDB::HitType::Serve));
  EXPECT_TRUE(ball_->playerThatHitBall() == engine::Ref<TableTennisPlayerBase>(&h));
  EXPECT_TRUE(ball_->isServeBall());
  // The rating comes back to the player.
  const auto db = HitParamsDB::instance();
  // The rating is looked up with the same timing, the zero quality and the same time of hit as the
  // stroke, so both sides must arrive at the same band.
  const HitParamsDB::TimingRange* band = db->timing.GetTimingRange(timing, 0.0f, timeOfHit, *db);
  ASSERT_NE(band, nullptr);
  EXPECT_EQ(h.lastTimingMessage, band->message);
  EXPECT_EQ(h.gestureTracker.Count(), 0);
  // Straight ahead from the serve point: it crosses the net.
  EXPECT_TRUE(LandsOnOpponentHalf(*ball_));
}

// ---- Set-up

TEST_F(HumanPlayerTest, SetUpReadsEverySkillSoThatNoRallyWaitsForTheFirstReading) {
  // Notes each request and answers with the fallback, so Init carries on with usable skills while
  // the order of the readings is kept.
  struct CountingSources : PlayerSources {
    std::vector<PlayerSkillType> read;
    float LocalSkillPoints(PlayerSkillType type, float fallback) override {
      read.push_back(type);
      return fallback;
    }
  };
  auto counting = std::make_shared<CountingSources>();
  Seam<PlayerSources>::Reset(counting);
  human().Init(0, -1, {}, true);
  Seam<PlayerSources>::Emplace();
  std::vector<PlayerSkillType> every;
  // Builds the list from the enum's values up to Serve. Comparing whole vectors also fixes the
  // order and rules out double readings; a skill added after Serve would need a new end for this
  // loop.
  for (int skill = 0; skill <= static_cast<int>(PlayerSkillType::Serve); ++skill)
    every.push_back(static_cast<PlayerSkillType>(skill));
  EXPECT_EQ(counting->read, every);
}

// ---- Equipment

TEST_F(HumanPlayerTest, AnOnlineMatchAsksForTheEquipmentOfItsRoom) {
  struct Case {
    MatchType type;
    bool online;
  };
  for (const Case c :
       {Case{MatchType::SinglePlayer, false}, Case{MatchType::MultiPlayer, true}, Case{MatchType::HitTargets, false}}) {
    // The parameters are copied before they are changed. The room type is set in the offline cases
    // too, which proves that it is the match type that decides whether a room is asked for.
    auto params = std::make_shared<MatchParameters::MatchParams>(*MatchParameters::InitParameters());
    params->matchType = c.type;
    params->multiplayerParams.roomType = MultiplayerRoomType::PeeWee;
    MatchParameters::InitParameters(params);
    struct RoomSources : PlayerSources {
      std::vector<std::optional<MultiplayerRoomType>> rackets, shoes;
      std::unique_ptr<RacketAdapter> LocalRacket(std::optional<MultiplayerRoomType> room) override {
        rackets.push_back(room);
        return std::make_unique<RacketAdapter>();
      }
      std::unique_ptr<ShoeAdapter> LocalShoe(std::optional<MultiplayerRoomType> room) override {
        shoes.push_back(room);
        return std::make_unique<ShoeAdapter>();
      }
    };
    auto sources = std::make_shared<RoomSources>();
    Seam<PlayerSources>::Reset(sources);
    // Taking the adapters away makes the next racket() and shoe() calls ask the sources again;
    // otherwise the pair made in the previous round would be returned and nothing would be
    // recorded.
    human().SetRacket(nullptr);
    human().SetShoe(nullptr);
    engine::LogCapture log;
    RacketAdapter& racket = human().racket();
    ShoeAdapter& shoe = human().shoe();
    const std::optional<MultiplayerRoomType> room =
        c.online ? std::optional(MultiplayerRoomType::PeeWee) : std::nullopt;
    // A list with exactly one entry checks both the room and the number of requests. Offline that
    // entry is an empty optional, which is different from an empty list.
    EXPECT_EQ(sources->rackets, std::vector{room});
    EXPECT_EQ(sources->shoes, std::vector{room});
    const char* kind = c.online ? "multiplayer" : "singleplayer";
    EXPECT_TRUE(log.Has(std::string("Creating ") + kind + " racket adapter"));
    EXPECT_TRUE(log.Has(std::string("Creating ") + kind + " shoe adapter"));
    // Made once.
    EXPECT_EQ(&human().racket(), &racket);
    EXPECT_EQ(&human().shoe(), &shoe);
    Seam<PlayerSources>::Emplace();
  }
  // The match parameters are shared, so they are reset once the last case is done and later tests
  // do not start with its match type and room.
  MatchParameters::ResetInitParameters();
}

}  // namespace
