#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/math/FloatRange.h"
#include "match/shot/HitParamsDB.h"

// The authored definition of one hit-targets drill: where the ball machine fires, how often and
// how many balls, and the targets the player must return into. Positions of the machine's balls
// are fractions of the half width (x) and the half length (z); a target's x and y are fractions
// of the half width and the half length, y running from the net to the far end line.
class HitTargetsDefinition {
 public:
  class TargetDefinition {
   public:
    FloatRange width{0.25f, 0.25f};
    FloatRange height{1.0f, 1.0f};
    FloatRange x;
    FloatRange y;
    int hitsBeforeContinue = 20;  // hits before the next target in the list takes over
    std::optional<std::string> text;
    bool shouldMove = false;
    bool chooseXFromList = false;
    std::vector<float> xList;
    FloatRange xSpeedRange;
    FloatRange ySpeedRange;
    FloatRange xMovementRange;
    FloatRange yMovementRange;
    bool alternateTopBackSpin = false;  // alternate a short (backspin) and a long (topspin) target
    float chanceForBackspin = 0;
    FloatRange topHeight;
    FloatRange bottomHeight;

    TargetDefinition Clone() const { return *this; }
  };

  FloatRange xRange;
  FloatRange zRange;
  bool chooseXFromList = false;  // take the lateral position from xList in turn
  std::vector<float> xList;
  float heightAboveNet = 0.5f;  // metres above the top of the net
  float strength = 0.75f;       // 0 the slowest speed that lands, 1 the fastest
  float delay = 1.5f;           // seconds between two balls
  int ballsAvailable = 0;       // negative: fires without end
  bool isAttackPointsRelative = true;
  float attackPoints = -0.5f;
  HitParamsDB::HitType hitType = HitParamsDB::HitType::TopspinHit;
  bool useMinQuality = false;  // a target counts only for strokes of at least minQuality
  float minQuality = 0;
  std::vector<TargetDefinition> targets;

  // A copy with its own lists, every field kept.
  HitTargetsDefinition Clone() const { return *this; }
};

void from_json(const nlohmann::json& j, HitTargetsDefinition::TargetDefinition& t);
void from_json(const nlohmann::json& j, HitTargetsDefinition& d);
