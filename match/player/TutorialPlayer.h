#pragma once

#include <optional>
#include <string>

#include "engine/math/Vector3.h"
#include "match/player/TableTennisAIPlayer.h"

// The opponent of the tutorial match: the computer player with a scripted stroke that always
// aims safely onto the table (no draws, no ordered misses) and no walk after the shot, struck
// through BallStrike like every stroke. The tutorial steps set where its next ball goes and when
// it may hit.
class TutorialPlayer : public TableTennisAIPlayer {
 public:
  // Where the tutorial wants its balls; kept for every shot until another is set.
  struct DesiredAim {
    engine::Vector3 desiredShootPosition;  // landing point on the table
    float spin = 0;
  };

  float serveHeightAboveNet = 0.2f;
  float floorMoveSpeed = 2;
  float strength = 0.5f;  // 0 the slowest, 1 the fastest speed that lands
  std::string hitSound;
  std::optional<DesiredAim> myDesiredAim;

  float GetSpeed(int shotsInPoint) override;
  void ShootBall(bool isServe, KineticElementHit* hit) override;
};
