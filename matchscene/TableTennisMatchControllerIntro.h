#pragma once

#include "matchscene/TableTennisMatchController.h"

class TableTennisIntroPlayer;

// Endless demonstration rallies: only a floor contact ends a rally, and player 0 serves the next.
class TableTennisMatchControllerIntro : public TableTennisMatchController {
 public:
  // A new intro controller made by the match's starter, bound to the match's display and game
  // type, with intro players for the match's player 0 and player 1.
  static engine::Ref<TableTennisMatchControllerIntro> Create(TableTennisMatchController& match);
  // The player's intro stand-in (added to its object when missing), initialised and appended.
  // reset false leaves the copy as Init made it (the versus intro's own form).
  static engine::Ref<TableTennisIntroPlayer> AddIntroPlayer(TableTennisPlayerBase& player,
                                                            TableTennisMatchControllerIntro& match, bool reset = true);
  void AddPlayer(engine::Ref<TableTennisIntroPlayer> player);
  // The versus intro's form: a copy that Init leaves as it is.
  engine::Ref<TableTennisIntroPlayer> AddIntroPlayer(TableTennisPlayerBase& player) override {
    return AddIntroPlayer(player, *this, false);
  }

  // Stores the starter, display and game type and creates its own ball; starts nothing.
  void Init(engine::Ref<TableTennisGameStartScript> starter, engine::Ref<MatchUI> ui,
            engine::Ref<TableTennisGameTypeBase> gameType) override;
  void OnMissedServe() override;
  void PlayerWillMissShot(TableTennisPlayerBase& player) override;
  void StartGame() override {}
  // As in the match: the hitter hears of the receiver's plan.
  void OnPlayerChosenHitPlan(TableTennisPlayerBase& player,
                             const PlayerAnimationsController::HitPlan& hitPlan) override {
    TableTennisMatchController::OnPlayerChosenHitPlan(player, hitPlan);
  }
  void OnBallHitObject(MatchBall& ball, const engine::Vector3& pos, const engine::Vector3& vel,
                       HitObjectTag hitObjectTag) override;
  void OnSwipe(TableTennisPlayerBase& /*player*/) override {}
  void OnGameWon(bool /*isPlayerWinner*/) override {}
  void OnHitPlanAdded(const SwipeToHitParams& /*swipeParams*/) override {}
  void OnStartServeToss() override {}
};
