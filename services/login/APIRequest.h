#pragma once

// The game-services login API's requests: JSON over HTTP below APIConfig::baseURL, signed with an
// "Authorization: ZbA <public key>" header and, for the login calls, a one-time nonce fetched from
// "auth/nonce" just before (header "NonceSecurity"). Routines stepped once a frame by
// ZbGameServices; every request ends within its time-out. Main thread only.

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/config/APIConfig.h"
#include "engine/Routine.h"
#include "services/backend/WebRequest.h"
#include "services/login/GameServicesRecords.h"

namespace ZarboGames::GameServices {

enum class RequestStatus { Success = 0, Error = 1, NotSent = 2 };
enum class AuthMethod { DeviceId = 0, RefreshToken = 1 };
enum class Method { GET = 0, POST = 1 };

class APIRequest;

// Adds what signs a request before it is sent.
class IRequestSign {
 public:
  virtual ~IRequestSign() = default;
  virtual void Sign(APIRequest& request) = 0;
};

// Something ZbGameServices runs: its routine, one step a frame.
class IRequest {
 public:
  virtual ~IRequest() = default;
  virtual engine::Routine DoQuery() = 0;
};

// Signs with "Authorization: ZbA <publicKey>".
class APIConfigSigner : public IRequestSign {
 public:
  explicit APIConfigSigner(APIConfig config) : config_(std::move(config)) {}
  void Sign(APIRequest& request) override;

 private:
  APIConfig config_;
};

class ZbGameServices;

class APIRequest : public IRequest, public std::enable_shared_from_this<APIRequest> {
 public:
  // Seconds a request may take, the nonce before it included.
  static constexpr double kDefaultTimeoutSeconds = 20.0;

  explicit APIRequest(APIConfig config) : apiConfig(std::move(config)) {}

  engine::Routine DoQuery() override;

  // Prepare the request (any earlier prepared one is dropped).
  APIRequest& Get(const std::string& path);
  APIRequest& PostJson(const std::string& path, const nlohmann::json& record);
  APIRequest& Sign(std::shared_ptr<IRequestSign> signer);
  APIRequest& SetNonce(std::string value);
  // The path resolved against the base address as a URI reference: a base whose path does not
  // end in "/" loses its last segment.
  std::string GetURI(const std::string& path) const;
  static std::string ResolveUri(const std::string& base, const std::string& path);

  // Adds a header to the prepared request (the signers use it).
  void SetHeader(const std::string& name, const std::string& value) { headers_[name] = value; }
  const std::map<std::string, std::string>& headers() const { return headers_; }

  // The body as JSON read into T; none when it does not parse.
  template <class T>
  std::optional<T> TryGetJSONResponse() const {
    if (!responseObj) return std::nullopt;
    try {
      return nlohmann::json::parse(*responseObj).get<T>();
    } catch (const std::exception&) {
      return std::nullopt;
    }
  }
  // The "message" of an error body, or "".
  std::string ErrorResponse() const;

  void Run(ZbGameServices& gs);
  RequestStatus status() const { return status_; }
  bool isRunning() const { return status_ == RequestStatus::NotSent; }
  bool isComplete() const { return !isRunning(); }

  RequestStatus status_ = RequestStatus::NotSent;
  long responseCode = 0;
  std::string error;
  // The body's text once an answer came.
  std::optional<std::string> responseObj;
  APIConfig apiConfig;
  std::shared_ptr<IRequestSign> requestSign;
  std::string nonce;
  bool getNonceFromServer = false;
  double timeoutSeconds = kDefaultTimeoutSeconds;

 protected:
  virtual std::unique_ptr<WebRequest> CreateQuery();
  virtual void ParseQueryResponse(const WebRequest& query);
  virtual void ParseResponse(const std::vector<uint8_t>& bytes);

 private:
  Method method_ = Method::GET;
  std::string path_;
  std::string body_;
  std::map<std::string, std::string> headers_;
  std::unique_ptr<WebRequest> webReq;
};

// A request whose reply is read as T.
template <class T>
class APIRequestJSON : public APIRequest {
 public:
  using APIRequest::APIRequest;
  std::optional<T> response() const { return TryGetJSONResponse<T>(); }
};

// The prepared requests of the API; none is sent here.
struct API {
  static std::shared_ptr<APIRequestJSON<NonceResponse>> NonceRequest(const APIConfig& config);
  static std::shared_ptr<APIRequestJSON<LoginResponse>> LoginDeviceId(const APIConfig& config,
                                                                      const DeviceIdLoginRequest& request);
  static std::shared_ptr<APIRequestJSON<TokenResponse>> LoginRefresh(const APIConfig& config,
                                                                     const RefreshTokenLoginRequest& request);
};

// Whether the text holds a character other than white space.
bool HasText(const std::string& text);

}  // namespace ZarboGames::GameServices
