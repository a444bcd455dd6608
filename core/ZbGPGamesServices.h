#pragma once

#include <string>

#include <nlohmann/json.hpp>

// The games platform's bridge (player id and its status).
class ZbGPGamesServices {
 public:
  // The platform's answer to a player-id request.
  struct PlayerIdStatusMessage {
    bool isSuccess = false;
    std::string playerId;
  };
};

inline void from_json(const nlohmann::json& j, ZbGPGamesServices::PlayerIdStatusMessage& m) {
  m.isSuccess = j.value("isSuccess", m.isSuccess);
  m.playerId = j.value("playerId", m.playerId);
}
