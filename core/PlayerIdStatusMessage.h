#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/JsonFields.h"

// The games platform's answer to a player-id request (ZbGPGamesServices::PlayerIdStatusMessage).
struct PlayerIdStatusMessage {
  bool isSuccess = false;
  std::string playerId;
};

// A reply of the platform: keys a newer platform adds are skipped.
inline void from_json(const nlohmann::json& j, PlayerIdStatusMessage& m) {
  static const engine::json::Fields<PlayerIdStatusMessage> fields =
      engine::json::Fields<PlayerIdStatusMessage>()
          .Add("isSuccess", &PlayerIdStatusMessage::isSuccess)
          .Add("playerId", &PlayerIdStatusMessage::playerId)
          .IgnoreUnknownKeys();
  fields.Read(j, m);
}

inline void to_json(nlohmann::json& j, const PlayerIdStatusMessage& m) {
  j = nlohmann::json{{"isSuccess", m.isSuccess}, {"playerId", m.playerId}};
}
