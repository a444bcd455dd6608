/*
 * Declares the asset that holds the list of quick messages, together with the functions that read
 * it from JSON.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/AssetSingleton.h"

// The quick messages players can send in an online match: the asset "PredefinedMessages".
class PredefinedMessages : public AssetSingleton<PredefinedMessages> {
 public:
  static constexpr const char* kTypeName = "PredefinedMessages";

  enum class MultiplayerMessageType { basic = 0 };
  struct MultiplayerMessage {
    MultiplayerMessageType type = MultiplayerMessageType::basic;
    std::string message;
  };

  std::vector<MultiplayerMessage> messages;
};

// These are free functions in the namespace of the class, because nlohmann::json finds from_json
// by argument-dependent lookup; moved elsewhere, they would not be found.
void from_json(const nlohmann::json& j, PredefinedMessages::MultiplayerMessage& message);
void from_json(const nlohmann::json& j, PredefinedMessages& messages);
