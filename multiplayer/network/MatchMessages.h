#pragma once

#include <cstdint>
#include <string>

#include "engine/math/Vector3.h"
#include "match/rules/MGameScoreSync.h"

class ZbNetwork;
struct HitBallParams;
struct HitBallParamsPhysicsFlight;

// The in-match message records besides the intro and the swipe: each writes its fields in its
// order (Send) and reads them back in the same order (Deserialize, after the facade has read the
// header). Reliable on channel 0 unless said otherwise.

// Kind 8, unreliable on channel 1, 15 times a second: the sender's player and ball.
struct MRemotePosInfo {
  engine::Vector3 playerPosition;
  engine::Vector3 ballPos;
  float ballFlightTime = 0;
  // The sender's team tag of the last hitter, -1 for none.
  int32_t playerThatHitBall = -1;
  float realTime = 0;
  int32_t pingTime = 0;
  float framerateScale = 0;
  // Not sent: the receiver's real time since start-up when read.
  float receivedTimestamp = 0;

  void Send(ZbNetwork& network) const;
  void Deserialize(ZbNetwork& network);
};

// Kind 7: a racket player's shot.
struct MHitBall {
  engine::Vector3 ballPosition;
  engine::Vector3 landingPosition;
  float heightAboveNet = 0;
  float timeToLand = 0;
  float spinx = 0;
  float spiny = 0;
  bool isServe = false;
  bool isBallInGame = false;
  bool useNormalTime = false;
  int32_t pingTimeMs = 0;
  float airResistance = 0;
  float rebound = 0;
  float racketTimeScale = 0;

  // The shot's fields and the ping of ZbNetwork::instance(); isBallInGame is the caller's.
  void SetFromHitBallParams(const HitBallParams& p);
  void ConvertFromRemoteToLocalSpace();
  void Send(ZbNetwork& network) const;
  void Deserialize(ZbNetwork& network);
};

// Kind 13: an avatar player's shot.
struct MHitBallAvatar {
  engine::Vector3 ballPosition;
  engine::Vector3 ballVelocity;
  engine::Vector3 ballAngularVelocity;
  engine::Vector3 ballOptionalNormal;
  engine::Vector3 player1StartPosition;
  engine::Vector3 player1EndPosition;
  float timeToGetToPosition = 0;
  float hitFlightTime = 0;
  engine::Vector3 player2CurrentPosition;
  float hitTiming = 0;
  float maxTiming = 0;
  float attackPoints = 0;
  float opponentDefensePoints = 0;
  float reductionFactor = 0;
  float quality = 0;
  float simDeltaTime = 0;
  bool isServe = false;
  bool isBallInGame = false;
  int32_t pingTimeMs = 0;
  int32_t hitType = 0;
  float power = 0;
  bool missWide = false;
  float skillDifference = 0;

  // The stroke's fields and the ping of ZbNetwork::instance(); player2CurrentPosition and isBallInGame are
  // the caller's.
  void SetFromHitBallParamsPhysicsFlight(const HitBallParamsPhysicsFlight& p);
  void ConvertFromRemoteToLocalSpace();
  // Does nothing.
  void PrintOut() const {}
  void Send(ZbNetwork& network) const;
  void Deserialize(ZbNetwork& network);
};

// Kind 6: a chat line, on the channel the sender names.
struct MPresetMessage {
  std::string msg;

  void Send(ZbNetwork& network, uint8_t channel) const;
  void Deserialize(ZbNetwork& network);
};

// Kind 9: the score as the sender judged it (MGameScoreSync, the rules' record); p1 is the
// sender's own player (tag 0).
void WriteGameScoreSync(const MGameScoreSync& sync, ZbNetwork& network);
void ReadGameScoreSync(MGameScoreSync& sync, ZbNetwork& network);
template <class Network>
void MGameScoreSync::Send(Network& network) const {
  WriteGameScoreSync(*this, network);
}
template <class Network>
void MGameScoreSync::Deserialize(Network& network) {
  ReadGameScoreSync(*this, network);
}

// Kind 2: the rematch accepted, with the sender's level, online coins and rating.
struct MRematchAccept {
  int32_t opponentLevel = 0;
  int32_t coins = 0;
  float eloRank = 0;

  void Send(ZbNetwork& network) const;
  void Deserialize(ZbNetwork& network);
};

// Kind 15: the sender's serve toss starts.
struct MStartServeToss {
  int32_t pingTimeMs = 0;
  float framerateScale = 0;

  void Send(ZbNetwork& network) const;
  void Deserialize(ZbNetwork& network);
};
