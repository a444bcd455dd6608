#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/AssetSingleton.h"
#include "core/math/FloatRange.h"
#include "engine/math/Color.h"
#include "match/shot/PlayerSkillType.h"

// Turns the timing and quality of a stroke into the physical parameters of the shot: timing
// windows and rating bands, their skill modifiers, and per hit type the ranges of net
// clearance, spin, speed blend, aim and miss chances. Loaded once by the name "HitParamsDB".
class HitParamsDB : public AssetSingleton<HitParamsDB> {
 public:
  static constexpr const char* kTypeName = "HitParamsDB";

  enum class HitType : int {
    TopspinHit = 0,
    TopspinBackhand = 1,
    SaveHit = 2,
    Backspin = 3,
    BackspinSave = 4,
    Smash = 5,
    Serve = 6,
  };
  static constexpr int kHitTypeCount = 7;
  // "TopspinHit" ... "Serve"; "" for a value outside the enumeration.
  static const char* HitTypeName(HitType type);

  enum class TimingRangeModifierType : int { None = 0, Green = 1, Yellow = 2 };

  // Scales a band edge with the skill difference of the stroke.
  struct TimingRangeModifier {
    TimingRangeModifierType type = TimingRangeModifierType::None;
    float reductionPerSkillDifferencePoint = 0.0f;
    float bonusPerSkillDifferencePoint = 0.0f;
    bool hasMinToMaxFactor = false;
    // Kept with the data; the constraint uses the fixed factor kMinToMaxFactor.
    float minToMaxFactor = 0.0f;

    static constexpr float kMinToMaxFactor = 1.2f;

    // A positive difference widens (multiplies by the bonus), zero or negative narrows.
    float Modify(float value, float skillDifference) const;
    // `first` with its magnitude capped at 1.2 x |second|, sign kept (0 counts positive);
    // unchanged when hasMinToMaxFactor is off.
    float ApplyMinToMaxFactorConstraint(float first, float second) const;
  };

  // A rating band of the normalised timing: shown to the player by name, message and colour.
  struct TimingRange {
    std::string name;
    FloatRange timingRange;
    TimingRangeModifierType minModifierType = TimingRangeModifierType::None;
    TimingRangeModifierType maxModifierType = TimingRangeModifierType::None;
    // Quality at the window's min and max end.
    FloatRange quality;
    engine::Color color = engine::Color::clear();
    engine::Color colorTimer = engine::Color::clear();
    std::string message;
    float chanceToMissShotPercent = 0.0f;
    float heightAdd = 0.0f;

    // The window after the modifiers of `db`, each end clamped to [-1, 1].
    FloatRange GetSkillDifferenceModifiedTimingRange(float skillDifference, const HitParamsDB& db) const;
    // Inside the modified window, ends included, whichever end is larger.
    bool isAcceptable(float normTiming, float skillDifference, const HitParamsDB& db) const;
    // The position inside the modified window mapped linearly onto `quality`, clamped.
    float GetQuality(float normTiming, float skillDifference, const HitParamsDB& db) const;

    // The same against the loaded database (no modifiers when it is missing).
    FloatRange GetSkillDifferenceModifiedTimingRange(float skillDifference) const;
    bool isAcceptable(float normTiming, float skillDifference) const;
    float GetQuality(float normTiming, float skillDifference) const;
  };

  // The global timing window and the rating bands in priority order.
  struct Timing {
    float maxTimeMult = 1.0f;
    // Seconds; the early bound negative, the late bound positive.
    FloatRange timingInSecs;
    std::vector<TimingRange> ranges;

    // timingInSecs with each bound's magnitude capped at |maxTimeMult x maxTiming|.
    FloatRange GetRealRangeInSec(float maxTiming) const;
    // 0 for a perfect hit, towards -1 early and +1 late, +-1 at and beyond the window.
    float GetNormTiming(float timing, float maxTiming) const;
    // The first band whose modified window holds the normalised timing, else the last; null
    // only when there are no bands.
    const TimingRange* GetTimingRange(float timing, float skillDifference, float maxTiming,
                                      const HitParamsDB& db) const;
    const TimingRange* GetTimingRange(float timing, float skillDifference, float maxTiming) const;
  };

  // A sound clip, by name.
  using SoundClip = std::string;

  // The shot's parameters across one quality band.
  struct QualityRange {
    FloatRange qualityRange;
    FloatRange heightAboveNet;
    FloatRange spin;
    // Percent.
    FloatRange missShotRange;
    bool canMissSide = true;
    FloatRange xRange{-1.0f, 1.0f};
    FloatRange xRange2{1.0f, 1.0f};
    // In table half-widths.
    FloatRange xRandomRange;
    FloatRange strength{-0.5f, 1.0f};
    FloatRange skillPointsReductionFactor{1.0f, 1.0f};
    FloatRange opponentDefensePoints;
    FloatRange returnSpeed;
    FloatRange returnZAdjust;
    FloatRange returnXAdjust;
    FloatRange shotsTillMiss;
    float racketInfluenceGreen = 0.0f;
    float racketInfluenceYellow = 0.0f;
    bool canGoHigh = false;
    // Percent.
    FloatRange chanceToGoHigh;
    float highHeight = 1.1f;
    std::vector<SoundClip> hitClips;

    // A uniformly random clip; null when there are none.
    const SoundClip* GetClip() const;
    bool isAcceptable(float quality) const { return qualityRange.isIncluding(quality); }
    float GetNormQuality(float quality) const { return qualityRange.InverseLerp(quality); }
  };

  // The parameters of one shot.
  struct HitParams {
    float strength = 0.0f;
    float heightAboveNet = 0.0f;
    float spin = 0.0f;
    float xRange = 0.0f;
    float xRange2 = 0.0f;
    bool shouldMissShot = false;
    float skillPointsReductionFactor = 0.0f;
    float opponentDefensePoints = 0.0f;
    // Metres, signed.
    float xRandomRange = 0.0f;
    float returnSpeed = 0.0f;
    float returnZAdjust = 0.0f;
    float returnXAdjust = 0.0f;
    bool canMissSide = false;
    // The band the parameters came from (points into the database); null when there was none.
    const QualityRange* range = nullptr;
    float racketInfluenceGreen = 0.0f;
    float racketInfluenceYellow = 0.0f;
  };

  // The speed blend of a planned miss: beyond the fastest speed that still lands.
  static constexpr float kMissStrength = 1.3f;

  // A range of the stroke's first argument (swipe power or timing) with its quality bands.
  struct HitRange {
    std::string name;
    FloatRange timingRange;
    float addDefenseSkillPoints = 0.0f;
    std::vector<QualityRange> ranges;

    // The first band holding the quality, else the last; null when there are none.
    const QualityRange* GetQualityRange(float quality) const;
    bool isAcceptableForTiming(float normTiming) const { return timingRange.isIncluding(normTiming); }
    // Draws on the shared Gaussian generator (miss, scatter side, scatter, high ball).
    HitParams GetHitParams(float normTiming, float quality, int shotsInPoint) const;
  };

  struct Hit {
    std::string name;
    HitType type = HitType::TopspinHit;
    PlayerSkillType skillType = PlayerSkillType::Attack;
    FloatRange timingInSecs;
    std::vector<HitRange> ranges;

    // The first range holding the value, else the last; null when there are none.
    const HitRange* GetRange(float normTiming) const;
    // timingInSecs with the early bound capped at 0.8 x the stage's start time and the late
    // bound at 0.5 x its duration, then zero-centred as for the global window.
    float GetNormTiming(float timing, float stageStartTime, float stageDuration) const;
    template <class Stage>
    float GetNormTiming(float timing, const Stage& stage) const {
      return GetNormTiming(timing, stage.startTime, stage.duration);
    }
    HitParams GetHitParams(float timing, float quality, int shotsInPoint) const;
    // The flight stage plays no part in the parameters.
    template <class Stage>
    HitParams GetHitParams(float timing, float quality, const Stage& /*stage*/, int shotsInPoint) const {
      return GetHitParams(timing, quality, shotsInPoint);
    }
  };

  std::vector<TimingRangeModifier> timingModifiers;
  Timing timing;
  std::vector<Hit> hits;

  // The first hit of the type; null when the data has none.
  const Hit* GetHit(HitType hitType) const;
  // The first modifier of the type; null when there is none.
  const TimingRangeModifier* GetModifier(TimingRangeModifierType type) const;
  // Names every hit after its type.
  void Init() override;
};

void from_json(const nlohmann::json& j, HitParamsDB& db);
void from_json(const nlohmann::json& j, HitParamsDB::TimingRangeModifier& m);
void from_json(const nlohmann::json& j, HitParamsDB::TimingRange& r);
void from_json(const nlohmann::json& j, HitParamsDB::Timing& t);
void from_json(const nlohmann::json& j, HitParamsDB::QualityRange& q);
void from_json(const nlohmann::json& j, HitParamsDB::HitRange& r);
void from_json(const nlohmann::json& j, HitParamsDB::Hit& h);
