/*
 * Turns an aim, a speed and a spin into the ball's launch state, and flies whole grids of such
 * launches. Setup stores the position and aim that GetInitialConditions later combines with each
 * candidate, so it has to come before any launch is asked for. The launch direction is cached
 * between calls, because a search varies the speed far more often than the aim. The grid routine
 * hands its candidates to the virtual Simulate and drops the returned results.
 */
#include "match/shot/FlightInitialConditionsSearch.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <typeinfo>

#include "core/math/MathEx.h"
#include "core/math/Vector3Ex.h"
#include "engine/Routine.h"
#include "engine/Services.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "match/flight/BallFlight.h"
#include "match/flight/BallFlightConstants.h"
#include "match/flight/CollisionHandlerFactory.h"
#include "match/flight/MagnusForceAndAirResistanceSquaredBallFlight.h"
#include "match/flight/TableIntersectionSearch.h"
#include "match/shot/PackedFlight.h"
#include "match/table/Table.h"

using engine::Vector3;
using Class = FlightInitialConditionsSearch::SimResultClasification;
using flight_search::Clamp01;
using flight_search::OnOppositeSides;

namespace {

float ElevationDegrees(float dy, float dz) {
  float len = std::sqrt(dy * dy + dz * dz);
  if (len < 1e-15f) return 0.0f;
  // Rounding can push the ratio just past 1, where acos would return NaN.
  float c = std::clamp(dz / len, -1.0f, 1.0f);
  float angle = std::acos(c) * 57.29578f;
  // acos gives no sign, so it is taken from dy: dy = -1 and dz = 1 give 45 degrees, returned as
  // -45.
  return dy < 0.0f ? -angle : angle;
}

}  // namespace

// ---- SearchBoundaryFloat

float FlightInitialConditionsSearch::SearchBoundaryFloat::At(int i) const {
  // Returns max itself at the last index, free of rounding, and keeps a single step from dividing
  // by zero. With 0 to 20 in 5 steps, index 1 gives t = 0.25 and the value 5.
  if (steps < 2 || i >= steps - 1) return max;
  float t = Clamp01(static_cast<float>(i) / static_cast<float>(steps - 1));
  return min + t * (max - min);
}

// ---- SimulationResult

bool FlightInitialConditionsSearch::SimulationResult::isLandedOnTable() const {
  // A landing z of exactly 0 lies in the net plane, on neither side, and does not count.
  return landingPos.z != 0.0f && OnOppositeSides(landingPos.z, position.z) && Table::IsPosOnTable(landingPos);
}

// ---- Set-up

FlightInitialConditionsSearch::FlightInitialConditionsSearch() = default;
// Defined here because destroying the unique_ptr members needs complete types, and the header only
// forward-declares BallFlight.
FlightInitialConditionsSearch::~FlightInitialConditionsSearch() = default;

void FlightInitialConditionsSearch::SetOwnedFlight(std::unique_ptr<BallFlight> flight) {
  // The assignment destroys the flight owned before, so symFlight must be pointed at the new one
  // straight away.
  ownedFlight_ = std::move(flight);
  symFlight = ownedFlight_.get();
}

void FlightInitialConditionsSearch::Setup(Vector3 forward, Vector3 position) {
  forwardDirection = forward;
  incomingParams.position = position;
}

void FlightInitialConditionsSearch::SetupWithHumanRanges(Vector3 forward, Vector3 position, BallFlight* flight) {
  // Only the upper limits are set; the lower limits and step counts stay as the caller left them.
  // The flight is not owned and must outlive its use here.
  velocityMagnitudeBoundaries.max = 20.0f;
  heightBoundaries.max = 10.0f;
  symFlight = flight;
  symDeltaTime = 0.1f;
  Setup(forward, position);
}

float FlightInitialConditionsSearch::radius() const { return symFlight != nullptr ? symFlight->radius : 0.02f; }

// ---- Launch

float FlightInitialConditionsSearch::GetAngle(float aimHeightAboveNet, float aimHeightAboveTable, Vector3 position) {
  // The net stands at z = 0, so |z| is the distance to it: a target 1 above the ball and 1 away
  // gives 45 degrees.
  float dy = Table::tabletopy + Table::netHeight + aimHeightAboveNet - position.y;
  float angle = ElevationDegrees(dy, std::fabs(position.z));
  if (std::fabs(position.z) > Table::halfLength && position.y < Table::tabletopy) {
    float edge = ElevationDegrees(Table::tabletopy + aimHeightAboveTable - position.y,
                                  std::fabs(position.z) - Table::halfLength);
    // The steeper line wins, since it has to clear both the net and the table's end; the result
    // here is never below horizontal.
    return std::max(angle, std::max(edge, 0.0f));
  }
  return angle;
}

FlightParams FlightInitialConditionsSearch::GetInitialConditions(float v, float angle, float w) const {
  return GetInitialConditions(v, angle, w, Vector3::zero());
}

FlightParams FlightInitialConditionsSearch::GetInitialConditions(float v, float angle, float w,
                                                                 Vector3 additionalAngularVelocity) const {
  // A search asks for many speeds along one aim and angle: the direction is worked out once for
  // them (bit for bit what it would be again).
  if (!launchAxes_.valid || std::memcmp(&launchAxes_.forward, &forwardDirection, sizeof(Vector3)) != 0 ||
      std::bit_cast<uint32_t>(launchAxes_.angle) != std::bit_cast<uint32_t>(angle)) {
    // forwardDirection is public and may change without Setup, so the cache is keyed on its value.
    // The aim is turned about the horizontal side axis: forward (0, 0, 1) gives the axis (-1, 0,
    // 0), and 30 degrees gives the direction (0, 0.5, 0.866).
    Vector3 f = forwardDirection;
    Vector3 side = Vector3::Cross(f, Vector3::up());
    float len = side.magnitude();
    Vector3 k = len > 1e-5f ? side / len : Vector3::zero();
    float theta = angle * engine::Mathf::Deg2Rad;
    float c = std::cos(theta);
    float s = std::sin(theta);
    launchAxes_.direction = f * c + Vector3::Cross(k, f) * s + k * (Vector3::Dot(k, f) * (1.0f - c));
    launchAxes_.side = k;
    launchAxes_.forward = forwardDirection;
    launchAxes_.angle = angle;
    launchAxes_.valid = true;
  }
  FlightParams p;
  p.position = incomingParams.position;
  p.velocity = launchAxes_.direction * v;
  // The minus makes positive w topspin: for forward (0, 0, 1) and w = 3 the spin is (3, 0, 0),
  // which moves the top of the ball forward.
  p.angularVelocity = additionalAngularVelocity - launchAxes_.side * w;
  return p;
}

// The simulation, the classification and the bracketing are in
// FlightInitialConditionsSearchSimulation.cpp, ...Classification.cpp and ...Bracketing.cpp.

// ---- Exhaustive grid

engine::Routine FlightInitialConditionsSearch::Search() {
  simulationsThisFrame_ = 0;
  for (float w : angularVelocityMagnitudeBoundaries) {
    for (float a : aimBoundaries) {
      for (float v : velocityMagnitudeBoundaries) {
        // Tested before a flight, so there is no wait after the last one: with a limit of 4, ten
        // flights wait before the fifth and the ninth. The ranges are read from the members as the
        // loops run, so leave them unchanged, and keep this object alive, while the routine waits.
        if (maxStepsAtOnce > 0 && simulationsThisFrame_ >= maxStepsAtOnce) {
          simulationsThisFrame_ = 0;
          co_await engine::NextFrame{};
        }
        Simulate(v, a, w);
        ++simulationsThisFrame_;
      }
    }
  }
}

void FlightInitialConditionsSearch::SearchWithoutStopping() {
  engine::Routine routine = Search();
  // Resumes the routine at once after each wait, so maxStepsAtOnce does not spread the work over
  // frames here.
  while (routine.MoveNext()) {
  }
}
