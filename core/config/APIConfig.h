#pragma once

#include <string>

#include <nlohmann/json.hpp>

// Settings of the game-services login client; every value comes from the configuration asset.
struct APIConfig {
  std::string baseURL;
  std::string publicKey;
  std::string privateKey;
};

inline void from_json(const nlohmann::json& j, APIConfig& c) {
  c.baseURL = j.value("baseURL", c.baseURL);
  c.publicKey = j.value("publicKey", c.publicKey);
  c.privateKey = j.value("privateKey", c.privateKey);
}
