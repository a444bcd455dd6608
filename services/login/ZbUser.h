#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/Singleton.h"
#include "save/records/ZbUserLogin.h"
#include "services/login/LoginRequest.h"
#include "services/login/TokenCipher.h"

namespace ZarboGames::GameServices {

// The installation's game-services login, kept in "l.byte" (the local store only, never the
// cloud; the file is the owner's alone). Its tokens are sealed with the login key (TokenCipher)
// when one is set; they are never logged. The shared instance uses "l.byte".
class ZbUser : public Singleton<ZbUser> {
 public:
  static constexpr const char* DefaultFilename = ZbUserLogin::filename;

  ZbUser() : ZbUser(DefaultFilename) {}
  explicit ZbUser(std::string name);

  // Reads the file (a new login when it is missing or unreadable; tokens that cannot be opened
  // with the key are dropped).
  void Load();
  // Writes the file, tokens sealed; false when it could not be written.
  bool Save();

  // The stored device id; a new random GUID is stored and saved first when there is none.
  std::string deviceId();
  std::string userId() const { return model.userId.value_or(""); }
  std::string userAccessToken() const { return model.accessToken.value_or(""); }
  bool isLoggedIn() const { return HasText(userAccessToken()) && HasText(userId()); }
  // Clears the access token and saves; the user id and the refresh token stay.
  void Logout();

  using OnUser = std::function<void(ZbUser&)>;
  // Logs in again through ZbGameServices with the configuration's services API: refresh token
  // first, else the device id.
  std::shared_ptr<LoginRequest> ReloginUser(OnUser onComplete);
  // Logs in against the given API (tests point it at a server of their own).
  std::shared_ptr<LoginRequest> ReloginUser(const APIConfig& config, OnUser onComplete,
                                            double timeoutSeconds = APIRequest::kDefaultTimeoutSeconds);
  void OnLoginRequestDone(const LoginRequest& request, const OnUser& onComplete);

  // A GUID text: 32 hexadecimal digits in groups of 8-4-4-4-12.
  static std::string NewGuid();

  std::string filename;
  ZbUserLogin model;
  std::optional<std::chrono::system_clock::time_point> lastRelogginTime;
};

}  // namespace ZarboGames::GameServices
