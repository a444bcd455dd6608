#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/math/Vector3.h"
#include "match/controller/MatchOutcome.h"
#include "match/rules/AwardPointParams.h"
#include "match/rules/MGameScoreSync.h"
#include "match/rules/ShotParams.h"
#include "match/setup/MatchParameters.h"
#include "match/table/HitObjectTag.h"

class GameStats;
class MatchBall;
class PointDisplay;
class TableTennisMatchController;
class TableTennisPlayerBase;
class TrainingDisplay;
struct HitBallParamsPhysicsFlight;

// Base of every game type: the hooks the match controller calls, with neutral defaults. A hook
// that decides a point (a contact, a serve time-out) leaves its point-result record
// (DecidePoint); the match takes it once the hook returns and carries the point on
// (TableTennisMatchController::FinishPoint), which ends in ContinueFromLastPoint.
class TableTennisGameTypeBase : public engine::Component {
 public:
  using ShotParams = ::ShotParams;
  using AwardPointParams = ::AwardPointParams;

  bool isMatchReady = false;  // the display and camera wait for it
  engine::Ref<TableTennisPlayerBase> servingPlayer;
  bool canPause = true;
  int numShotsInPoint = 0;  // strokes counted in the current rally
  engine::Ref<TableTennisMatchController> match;

  // Stops the game clock (unless the match is done) and opens the pause dialog.
  virtual void OnPause();
  // Resumes at the start script's time scale, or leaves for the menu.
  virtual void OnResume(bool exit);
  // The display is set before (SetDisplay).
  virtual void Init(engine::Ref<TableTennisMatchController> match,
                    std::shared_ptr<MatchParameters::MatchParams> matchParams);
  virtual void StartMatch(int /*activePlayer*/) {}
  virtual void OnMissedServe() {}
  virtual void OnPlayerHitBall(TableTennisPlayerBase& /*player*/, const HitBallParamsPhysicsFlight& /*hitBallParams*/) {
  }
  virtual void OnSwipe(TableTennisPlayerBase& /*player*/) {}
  virtual void OnBallHitObject(MatchBall& /*ball*/, const engine::Vector3& /*pos*/, const engine::Vector3& /*vel*/,
                               HitObjectTag /*hitObjectTag*/) {}
  virtual void PlayerWillMissShot(TableTennisPlayerBase& /*player*/) {}
  // The point's end on the display, then the next rally or the match's end.
  virtual void ContinueFromLastPoint(const AwardPointParams& /*lastPoint*/) {}
  // The point the last hook decided, taken once (empty when it decided none).
  std::optional<AwardPointParams> TakeDecidedPoint();
  // The in-match display's adapter, set by the match before Init. Its score side and its
  // trainings' side; each null without one or once it is gone.
  void SetDisplay(engine::Ref<engine::Component> displayComponent);
  PointDisplay* pointDisplay() const;
  TrainingDisplay* trainingDisplay() const;
  virtual float GetScoreDifference(int /*playerTag*/) { return 0; }
  virtual MGameScoreSync ToGameScoreSync(const AwardPointParams& /*lastPoint*/);
  virtual void OnTimeOut() {}
  virtual void SyncGameScore(const MGameScoreSync& /*scoreSync*/) {}
  // Why the peer's score cannot be one of this game's scores; empty when it can.
  virtual std::string ScoreSyncProblem(const MGameScoreSync& /*scoreSync*/) { return {}; }
  virtual void SetServingPlayer(engine::Ref<TableTennisPlayerBase> /*player*/) {}
  virtual AwardPointParams AwardPointAfterDisconnect(engine::Ref<TableTennisPlayerBase> /*winningPlayer*/) {
    return {};
  }
  virtual void OnIntroComplete() {}
  // The result as the match's events delegate reads it; kind Other for a game type without one.
  virtual MatchOutcome Outcome() { return {}; }
  // The match's statistics and its score line, which a career match's end shows first; none but
  // in the classic match.
  virtual GameStats* gameStats() const { return nullptr; }
  virtual std::string scoreString() const { return {}; }

 protected:
  // Leaves the point-result record for the match (the last one wins).
  void DecidePoint(const AwardPointParams& point) { decidedPoint_ = point; }

 private:
  std::optional<AwardPointParams> decidedPoint_;
  engine::Ref<engine::Component> displayComponent_;
  PointDisplay* display_ = nullptr;             // displayComponent_ as the score's display
  TrainingDisplay* trainingDisplay_ = nullptr;  // and as the trainings' display
};
