#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "match/flight/HitBallParams.h"

namespace firstgen {

class AreaMarker;
class Ball;
class MatchController;

// Base of the first-generation players: team tag, table side, the ball the player handles, the
// serve flag, and the common stroke that plans the ball's flight and reports it to the controller.
class PlayerBase : public engine::Component {
 public:
  int tableSide = -1;
  engine::Ref<MatchController> match;
  int teamTag = 0;
  engine::Ref<Ball> ball;
  engine::Ref<AreaMarker> areaMarker;
  bool isInServe = false;

  // -1 for a negative value, else 1.
  static float SignZeroPositive(float v) { return v < 0.0f ? -1.0f : 1.0f; }
  // The paddle's tilt toward a ball dx to its side: up to -70 degrees about the forward axis.
  static engine::Quaternion PaddleTilt(float dx);

  virtual void Init(int teamTag, int tableSide, engine::Ref<MatchController> match);
  virtual void BallRemovedFromGame();
  virtual void StartServe(engine::Ref<Ball> ball);
  virtual void ReceiveServe();
  virtual void ReceiveBall(engine::Ref<Ball> ball);

  // Plans the ball's flight (serve or rally solver), then tells the controller.
  void HitBall(engine::Vector3 landingPosition, float heightAboveNet, float timeToLand, float spinx, float spiny,
               bool isServe, bool useNormalTime, float airResistance, float rebound, float racketTimeScale);
  // Hides the fire effect of the display's ball follower.
  void HideFire() const;
  void HitBall(const HitBallParams& shot) {
    HitBall(shot.landingPosition, shot.heightAboveNet, shot.timeToLand, shot.spinx, shot.spiny, shot.isServe,
            shot.useNormalTime, shot.airResistance, shot.rebound, shot.racketTimeScale);
  }
};

}  // namespace firstgen
