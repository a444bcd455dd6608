#include "tools/benches/BallHitTest.h"

#include <algorithm>
#include <cmath>

#include "core/math/Vector3Ex.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "match/flight/BallFlightAnalytic.h"
#include "match/flight/FlightSimulator.h"
#include "match/flight/MagnusForceAndAirResistanceSquaredBallFlight.h"
#include "match/flight/TableIntersectionSearch.h"
#include "match/table/Table.h"
#include "tools/benches/BenchDrawing.h"

using engine::Color;
using engine::Vector3;

namespace {
Vector3 NormalisedOrZero(Vector3 v) {
  const float length = v.magnitude();
  return length < 1e-5f ? Vector3::zero() : v / length;
}

Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

void Fill(FlightSimulator& simulator, FlightSequence& sequence, const FlightParams& start, BallFlight* model,
          float step, int maxIterations) {
  FlightSimulator::SequenceSimulationParams sim;
  sim.startParams = start;
  sim.ball = nullptr;
  sim.flightToSymulateWith = model;
  sim.deltaTime = step;
  sim.record = true;
  sim.maxHops = 3;
  sim.maxIterations = maxIterations;
  simulator.FillFlightSequence(sequence, sim);
}
}  // namespace

BallHitTest::BallHitTest() {
  integrators_[0] = std::make_unique<BallFlightAnalytic>();
  integrators_[1] = std::make_unique<MagnusForceAndAirResistanceSquaredBallFlight>();
}

BallHitTest::~BallHitTest() = default;

BallFlight* BallHitTest::GetUsedBallFlight() {
  return integrators_[static_cast<size_t>(std::clamp(velOptimizationUseIntegrator, 0, 1))].get();
}

float BallHitTest::GetAngle() const {
  return FlightInitialConditionsSearch::GetAngle(aimHeightAboveNet, aimHeightAboveTable, transform()->position());
}

void BallHitTest::LaunchSetup() {
  search_.forwardDirection = NormalisedOrZero(Vector3Ex::OnGround(transform()->forward(), 0.0f));
  search_.incomingParams.position = transform()->position();
}

FlightParams BallHitTest::GetInitialConditions() {
  LaunchSetup();
  return search_.GetInitialConditions(velocityMagnitude, GetAngle(), angularVelocityMagnitude, additionalAngular);
}

FlightParams BallHitTest::GetInitialConditions(float speed, float aimAboveNet) {
  LaunchSetup();
  const float angle =
      FlightInitialConditionsSearch::GetAngle(aimAboveNet, aimHeightAboveTable, transform()->position());
  return search_.GetInitialConditions(speed, angle, angularVelocityMagnitude);
}

float BallHitTest::OpponentSide() const { return transform()->position().z >= 0.0f ? -1.0f : 1.0f; }

void BallHitTest::DrawGizmos(BenchDrawing& drawing) {
  drawing_ = &drawing;
  sweepCells = 0;
  const Color remembered = drawing.color;
  drawing.color = Color::white();
  drawing.DrawSphere(transform()->position(), 0.1f);
  if (optimizeVelocity && !simulateNetCollisions) OptimizeVelocity();
  if (!optimizeVelocity && simulateNetCollisions) SimulateNetCollisions();
  if (analyticIntegrator) Simulate(*integrators_[0], Color::blue());
  if (physicIntegrator) Simulate(*integrators_[1], Color::white());
  if (flightSequenceIntegrator) {
    Fill(rally_.simulator, flightSequence_, GetInitialConditions(), GetUsedBallFlight(), symDeltaTime, 200);
    if (ball) {
      if (!useMotorPhysics) {
        ball->isKinematic = true;
      } else {
        ball->angularVelocity = GetInitialConditions().angularVelocity * (2.0f * engine::Mathf::PI);
      }
    }
    Simulate(flightSequence_, Color::yellow());
  }
  GizmoDrawIntersection(Vector3Ex::OnGround(search_.forwardDirection, 0.0f));
  const Vector3Range range = rally_.tableIntersection.GetHorizontalDirectionRange(
      transform()->position(), OpponentSide(), Table::halfLength * 0.2f);
  GizmoDrawIntersection(range.min);
  GizmoDrawIntersection(range.max);
  drawing.color = remembered;
  drawing_ = nullptr;
}

void BallHitTest::Simulate(BallFlight& symFlight, Color baseColor) {
  searchActiveColor = baseColor;
  LaunchSetup();
  const FlightParams start = search_.GetInitialConditions(velocityMagnitude, GetAngle(), angularVelocityMagnitude);
  // A sequence keeps its filled stages: it only takes the start state and replays them.
  symFlight.SetInitialConditions(start, nullptr);
  symFlight.Reset();
  const float step = &symFlight == &flightSequence_ ? symSeqDeltaTime : symDeltaTime;
  const int steps = static_cast<int>(std::ceil(5.0f / std::max(step, 0.001f)));
  const FlightInitialConditionsSearch::SimulationResult none;
  for (int i = 0; i < steps; ++i) {
    const Vector3 previous = symFlight.Position();
    symFlight.Update(step);
    SearchObserverDelegate(previous, symFlight.Position(), none, false);
    flightTime = symFlight.flightTime;
  }
}

void BallHitTest::SearchObserverDelegate(Vector3 prevPos, Vector3 curPos,
                                         const FlightInitialConditionsSearch::SimulationResult& simRes, bool done) {
  Color colour = searchActiveColor;
  if (done) {
    result.clear();
    const bool netHit = Table::IsNetHit(simRes.heightOverNet);
    if (netHit || !simRes.isLandedOnTable()) {
      colour = Color::red();
      result = netHit ? "HitNet" : "NotOnTable";
    } else {
      colour = Color::green();
    }
  }
  if (drawing_ == nullptr) return;
  drawing_->color = colour;
  drawing_->DrawLine(prevPos, curPos);
}

void BallHitTest::PrepareSearch() {
  search_.symFlight = GetUsedBallFlight();
  search_.symDeltaTime = symDeltaTime;
  LaunchSetup();
  search_.searchWhenMissTable = false;
  search_.heightBoundaries = heightBoundaries;
  search_.searchObserverDelegate = nullptr;
}

void BallHitTest::OptimizeVelocity() {
  const float angle = GetAngle();
  PrepareSearch();
  search_.velocityMagnitudeBoundaries = velocityBoundaries;
  using Type = FlightInitialConditionsSearch::OptimumSearchType;
  const auto smallest = search_.FindMaxAcceptableVelocity(angle, angularVelocityMagnitude, Type::SearchMin, isServe);
  const auto largest = search_.FindMaxAcceptableVelocity(angle, angularVelocityMagnitude, Type::SearchMax, isServe);
  velocityMagnitude =
      smallest.magnitude + (largest.magnitude - smallest.magnitude) * engine::Mathf::Clamp01(minMaxRange);
  totalSteps = static_cast<float>(smallest.totalSteps + largest.totalSteps);
}

FlightInitialConditionsSearch::MaxResult BallHitTest::GetOptimizedNetAimResults(float netHeightToHit, float speed) {
  PrepareSearch();
  search_.aimBoundaries = aimBoundaries;
  return search_.FindMaxAimHeightAboveNet(speed, angularVelocityMagnitude, netHeightToHit, aimHeightAboveTable,
                                          transform()->position(),
                                          FlightInitialConditionsSearch::OptimumSearchType::SearchMin);
}

void BallHitTest::SimulateNetCollisions() {
  const NetHitSearch& heights = netHeightBoundariesFraction;
  const NetHitSearch& speeds = netSpeedBoundaries;
  for (int i = 0; i < heights.steps; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(heights.steps < 2 ? 1 : heights.steps - 1);
    const float fraction = heights.min + (heights.max - heights.min) * t;
    const Color heightColour = Mix(heightDisplayColours.min, heightDisplayColours.max, engine::Mathf::Clamp01(t));
    const float netContactHeight = Table::tabletopy + fraction * Table::netHeight;
    for (int j = 0; j < speeds.steps; ++j) {
      const float u = static_cast<float>(j) / static_cast<float>(std::max(speeds.steps - 1, 1));
      const float speed = speeds.min + (speeds.max - speeds.min) * u;
      const float clearance = GetOptimizedNetAimResults(netContactHeight, speed).magnitude;
      const Color speedColour = Mix(speedDisplayColours.min, speedDisplayColours.max, engine::Mathf::Clamp01(u));
      SimulateNetCollisionForParams(speed, clearance,
                                    Mix(heightColour, speedColour, engine::Mathf::Clamp01(speedColourEffect)));
    }
  }
}

void BallHitTest::SimulateNetCollisionForParams(float speed, float aimAboveNet, Color colour) {
  ++sweepCells;
  Fill(rally_.simulator, flightSequence_, GetInitialConditions(speed, aimAboveNet), GetUsedBallFlight(), symDeltaTime,
       200);
  Simulate(flightSequence_, colour);
  GizmoDrawTangent(flightSequence_.netHitInfo);
}

void BallHitTest::GizmoDrawIntersection(Vector3 direction) {
  TableIntersectionSearch& intersections = rally_.tableIntersection;
  intersections.FindIntersectionsWithTable(transform()->position(), direction, OpponentSide(),
                                           Table::halfLength * 0.2f);
  if (!intersections.isIntersectionFound() || drawing_ == nullptr) return;
  const Vector3 raise = Vector3::up() * (Table::tabletopy + 0.01f);
  drawing_->DrawLine(intersections.enter.position + raise, intersections.exit.position + raise);
}

void BallHitTest::GizmoDrawTangent(const FlightSequence::NetHitInfo& netHitInfo) {
  if (drawing_ == nullptr) return;
  const Vector3 t = Vector3::Cross(netHitInfo.optionalNetHitNormal, Vector3::left()) * 0.08f;
  drawing_->DrawLine(netHitInfo.position - t, netHitInfo.position + t);
}

void BallHitTest::Update() {
  if (useMotorPhysics || !ball) return;
  const Vector3 spin = GetInitialConditions().angularVelocity;
  ball->transform()->Rotate(spin * (engine::Time::deltaTime() * 360.0f), engine::Space::World);
}
