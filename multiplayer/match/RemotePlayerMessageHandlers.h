#pragma once

#include "match/player/HitBallParamsPhysicsFlight.h"

class MatchBall;
struct MHitBall;
struct MHitBallAvatar;
struct MRemotePosInfo;
struct MStartServeToss;
struct MStartSwipe;

// What a remote player does with the peer's in-match messages, after the online match controller
// has read and checked them (and mirrored them into local space, except the position message).
class RemotePlayerMessageHandlers {
 public:
  virtual ~RemotePlayerMessageHandlers() = default;

  virtual void SetPosition(const MRemotePosInfo& racketPos) = 0;
  // A racket-mode shot.
  virtual void HitBall(MatchBall& ball, const MHitBall& hitBall) = 0;
  // An avatar-mode shot; the stroke to report to the match (all zero when nothing was replayed).
  virtual HitBallParamsPhysicsFlight HitBall(MatchBall& ball, const MHitBallAvatar& hitBall) = 0;
  virtual void SwipeToHit(const MStartSwipe& swipe, MatchBall& ball) = 0;
  virtual void DoStartServe(const MStartServeToss& serveToss) = 0;
  // Share of the peer's ping by which the controller slows the game at a serve toss.
  virtual float ServeTimeOffsetFraction() = 0;
  // Shortest real time between the local swing and its hit that this player needs (0: none).
  virtual float minTimeToHitSeconds() const { return 0.0f; }
};
