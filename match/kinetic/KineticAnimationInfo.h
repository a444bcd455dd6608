#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/math/FloatRange.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

// Measured facts of one recorded body animation. Positions are metres and rotations quaternions
// in the character's frame at the start of the animation (x to its side, y up, z where it
// faces); times are seconds at animation speed 1. A record made for an unknown name is all zero.
class KineticAnimationInfo {
 public:
  // One measured moment of the animation.
  struct CheckpointInfo {
    engine::Vector3 positionChange;         // root now minus root at the start
    engine::Quaternion rotationChange;      // root rotation now times the inverse start rotation
    engine::Vector3 hitHandPositionChange;  // hitting hand now minus root at the start (tools only)
    float time = 0.0f;
  };

  virtual ~KineticAnimationInfo() = default;

  std::string animatorStateName;  // the animation state; also the key of every lookup
  float clipLength = 0.0f;
  std::vector<CheckpointInfo> checkpoints;  // in increasing time
};

// A hop, step, serve step or stroke: how far it moves the root and what corrections it absorbs.
class MoveAnimationInfo : public KineticAnimationInfo {
 public:
  FloatRange xAdjustRange;           // sideways correction it may absorb while it plays
  FloatRange zAdjustRange;           // forward/backward correction likewise
  FloatRange angleAdjustRange;       // degrees about the vertical (benches)
  FloatRange animationSpeedRange;    // playback speeds (benches)
  FloatRange adjustmentsTimeWindow;  // fractions of clipLength over which corrections blend in
  engine::Vector3 positionChange;    // root displacement from start to end
  engine::Quaternion rotationChange;

  // (xAdjustRange.LerpMinMax(xAdjust), 0, zAdjustRange.LerpMinMax(zAdjust)).
  engine::Vector3 GetAdjustVector(float xAdjust, float zAdjust) const;
};

// A stroke, the serve toss or the serve stroke: where the racket is at the hit moment.
class HitAnimationInfo : public MoveAnimationInfo {
 public:
  engine::Vector3 hitPosition;  // racket centre at the hit minus root start position
  engine::Quaternion handRotationAtHit;
  engine::Quaternion racketRotationAtHit;
  float hitTime = 0.0f;  // to the hit moment (the serve toss: to the ball's release)
  FloatRange xHitAdjustRange;
  FloatRange yHitAdjustRange;  // ball heights around hitPosition.y the stroke still hits
  FloatRange zHitAdjustRange;
  // The start position's |z| must be at least the table's half length plus this.
  float minDistanceFromTable = 0.0f;
};

void from_json(const nlohmann::json& j, KineticAnimationInfo::CheckpointInfo& c);
void from_json(const nlohmann::json& j, MoveAnimationInfo& info);
void from_json(const nlohmann::json& j, HitAnimationInfo& info);
void to_json(nlohmann::json& j, const KineticAnimationInfo::CheckpointInfo& c);
void to_json(nlohmann::json& j, const MoveAnimationInfo& info);
void to_json(nlohmann::json& j, const HitAnimationInfo& info);
