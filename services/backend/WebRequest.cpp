#include "services/backend/WebRequest.h"

#include <curl/curl.h>

#include <span>

#include "services/backend/PictureDecoder.h"

namespace {

// The process's multi handle; left alive at exit so that no transfer outlives it.
struct Multi {
  CURLM* handle = nullptr;
  size_t running = 0;
  Multi() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    handle = curl_multi_init();
  }
};

Multi& TheMulti() {
  static Multi* multi = new Multi();
  return *multi;
}

}  // namespace

WebRequest::WebRequest(std::string url) : url_(std::move(url)) {}

WebRequest::~WebRequest() { Dispose(); }

std::unique_ptr<WebRequest> WebRequest::Get(std::string url) {
  std::unique_ptr<WebRequest> request(new WebRequest(std::move(url)));
  if (request->Start()) {
    curl_easy_setopt(static_cast<CURL*>(request->easy_), CURLOPT_HTTPGET, 1L);
    request->Launch();
  }
  return request;
}

std::unique_ptr<WebRequest> WebRequest::PostForm(std::string url,
                                                 const std::vector<std::pair<std::string, std::string>>& fields) {
  std::unique_ptr<WebRequest> request(new WebRequest(std::move(url)));
  request->method_ = "POST";
  CURL* probe = curl_easy_init();
  for (const auto& [name, value] : fields) {
    char* n = curl_easy_escape(probe, name.c_str(), static_cast<int>(name.size()));
    char* v = curl_easy_escape(probe, value.c_str(), static_cast<int>(value.size()));
    if (!request->form_.empty()) request->form_ += '&';
    request->form_ += std::string(n ? n : "") + "=" + (v ? v : "");
    curl_free(n);
    curl_free(v);
  }
  curl_easy_cleanup(probe);
  if (request->Start()) {
    CURL* easy = static_cast<CURL*>(request->easy_);
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request->form_.c_str());
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request->form_.size()));
    request->Launch();
  }
  return request;
}

std::unique_ptr<WebRequest> WebRequest::PostRaw(std::string url, std::vector<uint8_t> body,
                                                const std::map<std::string, std::string>& headers) {
  std::unique_ptr<WebRequest> request(new WebRequest(std::move(url)));
  request->method_ = "POST";
  request->requestBody_ = std::move(body);
  curl_slist* list = nullptr;
  for (const auto& [name, value] : headers) list = curl_slist_append(list, (name + ": " + value).c_str());
  request->headers_ = list;
  if (request->Start()) {
    CURL* easy = static_cast<CURL*>(request->easy_);
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, reinterpret_cast<const char*>(request->requestBody_.data()));
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request->requestBody_.size()));
    if (list) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, list);
    request->Launch();
  }
  return request;
}

bool WebRequest::Start() {
  CURL* easy = curl_easy_init();
  if (!easy) {
    done_ = true;
    error_ = "Cannot start the transfer";
    return false;
  }
  easy_ = easy;
  curl_easy_setopt(easy, CURLOPT_URL, url_.c_str());
  curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(easy, CURLOPT_NOPROXY, "127.0.0.1,localhost,::1");
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WebRequest::OnBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer_);
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMaxBodyBytes));
  curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
  return true;
}

void WebRequest::Launch() {
  CURL* easy = static_cast<CURL*>(easy_);
  if (curl_multi_add_handle(TheMulti().handle, easy) != CURLM_OK) {
    curl_easy_cleanup(easy);
    easy_ = nullptr;
    done_ = true;
    error_ = "Cannot start the transfer";
    return;
  }
  added_ = true;
  ++TheMulti().running;
}

size_t WebRequest::OnBody(char* data, size_t size, size_t count, void* self) {
  auto* request = static_cast<WebRequest*>(self);
  const size_t bytes = size * count;
  if (request->body_.size() + bytes > kMaxBodyBytes) {
    request->tooLarge_ = true;
    request->body_.clear();
    request->body_.shrink_to_fit();
    return 0;  // ends the transfer
  }
  request->body_.insert(request->body_.end(), data, data + bytes);
  return bytes;
}

void WebRequest::PollAll() {
  Multi& multi = TheMulti();
  if (multi.running == 0) return;
  int stillRunning = 0;
  curl_multi_perform(multi.handle, &stillRunning);
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(multi.handle, &left)) {
    if (message->msg != CURLMSG_DONE) continue;
    char* owner = nullptr;
    curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &owner);
    if (owner) reinterpret_cast<WebRequest*>(owner)->Finish(message->data.result);
  }
}

size_t WebRequest::runningCount() { return TheMulti().running; }

bool WebRequest::isDone() {
  if (!done_) PollAll();
  return done_;
}

void WebRequest::Finish(int curlCode) {
  CURL* easy = static_cast<CURL*>(easy_);
  curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &responseCode_);
  const auto code = static_cast<CURLcode>(curlCode);
  if (tooLarge_ || code == CURLE_FILESIZE_EXCEEDED) {
    error_ = "The answer is larger than " + std::to_string(kMaxBodyBytes) + " bytes";
    body_.clear();
    hasBody_ = false;
  } else if (code != CURLE_OK) {
    error_ = errorBuffer_[0] ? std::string(errorBuffer_) : std::string(curl_easy_strerror(code));
    hasBody_ = !body_.empty();
  } else {
    hasBody_ = true;
    if (responseCode_ >= 400) error_ = "HTTP " + std::to_string(responseCode_);
  }
  curl_multi_remove_handle(TheMulti().handle, easy);
  curl_easy_cleanup(easy);
  easy_ = nullptr;
  added_ = false;
  --TheMulti().running;
  done_ = true;
}

void WebRequest::Dispose() {
  if (easy_) {
    CURL* easy = static_cast<CURL*>(easy_);
    if (added_) {
      curl_multi_remove_handle(TheMulti().handle, easy);
      --TheMulti().running;
    }
    curl_easy_cleanup(easy);
    easy_ = nullptr;
    if (!done_) error_ = "The transfer was aborted";
    done_ = true;
  }
  if (headers_) {
    curl_slist_free_all(static_cast<curl_slist*>(headers_));
    headers_ = nullptr;
  }
}

std::shared_ptr<engine::Texture2D> WebRequest::texture() const {
  if (!hasBody_ || !error_.empty()) return nullptr;
  return picture_decoder::Decode(std::span<const uint8_t>(body_.data(), body_.size()));
}
