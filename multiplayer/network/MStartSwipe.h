#pragma once

#include <cstdint>

#include "engine/math/Vector3.h"
#include "match/kinetic/StrokeStart.h"

class ZbNetwork;

// The in-match message with which the opponent's device announces the start of a stroke
// (kind 14); the remote player's body replays its StrokeStart part as it is.
struct MStartSwipe : StrokeStart {
  // Where the swinging player's opponent stands or is heading.
  engine::Vector3 player2Position;
  int32_t hitType = 0;
  float currentBallFlightTime = 0;
  float gameTimescale = 0;
  int32_t pingTimeMs = 0;
  bool isBallNull = false;
  engine::Vector3 ballNullSwipeGesture;
  bool isChosenHitPlanNull = false;
  float framerateScale = 0;

  void Send(ZbNetwork& network) const;
  void Deserialize(ZbNetwork& network);
  // The positions, the hit point and the gesture through RemoteToLocalPos.
  void ConvertFromRemoteToLocalSpace();
};
