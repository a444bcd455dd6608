#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/JsonFields.h"

// The games platform's bridge (player id and its status).
class ZbGPGamesServices {
 public:
  // The platform's answer to a player-id request.
  struct PlayerIdStatusMessage {
    bool isSuccess = false;
    std::string playerId;
  };
};

// A reply of the platform: keys a newer platform adds are skipped.
inline void from_json(const nlohmann::json& j, ZbGPGamesServices::PlayerIdStatusMessage& m) {
  using Message = ZbGPGamesServices::PlayerIdStatusMessage;
  static const engine::json::Fields<Message> fields = engine::json::Fields<Message>()
                                                          .Add("isSuccess", &Message::isSuccess)
                                                          .Add("playerId", &Message::playerId)
                                                          .IgnoreUnknownKeys();
  fields.Read(j, m);
}
