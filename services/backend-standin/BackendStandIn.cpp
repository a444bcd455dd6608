#include "services/backend-standin/BackendStandIn.h"

#include <httplib.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <chrono>
#include <span>

#include "save/store/Base64.h"
#include "save/store/ProtoIO.h"
#include "services/models/Pid.h"

namespace {

// Answers are record bytes; a request body is at most this long.
constexpr size_t kMaxRequestBody = 4 * 1024 * 1024;

std::string Sha256Base64(const std::string& text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha256(), nullptr);
  return base64::Encode(std::span<const uint8_t>(digest, length));
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::optional<std::string> PercentDecode(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    if (i + 2 >= text.size() || HexValue(text[i + 1]) < 0 || HexValue(text[i + 2]) < 0) return std::nullopt;
    out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
    i += 2;
  }
  return out;
}

template <class T>
std::string Encode(const T& record) {
  auto bytes = ProtoIO::SerializeToByteArray(record);
  return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

}  // namespace

BackendStandIn::BackendStandIn(Options options) : options_(std::move(options)) {}

BackendStandIn::~BackendStandIn() { Stop(); }

bool BackendStandIn::Start(std::string* reason) {
  if (options_.privateKey.empty()) {
    if (reason) *reason = "no private key is set";
    return false;
  }
  server_ = std::make_unique<httplib::Server>();
  server_->set_payload_max_length(kMaxRequestBody);
  // One request per connection, so that stopping never waits on an idle kept-alive connection.
  server_->set_keep_alive_max_count(1);
  auto handler = [this](const httplib::Request& request, httplib::Response& response) { Handle(request, response); };
  server_->Get(".*", handler);
  server_->Post(".*", handler);
  if (options_.port == 0) {
    port_ = server_->bind_to_any_port("127.0.0.1");
  } else {
    port_ = server_->bind_to_port("127.0.0.1", options_.port) ? options_.port : -1;
  }
  if (port_ <= 0) {
    if (reason) *reason = "cannot listen on 127.0.0.1:" + std::to_string(options_.port);
    server_.reset();
    port_ = 0;
    return false;
  }
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  // Stopping works only once the server runs.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!server_->is_running() && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

void BackendStandIn::Stop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  released_.notify_all();
  if (server_) server_->stop();
  if (thread_.joinable()) thread_.join();
  server_.reset();
}

std::string BackendStandIn::baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

void BackendStandIn::HoldAnswers(bool hold) {
  {
    std::lock_guard lock(mutex_);
    hold_ = hold;
  }
  released_.notify_all();
}

void BackendStandIn::SetFault(const std::string& path, std::optional<Fault> fault) {
  std::lock_guard lock(mutex_);
  if (fault) {
    faults_[path] = std::move(*fault);
  } else {
    faults_.erase(path);
  }
}

void BackendStandIn::PutImage(const std::string& name, std::vector<uint8_t> bytes) {
  std::lock_guard lock(mutex_);
  images_[name] = std::move(bytes);
}

void BackendStandIn::LinkInstall(const std::string& installId, const std::string& pid) {
  std::lock_guard lock(mutex_);
  pidOfInstall_[installId] = pid;
}

int BackendStandIn::RequestCount(const std::string& path) const {
  std::lock_guard lock(mutex_);
  auto it = requestCounts_.find(path);
  return it == requestCounts_.end() ? 0 : it->second;
}

int BackendStandIn::refusals() const {
  std::lock_guard lock(mutex_);
  return refusals_;
}

std::optional<CloudSyncData> BackendStandIn::StoredSave(const std::string& app, const std::string& pid) const {
  std::lock_guard lock(mutex_);
  auto it = saves_.find({app, pid});
  if (it == saves_.end()) return std::nullopt;
  return it->second;
}

void BackendStandIn::Handle(const httplib::Request& request, httplib::Response& response) {
  const std::string path = request.path.size() > 1 ? request.path.substr(1) : std::string();
  Answer answer;
  {
    std::unique_lock lock(mutex_);
    ++requestCounts_[path];
    released_.wait(lock, [this] { return !hold_ || stopping_; });
    if (stopping_) {
      response.status = 503;
      return;
    }
    if (auto fault = faults_.find(path); fault != faults_.end()) {
      answer = Answer{fault->second.status, fault->second.body, fault->second.contentType};
    } else {
      answer = Route(path, request);
    }
  }
  response.status = answer.status;
  response.set_content(answer.body, answer.contentType);
}

BackendStandIn::Answer BackendStandIn::Route(const std::string& path, const httplib::Request& request) {
  if (path == "client/nonce") return Answer{200, NewNonce(), "text/plain"};
  if (path == "client/time") {
    const auto now =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch());
    return Answer{200, std::to_string(now.count()), "text/plain"};
  }
  if (path.rfind("images/", 0) == 0) {
    auto it = images_.find(path.substr(7));
    if (it == images_.end()) return Answer{404, "no such picture", "text/plain"};
    return Answer{200, std::string(it->second.begin(), it->second.end()), "image/png"};
  }
  const bool known = path == "users/getId" || path == "cs/get" || path == "cs/update";
  if (!known) return Answer{404, "unknown endpoint", "text/plain"};
  if (auto refused = CheckSignature(request)) {
    ++refusals_;
    return Answer{403, *refused, "text/plain"};
  }
  if (path == "users/getId") return GetId(request);
  if (!UseNonce(request.get_param_value("nonce"))) {
    ++refusals_;
    return Answer{409, "unknown or used nonce", "text/plain"};
  }
  if (path == "cs/get" && request.method == "GET") return GetSave(request);
  if (path == "cs/update" && request.method == "POST") return UpdateSave(request);
  return Answer{400, "wrong method", "text/plain"};
}

std::optional<std::string> BackendStandIn::CheckSignature(const httplib::Request& request) const {
  const std::string& target = request.target;
  const size_t at = target.rfind("&sig=");
  if (at == std::string::npos) return "missing signature";
  const auto sig = PercentDecode(std::string_view(target).substr(at + 5));
  if (!sig) return "bad signature";
  if (!request.has_param("ap") || request.get_param_value("ap") != options_.publicKey) return "unknown public key";
  const std::string expected = Sha256Base64(target.substr(0, at) + request.body + options_.privateKey);
  if (sig->size() != expected.size() || CRYPTO_memcmp(sig->data(), expected.data(), expected.size()) != 0) {
    return "bad signature";
  }
  return std::nullopt;
}

std::string BackendStandIn::NewNonce() {
  unsigned char bytes[16];
  RAND_bytes(bytes, sizeof bytes);
  static const char* digits = "0123456789abcdef";
  std::string nonce;
  for (unsigned char b : bytes) {
    nonce += digits[b >> 4];
    nonce += digits[b & 15];
  }
  nonces_.insert(nonce);
  return nonce;
}

bool BackendStandIn::UseNonce(const std::string& nonce) { return !nonce.empty() && nonces_.erase(nonce) == 1; }

BackendStandIn::Answer BackendStandIn::GetId(const httplib::Request& request) {
  const std::string installId = request.get_param_value("installId");
  if (installId.empty()) return Answer{400, "installId missing", "text/plain"};
  std::string pid;
  for (const char* social : {"fbIdForApp", "gId"}) {
    const std::string id = request.get_param_value(social);
    if (id.empty()) continue;
    if (auto it = pidOfSocialId_.find(id); it != pidOfSocialId_.end()) pid = it->second;
  }
  if (pid.empty()) {
    if (auto it = pidOfInstall_.find(installId); it != pidOfInstall_.end()) pid = it->second;
  }
  if (pid.empty()) pid = std::to_string(nextPid_++);
  pidOfInstall_[installId] = pid;
  for (const char* social : {"fbIdForApp", "gId"}) {
    const std::string id = request.get_param_value(social);
    if (!id.empty()) pidOfSocialId_[id] = pid;
  }
  Pid answer;
  answer.pid = pid;
  return Answer{200, Encode(answer)};
}

BackendStandIn::Answer BackendStandIn::GetSave(const httplib::Request& request) {
  const std::string pid = request.get_param_value("pid");
  if (pid.empty()) return Answer{400, "pid missing", "text/plain"};
  CloudSyncData stored;
  if (auto it = saves_.find({request.get_param_value("app"), pid}); it != saves_.end()) stored = it->second;
  if (request.get_param_value("addSnapshotInfo") != "true") {
    stored.snapshotId = 0;
    stored.snapshotGUID.clear();
  }
  return Answer{200, Encode(stored)};
}

BackendStandIn::Answer BackendStandIn::UpdateSave(const httplib::Request& request) {
  const std::string pid = request.get_param_value("pid");
  if (pid.empty()) return Answer{400, "pid missing", "text/plain"};
  std::optional<CloudSyncData> payload;
  if (!ProtoIO::LoadFromBase64String(request.body, payload)) return Answer{400, "unreadable payload", "text/plain"};
  CloudSyncData& stored = saves_[{request.get_param_value("app"), pid}];
  if (request.has_param("snapshotId")) {
    // A snapshot replaces the stored one when it is newer; an older one is answered with what is stored.
    int snapshotId = 0;
    try {
      snapshotId = std::stoi(request.get_param_value("snapshotId"));
    } catch (...) {
      return Answer{400, "bad snapshotId", "text/plain"};
    }
    if (stored.snapshotGUID.empty() || snapshotId > stored.snapshotId) {
      stored.files = payload->files;
      stored.snapshotId = snapshotId;
      stored.snapshotGUID = request.get_param_value("snapshotGUID");
    }
    return Answer{200, Encode(stored)};
  }
  // Per file: a file replaces the stored one when its revision is newer.
  for (const auto& file : payload->files) {
    auto it = std::find_if(stored.files.begin(), stored.files.end(),
                           [&](const CloudSyncData::CloudSyncFile& f) { return f.key == file.key; });
    if (it == stored.files.end()) {
      stored.files.push_back(file);
    } else if (file.revision > it->revision) {
      *it = file;
    }
  }
  CloudSyncData answer = stored;
  answer.snapshotId = 0;
  answer.snapshotGUID.clear();
  return Answer{200, Encode(answer)};
}
