#pragma once

#include <optional>
#include <string>

#include "engine/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "match/player/HitBallParamsPhysicsFlight.h"
#include "match/player/PlayerAnimationsController.h"
#include "match/player/PlayerGear.h"
#include "match/player/SwipedStroke.h"

class KineticElementHit;
class PhysicsBall;
class TableTennisHumanPlayer;

// A second packaging of the human stroke: everything the stroke needs comes in one record, and
// the rating comes back in another. It plays the one swiped stroke (SwipedStroke) with its own
// Policy: the shot tables are asked at quality 0 (and the ball's record carries 0), loops come
// only by chance, the aim is the record's aim point with the random side offset but no lucky
// pull-back, the racket and the walking speed are the record's (no walk back without a speed),
// the display shows anything only with showMessages, and the player's state is left to the
// caller. The match calls neither it nor TableTennisHumanPlayer::HitBallWithBehaviour.
class TableTennisBehaviourModelOriginal {
 public:
  struct HitBallInput {
    bool showMessages = false;
    engine::Ref<TableTennisHumanPlayer> player;
    KineticElementHit* hit = nullptr;  // the swing's hit element; none for a serve
    bool isServe = false;
    engine::Ref<PhysicsBall> ball;
    engine::Vector3 ballPosition;  // where the ball is struck
    float normSpeed = 0;           // not read
    float timeTillHit = 0;         // not read
    float maxTime = 0;             // the timing's window
    float timing = 0;
    RacketAdapter* racket = nullptr;
    ShoeAdapter* shoe = nullptr;   // not read: moveSpeed carries its speed
    float moveSpeed = 0;           // walking speed of the move back
    engine::Vector3 hitDirection;  // the swipe's unit direction on the table; not read (the aim is positionToAimFor)
    float ortogonalDistance = 0;   // the swipe's curve
    float power = 0;
    std::optional<PlayerAnimationsController::HitPlan> chosenHitPlan;
    bool canHaveSpinShotsInServe = false;
    engine::Vector3 positionToAimFor;
    engine::Vector3 hitPosition;  // where the labels show
  };

  struct HitBallReturn {
    bool success = false;  // false when nothing was struck
    HitBallParamsPhysicsFlight physicsFlight;
    std::string timingMessage;
    engine::Color timingColor;
    float timingQuality = 0;
  };

  int greatShotsInARow = 0;

  // Where this packaging differs from the player's own stroke.
  static SwipedStroke::Policy Policy();

  HitBallReturn HitBall(const HitBallInput& input);
};
