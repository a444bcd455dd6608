#include "services/login/APIRequest.h"

#include <cctype>

#include "engine/Log.h"
#include "services/login/ZbGameServices.h"

namespace ZarboGames::GameServices {

bool HasText(const std::string& text) {
  for (unsigned char c : text) {
    if (!std::isspace(c)) return true;
  }
  return false;
}

void APIConfigSigner::Sign(APIRequest& request) { request.SetHeader("Authorization", "ZbA " + config_.publicKey); }

APIRequest& APIRequest::Get(const std::string& path) {
  webReq.reset();
  method_ = Method::GET;
  path_ = path;
  body_.clear();
  return *this;
}

APIRequest& APIRequest::PostJson(const std::string& path, const nlohmann::json& record) {
  webReq.reset();
  method_ = Method::POST;
  path_ = path;
  body_ = record.dump();
  return *this;
}

APIRequest& APIRequest::Sign(std::shared_ptr<IRequestSign> signer) {
  requestSign = std::move(signer);
  return *this;
}

APIRequest& APIRequest::SetNonce(std::string value) {
  nonce = std::move(value);
  return *this;
}

std::string APIRequest::ResolveUri(const std::string& base, const std::string& path) {
  std::string trimmed = base.substr(0, base.find_first_of("?#"));
  const size_t scheme = trimmed.find("://");
  const size_t authorityEnd = scheme == std::string::npos ? 0 : trimmed.find('/', scheme + 3);
  if (scheme != std::string::npos && authorityEnd == std::string::npos) return trimmed + "/" + path;
  const size_t lastSlash = trimmed.rfind('/');
  if (lastSlash == std::string::npos || lastSlash < authorityEnd) return trimmed + "/" + path;
  return trimmed.substr(0, lastSlash + 1) + path;
}

std::string APIRequest::GetURI(const std::string& path) const { return ResolveUri(apiConfig.baseURL, path); }

std::unique_ptr<WebRequest> APIRequest::CreateQuery() {
  headers_.clear();
  if (requestSign) requestSign->Sign(*this);
  if (HasText(nonce)) headers_["NonceSecurity"] = nonce;
  if (method_ == Method::GET) {
    if (headers_.empty()) return WebRequest::Get(GetURI(path_));
    // A GET with headers: a raw request without a body is not offered, so signed GETs are refused.
    error = "signed GET requests are not supported";
    return nullptr;
  }
  return WebRequest::PostRaw(GetURI(path_), std::vector<uint8_t>(body_.begin(), body_.end()), headers_);
}

void APIRequest::ParseQueryResponse(const WebRequest& query) {
  if (const auto* bytes = query.bytes(); bytes != nullptr && !bytes->empty()) ParseResponse(*bytes);
}

void APIRequest::ParseResponse(const std::vector<uint8_t>& bytes) {
  responseObj = std::string(bytes.begin(), bytes.end());
}

std::string APIRequest::ErrorResponse() const {
  const auto reply = TryGetJSONResponse<GenericResponse>();
  return reply ? reply->message : "";
}

void APIRequest::Run(ZbGameServices& gs) { gs.Run(shared_from_this()); }

engine::Routine APIRequest::DoQuery() {
  using Clock = std::chrono::steady_clock;
  // Keeps the request alive while its routine runs.
  const std::shared_ptr<APIRequest> self = shared_from_this();
  responseObj.reset();
  status_ = RequestStatus::NotSent;
  error.clear();
  responseCode = 0;
  const auto deadline =
      Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(timeoutSeconds));
  if (getNonceFromServer) {
    auto nonceRequest = API::NonceRequest(apiConfig);
    nonceRequest->timeoutSeconds = timeoutSeconds;
    engine::Routine step = nonceRequest->DoQuery();
    while (step.MoveNext()) co_await engine::NextFrame{};
    const auto reply = nonceRequest->response();
    if (nonceRequest->status() != RequestStatus::Success || !reply || !HasText(reply->nonce)) {
      error = nonceRequest->error.empty() ? "no nonce" : "no nonce: " + nonceRequest->error;
      status_ = RequestStatus::Error;
      co_return;
    }
    nonce = reply->nonce;
  }
  webReq = CreateQuery();
  if (!webReq) {
    status_ = RequestStatus::Error;
    co_return;
  }
  bool timedOut = false;
  while (!webReq->isDone()) {
    if (Clock::now() >= deadline) {
      timedOut = true;
      webReq->Dispose();
      break;
    }
    co_await engine::NextFrame{};
  }
  const auto* bytes = webReq->bytes();
  status_ = timedOut || !webReq->error().empty() || bytes == nullptr || bytes->empty() ? RequestStatus::Error
                                                                                       : RequestStatus::Success;
  ParseQueryResponse(*webReq);
  responseCode = webReq->responseCode();
  error = timedOut ? "timed out after " + std::to_string(timeoutSeconds) + " s" : webReq->error();
  if (status_ == RequestStatus::Error) {
    engine::Log::Warning("Game services request " + path_ + " failed: " + (error.empty() ? "no answer" : error));
  }
  webReq.reset();
}

std::shared_ptr<APIRequestJSON<NonceResponse>> API::NonceRequest(const APIConfig& config) {
  auto request = std::make_shared<APIRequestJSON<NonceResponse>>(config);
  request->Get("auth/nonce");
  return request;
}

std::shared_ptr<APIRequestJSON<LoginResponse>> API::LoginDeviceId(const APIConfig& config,
                                                                  const DeviceIdLoginRequest& body) {
  auto request = std::make_shared<APIRequestJSON<LoginResponse>>(config);
  request->PostJson("auth/deviceid", body);
  request->Sign(std::make_shared<APIConfigSigner>(config));
  request->getNonceFromServer = true;
  return request;
}

std::shared_ptr<APIRequestJSON<TokenResponse>> API::LoginRefresh(const APIConfig& config,
                                                                 const RefreshTokenLoginRequest& body) {
  auto request = std::make_shared<APIRequestJSON<TokenResponse>>(config);
  request->PostJson("auth/refresh", body);
  request->Sign(std::make_shared<APIConfigSigner>(config));
  request->getNonceFromServer = true;
  return request;
}

}  // namespace ZarboGames::GameServices
