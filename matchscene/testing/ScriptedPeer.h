#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "match/rules/ClassicScore.h"
#include "multiplayer/network/MStartSwipe.h"
#include "multiplayer/network/MatchMessages.h"
#include "multiplayer/network/ZbNetworkDeserializer.h"
#include "multiplayer/network/ZbNetworkRoomService.h"

namespace match_testing {

// The other phone of an online match, scripted: it speaks the in-match messages through its own
// room facade. It answers the start sync and the serve handshake, serves (toss, swing, shot),
// returns the local player's first shots of each rally and then gives the point by the rally
// number, two in three to the local player (a score sync from its rules' mirror). All positions and balls it sends are
// in its own space (its player on the near half, z < 0).
class ScriptedPeer : public ZbNetworkDeserializer {
 public:
  // How long the peer takes to answer or announce a serve: 0 answers before the local rules get
  // there, several seconds after them.
  float serveDelay = 0.0f;
  // Shots of the local player returned before the peer gives the point.
  int returnsPerRally = 1;
  int pingMs = 40;

  ClassicScore score;  // tag 0 the peer's player, tag 1 the local player
  int server = 1;      // peer's tags
  std::array<int, 17> received{};
  std::array<int, 17> sent{};
  std::vector<float> positionTimes;  // realTime of each position message received
  int syncsSent = 0;
  MGameScoreSync lastSyncSent;  // as sent: the peer's player is p1
  int syncsReceived = 0;
  bool matchOver = false;

  explicit ScriptedPeer(std::unique_ptr<RoomServiceClient> client);
  ZbNetworkRoomService& network() { return net_; }

  // One frame of the peer's script (after Runtime::Step).
  void Update(float dt);
  void Deserialize(int32_t kind, ZbNetwork& network) override;

 private:
  void SendKind(int32_t kind);
  void Serve();
  void Return();
  void GivePoint(int winnerTag);
  void NextPoint();

  ZbNetworkRoomService net_;
  engine::ScopedConnection poll_;
  bool startSyncSent_ = false;
  int shotsInRally_ = 0;
  int pointNumber_ = 0;
  bool localServeAnnounced_ = false;
  float answerIn_ = -1.0f;    // seconds until the serve answer (kind 11)
  float announceIn_ = -1.0f;  // seconds until the own serve announcement (kind 10)
  float tossIn_ = -1.0f;
  float shotIn_ = -1.0f;
  float returnIn_ = -1.0f;
  float pointIn_ = -1.0f;
  bool serving_ = false;
  int pendingWinner_ = -1;
};

}  // namespace match_testing
