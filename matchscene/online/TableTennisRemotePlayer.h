#pragma once

#include <memory>
#include <vector>

#include "engine/Ref.h"
#include "engine/math/Vector3.h"
#include "match/flight/MagnusForceAndAirResistanceSquaredBallFlight.h"
#include "match/player/PlayerAnimationsController.h"
#include "match/player/TableTennisPlayerBase.h"
#include "multiplayer/match/RemotePlayerMessageHandlers.h"
#include "multiplayer/network/MatchMessages.h"

class KineticServeHitElement;
class PhysicsBall;
class ShoeAdapter;

// The online opponent's full-body player: it does what the peer's messages say. It walks to meet
// each ball sent to it, swings when the peer's swing message comes, tosses when the peer's toss
// comes, and replays the peer's shot from the ball state the peer sends (its own flight model at
// the peer's step). Position messages do not move it. It walks and jumps at the speeds of the
// opponent's shoe from the match's set-up (at its planner's speeds when the set-up carries none).
class TableTennisRemotePlayer : public TableTennisPlayerBase, public RemotePlayerMessageHandlers {
 public:
  float serveTossAnimSpeed = 2;
  float serveTimeOffsetFraction = 0.1f;
  engine::Vector3 serveOffsetPosition{-0.0964f, -0.0163f, 0.0f};  // the ball's local position in the serve hand
  engine::Vector3 serveCentralPosition{0.024f, 0.0f, 2.083f};     // z on this player's half
  float maxServeHeight = 2;
  float minTimeToHit = 0.2f;
  float hitHeight = 0.98f;
  engine::Ref<PhysicsBall> ball;
  bool isInServe = false;
  bool ballFlyingTowardsMe = false;
  MagnusForceAndAirResistanceSquaredBallFlight symFlight;
  MStartServeToss lastServeToss;
  // Counts of the replays (tests read them).
  int swingsStarted = 0;
  int tossesStarted = 0;
  int shotsReplayed = 0;

  // Where the body stands to serve and to await a serve, on this player's half.
  engine::Vector3 ServeStandPosition() const;
  // The toss's upward speed to reach maxServeHeight from height; 0 from above it.
  static float TossUpwardSpeed(float gravityY, float maxServeHeight, float fromHeight);

  void SetPosition(const MRemotePosInfo& racketPos) override;
  void HitBall(MatchBall& ball, const MHitBall& hitBall) override;
  HitBallParamsPhysicsFlight HitBall(MatchBall& ball, const MHitBallAvatar& hitBall) override;
  void SwipeToHit(const MStartSwipe& swipe, MatchBall& ball) override;
  void DoStartServe(const MStartServeToss& serveToss) override;
  float ServeTimeOffsetFraction() override { return serveTimeOffsetFraction; }
  float minTimeToHitSeconds() const override { return minTimeToHit; }

  bool IsInServe() override { return isInServe; }
  std::optional<IntroStandIn> introStandIn() const override {
    return IntroStandIn{AiBehaviourIndex{0}, serveOffsetPosition};
  }
  // The opponent's intro skills, scaled and offset as the match says; the player's own without them.
  float GetSkillPoints(PlayerSkillType skillType) override;
  void StartServe(MatchBall& ball) override;
  void OpponentChosenHitPlan(TableTennisPlayerBase& opponent, const PlayerAnimationsController::HitPlan& plan) override;
  void AwaitServe() override;
  void ReceiveBall(MatchBall& ball) override;
  void BallRemovedFromGame() override;

  void CancelMovePlan();
  void StartMoveIntoServe();
  void GoToHit();
  void PrepareForSmash();
  // The shoe's speeds for the shots of the point so far.
  float moveSpeed();
  float jumpSpeed();
  // The opponent's shoe, made on first use from the match's set-up; null when it carries none.
  const ShoeAdapter* shoe();
  void PlaySqueekSound();

  void Update() override;

 private:
  void OnToss(KineticServeHitElement& element);
  void ShowAndPlayShot(const MHitBallAvatar& msg);
  std::vector<PlayerAnimationsController::HitPlan> plans_;
  std::shared_ptr<const ShoeAdapter> shoe_;
  bool shoeLooked_ = false;
};
