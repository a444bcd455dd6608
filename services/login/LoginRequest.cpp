#include "services/login/LoginRequest.h"

#include "engine/Log.h"
#include "services/login/ZbGameServices.h"

namespace ZarboGames::GameServices {

void LoginRequest::Run() {
  if (args.gs != nullptr) args.gs->Run(shared_from_this());
}

engine::Routine LoginRequest::DoQuery() {
  const std::shared_ptr<LoginRequest> self = shared_from_this();
  response.reset();
  status_ = RequestStatus::NotSent;
  std::optional<ResponseArgs> result;
  if (args.hasRefreshToken() && args.gs != nullptr) {
    auto refresh = API::LoginRefresh(args.config, RefreshTokenLoginRequest{"", args.refreshToken});
    refresh->timeoutSeconds = args.timeoutSeconds;
    refresh->Run(*args.gs);
    while (refresh->isRunning()) co_await engine::NextFrame{};
    const auto reply = refresh->response();
    if (refresh->status() == RequestStatus::Success && reply && HasText(reply->access_token) &&
        HasText(reply->user_id)) {
      result = ResponseArgs{reply->access_token, args.refreshToken, reply->user_id, AuthMethod::RefreshToken};
    } else {
      engine::Log::Warning("Game services refresh refused (" + std::to_string(refresh->responseCode) + " " +
                           refresh->ErrorResponse() + "); logging in by device id");
    }
  }
  if (!result && args.gs != nullptr) {
    auto login = API::LoginDeviceId(args.config, DeviceIdLoginRequest{args.deviceId});
    login->timeoutSeconds = args.timeoutSeconds;
    login->Run(*args.gs);
    while (login->isRunning()) co_await engine::NextFrame{};
    const auto reply = login->response();
    if (login->status() == RequestStatus::Success && reply && HasText(reply->access_token) &&
        HasText(reply->refresh_token) && HasText(reply->user_id)) {
      result = ResponseArgs{reply->access_token, reply->refresh_token, reply->user_id, AuthMethod::DeviceId};
    } else {
      engine::Log::Warning("Game services device-id login failed (" + std::to_string(login->responseCode) + " " +
                           login->ErrorResponse() + ")");
    }
  }
  if (result) {
    response = std::move(result);
    status_ = RequestStatus::Success;
  } else {
    status_ = RequestStatus::Error;
  }
  if (args.onComplete) args.onComplete(*this);
}

}  // namespace ZarboGames::GameServices
