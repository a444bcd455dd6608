#pragma once

#include "engine/Ref.h"
#include "engine/math/Vector3.h"
#include "match/flight/GravityBallFlight.h"
#include "match/player/TableTennisPlayerBase.h"
#include "multiplayer/match/RemotePlayerMessageHandlers.h"

namespace engine {
class Transform;
}
class PhysicsBall;

// The online opponent of the racket-only game: a floating racket that follows the peer's
// position messages (while the local shot flies to it, shifted by the growing difference between
// the local ball and where the peer saw its ball), bounces its serve ball under the racket until
// the peer's shot comes, and replays the peer's shots from landing point, net clearance, time to
// land and spin.
class TableTennisRemotePlayerRacket : public TableTennisPlayerBase, public RemotePlayerMessageHandlers {
 public:
  static constexpr float kRacketRoll = -70.0f;

  engine::Ref<engine::Transform> racket;  // made at Init when the template has none
  float racketSpeed = 20;
  float racketY = 0;
  engine::Vector3 desiredPosition;
  GravityBallFlight serveFlight;
  engine::Ref<PhysicsBall> ball;
  bool isInServe = false;

  void SetPosition(const MRemotePosInfo& racketPos) override;
  void HitBall(MatchBall& ball, const MHitBall& hitBall) override;
  HitBallParamsPhysicsFlight HitBall(MatchBall& ball, const MHitBallAvatar& hitBall) override;
  void SwipeToHit(const MStartSwipe& swipe, MatchBall& ball) override;
  void DoStartServe(const MStartServeToss& serveToss) override;
  float ServeTimeOffsetFraction() override { return 0.0f; }

  bool IsInServe() override { return isInServe; }
  void Init(int teamTag, int tableSide, engine::Ref<MatchControllerInterface> match, bool canAlwaysHit) override;
  void StartServe(MatchBall& ball) override;
  void AwaitServe() override { ball = {}; }
  void ReceiveBall(MatchBall& ball) override;
  void BallRemovedFromGame() override;

  void Update() override;

 private:
  void UpdateServeBall();
};
