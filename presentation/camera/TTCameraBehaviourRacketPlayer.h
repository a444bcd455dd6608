#pragma once

#include <optional>

#include <nlohmann/json_fwd.hpp>

#include "core/math/FloatRange.h"
#include "presentation/camera/TTCameraBehaviour.h"

class PhysicsBall;
class TableTennisHumanPlayerRacket;

// The camera of the racket-only player: behind its end of the table, following the coming ball's
// focus point, its own serve or the opponent's racket. Each frame reads a RacketView off the
// player, its ball and its opponent and eases towards the view's pose.
class TTCameraBehaviourRacketPlayer : public TTCameraBehaviour {
 public:
  // What the pose rule reads of the player, its ball and its opponent.
  struct RacketView {
    int tableSide = -1;
    bool ballExists = false;
    // The ball's object is gone while its last state still says it is in play.
    bool ballDestroyedInPlay = false;
    bool playerInServe = false;
    bool opponentInServe = false;
    bool ballLastHitByPlayer = false;
    // The ball's flight has a stage starting on the player's half; its focus point.
    bool hasStageFromPlayerSide = false;
    engine::Vector3 focusPoint;
    engine::Vector3 ballPosition;
    float racketX = 0.0f;  // x of the player's racket
  };
  struct Pose {
    engine::Vector3 position;
    engine::Quaternion rotation;
  };

  engine::Vector3 cameraDisplace{0.0f, 2.0f, 3.75f};
  float camLookAtYDisplace = 0.0f;
  float camPosZFactor = 0.75f;
  float viewDirectionFactor = 1.0f;
  float camPosXFactor = 1.5f;
  FloatRange zRange{-1.0f, 10.0f};
  float racketx = 0.0f;
  float racketxReturn = 0.0f;
  float returnMoveSpeed = 2.0f;
  float xtoz = 0.0f;
  float serveViewDirectionFactor = 0.0f;
  bool recalculateFocusPoint = false;
  float focusPointTime = 0.0f;                            // fraction of a flight stage
  engine::Ref<TableTennisHumanPlayerRacket> humanPlayer;  // the options' player when a racket player

  void Start(engine::Ref<engine::Camera> cam, engine::Ref<TTCameraController> camController,
             TTCameraOptions options) override;
  void Update() override;
  // The target pose for a view; the current pose where the camera holds.
  Pose DesiredPose(const RacketView& view, const Pose& current) const;
  // One easing step towards the view's pose (rate returnMoveSpeed while the ball object is gone
  // in play, else moveSpeed; field of view at the move rate).
  void Step(const RacketView& view);
  // What the player, its ball and its opponent show now; empty without a racket player.
  std::optional<RacketView> ReadView();
  const char* kindName() const override { return "RacketPlayer"; }

 private:
  engine::Ref<PhysicsBall> ball_;  // the player's last ball
  bool ballInGame_ = false;        // its last state
};

void from_json(const nlohmann::json& j, TTCameraBehaviourRacketPlayer& b);
