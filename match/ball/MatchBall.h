#pragma once

#include <functional>
#include <memory>
#include <span>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/math/Vector3.h"
#include "match/table/HitObjectTag.h"

class MatchControllerInterface;
class RallyContext;
class TableTennisPlayerBase;

// What the match reads and sets on the ball in play. The match ball component derives from it,
// so the controller and the rules work with any ball that reports its contacts.
class MatchBall : public engine::Component {
 public:
  // A contact the ball made during its flight step.
  struct Contact {
    engine::Vector3 hitPoint;
    engine::Vector3 hitVel;
    HitObjectTag hitObject = HitObjectTag::None;
  };
  // Called after a flight step that queued contacts; the match reads them (contacts()).
  using OnContactsQueued = std::function<void(MatchBall& ball)>;
  using OnMissedServe = std::function<void()>;

  // Called once by the match that created the ball: after each step that queued contacts the
  // ball calls onContactsQueued, a serve toss that falls too low calls onMissedServe, and the
  // ball's flights come from the match's rally context, which the ball keeps while it holds them.
  virtual void BindMatch(engine::Ref<MatchControllerInterface> match, std::shared_ptr<RallyContext> rally,
                         OnContactsQueued onContactsQueued, OnMissedServe onMissedServe) = 0;
  // The contacts of the current flight step, oldest first: the match reads them when the ball
  // calls onContactsQueued, after the step; the queue is emptied once that call returns.
  virtual std::span<const Contact> contacts() const = 0;
  // The rally is live.
  virtual bool isBallInGame() const = 0;
  virtual void SetBallInGame(bool inGame) = 0;
  // The ball was last struck (or is being tossed) for a serve.
  virtual bool isServeBall() const = 0;
  // The player who struck the ball last; empty before the first stroke.
  virtual engine::Ref<TableTennisPlayerBase> playerThatHitBall() const = 0;
  // Hit quality of the last stroke.
  virtual float hitQuality() const = 0;
  // Whether the flight holds a stage that starts from that table side (-1 or +1): false when
  // the ball will not land on that half.
  virtual bool HasStageFromTableSide(int tableSide) const = 0;
};
