// Feeds arbitrary frames to the match-server readers: the receiver's rule that learns a frame's
// type (as a binary and as a text frame) and every message read as a root message, as the client
// and the test match server read them. Each input gives a message or a clean failure, and a
// message read writes and reads back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "multiplayer/matchserver/MatchServer.h"
#include "multiplayer/matchserver/ZbServMessages.h"
#include "save/records/testing/FuzzRoundTrip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> frame(data, size);
  ZbServ::MessageType type;
  matchserver::MatchServer::MessageType(
      matchserver::WebSocketRecMessage::Create(matchserver::WebSocketMessageType::Message, std::nullopt,
                                               std::vector<uint8_t>(frame.begin(), frame.end())),
      type);
  const auto text = matchserver::WebSocketRecMessage::Create(
      matchserver::WebSocketMessageType::Message, std::string(reinterpret_cast<const char*>(data), size), std::nullopt);
  matchserver::MatchServer::MessageType(text, type);
  matchserver::MsgRequestMatchComplete answer;
  matchserver::MatchServer::ReadMessage(text, answer);
  FuzzRoundTrip<ZbServ::MessageBase>(frame);
  FuzzRoundTrip<ZbServ::MsgJoinRoom>(frame);
  FuzzRoundTrip<ZbServ::MsgRequestMatch>(frame);
  FuzzRoundTrip<ZbServ::MsgRequestMatchComplete>(frame);
  FuzzRoundTrip<ZbServ::MsgJoinRoomResponse>(frame);
  FuzzRoundTrip<ZbServ::MsgPlayerCountChanged>(frame);
  FuzzRoundTrip<ZbServ::MsgClientMessage>(frame);
  FuzzRoundTrip<ZbServ::MsgRoomMapResponse>(frame);
  FuzzRoundTrip<ZbServ::MultiPartMessage>(frame);
  FuzzRoundTrip<ZbServ::AuthRequest>(frame);
  FuzzRoundTrip<ZbServ::AuthResponse>(frame);
  FuzzRoundTrip<ZbServ::MsgMatchStateChange>(frame);
  FuzzRoundTrip<ZbServ::MsgMatchMessage>(frame);
  FuzzRoundTrip<ZbServ::MsgMasterServerStatus>(frame);
  FuzzRoundTrip<ZbServ::StoreRoomState>(frame);
  const auto dictionary = matchserver::MatchServer::GetDictionary(nullptr);
  (void)dictionary;
  return 0;
}
