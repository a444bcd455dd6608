#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Texture2D.h"

// One HTTP transfer (libcurl's multi interface). The transfer starts when the request is made and
// moves on only inside isDone(), which does the socket work that is ready without waiting, so the
// frame thread never blocks on the network. Destroying the request (or Dispose) aborts a transfer
// under way. Main thread only. Proxies are not used for loopback addresses; redirects are not
// followed; only http and https are spoken.
class WebRequest {
 public:
  // Bodies longer than this end the transfer with an error.
  static constexpr size_t kMaxBodyBytes = 8 * 1024 * 1024;

  static std::unique_ptr<WebRequest> Get(std::string url);
  // A POST of a form (application/x-www-form-urlencoded) of named fields.
  static std::unique_ptr<WebRequest> PostForm(std::string url,
                                              const std::vector<std::pair<std::string, std::string>>& fields);
  // A POST of raw body bytes with the given headers.
  static std::unique_ptr<WebRequest> PostRaw(std::string url, std::vector<uint8_t> body,
                                             const std::map<std::string, std::string>& headers);

  ~WebRequest();
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;

  // Whether the transfer has ended (with or without an error).
  bool isDone();
  // Empty on success; else what went wrong ("HTTP 403" for an error status).
  const std::string& error() const { return error_; }
  // The body received so far; none once the transfer failed before any answer came.
  const std::vector<uint8_t>* bytes() const { return hasBody_ ? &body_ : nullptr; }
  std::string text() const { return std::string(body_.begin(), body_.end()); }
  const std::string& url() const { return url_; }
  // "GET" or "POST", and the raw body sent (empty for a GET or a form).
  const std::string& method() const { return method_; }
  const std::vector<uint8_t>& requestBody() const { return requestBody_; }
  long responseCode() const { return responseCode_; }
  // The body decoded as a picture; none when it is no picture.
  std::shared_ptr<engine::Texture2D> texture() const;
  // Aborts a transfer under way; the request then counts as done with an error.
  void Dispose();

  // Pumps every running transfer once without waiting (isDone does it too).
  static void PollAll();
  // Transfers under way in this process.
  static size_t runningCount();

 private:
  struct Curl;
  explicit WebRequest(std::string url);
  bool Start();
  void Launch();
  void Finish(int curlCode);
  static size_t OnBody(char* data, size_t size, size_t count, void* self);

  std::string url_;
  std::string method_ = "GET";
  std::vector<uint8_t> requestBody_;
  std::string form_;
  void* easy_ = nullptr;
  void* headers_ = nullptr;
  bool added_ = false;
  bool done_ = false;
  bool hasBody_ = false;
  bool tooLarge_ = false;
  std::vector<uint8_t> body_;
  std::string error_;
  long responseCode_ = 0;
  char errorBuffer_[256] = {};
};
