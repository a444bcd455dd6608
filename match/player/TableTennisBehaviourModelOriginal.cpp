/*
 * Translates the stroke's record into the input of SwipedStroke, plays it under this packaging's
 * Policy and translates the result back. The flight search and simulator are not in the record;
 * they come from the player's rally.
 */
#include "match/player/TableTennisBehaviourModelOriginal.h"

#include "match/ball/RallyContext.h"
#include "match/flight/FlightSimulator.h"
#include "match/player/TableTennisHumanPlayer.h"
#include "match/shot/FlightInitialConditionsSearch.h"

SwipedStroke::Policy TableTennisBehaviourModelOriginal::Policy() {
  SwipedStroke::Policy policy;
  policy.qualityShapesShot = false;
  policy.countsGreatShots = false;
  policy.aimsBySwipe = false;
  policy.luckyReturns = false;
  policy.playersEquipment = false;
  policy.keepsPlayerState = false;
  policy.showsLikelyMiss = false;
  return policy;
}

TableTennisBehaviourModelOriginal::HitBallReturn TableTennisBehaviourModelOriginal::HitBall(const HitBallInput& in) {
  HitBallReturn out;
  // Without a player or a ball the default record goes back, with success false.
  if (!in.player || !in.ball) return out;
  TableTennisHumanPlayer& player = *in.player;
  SwipedStroke::Input stroke;
  stroke.search = &player.rally().search;
  stroke.simulator = &player.rally().simulator;
  stroke.hit = in.hit;
  stroke.isServe = in.isServe;
  // The plan is passed as a pointer into the caller's record, so the record has to outlive the
  // Play call.
  stroke.plan = in.chosenHitPlan ? &*in.chosenHitPlan : nullptr;
  stroke.ballPosition = in.ballPosition;
  stroke.timing = in.timing;
  stroke.maxTiming = in.maxTime;
  stroke.power = in.power;
  stroke.swipeDirection = in.hitDirection;
  stroke.swipeCurve = in.ortogonalDistance;
  stroke.canHaveSpinShotsInServe = in.canHaveSpinShotsInServe;
  stroke.aimPoint = in.positionToAimFor;
  stroke.racket = in.racket;
  stroke.walkSpeed = in.moveSpeed;
  stroke.display = in.showMessages ? player.display() : nullptr;
  stroke.labelPosition = in.hitPosition;
  const SwipedStrokeResult r = SwipedStroke::Play(player, in.ball, stroke, Policy(), greatShotsInARow);
  if (!r.struck) return out;
  out.success = true;
  out.physicsFlight = r.Report();
  // A struck ball can come without a timing band; the message then stays empty while colour and
  // quality are still filled in.
  if (r.band != nullptr) out.timingMessage = r.band->message;
  out.timingColor = r.colour;
  out.timingQuality = r.quality;
  return out;
}
