#pragma once

#include "match/rules/ShotParams.h"
#include "match/table/HitObjectTag.h"

// What a contact of the ball means for the rally.
enum class RefereeCall {
  None,     // nothing changes
  MarkNet,  // the serve touched the net
  Bounce,   // a good bounce, the rally goes on
  Let,      // the serve is played again
  PointToHitter,
  PointToReceiver,
};

// Judges each contact of the ball against the stroke in flight.
class ClassicReferee {
 public:
  // Bounces a good stroke makes: two for a serve, one otherwise.
  static int ExpectedBounces(const ShotParams& shot) { return shot.isServeShot ? 2 : 1; }
  // A floor contact before the stroke made its expected bounces.
  static bool IsMissedWide(const ShotParams& shot, HitObjectTag tag) {
    return tag == HitObjectTag::Floor && shot.touchesInTable != ExpectedBounces(shot);
  }
  // Updates the stroke and answers the call. hitterSide is the hitter's table side (-1 or +1);
  // a table contact at contactZ >= 0 is on side +1.
  static RefereeCall Judge(ShotParams& shot, bool isServeBall, HitObjectTag tag, float contactZ, int hitterSide);
};
