#pragma once

// The JSON bodies of the game-services login API. Every value is a text; a key the reply lacks
// stays empty, keys a newer server adds are skipped.

#include <string>

#include <nlohmann/json.hpp>

namespace ZarboGames::GameServices {

// Reply of "auth/nonce".
struct NonceResponse {
  std::string nonce;
};
// Body of "auth/deviceid".
struct DeviceIdLoginRequest {
  std::string device_id;
};
// Reply of "auth/deviceid".
struct LoginResponse {
  std::string user_id;
  std::string access_token;
  std::string refresh_token;
};
// Body of "auth/refresh".
struct RefreshTokenLoginRequest {
  std::string nonce;
  std::string refresh_token;
};
// Reply of "auth/refresh".
struct TokenResponse {
  std::string user_id;
  std::string access_token;
};
// An error reply.
struct GenericResponse {
  std::string message;
};

void from_json(const nlohmann::json& j, NonceResponse& r);
void from_json(const nlohmann::json& j, DeviceIdLoginRequest& r);
void from_json(const nlohmann::json& j, LoginResponse& r);
void from_json(const nlohmann::json& j, RefreshTokenLoginRequest& r);
void from_json(const nlohmann::json& j, TokenResponse& r);
void from_json(const nlohmann::json& j, GenericResponse& r);
void to_json(nlohmann::json& j, const NonceResponse& r);
void to_json(nlohmann::json& j, const DeviceIdLoginRequest& r);
void to_json(nlohmann::json& j, const LoginResponse& r);
void to_json(nlohmann::json& j, const RefreshTokenLoginRequest& r);
void to_json(nlohmann::json& j, const TokenResponse& r);
void to_json(nlohmann::json& j, const GenericResponse& r);

}  // namespace ZarboGames::GameServices
