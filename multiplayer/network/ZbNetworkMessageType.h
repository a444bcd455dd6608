/*
 * Numbers the messages from 0 to 16; the number itself travels as an int32 in the header, so both
 * players' programs must agree on it.
 */
#pragma once

#include <cstdint>

// The kind in a message header.
enum class ZbNetworkMessageType : int32_t {
  HandShakeMessage = 0,
  Intro = 1,
  AcceptRematch = 2,
  DeclineRematch = 3,
  HideIntro = 4,
  MarkerUpdate = 5,
  MultiplayerMessage = 6,
  HitBallMessage = 7,
  MRacketPos = 8,
  GameScoreSync = 9,
  StartServe = 10,
  StartServeRecived = 11,
  InitGameSync = 12,
  HitBallPhysicsMessage = 13,
  StartSwipe = 14,
  StartServeToss = 15,
  ReconnectSync = 16,
};
