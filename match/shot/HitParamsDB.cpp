#include "match/shot/HitParamsDB.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "core/math/GaussDistribution.h"
#include "engine/Json.h"
#include "engine/Random.h"
#include "match/Table.h"

namespace {

// The sign of `value` (0 counted positive) with the magnitude `magnitude`.
float WithSignOf(float value, float magnitude) { return value < 0.0f ? -magnitude : magnitude; }

float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

const HitParamsDB::TimingRangeModifier* LookUp(const HitParamsDB* db, HitParamsDB::TimingRangeModifierType type) {
  return db != nullptr ? db->GetModifier(type) : nullptr;
}

FloatRange ModifiedWindow(const HitParamsDB::TimingRange& r, float skillDifference, const HitParamsDB* db) {
  const HitParamsDB::TimingRangeModifier* mMin = LookUp(db, r.minModifierType);
  const HitParamsDB::TimingRangeModifier* mMax = LookUp(db, r.maxModifierType);
  float a = r.timingRange.min;
  float c = r.timingRange.max;
  if (mMin != nullptr) a = mMin->Modify(a, skillDifference);
  if (mMax != nullptr) c = mMax->Modify(c, skillDifference);
  if (mMin != nullptr) a = mMin->ApplyMinToMaxFactorConstraint(a, c);
  if (mMax != nullptr) c = mMax->ApplyMinToMaxFactorConstraint(c, a);
  return FloatRange(Clamp(a, -1.0f, 1.0f), Clamp(c, -1.0f, 1.0f));
}

bool Contains(FloatRange w, float v) { return std::min(w.min, w.max) <= v && v <= std::max(w.min, w.max); }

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
  return "";
}

// ---- TimingRangeModifier

float HitParamsDB::TimingRangeModifier::Modify(float value, float skillDifference) const {
  float d = std::fabs(skillDifference);
  if (skillDifference > 0.0f) return value * (1.0f + d * bonusPerSkillDifferencePoint);
  return value / (1.0f + d * reductionPerSkillDifferencePoint);
}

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

float HitParamsDB::TimingRange::GetQuality(float normTiming, float skillDifference, const HitParamsDB& db) const {
  return quality.Lerp(ModifiedWindow(*this, skillDifference, &db).InverseLerp(normTiming));
}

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
  float m = std::fabs(maxTimeMult * maxTiming);
  return FloatRange(WithSignOf(timingInSecs.min, std::min(std::fabs(timingInSecs.min), m)),
                    WithSignOf(timingInSecs.max, std::min(std::fabs(timingInSecs.max), m)));
}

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
  if (hitClips.empty()) return nullptr;
  int i = engine::Random::Range(0, static_cast<int>(hitClips.size()));
  return &hitClips[static_cast<std::size_t>(i)];
}

// ---- HitRange

const HitParamsDB::QualityRange* HitParamsDB::HitRange::GetQualityRange(float quality) const {
  if (ranges.empty()) return nullptr;
  for (const QualityRange& q : ranges) {
    if (q.isAcceptable(quality)) return &q;
  }
  return &ranges.back();
}

HitParamsDB::HitParams HitParamsDB::HitRange::GetHitParams(float normTiming, float quality, int shotsInPoint) const {
  HitParams p;
  const QualityRange* b = GetQualityRange(quality);
  if (b == nullptr) return p;
  GaussDistribution& gauss = GaussDistribution::instance();

  float lt = timingRange.InverseLerp(normTiming);
  float lq = b->qualityRange.InverseLerp(quality);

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
  p.range = b;

  float scatter = b->xRandomRange.Lerp(lq) * Table::halfwidth;
  bool negative = gauss.getDecissionWithSuccess(0.5f);
  float g = std::fabs(gauss.Next(0.0f, std::fabs(scatter)));
  p.xRandomRange = std::min(g, scatter);
  if (negative) p.xRandomRange = -p.xRandomRange;

  p.shouldMissShot = miss && b->shotsTillMiss.Lerp(lq) <= static_cast<float>(shotsInPoint);

  if (b->canGoHigh && !p.shouldMissShot) {
    if (gauss.getDecissionWithSuccess(b->chanceToGoHigh.Lerp(lq) / 100.0f)) p.heightAboveNet = b->highHeight;
  }
  if (p.shouldMissShot) p.strength = kMissStrength;
  return p;
}

// ---- Hit

const HitParamsDB::HitRange* HitParamsDB::Hit::GetRange(float normTiming) const {
  if (ranges.empty()) return nullptr;
  for (const HitRange& r : ranges) {
    if (r.isAcceptableForTiming(normTiming)) return &r;
  }
  return &ranges.back();
}

float HitParamsDB::Hit::GetNormTiming(float timing, float stageStartTime, float stageDuration) const {
  FloatRange w = timingInSecs;
  float early = 0.8f * stageStartTime;
  if (early < std::fabs(w.min)) w.min = -early;
  float late = 0.5f * stageDuration;
  if (late < std::fabs(w.max)) w.max = late;
  return w.InverseLerpZeroCenter(timing);
}

HitParamsDB::HitParams HitParamsDB::Hit::GetHitParams(float timing, float quality, int shotsInPoint) const {
  const HitRange* r = GetRange(timing);
  if (r == nullptr) return HitParams{};
  return r->GetHitParams(timing, quality, shotsInPoint);
}

// ---- HitParamsDB

const HitParamsDB::Hit* HitParamsDB::GetHit(HitType hitType) const {
  for (const Hit& h : hits) {
    if (h.type == hitType) return &h;
  }
  return nullptr;
}

const HitParamsDB::TimingRangeModifier* HitParamsDB::GetModifier(TimingRangeModifierType type) const {
  for (const TimingRangeModifier& m : timingModifiers) {
    if (m.type == type) return &m;
  }
  return nullptr;
}

void HitParamsDB::Init() {
  for (Hit& h : hits) h.name = HitTypeName(h.type);
}

// ---- Reading the asset

namespace {

using nlohmann::json;

// An enumeration written as its number or its name; an unknown name is a type error.
template <class E, std::size_t N>
void GetEnum(const json& j, const char* key, E& field, const char* const (&names)[N]) {
  if (!j.is_object()) return;
  auto it = j.find(key);
  if (it == j.end() || it->is_null()) return;
  if (it->is_string()) {
    const std::string& s = it->get_ref<const std::string&>();
    for (std::size_t i = 0; i < N; ++i) {
      if (s == names[i]) {
        field = static_cast<E>(i);
        return;
      }
    }
    throw json::type_error::create(302, std::string("unknown value \"") + s + "\" of " + key, &*it);
  }
  field = static_cast<E>(it->get<int>());
}

constexpr const char* kHitTypeNames[] = {"TopspinHit", "TopspinBackhand", "SaveHit", "Backspin",
                                         "BackspinSave", "Smash", "Serve"};
constexpr const char* kModifierNames[] = {"None", "Green", "Yellow"};
constexpr const char* kSkillNames[] = {"Attack", "Defence", "Racket", "Speed", "Topspin", "Backspin", "Serve"};

}  // namespace

void from_json(const json& j, HitParamsDB::TimingRangeModifier& m) {
  using engine::json::Get;
  GetEnum(j, "type", m.type, kModifierNames);
  Get(j, "reductionPerSkillDifferencePoint", m.reductionPerSkillDifferencePoint);
  Get(j, "bonusPerSkillDifferencePoint", m.bonusPerSkillDifferencePoint);
  Get(j, "hasMinToMaxFactor", m.hasMinToMaxFactor);
  Get(j, "minToMaxFactor", m.minToMaxFactor);
}

void from_json(const json& j, HitParamsDB::TimingRange& r) {
  using engine::json::Get;
  Get(j, "name", r.name);
  Get(j, "timingRange", r.timingRange);
  GetEnum(j, "minModifierType", r.minModifierType, kModifierNames);
  GetEnum(j, "maxModifierType", r.maxModifierType, kModifierNames);
  Get(j, "quality", r.quality);
  Get(j, "color", r.color);
  Get(j, "colorTimer", r.colorTimer);
  Get(j, "message", r.message);
  Get(j, "chanceToMissShotPercent", r.chanceToMissShotPercent);
  Get(j, "heightAdd", r.heightAdd);
}

void from_json(const json& j, HitParamsDB::Timing& t) {
  using engine::json::Get;
  Get(j, "maxTimeMult", t.maxTimeMult);
  Get(j, "timingInSecs", t.timingInSecs);
  Get(j, "ranges", t.ranges);
}

void from_json(const json& j, HitParamsDB::QualityRange& q) {
  using engine::json::Get;
  Get(j, "qualityRange", q.qualityRange);
  Get(j, "heightAboveNet", q.heightAboveNet);
  Get(j, "spin", q.spin);
  Get(j, "missShotRange", q.missShotRange);
  Get(j, "canMissSide", q.canMissSide);
  Get(j, "xRange", q.xRange);
  Get(j, "xRange2", q.xRange2);
  Get(j, "xRandomRange", q.xRandomRange);
  Get(j, "strength", q.strength);
  Get(j, "skillPointsReductionFactor", q.skillPointsReductionFactor);
  Get(j, "opponentDefensePoints", q.opponentDefensePoints);
  Get(j, "returnSpeed", q.returnSpeed);
  Get(j, "returnZAdjust", q.returnZAdjust);
  Get(j, "returnXAdjust", q.returnXAdjust);
  Get(j, "shotsTillMiss", q.shotsTillMiss);
  Get(j, "racketInfluenceGreen", q.racketInfluenceGreen);
  Get(j, "racketInfluenceYellow", q.racketInfluenceYellow);
  Get(j, "canGoHigh", q.canGoHigh);
  Get(j, "chanceToGoHigh", q.chanceToGoHigh);
  Get(j, "highHeight", q.highHeight);
  Get(j, "hitClips", q.hitClips);
}

void from_json(const json& j, HitParamsDB::HitRange& r) {
  using engine::json::Get;
  Get(j, "name", r.name);
  Get(j, "timingRange", r.timingRange);
  Get(j, "addDefenseSkillPoints", r.addDefenseSkillPoints);
  Get(j, "ranges", r.ranges);
}

void from_json(const json& j, HitParamsDB::Hit& h) {
  using engine::json::Get;
  Get(j, "name", h.name);
  GetEnum(j, "type", h.type, kHitTypeNames);
  GetEnum(j, "skillType", h.skillType, kSkillNames);
  Get(j, "timingInSecs", h.timingInSecs);
  Get(j, "ranges", h.ranges);
}

void from_json(const json& j, HitParamsDB& db) {
  using engine::json::Get;
  Get(j, "timingModifiers", db.timingModifiers);
  Get(j, "timing", db.timing);
  Get(j, "hits", db.hits);
}
