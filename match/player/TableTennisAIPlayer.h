#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "core/math/FloatRange.h"
#include "core/math/GaussParams.h"
#include "engine/Ref.h"
#include "engine/math/Vector3.h"
#include "match/flight/MagnusForceAndAirResistanceSquaredBallFlight.h"
#include "match/player/PlayerAnimationsController.h"
#include "match/player/PlayerGear.h"
#include "match/player/TTAiPlayerDefinitions.h"
#include "match/player/TableTennisPlayerBase.h"
#include "match/setup/MatchOpponent.h"
#include "match/shot/FlightInitialConditionsSearch.h"
#include "match/shot/HitParamsDB.h"

class KineticElementHit;
class KineticServeHitElement;
class PhysicsBall;

// The computer opponent of full-body matches. It tosses and serves on its own, decides on every
// incoming ball between an attacking and a defensive stroke from the two players' positions,
// walks its body to the stroke the animation planner finds, and at the swing's hit moment turns
// Gaussian draws from its definition (one entry of "TTAiPlayerDefinitions") into the shot.
//
// On the match's display (when it has one) each shot shows its points (with showPoints) and
// colours the ball's trail by its rating.
class TableTennisAIPlayer : public TableTennisPlayerBase {
 public:
  // Where the computer stands to serve, z times its table side.
  static constexpr float kServeCentralX = 0.024f;
  static constexpr float kServeCentralZ = 2.083f;

  TableTennisAIPlayer();

  bool testPing = false;
  float pingTime = 0;
  FlightInitialConditionsSearch search;
  engine::Ref<PhysicsBall> ball;  // while serving or about to hit; empty after a shot
  bool showPoints = false;
  float moveSpeed = 2;                  // not read
  AiBehaviourIndex aiDefinition;        // index of its computer-player definition
  float heightAboveNet = 0.2f;          // net clearance of the current shot, metres
  engine::Vector3 serveOffsetPosition;  // the ball's local position in the serve hand
  engine::Vector3 servePosition;        // where the serve is struck, set by the toss
  MagnusForceAndAirResistanceSquaredBallFlight symFlight;
  bool ballFlyingTowardsMe = false;
  bool isInServe = false;
  float serveTossAnimSpeed = 2;
  float maxServeHeight = 2;  // world height of the top of the serve toss
  std::optional<PlayerAnimationsController::HitPlan> chosenHitPlan;

  // The definition of aiDefinition.index (the asset's, or the defaults when it has none).
  const TTAiPlayerDefinition& definition();
  // Own points minus the opponent's in the current game; 0 outside the classic match.
  int scoreDifference();
  // The career opponent's racket and shoe; none without a career opponent.
  const RacketAdapter* racket();
  const ShoeAdapter* shoe();

  bool IsInServe() override { return isInServe; }
  std::optional<IntroStandIn> introStandIn() const override { return IntroStandIn{aiDefinition, serveOffsetPosition}; }
  float GetSkillPoints(PlayerSkillType type) override;
  void Init(int teamTag, int tableSide, engine::Ref<MatchControllerInterface> match, bool canAlwaysHit) override;
  void StartServe(MatchBall& ball) override;
  void OpponentChosenHitPlan(TableTennisPlayerBase& opponent, const PlayerAnimationsController::HitPlan& plan) override;
  void AwaitServe() override;
  void ReceiveBall(MatchBall& ball) override;
  void BallRemovedFromGame() override;

  // Run and jump speeds with n shots played in the point.
  virtual float GetSpeed(int shotsInPoint);
  float GetJumpSpeed(int shotsInPoint);
  // The stroke: a serve (no hit element) or the hit moment of a planned swing; the ball is struck
  // through BallStrike.
  virtual void ShootBall(bool isServe, KineticElementHit* hit);
  void SetupSearch(engine::Vector3 direction, engine::Vector3 launchPosition);

  void OnBallReturned();
  void GoToHit(bool shouldHit, bool comeClose);
  bool ShouldAttack();
  // 1 on the centre line at the end line, falling to 0 at 1.5 m aside, +1 per table length
  // behind the end line; the weighted mean of the two terms (0 when the weights sum to 0).
  static float GetDefensePositionQuality(engine::Vector3 position, engine::Vector3 weight);
  // The two weighted terms of the position quality, not averaged.
  static float GetAttackPositionQuality(engine::Vector3 position, engine::Vector3 qualityWeight);
  void StartMoveIntoServe();
  void CancelMovePlan();
  void PlaySqueekSound();
  engine::Vector3 serveCentralPosition() const;

  void Update() override;

 protected:
  void DoStartServe();
  void OnStartServeThrowDelegate(KineticServeHitElement& element);
  void OnTryServe(KineticServeHitElement& element);
  void OnHitDelegate(KineticElementHit& element);
  void RunPingTest(const PhysicsBall& struck);
  int shotsInPoint();
  const MatchOpponent* careerOpponent() const;
  // The ball this player struck last (the smash retreat asks whether it is still in play).
  engine::Ref<PhysicsBall> struckBall_;

 private:
  struct ShotRating;
  struct ShotAim;
  // The stages of ShootBall, in the order it runs them.
  // Draws the power and timing of the swing and rates it against the shot tables.
  ShotRating RateShot(const HitParamsDB& db, HitParamsDB::HitType type, PlayerSkillType skillType, int diff,
                      float flightTime);
  // Shows the shot's points and colours the ball's trail by its rating.
  void ShowShotRating(const HitParamsDB::HitParams& p, const HitParamsDB::TimingRange* band, float attackPoints);
  // Where across the table the shot goes, -1 to 1.
  float DrawShotSide(const HitParamsDB::Hit& hitDef, int diff);
  // The shot's spin; scales the net clearance by the definition and the racket.
  float ShapeShot(const HitParamsDB::HitParams& p, bool isServe);
  // Puts the ball where it is struck and picks the point on the far side it is aimed at.
  ShotAim AimShot(const HitParamsDB::HitParams& p, bool isServe, KineticElementHit* hit, float flightTime, float side);
  // Searches the launch angle and speed that carry the ball to the aim.
  FlightParams FindLaunch(const HitParamsDB::HitParams& p, const ShotAim& aim, float spin, bool miss, bool isServe);
  // Walks back from the table after the shot, when the shot asks for it.
  void WalkBackAfterShot(const HitParamsDB::HitParams& p, int shotsInPoint);

  std::optional<TTAiPlayerDefinition> definition_;
  std::unique_ptr<RacketAdapter> racket_;
  std::unique_ptr<ShoeAdapter> shoe_;
  bool racketLooked_ = false;
  bool shoeLooked_ = false;
  std::vector<PlayerAnimationsController::HitPlan> plans_;
};
