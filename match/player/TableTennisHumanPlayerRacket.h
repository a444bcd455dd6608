#pragma once

#include "core/math/FloatRange.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/Plane.h"
#include "engine/math/Vector3.h"
#include "match/flight/GravityBallFlight.h"
#include "match/flight/HitBallParams.h"
#include "match/input/GestureTracker.h"
#include "match/input/InputTracker.h"
#include "match/player/RacketSettings.h"
#include "match/player/TableTennisHumanPlayer.h"
#include "match/player/TableTennisPlayerBase.h"

namespace engine {
class Transform;
}
class PhysicsBall;

// The human side of the racket-only game: a floating racket that follows the finger over a
// plane above the table and strikes the ball when it sweeps through it. The swing's speed and
// sideways share pick the shot through the chosen racket definition; the ball flies on analytic
// trajectories.
//
// It puts the match camera (SetCamera) in its racket view at set-up; the camera button's new view
// restarts that view.
//
// On the match's display (when it has one) it shows the racket button, resets the timing bar and
// hides the arrow at its serve, marks where the coming ball lands, lights the ball follower's
// fire after a fire shot (and puts it out at serves and ordinary shots) and writes its swing
// readout into the two developer lines.
class TableTennisHumanPlayerRacket : public TableTennisPlayerBase {
 public:
  static constexpr float kRacketRoll = -70.0f;

  engine::Ref<PhysicsBall> ball;
  TableTennisHumanPlayer::ServeHelper serveHelper;
  engine::Ref<engine::Transform> racket;  // made at Init when the template has none
  engine::Ref<engine::Transform> fire;    // an effect object, hidden at Init and after every hit
  bool autoPilot = false;                 // developer autopilot (kept only with --autopilot)
  FloatRange autoSpeed{0.7f, 1.0f};       // autopilot swing speed, share of the top finger speed
  float autoAimWidth = 0.95f;             // autopilot side aim: up to this share of the half width
  float pingTime = 0;                     // simulated ping, ms
  bool buttonDown = false;
  engine::Plane movePlane;
  GestureTracker gestureTracker;
  InputTracker input{engine::Rect(0.0f, 0.0f, 1.0f, 1.0f)};
  float time = 0;  // sum of frame steps, stored with each sample
  GravityBallFlight serveFlight;
  engine::Vector3 highestPositionAfterRebound;
  float maxDistanceBehindBallInServe = 0;
  int markerHits = 0;  // fire-shot counter; the match never raises it

  engine::Vector3 playerPos() override;
  bool IsInServe() override { return serveHelper.isInServe; }
  void Init(int teamTag, int tableSide, engine::Ref<MatchControllerInterface> match, bool canAlwaysHit) override;
  void StartServe(MatchBall& ball) override;
  void AwaitServe() override;
  void ReceiveBall(MatchBall& ball) override;
  void BallRemovedFromGame() override;

  // The racket definition in use.
  static const RacketSettings::Racket* racketDef() { return RacketSettings::CurrentRacket(); }
  // Strikes the ball with the current swing.
  void HitBall();
  // The analytic shot, struck through BallStrike; false when nothing was played.
  bool HitBall(const HitBallParams& shot);
  engine::Vector3 CalculateVelocityFromGestureTracker();
  // The finger's point on movePlane, kept on this side of the net; zero when the ray misses it.
  engine::Vector3 ToWorldPositionFromScreenPoint(engine::Vector3 screenPoint) const;
  void MoveRacketToPos(engine::Vector3 screenPoint);
  // The swept x and z extents of racket and ball overlap (touching counts).
  bool DoTheyIntersect(engine::Vector3 prevRacket, engine::Vector3 racketPos, engine::Vector3 racketDims,
                       engine::Vector3 prevBall, engine::Vector3 ballPos) const;
  static FloatRange RangeForPoly(float prevPos, float pos, float size);
  void CheckIfHitBall();
  void UpdateServeBall();
  engine::Routine MoveToPos(engine::Vector3 end, float speed);

  void Update() override;

 private:
  float autopilotAimX_ = 0.0f;  // the side the autopilot plays the coming ball to (m)
  void EaseRoll(float deltaTime);
};
