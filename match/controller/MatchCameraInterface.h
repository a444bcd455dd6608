#pragma once

#include <cstdint>

#include "engine/Ref.h"
#include "engine/math/Vector3.h"
#include "match/controller/TTCameraOptions.h"

namespace engine {
class Transform;
}  // namespace engine

// The gameplay situation the match camera is in; the camera behaviour asset stores these values.
enum class GameplayIntervalType : int32_t {
  ServeCamera = 0,
  ReceiveServeCamera = 1,
  RegularPlayCamera = 2,
  FlyAroundCourtCamera = 3,
  BallHitNet = 4,
  BallHitMiss = 5,
  BallMissTable = 6,
  BallHitFloor = 7,
  WinShot = 8,
  None = 9,
  OpponentReceiveBallCamera = 10,
  IntroCameraLeft = 11,
  IntroCameraRight = 12,
  RacketCamera = 13,
  IntroCamera = 14,
};

// The match camera as the players drive it. The camera component, which lives above this module,
// implements it; the match hands it to each player (TableTennisPlayerBase::SetCamera).
class MatchCameraInterface {
 public:
  // Stores both and restarts the behaviour chosen for the active group and the situation.
  virtual void ChangeGameplayInterval(GameplayIntervalType newInterval, TTCameraOptions options) = 0;
  // The predicted hit point and the offset signs, for the running behaviour when one listens.
  virtual void HitPointUpdate(engine::Vector3 hitPosition, float cameraOffsetSignX, float cameraOffsetSignZ) = 0;
  // The serve ball's transform, for the running behaviour when one listens.
  virtual void ServeBallPosition(engine::Ref<engine::Transform> ballTransform) = 0;
  // The serve toss has started.
  virtual void OnActionWaitDone() = 0;
  virtual GameplayIntervalType gameplayInterval() const = 0;
  // The match's time scale (1 when the camera films no match).
  virtual float matchTimeScale() const = 0;

 protected:
  ~MatchCameraInterface() = default;
};
