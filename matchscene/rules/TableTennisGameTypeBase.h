#pragma once

#include <memory>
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
class MatchUI;
class TableTennisMatchController;
class TableTennisPlayerBase;
struct HitBallParamsPhysicsFlight;

// Base of every game type: the hooks the match controller calls, with neutral defaults.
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
  virtual void Init(engine::Ref<TableTennisMatchController> match, engine::Ref<MatchUI> ui,
                    std::shared_ptr<MatchParameters::MatchParams> matchParams);
  virtual void StartMatch(int /*activePlayer*/) {}
  virtual void OnMissedServe() {}
  virtual void OnPlayerHitBall(TableTennisPlayerBase& /*player*/, const HitBallParamsPhysicsFlight& /*hitBallParams*/) {
  }
  virtual void OnSwipe(TableTennisPlayerBase& /*player*/) {}
  virtual void OnBallHitObject(MatchBall& /*ball*/, const engine::Vector3& /*pos*/, const engine::Vector3& /*vel*/,
                               HitObjectTag /*hitObjectTag*/) {}
  virtual void PlayerWillMissShot(TableTennisPlayerBase& /*player*/) {}
  virtual void ContinueFromLastPoint(const AwardPointParams& /*lastPoint*/) {}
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
};
