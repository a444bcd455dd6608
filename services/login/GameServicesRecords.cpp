#include "services/login/GameServicesRecords.h"

#include "engine/JsonFields.h"

namespace ZarboGames::GameServices {

namespace {

template <class T>
using Fields = engine::json::Fields<T>;

}  // namespace

void from_json(const nlohmann::json& j, NonceResponse& r) {
  static const auto fields = Fields<NonceResponse>().Add("nonce", &NonceResponse::nonce).IgnoreUnknownKeys();
  fields.Read(j, r);
}
void from_json(const nlohmann::json& j, DeviceIdLoginRequest& r) {
  static const auto fields =
      Fields<DeviceIdLoginRequest>().Add("device_id", &DeviceIdLoginRequest::device_id).IgnoreUnknownKeys();
  fields.Read(j, r);
}
void from_json(const nlohmann::json& j, LoginResponse& r) {
  static const auto fields = Fields<LoginResponse>()
                                 .Add("user_id", &LoginResponse::user_id)
                                 .Add("access_token", &LoginResponse::access_token)
                                 .Add("refresh_token", &LoginResponse::refresh_token)
                                 .IgnoreUnknownKeys();
  fields.Read(j, r);
}
void from_json(const nlohmann::json& j, RefreshTokenLoginRequest& r) {
  static const auto fields = Fields<RefreshTokenLoginRequest>()
                                 .Add("nonce", &RefreshTokenLoginRequest::nonce)
                                 .Add("refresh_token", &RefreshTokenLoginRequest::refresh_token)
                                 .IgnoreUnknownKeys();
  fields.Read(j, r);
}
void from_json(const nlohmann::json& j, TokenResponse& r) {
  static const auto fields = Fields<TokenResponse>()
                                 .Add("user_id", &TokenResponse::user_id)
                                 .Add("access_token", &TokenResponse::access_token)
                                 .IgnoreUnknownKeys();
  fields.Read(j, r);
}
void from_json(const nlohmann::json& j, GenericResponse& r) {
  static const auto fields = Fields<GenericResponse>().Add("message", &GenericResponse::message).IgnoreUnknownKeys();
  fields.Read(j, r);
}

void to_json(nlohmann::json& j, const NonceResponse& r) { j = {{"nonce", r.nonce}}; }
void to_json(nlohmann::json& j, const DeviceIdLoginRequest& r) { j = {{"device_id", r.device_id}}; }
void to_json(nlohmann::json& j, const LoginResponse& r) {
  j = {{"user_id", r.user_id}, {"access_token", r.access_token}, {"refresh_token", r.refresh_token}};
}
void to_json(nlohmann::json& j, const RefreshTokenLoginRequest& r) {
  j = {{"nonce", r.nonce}, {"refresh_token", r.refresh_token}};
}
void to_json(nlohmann::json& j, const TokenResponse& r) {
  j = {{"user_id", r.user_id}, {"access_token", r.access_token}};
}
void to_json(nlohmann::json& j, const GenericResponse& r) { j = {{"message", r.message}}; }

}  // namespace ZarboGames::GameServices
