#pragma once

// The messages of the WebSocket match-server protocol: one message per binary frame, its type in
// field 1 (MsgType) and its payload from tag 101 on. Every message keeps the fields it does not
// know and writes them back after its own. Their rules beside plain protocol buffers (all of them
// the record engine's): a bytes field that occurs more than once reads as the concatenation of
// its occurrences, an empty but present bytes field is written while an empty text is not, a
// float 0 (and -0) writes no field, and a valueType outside its enumeration fails the whole
// write or read.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "save/records/ProtoRecord.h"

namespace ZbServ {

enum class MessageType : int32_t {
  MtMsgNone = 0,
  MtMsgJoinRoom = 1,
  MtMsgSendMesssage = 2,
  MtMsgRequestMatch = 3,
  MtMsgRequestMatchComplete = 4,
  MtMsgJoinRoomResponse = 5,
  MtMsgPlayerCountChanged = 6,
  MtMsgClientMessage = 7,
  MtMsgRoomMapResponse = 8,
  MtMultiPartMessage = 9,
  MtAuthRequest = 10,
  MtAuthResponse = 11,
  MtMsgMatchStateChange = 12,
  MtMsgMatchMessage = 13,
  MtMsgMasterServerStatus = 14,
};
const EnumDescriptor& ProtoEnumDescriptor(MessageType);
// The member's name, or the number for a value outside the enumeration.
std::string ToString(MessageType type);

enum class ErrorType : int32_t { NoError = 0, UserNotAuthenticated = 1, UserDoesNotHavePermission = 2 };
const EnumDescriptor& ProtoEnumDescriptor(ErrorType);

// The envelope: every frame is read as one first to learn its type; the rest of the frame is kept
// as its unknown fields.
struct MessageBase {
  int32_t MsgType = 0;
  ProtoExtensionStore extensions;
  bool operator==(const MessageBase&) const = default;
  static const RecordDescriptor<MessageBase>& Descriptor();
};

struct MsgJoinRoom {
  int32_t MsgType = 0;
  std::string RoomName;
  bool Create = false;
  std::string RoomAuthToken;
  std::string PlayerId;
  ProtoExtensionStore extensions;
  bool operator==(const MsgJoinRoom&) const = default;
  static const RecordDescriptor<MsgJoinRoom>& Descriptor();
};

struct MsgRequestMatch {
  int32_t MsgType = 0;
  std::string Guid;
  std::string RoomName;
  int32_t Players = 0;
  int32_t Rank = 0;
  std::string RatingChangeName;
  std::optional<std::vector<uint8_t>> PlayerData;
  std::string PlayerId;
  std::string GameType;
  std::string GameConfigToken;
  std::string UserAccessToken;
  std::string PlayerDataString;
  ProtoExtensionStore extensions;
  bool operator==(const MsgRequestMatch&) const = default;
  static const RecordDescriptor<MsgRequestMatch>& Descriptor();
};

struct MsgRequestMatchComplete {
  int32_t MsgType = 0;
  std::string Error;
  int32_t ErrorType = 0;  // an ErrorType value, held as a plain number
  std::string Guid;
  std::string RoomAuthToken;
  std::string RoomName;
  std::string ServerName;  // host[:port] of the room server
  int32_t PlayerIndex = 0;
  std::string GameType;
  std::vector<std::string> Players;
  std::string GameConfigToken;
  std::vector<std::string> PlayerData;
  ProtoExtensionStore extensions;
  bool operator==(const MsgRequestMatchComplete&) const = default;
  static const RecordDescriptor<MsgRequestMatchComplete>& Descriptor();
};

struct MsgRoomMapResponse {
  enum class ValueType : int32_t { String = 0, Int32 = 1, Float = 2, Bytes = 3 };
  struct KeyValue {
    std::string Key;
    ValueType valueType = ValueType::String;
    std::string StrValue;
    int32_t Int32Value = 0;
    float FloatValue = 0;
    std::optional<std::vector<uint8_t>> BytesValue;
    ProtoExtensionStore extensions;
    bool operator==(const KeyValue&) const = default;
    static const RecordDescriptor<KeyValue>& Descriptor();
  };

  int32_t MsgType = 0;
  std::string Error;
  std::vector<KeyValue> Data;
  ProtoExtensionStore extensions;
  bool operator==(const MsgRoomMapResponse&) const = default;
  static const RecordDescriptor<MsgRoomMapResponse>& Descriptor();
};
const EnumDescriptor& ProtoEnumDescriptor(MsgRoomMapResponse::ValueType);

struct MsgJoinRoomResponse {
  int32_t MsgType = 0;
  std::string Error;
  std::string PlayerId;
  int32_t PlayerCount = 0;
  Nested<MsgRoomMapResponse> RoomMap;  // a second occurrence merges into the first
  std::optional<std::vector<uint8_t>> GameState;
  std::vector<std::string> ConnectedPlayers;
  ProtoExtensionStore extensions;
  bool operator==(const MsgJoinRoomResponse&) const = default;
  static const RecordDescriptor<MsgJoinRoomResponse>& Descriptor();
};

struct MsgPlayerCountChanged {
  int32_t MsgType = 0;
  std::string PlayerId;
  int32_t PlayerCount = 0;
  int32_t PrevPlayerCount = 0;
  ProtoExtensionStore extensions;
  bool operator==(const MsgPlayerCountChanged&) const = default;
  static const RecordDescriptor<MsgPlayerCountChanged>& Descriptor();
};

struct MsgClientMessage {
  int32_t MsgType = 0;
  std::string PlayerId;
  std::optional<std::vector<uint8_t>> Data;
  ProtoExtensionStore extensions;
  bool operator==(const MsgClientMessage&) const = default;
  static const RecordDescriptor<MsgClientMessage>& Descriptor();
};

struct MultiPartMessage {
  int32_t MsgType = 0;
  std::string MsgId;
  int32_t MsgPart = 0;
  int32_t TotalPars = 0;
  std::optional<std::vector<uint8_t>> Data;
  ProtoExtensionStore extensions;
  bool operator==(const MultiPartMessage&) const = default;
  static const RecordDescriptor<MultiPartMessage>& Descriptor();
};

struct AuthRequest {
  int32_t MsgType = 0;
  std::string UserAccessToken;
  std::string Guid;
  ProtoExtensionStore extensions;
  bool operator==(const AuthRequest&) const = default;
  static const RecordDescriptor<AuthRequest>& Descriptor();
};

struct AuthResponse {
  int32_t MsgType = 0;
  std::string Error;
  bool Success = false;
  std::string Guid;
  ProtoExtensionStore extensions;
  bool operator==(const AuthResponse&) const = default;
  static const RecordDescriptor<AuthResponse>& Descriptor();
};

// No tag 101: its Data is tag 102.
struct MsgMatchStateChange {
  int32_t MsgType = 0;
  std::optional<std::vector<uint8_t>> Data;
  ProtoExtensionStore extensions;
  bool operator==(const MsgMatchStateChange&) const = default;
  static const RecordDescriptor<MsgMatchStateChange>& Descriptor();
};

struct MsgMatchMessage {
  int32_t MsgType = 0;
  int32_t InnerMsgType = 0;
  std::optional<std::vector<uint8_t>> Data;
  ProtoExtensionStore extensions;
  bool operator==(const MsgMatchMessage&) const = default;
  static const RecordDescriptor<MsgMatchMessage>& Descriptor();
};

struct MsgMasterServerStatus {
  int32_t MsgType = 0;
  int32_t RoomsWake = 0;
  int32_t RoomsSleep = 0;
  std::string Address;
  std::string Port;  // the port as text
  bool Active = false;
  ProtoExtensionStore extensions;
  bool operator==(const MsgMasterServerStatus&) const = default;
  static const RecordDescriptor<MsgMasterServerStatus>& Descriptor();
};

// A stored room; it has no envelope and never travels alone in a frame.
struct StoreRoomState {
  std::string Name;
  int64_t SleepStart = 0;
  std::optional<std::vector<uint8_t>> HandlerState;
  std::vector<MsgRoomMapResponse::KeyValue> RoomMap;
  std::optional<std::vector<uint8_t>> HandlerSavedState;
  std::string HandlerName;
  ProtoExtensionStore extensions;
  bool operator==(const StoreRoomState&) const = default;
  static const RecordDescriptor<StoreRoomState>& Descriptor();
};

}  // namespace ZbServ
