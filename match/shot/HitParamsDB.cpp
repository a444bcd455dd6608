/*
 * Rates how well timed a stroke was and turns timing and quality into the parameters of the
 * resulting shot, using tables read from JSON. One path normalises a timing offset in seconds and
 * finds the band whose window, stretched or shrunk by the skill difference, holds it. The other
 * picks a HitRange by normalised timing, then a QualityRange by quality, and interpolates and
 * rolls dice within it. The from_json overloads at the end fill the nested tables, and Init must
 * run after them because it derives the hit names from the loaded types. Lookups return pointers
 * into the tables' own vectors, so these hold only while the tables stay unchanged.
 */
#include "match/shot/HitParamsDB.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>

#include <nlohmann/json.hpp>

#include "core/math/GaussDistribution.h"
#include "engine/Json.h"
#include "engine/Random.h"
#include "match/table/Table.h"

namespace {

// The sign of `value` (0 counted positive) with the magnitude `magnitude`.
float WithSignOf(float value, float magnitude) { return value < 0.0f ? -magnitude : magnitude; }

float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

// Accepts a null database, so that callers passing the singleton still work when there is none;
// the windows then stay unscaled.
const HitParamsDB::TimingRangeModifier* LookUp(const HitParamsDB* db, HitParamsDB::TimingRangeModifierType type) {
  return db != nullptr ? db->GetModifier(type) : nullptr;
}

// The window after the skill difference has acted on it. Each bound has its own modifier type, and
// a type without an entry leaves that bound as authored.
FloatRange ModifiedWindow(const HitParamsDB::TimingRange& r, float skillDifference, const HitParamsDB* db) {
  const HitParamsDB::TimingRangeModifier* mMin = LookUp(db, r.minModifierType);
  const HitParamsDB::TimingRangeModifier* mMax = LookUp(db, r.maxModifierType);
  float a = r.timingRange.min;
  float c = r.timingRange.max;
  if (mMin != nullptr) a = mMin->Modify(a, skillDifference);
  if (mMax != nullptr) c = mMax->Modify(c, skillDifference);
  // Both bounds must be scaled before either is constrained, since each cap is measured against
  // the other bound. The minimum goes first, so the maximum is then capped against the already
  // constrained minimum; swapping the two lines can change the window.
  if (mMin != nullptr) a = mMin->ApplyMinToMaxFactorConstraint(a, c);
  if (mMax != nullptr) c = mMax->ApplyMinToMaxFactorConstraint(c, a);
  // Scaling can push a bound off the normalised scale: -0.8 stretched by 1.5 gives -1.2, which is
  // cut back to -1.
  return FloatRange(Clamp(a, -1.0f, 1.0f), Clamp(c, -1.0f, 1.0f));
}

// Both ends are inclusive, and the bounds are sorted first so that a window written with its
// larger value first still matches.
bool Contains(FloatRange w, float v) { return std::min(w.min, w.max) <= v && v <= std::max(w.min, w.max); }

// Walks the bands in list order and returns the first whose modified window holds the normalised
// timing, so where windows overlap or share an edge the earlier band wins. A timing in no window
// gets the last band, which makes the order in the asset significant. Null comes back only for an
// empty list.
const HitParamsDB::TimingRange* FindBand(const HitParamsDB::Timing& t, float timing, float skillDifference,
                                         float maxTiming, const HitParamsDB* db) {
  if (t.ranges.empty()) return nullptr;
  float n = t.GetNormTiming(timing, maxTiming);
  for (const HitParamsDB::TimingRange& r : t.ranges) {
    if (Contains(ModifiedWindow(r, skillDifference, db), n)) return &r;
  }
  return &t.ranges.back();
}

}  // namespace

const char* HitParamsDB::HitTypeName(HitType type) {
  switch (type) {
    case HitType::TopspinHit: return "TopspinHit";
    case HitType::TopspinBackhand: return "TopspinBackhand";
    case HitType::SaveHit: return "SaveHit";
    case HitType::Backspin: return "Backspin";
    case HitType::BackspinSave: return "BackspinSave";
    case HitType::Smash: return "Smash";
    case HitType::Serve: return "Serve";
  }
  // Reached only by a value outside the enumeration, for instance a bad number cast to HitType.
  return "";
}

// ---- TimingRangeModifier

float HitParamsDB::TimingRangeModifier::Modify(float value, float skillDifference) const {
  // The sign of the difference picks the branch and its size sets the amount. With both
  // coefficients at 0.05, a bound of -0.4 becomes -0.48 at a difference of +4 (times 1.2) and
  // about -0.33 at -4 (divided by 1.2). Dividing instead of subtracting keeps a large deficit from
  // driving the bound through zero. A difference of 0 divides by 1 and changes nothing.
  float d = std::fabs(skillDifference);
  if (skillDifference > 0.0f) return value * (1.0f + d * bonusPerSkillDifferencePoint);
  return value / (1.0f + d * reductionPerSkillDifferencePoint);
}

// Limits the magnitude of `first` relative to that of `second` and keeps the sign of `first`, so
// it serves the negative early bound and the positive late one alike. A bound already within the
// limit comes back unchanged.
float HitParamsDB::TimingRangeModifier::ApplyMinToMaxFactorConstraint(float first, float second) const {
  if (!hasMinToMaxFactor) return first;
  return WithSignOf(first, std::min(std::fabs(first), kMinToMaxFactor * std::fabs(second)));
}

// ---- TimingRange

FloatRange HitParamsDB::TimingRange::GetSkillDifferenceModifiedTimingRange(float skillDifference,
                                                                           const HitParamsDB& db) const {
  return ModifiedWindow(*this, skillDifference, &db);
}

bool HitParamsDB::TimingRange::isAcceptable(float normTiming, float skillDifference, const HitParamsDB& db) const {
  return Contains(ModifiedWindow(*this, skillDifference, &db), normTiming);
}

// The position inside the modified window, not the authored one, selects the quality, so a skill
// difference shifts the quality for the same timing as well as the band's reach.
float HitParamsDB::TimingRange::GetQuality(float normTiming, float skillDifference, const HitParamsDB& db) const {
  return quality.Lerp(ModifiedWindow(*this, skillDifference, &db).InverseLerp(normTiming));
}

// This and the two overloads below take the modifiers from the shared database instead of one
// passed in.
FloatRange HitParamsDB::TimingRange::GetSkillDifferenceModifiedTimingRange(float skillDifference) const {
  return ModifiedWindow(*this, skillDifference, HitParamsDB::instance().get());
}

bool HitParamsDB::TimingRange::isAcceptable(float normTiming, float skillDifference) const {
  return Contains(GetSkillDifferenceModifiedTimingRange(skillDifference), normTiming);
}

float HitParamsDB::TimingRange::GetQuality(float normTiming, float skillDifference) const {
  return quality.Lerp(GetSkillDifferenceModifiedTimingRange(skillDifference).InverseLerp(normTiming));
}

// ---- Timing

FloatRange HitParamsDB::Timing::GetRealRangeInSec(float maxTiming) const {
  // The longest time allowed on either side of the ideal moment. Each bound keeps its sign and is
  // shortened to this if it is longer. With a window of -0.3 to 0.4 and a multiplier of 0.5, a
  // maxTiming of 0.5 gives 0.25 and so -0.25 to 0.25, while a maxTiming of 2 gives 1 and leaves
  // the window alone.
  float m = std::fabs(maxTimeMult * maxTiming);
  return FloatRange(WithSignOf(timingInSecs.min, std::min(std::fabs(timingInSecs.min), m)),
                    WithSignOf(timingInSecs.max, std::min(std::fabs(timingInSecs.max), m)));
}

// Measures against the shortened window, so the same offset in seconds can land in a different
// band when maxTiming is small. The band windows are on this normalised scale, not in seconds.
float HitParamsDB::Timing::GetNormTiming(float timing, float maxTiming) const {
  return GetRealRangeInSec(maxTiming).InverseLerpZeroCenter(timing);
}

const HitParamsDB::TimingRange* HitParamsDB::Timing::GetTimingRange(float timing, float skillDifference,
                                                                    float maxTiming, const HitParamsDB& db) const {
  return FindBand(*this, timing, skillDifference, maxTiming, &db);
}

const HitParamsDB::TimingRange* HitParamsDB::Timing::GetTimingRange(float timing, float skillDifference,
                                                                    float maxTiming) const {
  return FindBand(*this, timing, skillDifference, maxTiming, HitParamsDB::instance().get());
}

// ---- QualityRange

const HitParamsDB::SoundClip* HitParamsDB::QualityRange::GetClip() const {
  // A band may have no clips, so callers must handle null.
  if (hitClips.empty()) return nullptr;
  // The index must stay below size(), so this depends on the upper bound of Range being exclusive.
  int i = engine::Random::Range(0, static_cast<int>(hitClips.size()));
  return &hitClips[static_cast<std::size_t>(i)];
}

// ---- HitRange

const HitParamsDB::QualityRange* HitParamsDB::HitRange::GetQualityRange(float quality) const {
  // The first band that accepts the quality wins, and a quality outside all of them gets the last
  // one.
  if (ranges.empty()) return nullptr;
  for (const QualityRange& q : ranges) {
    if (q.isAcceptable(quality)) return &q;
  }
  return &ranges.back();
}

// Builds one shot from the band for `quality`. The result is random: two calls with the same
// arguments may differ in scatter, height and whether the shot misses. With no bands it returns
// default parameters whose `range` is not set here.
HitParamsDB::HitParams HitParamsDB::HitRange::GetHitParams(float normTiming, float quality, int shotsInPoint) const {
  HitParams p;
  const QualityRange* b = GetQualityRange(quality);
  if (b == nullptr) return p;
  GaussDistribution& gauss = GaussDistribution::instance();

  // Two separate positions drive the interpolation: `lt` within this range's timing window and
  // `lq` within the band's quality window. Strength and spin follow the timing, the other
  // interpolated values follow the quality.
  float lt = timingRange.InverseLerp(normTiming);
  float lq = b->qualityRange.InverseLerp(quality);

  // Chances are authored in percent, while the roll takes a fraction. This is only the first half
  // of the decision; the length of the rally can still veto the miss below.
  bool miss = gauss.getDecissionWithSuccess(b->missShotRange.Lerp(lq) / 100.0f);

  p.strength = b->strength.Lerp(lt);
  p.spin = b->spin.Lerp(lt);
  p.heightAboveNet = b->heightAboveNet.Lerp(lq);
  p.xRange = b->xRange.Lerp(lq);
  p.xRange2 = b->xRange2.Lerp(lq);
  p.skillPointsReductionFactor = b->skillPointsReductionFactor.Lerp(lq);
  p.opponentDefensePoints = b->opponentDefensePoints.Lerp(lq);
  p.returnSpeed = b->returnSpeed.Lerp(lq);
  p.returnZAdjust = b->returnZAdjust.Lerp(lq);
  p.returnXAdjust = b->returnXAdjust.Lerp(lq);
  p.canMissSide = b->canMissSide;
  p.racketInfluenceGreen = b->racketInfluenceGreen;
  p.racketInfluenceYellow = b->racketInfluenceYellow;
  // Points into this HitRange's own vector, so the parameters must not outlive the loaded tables.
  p.range = b;

  // The authored value is a fraction of half the table's width, so the scatter follows the table's
  // size.
  float scatter = b->xRandomRange.Lerp(lq) * Table::halfwidth;
  bool negative = gauss.getDecissionWithSuccess(0.5f);
  // Side and size are drawn separately: the draw is folded to a positive size, capped at
  // `scatter`, and then given the side from the coin toss. With a scatter of 0.3, a draw of -0.45
  // folds to 0.45 and is capped to 0.3, so the shot lands 0.3 to one side or the other.
  float g = std::fabs(gauss.Next(0.0f, std::fabs(scatter)));
  p.xRandomRange = std::min(g, scatter);
  if (negative) p.xRandomRange = -p.xRandomRange;

  // A rolled miss counts only once the rally has lasted long enough. With an interpolated
  // threshold of 3, a miss rolled at 2 shots is dropped and one rolled at 3 stands.
  p.shouldMissShot = miss && b->shotsTillMiss.Lerp(lq) <= static_cast<float>(shotsInPoint);

  // A high ball replaces the interpolated height outright. It must come after the miss decision,
  // because a missed shot keeps its normal height.
  if (b->canGoHigh && !p.shouldMissShot) {
    if (gauss.getDecissionWithSuccess(b->chanceToGoHigh.Lerp(lq) / 100.0f)) p.heightAboveNet = b->highHeight;
  }
  // Has to follow the interpolation above, as it overrides the strength taken from the timing.
  if (p.shouldMissShot) p.strength = kMissStrength;
  return p;
}

// ---- Hit

const HitParamsDB::HitRange* HitParamsDB::Hit::GetRange(float normTiming) const {
  // Same rule as for the quality bands: first match in list order, otherwise the last entry, and
  // null only when the list is empty.
  if (ranges.empty()) return nullptr;
  for (const HitRange& r : ranges) {
    if (r.isAcceptableForTiming(normTiming)) return &r;
  }
  return &ranges.back();
}

float HitParamsDB::Hit::GetNormTiming(float timing, float stageStartTime, float stageDuration) const {
  // Works on a copy, so the authored window survives. The early side may reach back at most 0.8 of
  // the stage's start time and the late side at most half its duration. For a window of -0.5 to
  // 0.5, a start at 0.5 and a duration of 0.8, both limits are 0.4 and the window becomes -0.4 to
  // 0.4.
  FloatRange w = timingInSecs;
  float early = 0.8f * stageStartTime;
  if (early < std::fabs(w.min)) w.min = -early;
  float late = 0.5f * stageDuration;
  if (late < std::fabs(w.max)) w.max = late;
  return w.InverseLerpZeroCenter(timing);
}

// Despite its name, `timing` is used as a normalised value and goes unconverted to GetRange, so
// pass the result of GetNormTiming and not seconds.
HitParamsDB::HitParams HitParamsDB::Hit::GetHitParams(float timing, float quality, int shotsInPoint) const {
  const HitRange* r = GetRange(timing);
  if (r == nullptr) return HitParams{};
  return r->GetHitParams(timing, quality, shotsInPoint);
}

// ---- HitParamsDB

const HitParamsDB::Hit* HitParamsDB::GetHit(HitType hitType) const {
  // If the asset lists a type twice, only the first entry is ever found here. A type that is not
  // listed gives null.
  for (const Hit& h : hits) {
    if (h.type == hitType) return &h;
  }
  return nullptr;
}

// Null means that no modifier applies, and ModifiedWindow then leaves the bound as it is.
const HitParamsDB::TimingRangeModifier* HitParamsDB::GetModifier(TimingRangeModifierType type) const {
  for (const TimingRangeModifier& m : timingModifiers) {
    if (m.type == type) return &m;
  }
  return nullptr;
}

void HitParamsDB::Init() {
  // Replaces whatever name the asset gave, so the name always agrees with the type. Hits added
  // later keep their own name until this runs again.
  for (Hit& h : hits) h.name = HitTypeName(h.type);
}

// ---- Reading the asset

namespace {

using nlohmann::json;

// An enumeration written as its number or its name.
template <class E, std::size_t N>
void ReadEnum(const json& v, E& field, const char* const (&names)[N]) {
  // Anything but a string is left to the general reader, which handles the numeric form.
  if (!v.is_string()) {
    engine::json::ReadValue(v, field);
    return;
  }
  const std::string& s = v.get_ref<const std::string&>();
  for (std::size_t i = 0; i < N; ++i) {
    if (s == names[i]) {
      // The position in `names` becomes the enumerator's value, so a name table must list its
      // entries in the order of the enumeration, starting at 0 and without gaps.
      field = static_cast<E>(i);
      return;
    }
  }
  // Lists the accepted names in the error, so that a typing mistake in the asset can be corrected
  // from the message alone.
  std::string known;
  for (const char* name : names) known += (known.empty() ? "" : ", ") + std::string(name);
  throw engine::json::SchemaError("", "unknown name \"" + s + "\" (one of " + known + ", or its number)");
}

// The table entry of such an enumeration member.
template <class T, class E, std::size_t N>
typename engine::json::Fields<T>::Reader EnumField(E T::*member, const char* const (&names)[N]) {
  // The reader holds a reference to the name array and is kept in a static field table, so the
  // array must have static storage too, as the ones below do.
  return [member, &names](const json& v, T& target) { ReadEnum(v, target.*member, names); };
}

// Adding, removing or reordering an enumerator means changing its table here as well; a shifted
// entry would still load, but as the wrong value.
constexpr const char* kHitTypeNames[] = {"TopspinHit",   "TopspinBackhand", "SaveHit", "Backspin",
                                         "BackspinSave", "Smash",           "Serve"};
constexpr const char* kModifierNames[] = {"None", "Green", "Yellow"};
constexpr const char* kSkillNames[] = {"Attack", "Defence", "Racket", "Speed", "Topspin", "Backspin", "Serve"};

}  // namespace

// The from_json overloads sit outside the unnamed namespace so that argument-dependent lookup can
// find them from the JSON library.
void from_json(const json& j, HitParamsDB::TimingRangeModifier& m) {
  using Modifier = HitParamsDB::TimingRangeModifier;
  // Built on the first call and reused for each later element; the overloads below do the same. A
  // member missing from its table is not filled from the asset.
  static const engine::json::Fields<Modifier> fields =
      engine::json::Fields<Modifier>()
          .Custom("type", EnumField(&Modifier::type, kModifierNames))
          .Add("reductionPerSkillDifferencePoint", &Modifier::reductionPerSkillDifferencePoint)
          .Add("bonusPerSkillDifferencePoint", &Modifier::bonusPerSkillDifferencePoint)
          .Add("hasMinToMaxFactor", &Modifier::hasMinToMaxFactor)
          .Add("minToMaxFactor", &Modifier::minToMaxFactor);
  fields.Read(j, m);
}

void from_json(const json& j, HitParamsDB::TimingRange& r) {
  using Range = HitParamsDB::TimingRange;
  static const engine::json::Fields<Range> fields =
      engine::json::Fields<Range>()
          .Add("name", &Range::name)
          .Add("timingRange", &Range::timingRange)
          .Custom("minModifierType", EnumField(&Range::minModifierType, kModifierNames))
          .Custom("maxModifierType", EnumField(&Range::maxModifierType, kModifierNames))
          .Add("quality", &Range::quality)
          .Add("color", &Range::color)
          .Add("colorTimer", &Range::colorTimer)
          .Add("message", &Range::message)
          .Add("chanceToMissShotPercent", &Range::chanceToMissShotPercent)
          .Add("heightAdd", &Range::heightAdd);
  fields.Read(j, r);
}

void from_json(const json& j, HitParamsDB::Timing& t) {
  using Timing = HitParamsDB::Timing;
  static const engine::json::Fields<Timing> fields = engine::json::Fields<Timing>()
                                                         .Add("maxTimeMult", &Timing::maxTimeMult)
                                                         .Add("timingInSecs", &Timing::timingInSecs)
                                                         .Add("ranges", &Timing::ranges);
  fields.Read(j, t);
  // A window of 0 rates every timing Perfect; the scale runs from early (negative) to late.
  engine::json::RequireWithin("maxTimeMult", t.maxTimeMult, 0.01, 100.0);
  // The signs matter beyond the size: GetRealRangeInSec shortens each bound by its sign, so the
  // early bound must not be above zero nor the late one below it.
  engine::json::RequireWithin("timingInSecs.min", t.timingInSecs.min, -5.0, 0.0);
  engine::json::RequireWithin("timingInSecs.max", t.timingInSecs.max, 0.0, 5.0);
}

void from_json(const json& j, HitParamsDB::QualityRange& q) {
  using Band = HitParamsDB::QualityRange;
  static const engine::json::Fields<Band> fields =
      engine::json::Fields<Band>()
          .Add("qualityRange", &Band::qualityRange)
          .Add("heightAboveNet", &Band::heightAboveNet)
          .Add("spin", &Band::spin)
          .Add("missShotRange", &Band::missShotRange)
          .Add("canMissSide", &Band::canMissSide)
          .Add("xRange", &Band::xRange)
          .Add("xRange2", &Band::xRange2)
          .Add("xRandomRange", &Band::xRandomRange)
          .Add("strength", &Band::strength)
          .Add("skillPointsReductionFactor", &Band::skillPointsReductionFactor)
          .Add("opponentDefensePoints", &Band::opponentDefensePoints)
          .Add("returnSpeed", &Band::returnSpeed)
          .Add("returnZAdjust", &Band::returnZAdjust)
          .Add("returnXAdjust", &Band::returnXAdjust)
          .Add("shotsTillMiss", &Band::shotsTillMiss)
          .Add("racketInfluenceGreen", &Band::racketInfluenceGreen)
          .Add("racketInfluenceYellow", &Band::racketInfluenceYellow)
          .Add("canGoHigh", &Band::canGoHigh)
          .Add("chanceToGoHigh", &Band::chanceToGoHigh)
          .Add("highHeight", &Band::highHeight)
          .Add("hitClips", &Band::hitClips);
  fields.Read(j, q);
  // Spins (revolutions a second), speed blends and heights the launch search can still fly.
  using engine::json::RequireWithin;
  // Both ends of each range are checked, because an interpolated value can lie anywhere between
  // them. highHeight is a single number, wrapped as a range with equal ends to share the loop, so
  // an error on it is reported as "highHeight.min".
  for (const auto& [key, range, low, high] :
       {std::tuple{"spin", q.spin, -150.0, 150.0}, std::tuple{"strength", q.strength, -1.0, 2.0},
        std::tuple{"heightAboveNet", q.heightAboveNet, 0.0, 5.0},
        std::tuple{"highHeight", FloatRange{q.highHeight, q.highHeight}, 0.0, 10.0},
        std::tuple{"returnSpeed", q.returnSpeed, 0.0, 10.0}}) {
    RequireWithin(std::string(key) + ".min", range.min, low, high);
    RequireWithin(std::string(key) + ".max", range.max, low, high);
  }
}

void from_json(const json& j, HitParamsDB::HitRange& r) {
  using Range = HitParamsDB::HitRange;
  static const engine::json::Fields<Range> fields = engine::json::Fields<Range>()
                                                        .Add("name", &Range::name)
                                                        .Add("timingRange", &Range::timingRange)
                                                        .Add("addDefenseSkillPoints", &Range::addDefenseSkillPoints)
                                                        .Add("ranges", &Range::ranges);
  fields.Read(j, r);
}

void from_json(const json& j, HitParamsDB::Hit& h) {
  using Hit = HitParamsDB::Hit;
  static const engine::json::Fields<Hit> fields = engine::json::Fields<Hit>()
                                                      .Add("name", &Hit::name)
                                                      .Custom("type", EnumField(&Hit::type, kHitTypeNames))
                                                      .Custom("skillType", EnumField(&Hit::skillType, kSkillNames))
                                                      .Add("timingInSecs", &Hit::timingInSecs)
                                                      .Add("ranges", &Hit::ranges);
  fields.Read(j, h);
}

// The top level of the asset. Hit names are still as authored when this returns; Init sets them
// from the types.
void from_json(const json& j, HitParamsDB& db) {
  static const engine::json::Fields<HitParamsDB> fields = engine::json::Fields<HitParamsDB>()
                                                              .Add("timingModifiers", &HitParamsDB::timingModifiers)
                                                              .Add("timing", &HitParamsDB::timing)
                                                              .Add("hits", &HitParamsDB::hits);
  fields.Read(j, db);
}
