/*
 * Turns a finger swing into the parameters of a racket shot and reads the racket tables from JSON.
 * Racket::Shot is the entry: a racket with speed bands picks one by forward speed and lets it work
 * out the shot, while a simple racket uses its own single set of ranges. In both, the speed
 * becomes a position n within the finger speed range, and n then picks landing depth, flight time,
 * clearance and spin from the other ranges. Enough marker hits turn a shot into a fire shot, which
 * uses them up. Which racket is in use is kept by PlayerSources, not here.
 */
#include "match/player/RacketSettings.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "core/Seam.h"
#include "engine/JsonFields.h"
#include "match/player/PlayerSources.h"
#include "match/table/Table.h"

using engine::Vector3;

namespace {

// Zero counts as positive, so multiplying by the sign never wipes out a value.
float SignOf(float v) { return v < 0.0f ? -1.0f : 1.0f; }

// The remainder of a negative number is negative in C++, hence the second step: index -1 of 3
// gives -1, then 2, then 2. The count must not be zero, which both callers check first.
int Wrapped(int index, int count) { return ((index % count) + count) % count; }

HitBallParams MakeShot(Vector3 landing, float clearance, float time, float spinx, float spiny, bool isServe,
                       bool useNormalTime, float airResistance, float rebound, float timeScale) {
  HitBallParams p;
  p.landingPosition = landing;
  p.heightAboveNet = clearance;
  p.timeToLand = time;
  p.spinx = spinx;
  p.spiny = spiny;
  p.isServe = isServe;
  p.useNormalTime = useNormalTime;
  p.airResistance = airResistance;
  p.rebound = rebound;
  p.racketTimeScale = timeScale;
  return p;
}

}  // namespace

// Despite its name, ballVelocityRange yields the time for one whole table length, so a larger
// value means a slower ball. With 0.5 and a landing point half a table length away, the result is
// 0.25. The distance is measured along z alone or over the floor plane; height is left out in both
// cases.
float RacketSettings::RacketRangeSettings::GetTimeToLand(float n, Vector3 landing, Vector3 ballPosition) const {
  const float distance = useLengthForDistance
                             ? std::fabs(landing.z - ballPosition.z)
                             : Vector3{landing.x - ballPosition.x, 0.0f, landing.z - ballPosition.z}.magnitude();
  return distance / (Table::length / ballVelocityRange.Lerp(n));
}

// The side is the hitter's own, -1 or 1, and the landing point lies on the opposite half. The f
// passed in is kept for strongly sideways swings; otherwise it is replaced below.
HitBallParams RacketSettings::RacketRangeSettings::Shot(float f, Vector3 v, int side, Vector3 ball,
                                                        bool isServe) const {
  const float hw = Table::halfwidth;
  const float hl = Table::halfLength;
  const float s = static_cast<float>(side);
  const float length = v.magnitude();
  // The sideways share of the swing's direction, from -1 to 1. A swing of almost no length counts
  // as straight, which avoids dividing by zero.
  const float a = length > 0.00001f ? v.x / length : 0.0f;
  const float b = std::fabs(a);
  // The caller passes the forward speed alone. For a mostly forward swing the sideways part is now
  // counted too, so a diagonal swing is as fast as a straight one of the same length.
  if (b <= forwardSpinLimit) f = Vector3{v.x, 0.0f, v.z}.magnitude() / Table::length;
  float n = fingerSpeedRange.InverseLerp(f);
  const float z = -s * hl * zLandingPosRange.Lerp(n);
  float x = ball.x + aimXMult * a * std::fabs(ball.z - (-s * hl * aimZ));
  float spinx = 0.0f;
  if (b > normalizedSpinLimit) {
    spinx = spin * s * SignOf(a);
    // So sideways a swing is played for its spin: the ball goes straight ahead, and clearance,
    // time and down spin come from the middle of their ranges. The depth z was worked out before
    // this and still follows the swing's own speed.
    if (b > forwardSpinLimit) {
      x = ball.x;
      n = 0.5f;
    }
  }
  // Forgives aims that are slightly wide. With a half width of 1 and a safetyRange of 1.4, an aim
  // at 1.2 is moved to 0.8, while an aim at 1.5 stays out.
  float safety = hw * safetyRange;
  // A ball hit from beside the table widens the forgiving zone by as much as the ball is outside.
  if (std::fabs(ball.x) > hw) safety += std::fabs(ball.x) - hw;
  if (std::fabs(x) > hw && std::fabs(x) < safety) x = SignOf(x) * (std::fabs(x) + hw - safety);
  // Must follow the correction above, so that aims just brought back in are also kept within
  // tableXRange of the edge. Aims still outside are limited by the next line to 1.5 half widths.
  if (std::fabs(x) < hw) x = SignOf(x) * std::fmin(std::fabs(x), hw * tableXRange);
  x = SignOf(x) * std::fmin(std::fabs(x), 1.5f * hw);
  const Vector3 landing{x, Table::tabletopy, z};
  return MakeShot(landing, Table::netHeight + heightOverNet.Lerp(n), GetTimeToLand(n, landing, ball), spinx,
                  downSpin.Lerp(n), isServe, useNormalTime, airResistance, rebound, 1.0f);
}

// Takes the first band whose upper limit reaches the speed, so bands must be listed from slow to
// fast. With limits 1, 2 and 3, a speed of 1.5 gets the second band and 9 gets the last. Lower
// limits are not looked at, so a negative speed gets the first band. Null comes back only for an
// empty list.
const RacketSettings::RacketRangeSettings* RacketSettings::Racket::GetSettingsForRange(float forwardSpeed) const {
  for (const RacketRangeSettings& band : ranges) {
    if (band.fingerSpeedRange.max >= forwardSpeed) return &band;
  }
  return ranges.empty() ? nullptr : &ranges.back();
}

// Relies on the same slow-to-fast order: the last band holds the highest limit.
float RacketSettings::Racket::topFingerSpeed() const {
  if (type == SettingsType::RangeSettings && !ranges.empty()) return ranges.back().fingerSpeedRange.max;
  return fingerSpeedRange.max;
}

HitBallParams RacketSettings::Racket::SimpleShot(Vector3 v, int side, Vector3 ball, bool isServe, bool fireShot) const {
  const float hw = Table::halfwidth;
  const float hl = Table::halfLength;
  const float s = static_cast<float>(side);
  // The forward part is pointed by the side and its size alone is kept, so swinging forward or
  // backward gives the same shot.
  const float vz = s * std::fabs(v.z);
  const float length = Vector3{v.x, v.y, vz}.magnitude();
  const float d = length > 0.00001f ? v.x / length : 0.0f;
  float n = fingerSpeedRange.InverseLerp(std::fabs(vz) / Table::length);
  const float z = -s * hl * zLandingPosRange.Lerp(n);
  float x = ball.x + d * std::fabs(ball.z - z);
  float spinx = 0.0f;
  // Past the spin limit the ball goes straight on with middle values and side spin. As in the
  // bands, the depth z is already fixed by the swing's speed.
  if (std::fabs(d) > normalizedSpinLimit) {
    x = ball.x;
    n = 0.5f;
    spinx = spin * s * SignOf(d);
  }
  float safety = 0.35f * Table::width;
  if (std::fabs(ball.x) > hw) safety += std::fabs(ball.x) - hw;
  // Pulls a wide aim back by at most safety, and no further in than 0.9 half widths. With half
  // width 1 and width 2, safety is 0.7: an aim at 1.5 comes in to 0.9, but one at 2 only to 1.3
  // and still misses.
  if (std::fabs(x) > hw) x -= SignOf(x) * std::fmin(safety, std::fabs(x) - 0.9f * hw);
  float spiny = downSpin.Lerp(n);
  float clearance = Table::netHeight + heightOverNet.Lerp(n);
  if (fireShot) {
    spiny = 2.0f * downSpin.max;
    clearance = heightOverNet.Lerp(0.5f);
  }
  // Here ballVelocityRange gives the flight time directly, without regard to distance, unlike in
  // the bands.
  return MakeShot({x, Table::tabletopy, z}, clearance, ballVelocityRange.Lerp(n), spinx, spiny, isServe, true, 0.0f,
                  1.0f, 1.0f);
}

// The caller keeps markerHits between shots. It is set to zero when a fire shot uses it up and is
// otherwise left alone, and fired is written on each call.
HitBallParams RacketSettings::Racket::Shot(Vector3 swing, int side, Vector3 ball, bool isServe, int& markerHits,
                                           bool& fired) const {
  fired = false;
  if (type == SettingsType::SimpleSettings || ranges.empty()) {
    // A single marker hit is enough here; areaMarkerHits counts for rackets with bands only.
    const bool fire = markerHits > 0;
    HitBallParams shot = SimpleShot(swing, side, ball, isServe, fire);
    if (fire) {
      markerHits = 0;
      fired = true;
    }
    return shot;
  }
  // Speed towards the net in table lengths: for side -1 a swing along +z is positive. A swing away
  // from the net is negative and ends up in the first band.
  const float f = swing.z * static_cast<float>(-side) / Table::length;
  const bool fire = markerHits >= areaMarkerHits;
  // The empty list was handled above, so the band pointer cannot be null here.
  const RacketRangeSettings& band = fire ? super : *GetSettingsForRange(f);
  HitBallParams shot = band.Shot(f, swing, side, ball, isServe);
  // Replaces the 1.0 that the band filled in; simple shots keep that value.
  shot.racketTimeScale = timeScale;
  if (fire) {
    markerHits = 0;
    fired = true;
  }
  return shot;
}

// The result points into the loaded settings and does not keep them alive, so use it at once
// rather than storing it. Null means no settings or no rackets.
const RacketSettings::Racket* RacketSettings::CurrentRacket() {
  const std::shared_ptr<RacketSettings> settings = instance();
  if (!settings || settings->rackets.empty()) return nullptr;
  const int count = static_cast<int>(settings->rackets.size());
  // The saved index may be any integer, so it is wrapped into the list: 7 with three rackets
  // selects index 1.
  return &settings->rackets[static_cast<size_t>(Wrapped(Seam<PlayerSources>::Value().UsedRacket(), count))];
}

void RacketSettings::NextRacket() {
  const std::shared_ptr<RacketSettings> settings = instance();
  const int count = settings ? static_cast<int>(settings->rackets.size()) : 0;
  if (count == 0) return;
  PlayerSources& player = Seam<PlayerSources>::Value();
  // Wrapping before saving keeps the stored index within the list; after the last racket comes
  // index 0.
  player.SetUsedRacket(Wrapped(player.UsedRacket() + 1, count));
}

// nlohmann::json finds these overloads by argument type, so they must stay outside the unnamed
// namespace, next to the types' own. The field table is built once, and its strings are the keys
// in the data.
void from_json(const nlohmann::json& j, RacketSettings::RacketRangeSettings& s) {
  using S = RacketSettings::RacketRangeSettings;
  static const engine::json::Fields<S> fields = engine::json::Fields<S>()
                                                    .Add("fingerSpeedRange", &S::fingerSpeedRange)
                                                    .Add("zLandingPosRange", &S::zLandingPosRange)
                                                    .Add("ballVelocityRange", &S::ballVelocityRange)
                                                    .Add("heightOverNet", &S::heightOverNet)
                                                    .Add("downSpin", &S::downSpin)
                                                    .Add("normalizedSpinLimit", &S::normalizedSpinLimit)
                                                    .Add("forwardSpinLimit", &S::forwardSpinLimit)
                                                    .Add("spin", &S::spin)
                                                    .Add("aimZ", &S::aimZ)
                                                    .Add("aimXMult", &S::aimXMult)
                                                    .Add("shotPerfectionRange", &S::shotPerfectionRange)
                                                    .Add("useNormalTime", &S::useNormalTime)
                                                    .Add("useLengthForDistance", &S::useLengthForDistance)
                                                    .Add("minAttackZ", &S::minAttackZ)
                                                    .Add("attackTimeMult", &S::attackTimeMult)
                                                    .Add("airResistance", &S::airResistance)
                                                    .Add("rebound", &S::rebound)
                                                    .Add("tableXRange", &S::tableXRange)
                                                    .Add("safetyRange", &S::safetyRange);
  fields.Read(j, s);
}

void from_json(const nlohmann::json& j, RacketSettings::Racket& r) {
  using R = RacketSettings::Racket;
  static const engine::json::Fields<R> fields = engine::json::Fields<R>()
                                                    .Add("type", &R::type)
                                                    .Add("ranges", &R::ranges)
                                                    .Add("super", &R::super)
                                                    .Add("fingerSpeedRange", &R::fingerSpeedRange)
                                                    .Add("zLandingPosRange", &R::zLandingPosRange)
                                                    .Add("ballVelocityRange", &R::ballVelocityRange)
                                                    .Add("heightOverNet", &R::heightOverNet)
                                                    .Add("downSpin", &R::downSpin)
                                                    .Add("normalizedSpinLimit", &R::normalizedSpinLimit)
                                                    .Add("spin", &R::spin)
                                                    .Add("areaMarkerHits", &R::areaMarkerHits)
                                                    .Add("timeScale", &R::timeScale)
                                                    .Add("paddleWidth", &R::paddleWidth);
  fields.Read(j, r);
  // With a limit of 0, a count of no marker hits would already satisfy the comparison in Shot, and
  // every banded shot would be a fire shot.
  if (r.areaMarkerHits < 1) throw engine::json::SchemaError("areaMarkerHits", "a racket needs at least one marker hit");
  // Without this check Shot would quietly treat such a racket as a simple one, and the mistake in
  // the data would go unnoticed.
  if (r.type == RacketSettings::SettingsType::RangeSettings && r.ranges.empty()) {
    throw engine::json::SchemaError("ranges", "a RangeSettings racket needs at least one band");
  }
}

void from_json(const nlohmann::json& j, RacketSettings& s) {
  static const engine::json::Fields<RacketSettings> fields =
      engine::json::Fields<RacketSettings>().Add("rackets", &RacketSettings::rackets);
  fields.Read(j, s);
  // Stops empty data at load time, so that CurrentRacket finds a racket in any settings read this
  // way.
  if (s.rackets.empty()) throw engine::json::SchemaError("rackets", "at least one racket is needed");
}
