/*
 * Picks the indicator band for a connection, either by ping alone or by a speed factor that
 * combines ping and frame rate difference. Both lookups take the first match in list order, so the
 * order of speedRanges decides where bands share a bound. The from_json functions read the bands
 * through field tables that are built on the first call and reused.
 */
#include "multiplayer/match/ConnectionSpeedIndicatorConfig.h"

#include "engine/Json.h"
#include "engine/JsonFields.h"

using Range = ConnectionSpeedIndicatorConfig::ConnectionSpeedRange;

// Ping is in milliseconds and 0.001 turns it into seconds: 50 ms at a difference of 1 gives 1 /
// 1.05, about 0.952.
float Range::GetGameTimescale(float ping, float framerateDifference) const {
  return framerateDifference / (1.0f + ping * 0.001f);
}

// The smaller ping gives the larger factor, so a is the upper bound. For 100 to 300 ms, b is about
// 0.769 and a about 0.909; mirrored around 1 the band also holds 1.091 to 1.231.
bool Range::isIncluding(float connectionPing, float framerateDifference) const {
  const float v = GetGameTimescale(connectionPing, framerateDifference);
  const float a = 1.0f / (1.0f + pingRange.min * 0.001f);
  const float b = 1.0f / (1.0f + pingRange.max * 0.001f);
  return (b <= v && v <= a) || (2.0f - a <= v && v <= 2.0f - b);
}

// The result points into speedRanges and is valid only while that vector is unchanged.
const Range* ConnectionSpeedIndicatorConfig::GetRangeForScale(float connectionPing, float framerateDifference) const {
  if (speedRanges.empty()) return nullptr;
  for (const Range& r : speedRanges) {
    if (r.isIncluding(connectionPing, framerateDifference)) return &r;
  }
  return &speedRanges.front();
}

const Range* ConnectionSpeedIndicatorConfig::GetRangeForPing(float ping) const {
  if (speedRanges.empty()) return nullptr;
  for (const Range& r : speedRanges) {
    if (r.pingRange.min <= ping && ping <= r.pingRange.max) return &r;
  }
  return &speedRanges.front();
}

const Range* ConnectionSpeedIndicatorConfig::GetWorstRange() const {
  const Range* worst = nullptr;
  for (const Range& r : speedRanges) {
    // The strict comparison keeps the earlier of two ranges with the same upper bound.
    if (worst == nullptr || r.pingRange.max > worst->pingRange.max) worst = &r;
  }
  return worst;
}

void from_json(const nlohmann::json& j, Range& range) {
  static const engine::json::Fields<Range> fields = engine::json::Fields<Range>()
                                                        .Add("name", &Range::name)
                                                        .Add("colour", &Range::colour)
                                                        .Add("numberOfShadedBars", &Range::numberOfShadedBars)
                                                        .Add("pingRange", &Range::pingRange);
  fields.Read(j, range);
}

void from_json(const nlohmann::json& j, ConnectionSpeedIndicatorConfig& config) {
  static const engine::json::Fields<ConnectionSpeedIndicatorConfig> fields =
      engine::json::Fields<ConnectionSpeedIndicatorConfig>().Add("speedRanges",
                                                                 &ConnectionSpeedIndicatorConfig::speedRanges);
  fields.Read(j, config);
}
