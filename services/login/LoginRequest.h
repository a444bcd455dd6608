#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/config/APIConfig.h"
#include "engine/Routine.h"
#include "services/login/APIRequest.h"

namespace ZarboGames::GameServices {

class ZbGameServices;

// A login: with a stored refresh token first "auth/refresh", and when that does not give a token,
// "auth/deviceid". A call succeeds only with a 2xx answer whose JSON holds its tokens (an error
// body such as a 401's {"message"} is a failure, so the device-id login still runs).
class LoginRequest : public IRequest, public std::enable_shared_from_this<LoginRequest> {
 public:
  struct LoginArgs {
    ZbGameServices* gs = nullptr;
    APIConfig config;
    std::string refreshToken;
    std::string deviceId;
    std::function<void(LoginRequest&)> onComplete;
    // Seconds each call may take.
    double timeoutSeconds = APIRequest::kDefaultTimeoutSeconds;

    bool hasRefreshToken() const { return HasText(refreshToken); }
  };
  struct ResponseArgs {
    std::string accessToken;
    std::string refreshToken;
    std::string userId;
    AuthMethod authMethod = AuthMethod::DeviceId;
  };

  explicit LoginRequest(LoginArgs loginArgs) : args(std::move(loginArgs)) {}

  engine::Routine DoQuery() override;
  // Hands itself to args.gs.
  void Run();

  RequestStatus status() const { return status_; }
  bool isRunning() const { return status_ == RequestStatus::NotSent; }
  bool isComplete() const { return !isRunning(); }

  RequestStatus status_ = RequestStatus::NotSent;
  LoginArgs args;
  std::optional<ResponseArgs> response;
};

}  // namespace ZarboGames::GameServices
