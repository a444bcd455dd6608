#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Event.h"
#include "match/rules/MGameScoreSync.h"
#include "matchscene/testing/RecordedStream.h"
#include "multiplayer/network/ZbNetworkDeserializer.h"
#include "multiplayer/network/ZbNetworkRoomService.h"

namespace match_testing {

// The other phone of an online match played back from a recorded stream (MessageRecorder): it
// answers the start sync and the serve handshake live and sends the recorded positions, shots,
// swings, tosses and score syncs at their recorded times, counted from its start sync.
//
// The handshake is live: the recorded start syncs are not sent; at a recorded serve announcement
// (kind 10) it announces its serve and holds its clock until the answer (kind 11) comes; at a
// recorded answer it holds until the local side has announced its serve, then answers. So each
// point's recorded messages start when both phones agree on the serve, whatever the local side's
// own pace. Everything the stream holds is in the recording side's space, as the peer sends it.
//
// A score sync the recording side received marks a point the other side judged then. Here the
// local side plays that part: when its own sync for the point has not come within
// kJudgeGraceSeconds of the mark, the peer gives the point as recorded (the balls the local
// player hits are its to judge). So the score follows the recording, point by point.
class RecordedPeer : public ZbNetworkDeserializer {
 public:
  static constexpr float kJudgeGraceSeconds = 1.5f;

  RecordedPeer(std::unique_ptr<RoomServiceClient> client, RecordedStream stream);
  ZbNetworkRoomService& network() { return net_; }

  // One frame of the playback (after Runtime::Step).
  void Update(float dt);
  void Deserialize(int32_t kind, ZbNetwork& network) override;

  // Every recorded message has gone out (or been answered live).
  bool finished() const { return next_ >= stream_.messages.size(); }
  const RecordedStream& stream() const { return stream_; }
  // The score as the peer last saw it, its own player as p1: from the last sync it sent or got.
  MGameScoreSync score;
  bool hasScore = false;
  std::array<int, 17> received{};
  std::array<int, 17> sent{};
  int syncsSent = 0;
  int syncsReceived = 0;
  // Points the peer gave from a received mark because the local side had not.
  int pointsGivenForTheLocalSide = 0;
  // Seconds the playback has been held at the current handshake step.
  float heldFor = 0.0f;

 private:
  void SendRecorded(const RecordedMessage& m);
  void SendHeader(int32_t kind);
  // False when the playback has to wait for the local side.
  bool Handshake(const RecordedMessage& m);
  // False while the local side may still judge the point of a received mark.
  bool Mark(const RecordedMessage& m, float dt);

  ZbNetworkRoomService net_;
  engine::ScopedConnection poll_;
  RecordedStream stream_;
  std::vector<uint8_t> bytes_;
  size_t next_ = 0;
  float clock_ = 0.0f;  // recorded time reached
  bool started_ = false;
  bool askReceived_ = false;     // the local side announced its serve (kind 10), unanswered
  bool answerReceived_ = false;  // the local side answered the peer's announcement (kind 11)
  bool announced_ = false;       // the peer announced the serve the current record stands for
  float markHeld_ = 0.0f;        // seconds waited at a received mark
};

}  // namespace match_testing
