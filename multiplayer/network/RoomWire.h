#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "multiplayer/network/RoomReport.h"
#include "multiplayer/network/RoomTypes.h"

// What a room service client asks the room server, one request per WebSocket frame.
struct RoomRequest {
  enum class Op : uint8_t {
    Connect = 0,
    JoinLobby,
    CreateRoom,
    JoinRoom,
    JoinOrCreateRoom,
    JoinRandomRoom,
    LeaveRoom,
    SetRoomProperties,
    RaiseEvent,
    Ping,
  };
  static constexpr uint8_t kLastOp = static_cast<uint8_t>(Op::Ping);

  Op op = Op::Ping;
  std::string appId;
  std::string appName;
  std::string name;
  RoomOptions options;
  TypedLobby lobby;
  RoomProperties expected;
  int32_t expectedMaxPlayers = 0;
  MatchmakingMode mode = MatchmakingMode::FillRoom;
  std::string filter;
  uint8_t code = 0;
  bool reliable = true;
  uint8_t channel = 0;
  std::vector<uint8_t> content;
  // Ping: the client's stamp, echoed back.
  uint64_t stamp = 0;
};

// The byte form of requests and reports between the room server and its clients. Every decode
// reads within the frame and within bounds (texts, property counts, list lengths); a frame that
// breaks them, or has bytes left over, gives nothing.
namespace RoomWire {

constexpr size_t kMaxText = 4096;
constexpr size_t kMaxProperties = 32;
constexpr size_t kMaxActors = 256;
constexpr size_t kMaxContent = 64 * 1024;

// A server frame is a report, or the answer to a ping.
enum class Frame : uint8_t { Report = 0, Pong = 1 };

std::vector<uint8_t> Encode(const RoomRequest& request);
std::optional<RoomRequest> DecodeRequest(std::span<const uint8_t> frame);

// A RaiseEvent request read in place: its content is a view into the frame.
struct EventView {
  uint8_t code = 0;
  bool reliable = true;
  uint8_t channel = 0;
  std::span<const uint8_t> content;
};
// The request when it is a well-formed RaiseEvent (as DecodeRequest reads it), without copying.
std::optional<EventView> DecodeEvent(std::span<const uint8_t> frame);

std::vector<uint8_t> EncodeReport(const RoomReport& report);
// The Event report of an event (as EncodeReport writes it), written over `out`, which keeps its
// capacity.
void EncodeEventReport(std::vector<uint8_t>& out, std::string_view room, int32_t actor, uint8_t code,
                       std::span<const uint8_t> content);
std::vector<uint8_t> EncodePong(uint64_t stamp);
struct ServerFrame {
  Frame frame = Frame::Report;
  RoomReport report;
  uint64_t stamp = 0;
};
std::optional<ServerFrame> DecodeServerFrame(std::span<const uint8_t> frame);

// A room's stored form (the room server keeps it under one key).
std::vector<uint8_t> EncodeProperties(const RoomProperties& properties);
std::optional<RoomProperties> DecodeProperties(std::span<const uint8_t> bytes);

}  // namespace RoomWire
