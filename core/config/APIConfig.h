#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/JsonFields.h"

// Settings of the game-services login client; every value comes from the configuration asset.
struct APIConfig {
  std::string baseURL;
  std::string publicKey;
  std::string privateKey;
};

inline void from_json(const nlohmann::json& j, APIConfig& c) {
  static const engine::json::Fields<APIConfig> fields = engine::json::Fields<APIConfig>()
                                                            .Add("baseURL", &APIConfig::baseURL)
                                                            .Add("publicKey", &APIConfig::publicKey)
                                                            .Add("privateKey", &APIConfig::privateKey);
  fields.Read(j, c);
}
