#pragma once

#include "engine/math/Color.h"
#include "match/ball/HitParameters.h"
#include "match/flight/FlightParams.h"
#include "match/player/HitBallParamsPhysicsFlight.h"
#include "match/shot/HitParamsDB.h"

// What a swiped stroke came to (SwipedStroke::Play): its rating, the shot and its launch, the
// flight it gave the ball, and the walk back. Plain values and pointers into the shot tables, so
// that a stroke allocates nothing for it.
struct SwipedStrokeResult {
  bool struck = false;  // false: nothing was struck (no ball in play, no shot tables, no chosen swing)
  bool isServe = false;
  HitParamsDB::HitType hitType = HitParamsDB::HitType::TopspinHit;
  float timing = 0;     // seconds against the perfect moment
  float maxTiming = 0;  // the timing's window
  float power = 0;
  float skillDifference = 0;
  // The timing's band (its message and colour); none when the timing lies outside every band.
  const HitParamsDB::TimingRange* band = nullptr;
  engine::Color colour;  // the band's colour, else the stroke's colour without a band
  float quality = 0;     // the timing's quality (the shot may be shaped at 0, see the policy)
  bool loop = false;     // the topspin was raised into a loop
  bool lucky = false;    // an aim beside the table was pulled back onto it by luck
  bool missWide = false;
  bool shouldMissShot = false;  // the shot tables ordered a miss
  engine::Vector3 aim;          // the aim point on the opponent's half
  HitParameters record;         // the shot's record, stamped on the ball
  FlightParams launch;
  float simDeltaTime = 0;
  const HitParamsDB::SoundClip* clip = nullptr;  // the stroke's sound; none without one
  // Set once the ball flies: its flight reaches the opponent's half, and the walk back.
  bool reachesOtherHalf = false;
  MovePlanParams moveBack;

  // The points the display floats for the stroke.
  int Points() const;
  // The stroke as the match hears of it (which has always carried quality 0 and no ordered miss).
  HitBallParamsPhysicsFlight Report() const;
};
