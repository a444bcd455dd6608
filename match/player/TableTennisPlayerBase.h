#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "match/player/PlayerAnimationsController.h"

namespace engine {
class AudioSource;
class Transform;
}  // namespace engine
class MatchBall;
class TableTennisMatchController;

// Base of every match player. The match controller drives a player only through these virtual
// operations; each kind of player answers them in its own way.
class TableTennisPlayerBase : public engine::Component {
 public:
  int teamTag = 0;     // index in the match's player list: 0 the local player
  int tableSide = -1;  // sign of z of the player's half
  engine::Ref<TableTennisMatchController> match;
  engine::Ref<PlayerAnimationsController> animController;  // linked on the player's template
  bool canAlwaysHit = false;
  bool canHitNow = false;
  engine::Ref<engine::Transform> serveHand;  // holds the ball before the serve
  std::vector<engine::Ref<engine::AudioSource>> audioSources;

  virtual bool IsInServe() { return false; }
  // Binds the player to the match.
  virtual void Init(int teamTag, int tableSide, engine::Ref<TableTennisMatchController> match, bool canAlwaysHit);
  virtual void Reset() {}
  virtual void StartServe(MatchBall& /*ball*/) {}
  virtual void OpponentWillMissShot(TableTennisPlayerBase& /*opponent*/) {}
  // The opponent has chosen how it will hit the ball this player struck.
  virtual void OpponentChosenHitPlan(TableTennisPlayerBase& /*opponent*/,
                                     const PlayerAnimationsController::HitPlan& /*hitPlan*/) {}
  virtual void AwaitServe() {}
  virtual void ReceiveBall(MatchBall& /*ball*/) {}
  virtual void BallRemovedFromGame() {}

  void SetMatch(engine::Ref<TableTennisMatchController> newMatch) { match = newMatch; }
};
