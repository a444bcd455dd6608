#pragma once

#include <memory>
#include <optional>

#include "engine/Ref.h"
#include "matchscene/rules/TableTennisGameTypeBase.h"

// The return-balls training: the local player serves against the computer a set number of
// times; the longest rally, in counted strokes with the serve, is the result. No game score.
class TableTennisReturns : public TableTennisGameTypeBase {
 public:
  std::shared_ptr<MatchParameters::MatchParams> matchParams;
  std::optional<ShotParams> currentShot;
  int ballsAvailable = 5;  // serves in the drill; the match parameters' ballsAvailable at Init
  int ballsUsed = 0;

  int maxReturnedBalls() const { return maxReturnedBalls_; }
  MatchOutcome Outcome() override;

  void Init(engine::Ref<TableTennisMatchController> match,
            std::shared_ptr<MatchParameters::MatchParams> matchParams) override;
  // The local player serves every rally, whatever the argument.
  void StartMatch(int activePlayer) override;
  void OnMissedServe() override { StartServe(false); }
  void OnPlayerHitBall(TableTennisPlayerBase& player, const HitBallParamsPhysicsFlight& hitBallParams) override;
  void OnBallHitObject(MatchBall& ball, const engine::Vector3& pos, const engine::Vector3& vel,
                       HitObjectTag hitObjectTag) override;
  void ContinueFromLastPoint(const AwardPointParams& lastPoint) override;
  void OnIntroComplete() override { StartServe(true); }
  void OnCameraBehaviourDone() { isMatchReady = true; }

  void StartServe(bool takeNewBall);
  void AwardPointTo(TableTennisPlayerBase& player, bool isTimeOut);
  void OnGameDone();

 private:
  int maxReturnedBalls_ = 0;
};
