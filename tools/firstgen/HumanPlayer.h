#pragma once

#include "core/math/FloatRange.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/Plane.h"
#include "engine/math/Vector3.h"
#include "match/input/GestureTracker.h"
#include "match/input/InputTracker.h"
#include "match/player/RacketSettings.h"
#include "tools/firstgen/GravityFlight.h"
#include "tools/firstgen/PlayerBase.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace firstgen {

// The local first-generation player, a bare paddle: the finger (or mouse) steers it over a
// plane just above the table, it tosses the ball for its serve, and a contact with the ball is
// found from the finger's recent path. A contact becomes a stroke built from the finger velocity
// and the racket definition in use. The autopilot (the headless match, or the developer switch)
// moves the paddle and swipes on its own, and misses a share of the balls (autoMissChance).
class HumanPlayer : public PlayerBase {
 public:
  static constexpr const char* kTypeName = "HumanPlayer";

  engine::Ref<engine::Transform> racket;  // made at Init when the template has none
  engine::Ref<engine::GameObject> fire;
  bool autoPilot = false;
  FloatRange autoSpeed{0.6f, 0.95f};
  float pingTime = 45.0f;
  // The share of the balls aimed on its half that the autopilot lets go: its paddle goes beside
  // the ball instead (drawn once a ball, only when above 0).
  float autoMissChance = 0.0f;

  // The finger: presses over the match (not on the display's ordinary widgets).
  InputTracker input;
  bool buttonDown = false;
  bool hitBall = false;
  engine::Plane movePlane;
  GestureTracker gestureTracker;
  float time = 0.0f;
  GravityFlight serveFlight;
  engine::Vector3 ballLandingPos;
  engine::Vector3 highestPositionAfterRebound;
  float maxDistanceBehindBallInServe = 0.0f;
  bool inHitBall = false;
  // Fire-shot counter of the racket definition (the target marker's hits).
  int markerHits = 0;

  engine::Vector3 racketPos() const;
  const RacketSettings::Racket& racketDef() const;
  const engine::Camera* cam() const;

  void Init(int teamTag, int tableSide, engine::Ref<MatchController> match) override;
  void BallRemovedFromGame() override;
  void StartServe(engine::Ref<Ball> ball) override;
  void ReceiveServe() override;
  void ReceiveBall(engine::Ref<Ball> ball) override;

  void MoveRacketToPos(engine::Vector3 screenPoint);
  engine::Vector3 ToWorldPositionFromScreenPoint(engine::Vector3 screenPoint) const;
  void UpdateServeBall();
  void CheckIfHitBall();
  engine::Vector3 CalculateVelocityFromGestureTracker();
  // The stroke of a contact: the shot from the finger velocity, through PlayerBase::HitBall.
  void HitBall();
  engine::Routine MoveToPos(engine::Vector3 end, float speed);
  void OnCameraChanged();

  void Update() override;

 private:
  engine::Routine DoHitBall();
  engine::Routine AutoServe();
  void HideMarkers();
  // A new target area at the start of a point when none is shown.
  void ShowTargetArea();
  RacketSettings::Racket fallback_;
  engine::ScopedConnection cameraChanged_;
  engine::Vector3 ballPrevious_;
};

}  // namespace firstgen
