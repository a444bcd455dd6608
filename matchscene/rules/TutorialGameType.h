#pragma once

#include <memory>
#include <vector>

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/Vector3.h"
#include "matchscene/rules/TableTennisGameTypeBase.h"

class Tutorial;

// The tutorial match: the human player against the coach (TutorialPlayer), no score. It referees
// every contact only to find who would have won the point and hands that to the running step of
// its chain; the steps serve, coach and decide when to go on. The chain's end is reported to the
// match's events delegate when there is one. It saves nothing.
class TutorialGameType : public TableTennisGameTypeBase {
 public:
  std::vector<engine::Ref<Tutorial>> tutorials;  // the chain, in running order (scene data)
  engine::Vector3 msgBubbleOffset;               // from the coach's transform
  engine::Vector3 instructionBubbleOffset;       // a world point
  engine::Vector3 timingBubbleOffset;            // a world point
  std::shared_ptr<MatchParameters::MatchParams> matchParams;
  ShotParams currentShot;  // the stroke in flight
  engine::Ref<Tutorial> activeTutorial;
  int stepTries = 0;  // serves of the running step, reported with its end to the analytics

  // The tutorial reports its start, each step's end with its serves, its end and a skip to the
  // analytics ("Tutorial1:Start", "Tutorial1:Step<name>:<serves>", "Tutorial1:Complete",
  // "Tutorial1:Skip").
  //
  // "Pause" / "Skip Tutorial?" without stopping time.
  void OnPause() override;
  // Skip leaves for the menu at time scale 1; Resume changes nothing.
  void OnResume(bool exit) override;
  MatchOutcome Outcome() override;
  void Init(engine::Ref<TableTennisMatchController> match,
            std::shared_ptr<MatchParameters::MatchParams> matchParams) override;
  // The coach's greeting, then the first step. With no steps the tutorial ends at once: an
  // error is logged and the match goes back to the menu.
  void StartMatch(int activePlayer) override;
  void OnMissedServe() override {}
  void OnPlayerHitBall(TableTennisPlayerBase& player, const HitBallParamsPhysicsFlight& hitBallParams) override;
  void OnBallHitObject(MatchBall& ball, const engine::Vector3& pos, const engine::Vector3& vel,
                       HitObjectTag hitObjectTag) override;

  // A new point with player serving.
  void StartServe(TableTennisPlayerBase& player);
  // Ends the point for player and tells the running step.
  void AwardPointTo(TableTennisPlayerBase& player, bool isTimeOut);
  // Ends the running step and starts the next; after the last, OnTutorialDone.
  void AdvanceTutorial();
  // The step after current (the first for none); none after the last or for a step not listed.
  engine::Ref<Tutorial> GetNextTutorial(const engine::Ref<Tutorial>& current) const;
  void OnTutorialDone();
  // The engine's time scale to 0.9 times the match's.
  void SetTimeScaleToNormal();
  void OnCameraBehaviourDone() { isMatchReady = true; }

 private:
  engine::Routine Greet();
  void Begin(const engine::Ref<Tutorial>& step);
};
