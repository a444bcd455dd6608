#pragma once

#include <memory>
#include <string>
#include <vector>

#include "matchscene/testing/RecordedStream.h"
#include "multiplayer/network/ZbNetworkRoomService.h"

namespace match_testing {

// The room facade of one side of an online match that also keeps every message it sends: its
// kind, payload bytes and the unscaled game time since the recorder was made (or Restart).
// Messages the facade refuses (too long) are not kept.
class MessageRecorder : public ZbNetworkRoomService {
 public:
  MessageRecorder(std::unique_ptr<RoomServiceClient> client, std::string appId);

  RecordedStream stream;
  // Off: messages are sent but not kept.
  bool recording = true;

  // Time 0 is now.
  void Restart();

  // Keeps a message the other side sent, as received now.
  void MarkReceived(int32_t kind, std::vector<uint8_t> payload);

  using ZbNetwork::Send;
  void Send(bool reliable, uint8_t channel) override;

 private:
  float start_ = 0.0f;
};

}  // namespace match_testing
