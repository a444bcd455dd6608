#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/math/FloatRange.h"
#include "engine/ScriptableObject.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/animation/AnimatorController.h"

// The body animations of the player character: the authored asset "PlayerAnimationSet". Its
// clips and blend states are what the body's Animator plays; its import settings say which
// clips the kinetic animation database measures, into which list, and the corrections each may
// absorb (the developer tools' animation import).
class PlayerAnimationSet : public engine::ScriptableObject {
 public:
  static constexpr const char* kAssetName = "PlayerAnimationSet";
  // Bone names the clips pose and the measurements read.
  static constexpr const char* kHandBone = "RightHand";
  static constexpr const char* kRacketBone = "RUBBER001";
  // The event that marks the hit moment (the serve toss: the ball's release).
  static constexpr const char* kHitEvent = "Hit";

  enum class List : int { Move = 0, Hit = 1, ServeMove = 2, ServeHit = 3 };

  struct ImportSettings {
    std::string clip;
    List list = List::Move;
    FloatRange xAdjustRange;
    FloatRange zAdjustRange;
    FloatRange angleAdjustRange;
    FloatRange animationSpeedRange{1.0f, 1.0f};
    FloatRange adjustmentsTimeWindow{0.0f, 1.0f};
    FloatRange xHitAdjustRange;
    FloatRange yHitAdjustRange;
    FloatRange zHitAdjustRange;
    float minDistanceFromTable = 0.0f;
  };

  std::vector<engine::AnimationClip> clips;
  std::vector<engine::AnimatorController::BlendState> blendStates;
  std::vector<ImportSettings> kinetic;
  engine::AnimationCurve globalPosInfluenceWithIKWeight;

  // The clips and blend states as an animator controller, built on first use.
  std::shared_ptr<const engine::AnimatorController> controller();

 private:
  std::shared_ptr<engine::AnimatorController> controller_;
};

void from_json(const nlohmann::json& j, PlayerAnimationSet& set);
void from_json(const nlohmann::json& j, PlayerAnimationSet::ImportSettings& settings);
