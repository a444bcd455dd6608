/*
 * Holds the login in memory with clear tokens and writes it to disk with sealed ones. Load opens
 * the tokens and Save seals a copy, each with a cipher made from the setting at that moment.
 * ReloginUser hands the stored credentials to a LoginRequest, whose completion comes back through
 * OnLoginRequestDone; that updates the model, saves it and only then calls the caller.
 */
#include "services/login/ZbUser.h"

#include <openssl/rand.h>

#include <cstdio>
#include <random>

#include "core/config/ConfigBase.h"
#include "engine/Log.h"
#include "save/store/ProtoIO.h"
#include "services/login/ZbGameServices.h"

namespace ZarboGames::GameServices {

ZbUser::ZbUser(std::string name) : filename(std::move(name)) { Load(); }

void ZbUser::Load() {
  std::optional<ZbUserLogin> loaded;
  // The whole model is replaced, so changes not yet saved are lost.
  model = ProtoIO::LoadFromFileLocal(filename, loaded) && loaded ? std::move(*loaded) : ZbUserLogin{};
  const TokenCipher cipher = TokenCipher::FromSetting();
  bool dropped = false;
  for (std::optional<std::string>* token : {&model.accessToken, &model.refreshToken}) {
    if (!*token) continue;
    if (auto clear = cipher.Open(**token)) {
      *token = std::move(*clear);
    } else {
      // Each token is dropped on its own. The device id is untouched, so a login by device id
      // remains possible.
      token->reset();
      dropped = true;
    }
  }
  if (dropped)
    engine::Log::Warning("The stored game-services tokens cannot be opened with the login key; they are dropped");
}

bool ZbUser::Save() {
  // Sealing works on a copy: done in place, userAccessToken() would return cipher text after the
  // first save.
  ZbUserLogin sealed = model;
  const TokenCipher cipher = TokenCipher::FromSetting();
  for (std::optional<std::string>* token : {&sealed.accessToken, &sealed.refreshToken}) {
    if (*token) *token = cipher.Seal(**token);
  }
  const bool saved = ProtoIO::SaveToFile(filename, sealed);
  if (!saved) engine::Log::Warning("The game-services login could not be saved to " + filename);
  return saved;
}

std::string ZbUser::NewGuid() {
  unsigned char bytes[16];
  if (RAND_bytes(bytes, sizeof bytes) != 1) {
    std::random_device device;
    for (unsigned char& b : bytes) b = static_cast<unsigned char>(device());
  }
  // These two bytes carry the version (4) and variant bits of a random GUID: 0xa7 becomes 0x47
  // here, and 0xc5 becomes 0x85 below.
  bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0f) | 0x40);
  bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3f) | 0x80);
  std::string text;
  char digits[3];
  for (int i = 0; i < 16; ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
    std::snprintf(digits, sizeof digits, "%02x", bytes[i]);
    text += digits;
  }
  return text;
}

std::string ZbUser::deviceId() {
  if (!HasText(model.deviceId.value_or(""))) {
    // The id enters the model before the save, so it is returned and reused in this run even if
    // writing fails.
    model.deviceId = NewGuid();
    Save();
  }
  return *model.deviceId;
}

void ZbUser::Logout() {
  model.accessToken = "";
  Save();
}

std::shared_ptr<LoginRequest> ZbUser::ReloginUser(OnUser onComplete) {
  return ReloginUser(ConfigBase::instance().servicesApiConfig, std::move(onComplete));
}

std::shared_ptr<LoginRequest> ZbUser::ReloginUser(const APIConfig& config, OnUser onComplete, double timeoutSeconds) {
  const engine::Ref<ZbGameServices> gs = ZbGameServices::instance();
  LoginRequest::LoginArgs args;
  args.gs = gs.get();
  args.config = config;
  args.refreshToken = model.refreshToken.value_or("");
  args.deviceId = deviceId();
  args.timeoutSeconds = timeoutSeconds;
  // The callback captures `this`, so this object must still exist when the request completes.
  args.onComplete = [this, onComplete = std::move(onComplete)](LoginRequest& request) {
    OnLoginRequestDone(request, onComplete);
  };
  auto request = std::make_shared<LoginRequest>(std::move(args));
  request->Run();
  return request;
}

void ZbUser::OnLoginRequestDone(const LoginRequest& request, const OnUser& onComplete) {
  if (request.response && request.status() != RequestStatus::Error) {
    lastRelogginTime = std::chrono::system_clock::now();
    model.accessToken = request.response->accessToken;
    model.refreshToken = request.response->refreshToken;
    model.userId = request.response->userId;
    engine::Log::Info(
        "Game services login of user " + userId() +
        (request.response->authMethod == AuthMethod::RefreshToken ? " by refresh token" : " by device id"));
  } else {
    // The refresh token is kept after a failure, so the next ReloginUser passes it again.
    model.accessToken = "";
    model.userId = "";
  }
  Save();
  if (onComplete) onComplete(*this);
}

}  // namespace ZarboGames::GameServices
