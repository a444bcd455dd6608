/*
 * Holds the state changes common to the players and the stroke that ends a player's hold on the
 * ball. A stroke plans the flight first, then copies its parameters into a record for the
 * controller, and last drops the ball and the serve flag. The serve and receive hooks do little
 * here and leave the rest to overriding classes.
 */
#include "tools/firstgen/PlayerBase.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "match/table/Table.h"
#include "presentation/hud/MatchUI.h"
#include "presentation/hud/PositionFollower.h"
#include "tools/firstgen/Ball.h"
#include "tools/firstgen/MatchController.h"

namespace firstgen {

engine::Quaternion PlayerBase::PaddleTilt(float dx) {
  // The tilt saturates at a quarter of the half width: dx = halfwidth / 8 gives -35 degrees, dx =
  // halfwidth / 4 or more gives -70, and a negative dx turns the other way.
  return engine::Quaternion::AngleAxis(
      -70.0f * SignZeroPositive(dx) * std::clamp(4.0f * std::fabs(dx) / Table::halfwidth, 0.0f, 1.0f),
      engine::Vector3::forward());
}

void PlayerBase::HideFire() const {
  if (match && match->ui && match->ui->ballFollower && match->ui->ballFollower->fire) {
    match->ui->ballFollower->fire->SetActive(false);
  }
}

void PlayerBase::Init(int tag, int side, engine::Ref<MatchController> controller) {
  teamTag = tag;
  tableSide = side;
  match = controller;
}

void PlayerBase::BallRemovedFromGame() {
  ball = {};
  isInServe = false;
}

void PlayerBase::StartServe(engine::Ref<Ball> /*ball*/) {}

void PlayerBase::ReceiveServe() { isInServe = false; }

void PlayerBase::ReceiveBall(engine::Ref<Ball> /*ball*/) {}

void PlayerBase::HitBall(engine::Vector3 landingPosition, float heightAboveNet, float timeToLand, float spinx,
                         float spiny, bool isServe, bool useNormalTime, float airResistance, float rebound,
                         float racketTimeScale) {
  if (!ball) return;
  const engine::Ref<PlayerBase> self(this);
  if (isServe) {
    // The serve solver takes neither spiny nor useNormalTime, but both still reach the controller
    // in the record below.
    ball->HitServe(landingPosition, heightAboveNet, timeToLand, spinx, self, airResistance, rebound, racketTimeScale);
  } else {
    ball->HitBall(landingPosition, heightAboveNet, timeToLand, spinx, spiny, self, useNormalTime, airResistance,
                  rebound, racketTimeScale);
  }
  HitBallParams shot;
  shot.ballPosition = ball->position();
  shot.landingPosition = landingPosition;
  shot.heightAboveNet = heightAboveNet;
  shot.timeToLand = timeToLand;
  shot.spinx = spinx;
  shot.spiny = spiny;
  shot.isServe = isServe;
  shot.useNormalTime = useNormalTime;
  shot.airResistance = airResistance;
  shot.rebound = rebound;
  shot.racketTimeScale = racketTimeScale;
  // The flight is already planned at this point, so the controller can read it from the ball. The
  // player lets go of the ball only after this call returns.
  if (match) match->OnPlayerHitBall(*this, shot);
  ball = {};
  isInServe = false;
  HideFire();
}

}  // namespace firstgen
