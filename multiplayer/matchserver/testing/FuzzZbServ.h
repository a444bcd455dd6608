#pragma once

// The match-server readers on one arbitrary frame: the receiver's rule that learns a frame's type
// (as a binary and as a text frame), the JSON match answer, and every message read as a root
// message, as the client and the test match server read them. Each input gives a message or a
// clean failure, and a message read writes and reads back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "multiplayer/matchserver/MatchServer.h"
#include "multiplayer/matchserver/ZbServMessages.h"
#include "save/records/testing/FuzzRoundTrip.h"

inline void FuzzZbServFrame(std::span<const uint8_t> frame) {
  ZbServ::MessageType type;
  matchserver::MatchServer::MessageType(
      matchserver::WebSocketRecMessage::Create(matchserver::WebSocketMessageType::Message, std::nullopt,
                                               std::vector<uint8_t>(frame.begin(), frame.end())),
      type);
  const auto text = matchserver::WebSocketRecMessage::Create(
      matchserver::WebSocketMessageType::Message,
      std::string(reinterpret_cast<const char*>(frame.data()), frame.size()), std::nullopt);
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
  // A room map read from the frame, as the room client turns it into its dictionary.
  const auto map = ProtoSerializer::Decode<ZbServ::MsgRoomMapResponse>(frame);
  if (map) (void)matchserver::MatchServer::GetDictionary(&*map);
}
