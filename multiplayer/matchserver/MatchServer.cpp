/*
 * Translates between what the match server sends and the types the game works with. MessageType
 * tells a record's kind from its JSON text or its binary base message, so that a caller can then
 * decode the full message, for JSON with ReadMessage. RoomMap and FillDictionary convert room
 * values to and from their wire form, and ValidServerName and ServerUrl turn a server's name into
 * an address. Everything works on its arguments alone, and unreadable input is reported by a
 * return value instead of an exception.
 */
#include "multiplayer/matchserver/MatchServer.h"

#include <cstdio>
#include <exception>

#include <nlohmann/json.hpp>

#include "engine/JsonFields.h"
#include "multiplayer/matchserver/WebSocketConnection.h"

namespace matchserver {

namespace {

using KeyValue = ZbServ::MsgRoomMapResponse::KeyValue;
using ValueType = ZbServ::MsgRoomMapResponse::ValueType;

// Reads the type alone: the other keys of a full message are ignored, so any message can be probed
// with it. The field table is static and is built on the first call only.
void from_json(const nlohmann::json& j, MsgRequestBase& m) {
  static const auto fields =
      engine::json::Fields<MsgRequestBase>().Add("MsgType", &MsgRequestBase::MsgType).IgnoreUnknownKeys();
  fields.Read(j, m);
}

}  // namespace

void from_json(const nlohmann::json& j, MsgPlayerData& m) {
  static const auto fields = engine::json::Fields<MsgPlayerData>()
                                 .Add("PlayerIndex", &MsgPlayerData::PlayerIndex)
                                 .Add("PlayerData", &MsgPlayerData::PlayerData)
                                 .IgnoreUnknownKeys();
  fields.Read(j, m);
}

void from_json(const nlohmann::json& j, MsgRequestMatchComplete& m) {
  using M = MsgRequestMatchComplete;
  static const auto fields = engine::json::Fields<M>()
                                 .Add("MsgType", &M::MsgType)
                                 .Add("Guid", &M::Guid)
                                 .Add("ServerName", &M::ServerName)
                                 .Add("RoomName", &M::RoomName)
                                 .Add("Error", &M::Error)
                                 .Add("PlayerIndex", &M::PlayerIndex)
                                 .Add("Players", &M::Players)
                                 .IgnoreUnknownKeys();
  fields.Read(j, m);
}

namespace {

// The JSON MsgType of a text record, or none.
std::optional<int32_t> TextType(const WebSocketRecMessage& record) {
  // The size is checked before parsing, so an oversized text costs no parse.
  if (!record.strData || record.strData->size() > kMaxFrameBytes) return std::nullopt;
  try {
    MsgRequestBase base;
    from_json(nlohmann::json::parse(*record.strData), base);
    return base.MsgType;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace

bool MatchServer::MessageType(const WebSocketRecMessage& record, ZbServ::MessageType& type) {
  // Set before any check, so the caller has a defined value when false is returned.
  type = ZbServ::MessageType::MtMsgNone;
  if (record.type != WebSocketMessageType::Message) return false;
  if (!record.byteData) {
    const std::optional<int32_t> text = TextType(record);
    if (!text) return false;
    // The number is cast without a check against the known enumerators, so callers should compare
    // with the kinds they handle and ignore the rest.
    type = static_cast<ZbServ::MessageType>(*text);
    return true;
  }
  if (record.byteData->size() > kMaxFrameBytes) return false;
  const auto base = record.ProtoMessage<ZbServ::MessageBase>();
  if (!base) return false;
  type = static_cast<ZbServ::MessageType>(base->MsgType);
  return true;
}

// The type of the second argument selects this overload. On false it leaves MtMsgJoinRoom, a real
// message kind, so the return value must be tested before type is used.
bool MatchServer::MessageType(const WebSocketRecMessage& record, MsgType& type) {
  type = MsgType::MtMsgJoinRoom;
  ZbServ::MessageType full;
  if (!MessageType(record, full)) return false;
  type = static_cast<MsgType>(full);
  return true;
}

bool MatchServer::ReadMessage(const WebSocketRecMessage& record, MsgRequestMatchComplete& message) {
  message = {};
  if (!record.strData || record.strData->size() > kMaxFrameBytes) return false;
  try {
    // Read into a local and moved out only on success: a parse that throws halfway leaves message
    // blank, not partly filled.
    MsgRequestMatchComplete read;
    from_json(nlohmann::json::parse(*record.strData), read);
    message = std::move(read);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// Entries follow the dictionary's order. A dictionary with an int32 5 and a bool gives a map with
// one entry, the 5.
ZbServ::MsgRoomMapResponse MatchServer::RoomMap(const RoomMapDictionary& dictionary) {
  ZbServ::MsgRoomMapResponse map;
  map.MsgType = static_cast<int32_t>(ZbServ::MessageType::MtMsgRoomMapResponse);
  for (const auto& [key, value] : dictionary) {
    KeyValue entry;
    entry.Key = key;
    if (const auto* bytes = std::get_if<std::vector<uint8_t>>(&value)) {
      entry.valueType = ValueType::Bytes;
      entry.BytesValue = *bytes;
    } else if (const auto* i = std::get_if<int32_t>(&value)) {
      entry.valueType = ValueType::Int32;
      entry.Int32Value = *i;
    } else if (const auto* f = std::get_if<float>(&value)) {
      entry.valueType = ValueType::Float;
      entry.FloatValue = *f;
    } else if (const auto* s = std::get_if<std::string>(&value)) {
      entry.valueType = ValueType::String;
      entry.StrValue = *s;
    } else {
      continue;  // absent, or a kind the map does not carry
    }
    map.Data.push_back(std::move(entry));
  }
  return map;
}

// Merges into what is there: a key in the map overwrites the same key in the dictionary, other
// keys stay, and of duplicate keys in the map the last one wins. A null map changes nothing.
void MatchServer::FillDictionary(RoomMapDictionary& dictionary, const ZbServ::MsgRoomMapResponse* map) {
  if (map == nullptr) return;
  for (const KeyValue& entry : map->Data) {
    switch (entry.valueType) {
      case ValueType::String: dictionary[entry.Key] = entry.StrValue; break;
      case ValueType::Int32: dictionary[entry.Key] = entry.Int32Value; break;
      case ValueType::Float: dictionary[entry.Key] = entry.FloatValue; break;
      // Absent bytes are stored as an empty vector, so the key still appears in the dictionary
      // with the bytes type.
      case ValueType::Bytes: dictionary[entry.Key] = entry.BytesValue.value_or(std::vector<uint8_t>{}); break;
    }
  }
}

RoomMapDictionary MatchServer::GetDictionary(const ZbServ::MsgRoomMapResponse* map) {
  RoomMapDictionary dictionary;
  FillDictionary(dictionary, map);
  return dictionary;
}

// Splits at the first colon. A second colon ends up in the port and fails the digit test, so IPv6
// literals are refused, as is a name ending in a colon.
bool MatchServer::ValidServerName(std::string_view name) {
  const size_t colon = name.find(':');
  const std::string_view host = name.substr(0, colon);
  if (host.empty() || host.size() > 253) return false;
  // Letters, digits, dots and hyphens only: a slash, an at sign or a question mark would change
  // the meaning of the address that ServerUrl builds.
  for (char c : host) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
    if (!ok) return false;
  }
  if (colon == std::string_view::npos) return true;
  const std::string_view port = name.substr(colon + 1);
  // Five digits at most keep value at 99999 or less, so the sum below cannot overflow; the last
  // line then refuses 0 and 65536 to 99999.
  if (port.empty() || port.size() > 5) return false;
  unsigned value = 0;
  for (char c : port) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + static_cast<unsigned>(c - '0');
  }
  return value >= 1 && value <= 65535;
}

// The name is inserted as it stands, so it should have passed ValidServerName. The port is left
// out of the loopback test but kept in the result; a loopback host gets plain WebSocket, others
// get TLS.
std::string MatchServer::ServerUrl(std::string_view serverName) {
  const std::string_view host = serverName.substr(0, serverName.find(':'));
  const char* scheme = WebSocketAddress::IsLoopbackHost(host) ? "ws://" : "wss://";
  return scheme + std::string(serverName) + "/";
}

std::string MatchServer::ValueText(const RoomMapValue& value) {
  struct Visitor {
    std::string operator()(std::monostate) const { return ""; }
    std::string operator()(const std::string& s) const { return s; }
    std::string operator()(int32_t i) const { return std::to_string(i); }
    std::string operator()(float f) const {
      char buf[32];
      // Six significant digits without trailing zeros: a float 0.5 reads 0.5, while the double
      // overload gives 0.500000.
      std::snprintf(buf, sizeof buf, "%g", static_cast<double>(f));
      return buf;
    }
    std::string operator()(const std::vector<uint8_t>& b) const { return "[" + std::to_string(b.size()) + " bytes]"; }
    std::string operator()(int64_t i) const { return std::to_string(i); }
    std::string operator()(double d) const { return std::to_string(d); }
    std::string operator()(bool b) const { return b ? "True" : "False"; }
  };
  return std::visit(Visitor{}, value);
}

}  // namespace matchserver
