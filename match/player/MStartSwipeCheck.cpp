/*
 * Tests a stroke message in a fixed order, the hit time and then three positions, and reports the
 * first failure in words; an empty string means none was found.
 */
#include "match/player/MStartSwipeCheck.h"

#include <cmath>

#include "match/kinetic/StrokeStart.h"

namespace {
bool Finite(engine::Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

std::string MStartSwipeProblem(const StrokeStart& m, float maxDistance) {
  if (!std::isfinite(m.timeOfhit)) return "the hit time is not a finite number";
  const struct {
    const char* name;
    engine::Vector3 value;
  } positions[] = {
      {"player1Position", m.player1Position}, {"desiredEndPosition", m.desiredEndPosition}, {"hitPoint", m.hitPoint}};
  for (const auto& p : positions) {
    // Must precede the distance test: a NaN magnitude compares false and would pass it.
    if (!Finite(p.value)) return std::string(p.name) + " is not finite";
    if (p.value.magnitude() > maxDistance)
      return std::string(p.name) + " " + p.value.ToString() + " lies far outside the court";
  }
  return {};
}
