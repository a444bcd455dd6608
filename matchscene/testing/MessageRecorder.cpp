/*
 * Sends messages through the room service and keeps a copy of them in a stream. Messages from the
 * other side enter through MarkReceived, so both directions share one clock and one list.
 */
#include "matchscene/testing/MessageRecorder.h"

#include <utility>

#include "engine/Time.h"

namespace match_testing {

MessageRecorder::MessageRecorder(std::unique_ptr<RoomServiceClient> client, std::string appId)
    : ZbNetworkRoomService(std::move(client), std::move(appId)), start_(engine::Time::unscaledTime()) {}

void MessageRecorder::Restart() {
  start_ = engine::Time::unscaledTime();
  stream.messages.clear();
}

void MessageRecorder::MarkReceived(int32_t kind, std::vector<uint8_t> payload) {
  if (!recording) return;
  RecordedMessage m;
  m.time = engine::Time::unscaledTime() - start_;
  m.kind = kind;
  m.received = true;
  m.payload = std::move(payload);
  stream.messages.push_back(std::move(m));
}

void MessageRecorder::Send(bool reliable, uint8_t channel) {
  ZbNetworkRoomService::Send(reliable, channel);
  // Read after the base class has sent, so this relies on the written bytes still being there.
  const std::span<const uint8_t> bytes = written();
  if (!recording || writeOverflowed() || bytes.size() < static_cast<size_t>(kHeaderSize)) return;
  RecordedMessage m;
  m.time = engine::Time::unscaledTime() - start_;
  // The kind is stored low byte first at offset 8: bytes 0a 00 00 00 give 10. The top byte is made
  // unsigned before the shift so that it cannot overflow a signed int.
  m.kind = static_cast<int32_t>(bytes[8] | bytes[9] << 8 | bytes[10] << 16 | static_cast<uint32_t>(bytes[11]) << 24);
  m.reliable = reliable;
  m.channel = channel;
  m.payload.assign(bytes.begin() + kHeaderSize, bytes.end());
  stream.messages.push_back(std::move(m));
}

}  // namespace match_testing
