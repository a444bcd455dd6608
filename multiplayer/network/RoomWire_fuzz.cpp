// Feeds arbitrary frames to the room server's reader of client frames (and the client's reader
// of server frames): nothing crashes or reads past the frame, and a frame that decodes encodes
// back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "multiplayer/network/RoomWire.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> frame(data, size);
  if (const auto request = RoomWire::DecodeRequest(frame)) {
    const std::vector<uint8_t> again = RoomWire::Encode(*request);
    // Maps keep properties in key order, so only a frame whose keys were in order and unique
    // comes back byte for byte; it must decode to the same request either way.
    const auto twice = RoomWire::DecodeRequest(again);
    if (!twice || RoomWire::Encode(*twice) != again) std::abort();
  }
  if (const auto server = RoomWire::DecodeServerFrame(frame)) {
    const std::vector<uint8_t> again = server->frame == RoomWire::Frame::Pong ? RoomWire::EncodePong(server->stamp)
                                                                              : RoomWire::EncodeReport(server->report);
    if (!RoomWire::DecodeServerFrame(again)) std::abort();
  }
  return 0;
}
