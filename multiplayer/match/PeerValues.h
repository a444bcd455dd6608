#pragma once

#include "engine/math/Vector3.h"

struct MGameScoreSync;
struct MHitBall;
struct MHitBallAvatar;
struct MRemotePosInfo;
struct MStartServeToss;
struct MStartSwipe;

// The checks every in-match message of the peer passes before the match uses it. A message with
// a value that is not a finite number is dropped (false); the rest is held to its band:
//   ping                 0 .. kMaxPingMs milliseconds
//   frame-rate scale     kMinFrameRateScale .. 1 (a ball's running share of each frame)
//   game time scale      0 .. kMaxGameTimescale (0 leaves the swing rule at 1)
//   simDeltaTime         kMinSimDeltaTime .. kMaxSimDeltaTime seconds (the flight replay's step)
//   player positions     the arena box: |x| <= kArenaHalfWidth, kArenaFloor <= y <= kArenaTop,
//                        |z| <= kArenaHalfLength
// The checks work on the message as received (before it is mirrored; the box is symmetric).
struct PeerValues {
  static constexpr int kMaxPingMs = 5000;
  static constexpr float kMinFrameRateScale = 0.05f;
  static constexpr float kMaxGameTimescale = 4.0f;
  static constexpr float kMinSimDeltaTime = 0.001f;
  static constexpr float kMaxSimDeltaTime = 0.1f;
  static constexpr float kArenaHalfWidth = 6.0f;
  static constexpr float kArenaHalfLength = 8.0f;
  static constexpr float kArenaFloor = -0.5f;
  static constexpr float kArenaTop = 4.0f;

  static bool Take(MRemotePosInfo& m);
  static bool Take(MHitBall& m);
  static bool Take(MHitBallAvatar& m);
  static bool Take(MStartSwipe& m);
  static bool Take(MStartServeToss& m);

  static int Ping(int ms);
  static float FrameRateScale(float scale);
  static engine::Vector3 InArena(engine::Vector3 p);
  static bool Finite(engine::Vector3 v);
};
