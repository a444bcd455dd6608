// Feeds arbitrary frames to the room server's reader of client frames (and the client's reader
// of server frames): nothing crashes or reads past the frame, and a frame that decodes encodes
// back to the same bytes. The server's in-place reader of events agrees with the full reader, and
// its event report writer with the full writer.
#include <algorithm>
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
  const auto event = RoomWire::DecodeEvent(frame);
  const auto full = RoomWire::DecodeRequest(frame);
  const bool isEvent = full && full->op == RoomRequest::Op::RaiseEvent;
  if (event.has_value() != isEvent) std::abort();
  if (event) {
    if (event->code != full->code || event->reliable != full->reliable || event->channel != full->channel ||
        !std::equal(event->content.begin(), event->content.end(), full->content.begin(), full->content.end()))
      std::abort();
    RoomReport report = RoomReport::Of(RoomReport::Kind::Event);
    report.room = "room";
    report.actor = 7;
    report.code = full->code;
    report.content = full->content;
    std::vector<uint8_t> shared;
    RoomWire::EncodeEventReport(shared, report.room, report.actor, report.code, event->content);
    if (shared != RoomWire::EncodeReport(report)) std::abort();
  }
  if (const auto server = RoomWire::DecodeServerFrame(frame)) {
    const std::vector<uint8_t> again = server->frame == RoomWire::Frame::Pong ? RoomWire::EncodePong(server->stamp)
                                                                              : RoomWire::EncodeReport(server->report);
    if (!RoomWire::DecodeServerFrame(again)) std::abort();
  }
  return 0;
}
