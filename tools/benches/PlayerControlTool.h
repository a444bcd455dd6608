#pragma once

#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/math/FloatRange.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ScriptableObject.h"
#include "engine/math/Vector3.h"
#include "tools/benches/BenchDrawing.h"
#include "tools/benches/PlayerControl.h"

// The player control scene's settings, the asset "PlayerControl": where the player stands, its
// stroke lists and the bench's settings. The ball machine comes from "BallShooter".
class PlayerControlSettings : public engine::ScriptableObject {
 public:
  static constexpr const char* kTypeName = "PlayerControl";
  engine::Vector3 position{0.0f, 0.0f, -2.2f};
  std::vector<PlayerControl::HitAnimationParams> hitAnimations;
  std::vector<PlayerControl::HitAnimationParams> backHitAnimations;
  bool useIK = false;
  bool usePowerControl = false;
  float startPower = 0.5f;
  bool updatePowerContiually = true;
  bool timeIsPower = false;
  bool alwaysShowArrow = false;
  FloatRange arrowHeightRange;
  FloatRange mouseSpeedRange;
  FloatRange timeMultRange;
  float animatorSpeed = 1.0f;
  float maxMoveSpeed = 3.0f;
  float maxHitAnimatorSpeed = 5.0f;
  float symDeltaTime = 0.1f;
  float crossFadeDuration = 0.05f;
  engine::Vector3 cameraOffset;
  float cameraSpeed = 3.0f;
  // When the autopilot starts its swipe, seconds before the ball bounces on the player's half.
  float swipeLead = 0.05f;

  void ApplyTo(PlayerControl& bench) const;
};
// Refuses empty stroke lists, an unknown stroke or hit type, a fastest stroke speed of 0 or less,
// and move speeds, search steps or a start power outside their ranges.
void from_json(const nlohmann::json& j, PlayerControlSettings& settings);
void from_json(const nlohmann::json& j, PlayerControl::HitAnimationParams& params);

// The tool scene "PlayerControl" (`tabletennis-tools player-control --returns=N [--draw=FILE]`):
// a player body with the player control bench on the negative half against the ball machine of
// "BallShooter". An autopilot swipes towards the far end around each bounce; every planned stroke
// and return is reported until N balls have been returned (or 30 s of play have passed), and the
// ball's path with the planned hit points is drawn when asked.
class PlayerControlTool : public engine::Component {
 public:
  static constexpr const char* kScene = "PlayerControl";
  static constexpr int kMaxFrames = 1800;
  static void Register();

  engine::Ref<PlayerControl> bench;
  float swipeLead = 0.05f;

  void Start() override;
  void Update() override;

 private:
  void Swipe();
  void Finish(int status);

  int wanted_ = -1;
  int frames_ = 0;
  int balls_ = 0;
  int reported_ = 0;
  int swipeFrame_ = -1;  // frame of the autopilot's current swipe, -1 when none
  bool swipedThisBall_ = false;
  float swipeSide_ = 0.0f;
  std::string drawPath_;
  BenchDrawing drawing_;
  engine::Vector3 lastBall_;
  bool haveLastBall_ = false;
};
