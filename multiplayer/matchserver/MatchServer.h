#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "multiplayer/matchserver/WebSocketMessages.h"
#include "multiplayer/matchserver/ZbServMessages.h"

namespace matchserver {

// The kinds of the JSON text form: members 1 to 9 of ZbServ::MessageType.
enum class MsgType : int32_t {
  MtMsgJoinRoom = 1,
  MtMsgSendMesssage = 2,
  MtMsgRequestMatch = 3,
  MtMsgRequestMatchComplete = 4,
  MtMsgJoinRoomResponse = 5,
  MtMsgPlayerCountChanged = 6,
  MtMsgClientMessage = 7,
  MtMsgRoomMapResponse = 8,
  MtMultiPartMessage = 9,
};

// The JSON text forms.
struct MsgRequestBase {
  int32_t MsgType = 0;
};
struct MsgPlayerData {
  int32_t PlayerIndex = 0;
  std::string PlayerData;
};
struct MsgRequestMatch {
  int32_t MsgType = 0;
  std::string Guid;
  std::string RoomName;
  int32_t Players = 0;
  int32_t Rank = 0;
  std::string RatingChangeName;
  std::string PlayerData;
};
struct MsgRequestMatchComplete {
  int32_t MsgType = 0;
  std::string Guid;
  std::string ServerName;
  std::string RoomName;
  std::string Error;
  int32_t PlayerIndex = 0;
  std::vector<MsgPlayerData> Players;
};

// A value of a room's key-value map: a text, an int32, a float or bytes. The other kinds
// (absent, int64, double, bool) can be handed to RoomMap, which leaves them out.
using RoomMapValue =
    std::variant<std::monostate, std::string, int32_t, float, std::vector<uint8_t>, int64_t, double, bool>;
using RoomMapDictionary = std::map<std::string, RoomMapValue>;

// The message operations of the match finder and the room client.
class MatchServer {
 public:
  // A frame's type: a binary frame's envelope, a text frame's JSON MsgType. False (type
  // MtMsgNone) for a record that is not a data message, a frame above the frame bound, or a
  // payload that does not decode.
  static bool MessageType(const WebSocketRecMessage& record, ZbServ::MessageType& type);
  // The same for the JSON kinds; the type stays MtMsgJoinRoom when the result is false.
  static bool MessageType(const WebSocketRecMessage& record, MsgType& type);
  // The record's text read as the JSON match answer; false on any error.
  static bool ReadMessage(const WebSocketRecMessage& record, MsgRequestMatchComplete& message);

  static ZbServ::MsgRoomMapResponse RoomMap(const RoomMapDictionary& dictionary);
  static void FillDictionary(RoomMapDictionary& dictionary, const ZbServ::MsgRoomMapResponse* map);
  static RoomMapDictionary GetDictionary(const ZbServ::MsgRoomMapResponse* map);

  // A room server name as a match answer may give it: HOST or HOST:PORT (a name or an IPv4
  // address, port 1 to 65535); no scheme, path, user or anything else.
  static bool ValidServerName(std::string_view name);
  // The WebSocket address of a host[:port] server name: ws:// on a loopback host, wss:// on any
  // other, with the root path.
  static std::string ServerUrl(std::string_view serverName);
  // The text of a map value for logs ("[3 bytes]" for bytes).
  static std::string ValueText(const RoomMapValue& value);
};

}  // namespace matchserver
