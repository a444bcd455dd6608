#pragma once

#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/AssetSingleton.h"
#include "core/math/FloatRange.h"
#include "engine/math/Vector3.h"
#include "match/flight/HitBallParams.h"

// The racket definitions of the racket-only game, the asset "RacketSettings": how a swing's speed
// and sideways share become a landing point, a net clearance, spins and a time to land. The human
// and the computer racket players read the definition the saved player chose.
class RacketSettings : public AssetSingleton<RacketSettings> {
 public:
  static constexpr const char* kTypeName = "RacketSettings";

  enum class SettingsType : int { SimpleSettings = 0, RangeSettings = 1 };

  // One band of finger speeds (RangeSettings).
  struct RacketRangeSettings {
    FloatRange fingerSpeedRange{2.0f, 5.0f};    // table lengths per second, mapped to 0 .. 1
    FloatRange zLandingPosRange{0.3f, 0.8f};    // fraction of the half length
    FloatRange ballVelocityRange{0.3f, 0.05f};  // seconds per table length of distance
    FloatRange heightOverNet{-3.0f, 1.0f};      // added to the net height
    FloatRange downSpin;
    float normalizedSpinLimit = 0.7f;  // sideways share above which the shot gets side spin
    float forwardSpinLimit = 0.7f;     // sideways share above which the aim stops following the swing
    float spin = 5.0f;
    float aimZ = 0;  // depth (far side) of the point that sets the sideways aim lever
    float aimXMult = 1;
    FloatRange shotPerfectionRange{0.01f, 1.0f};  // not read
    bool useNormalTime = true;
    bool useLengthForDistance = false;
    float minAttackZ = 0;      // not read
    float attackTimeMult = 1;  // not read
    float airResistance = 0;
    float rebound = 1;
    float tableXRange = 1;     // limit of the sideways aim, fraction of the half width
    float safetyRange = 1.2f;  // half widths beside the table from which aims are pulled back

    // Distance from the ball to the landing point over the band's speed for n.
    float GetTimeToLand(float n, engine::Vector3 landing, engine::Vector3 ballPosition) const;
    float GetAttackMult(engine::Vector3 /*ballPosition*/) const { return 1.0f; }
    // The band's shot for a swing of forward speed f (table lengths per second) by the player on
    // table side `side` at the ball's position.
    HitBallParams Shot(float f, engine::Vector3 swing, int side, engine::Vector3 ballPosition, bool isServe) const;
  };

  struct Racket {
    SettingsType type = SettingsType::SimpleSettings;
    std::vector<RacketRangeSettings> ranges;  // by rising finger speed
    RacketRangeSettings super;                // the fire shot's band
    FloatRange fingerSpeedRange{2.0f, 5.0f};
    FloatRange zLandingPosRange{0.3f, 0.8f};
    FloatRange ballVelocityRange{0.3f, 0.05f};  // seconds to land
    FloatRange heightOverNet{-3.0f, 1.0f};
    FloatRange downSpin;
    float normalizedSpinLimit = 0.7f;
    float spin = 5.0f;
    int areaMarkerHits = 1;
    float timeScale = 0.75f;  // ball time scale of range-settings shots
    float paddleWidth = 0.4f;

    // The first band whose top finger speed reaches the speed; the last one when none does
    // (null without bands).
    const RacketRangeSettings* GetSettingsForRange(float forwardSpeed) const;
    // The fastest finger speed the racket maps.
    float topFingerSpeed() const;
    // The shot of a swing: the simple or the range mapping. markerHits is the fire-shot counter;
    // a fire shot sets `fired` and clears the counter.
    HitBallParams Shot(engine::Vector3 swing, int side, engine::Vector3 ballPosition, bool isServe, int& markerHits,
                       bool& fired) const;

   private:
    HitBallParams SimpleShot(engine::Vector3 swing, int side, engine::Vector3 ballPosition, bool isServe,
                             bool fireShot) const;
  };

  std::vector<Racket> rackets;

  // rackets[usedRacket mod count], usedRacket being the saved player's choice; null without the
  // asset or without rackets.
  static const Racket* CurrentRacket();
  // The saved index, moved on by one (mod the number of rackets) and saved.
  static void NextRacket();
};

void from_json(const nlohmann::json& j, RacketSettings::RacketRangeSettings& s);
void from_json(const nlohmann::json& j, RacketSettings::Racket& r);
void from_json(const nlohmann::json& j, RacketSettings& s);
