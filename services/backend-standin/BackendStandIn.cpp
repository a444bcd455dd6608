#include "services/backend-standin/BackendStandIn.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <charconv>
#include <span>

#include "save/store/Base64.h"
#include "save/store/ProtoIO.h"
#include "services/backend-standin/ReadDeadlineServer.h"
#include "services/backend-standin/SqliteDatabase.h"
#include "services/models/MessageRecords.h"
#include "services/models/Pid.h"

namespace {

// Longest accepted query value, and most pairs in one query.
constexpr size_t kMaxValueBytes = 2048;
constexpr size_t kMaxParams = 64;
// Counters kept for at most this many paths (the known ones and the stored pictures).
constexpr size_t kMaxCountedPaths = 4096;
constexpr const char* kOtherPath = "(other)";

// The database layout; "user_version" carries its version.
constexpr const char* kSchema = R"sql(
CREATE TABLE installs(install_id TEXT PRIMARY KEY, pid TEXT NOT NULL);
CREATE TABLE social_ids(social_id TEXT PRIMARY KEY, pid TEXT NOT NULL);
CREATE TABLE counters(name TEXT PRIMARY KEY, value INTEGER NOT NULL);
CREATE TABLE nonces(nonce TEXT PRIMARY KEY, issued_ms INTEGER NOT NULL);
CREATE INDEX nonces_by_age ON nonces(issued_ms);
CREATE TABLE images(name TEXT PRIMARY KEY, bytes BLOB NOT NULL);
CREATE TABLE saves(app TEXT NOT NULL, pid TEXT NOT NULL, record BLOB NOT NULL, PRIMARY KEY(app, pid));
CREATE TABLE competitions(app TEXT NOT NULL, idx INTEGER NOT NULL, start_ms INTEGER NOT NULL,
                          end_ms INTEGER NOT NULL, PRIMARY KEY(app, idx));
INSERT INTO counters(name, value) VALUES('next_pid', 100001);
PRAGMA user_version = 1;
)sql";

// The methods each known path answers.
struct Endpoint {
  const char* path;
  const char* method;
  bool isSigned;
  bool needsNonce;
};
constexpr Endpoint kEndpoints[] = {
    {"users/getId", "GET", true, false}, {"client/nonce", "GET", false, false}, {"client/time", "GET", false, false},
    {"cs/get", "GET", true, true},       {"cs/update", "POST", true, true},     {"comp/active", "GET", true, false},
};

const Endpoint* FindEndpoint(const std::string& path) {
  for (const auto& endpoint : kEndpoints) {
    if (path == endpoint.path) return &endpoint;
  }
  return nullptr;
}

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

// Well-formed UTF-8: no stray or over-long sequences, no surrogates, nothing above U+10FFFF.
bool IsUtf8(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    int extra = 0;
    uint32_t code = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if (c >= 0xC2 && c <= 0xDF) {
      extra = 1, code = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      extra = 2, code = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      extra = 3, code = c & 0x07;
    } else {
      return false;
    }
    if (i + extra >= text.size()) return false;
    for (int k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3F);
    }
    if ((extra == 2 && code < 0x800) || (extra == 3 && (code < 0x10000 || code > 0x10FFFF)) ||
        (code >= 0xD800 && code <= 0xDFFF)) {
      return false;
    }
    i += extra + 1;
  }
  return true;
}

// The standard alphabet with padding only at the end, nothing else (no spaces or line breaks).
bool IsStrictBase64(std::string_view text) {
  if (text.size() % 4 != 0) return false;
  const size_t data = text.find_last_not_of('=') == std::string_view::npos ? 0 : text.find_last_not_of('=') + 1;
  if (text.size() - data > 2) return false;
  return std::all_of(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(data), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
  });
}

// A whole decimal number in range, nothing around it.
template <class T>
std::optional<T> ParseNumber(std::string_view text) {
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// "2026-12-26T19:30:12.1234567Z" (the fraction optional) as milliseconds since 1970.
std::optional<int64_t> ParseUtcTimestamp(std::string_view text) {
  if (text.size() < 20 || text.back() != 'Z' || text[4] != '-' || text[7] != '-' || text[10] != 'T' ||
      text[13] != ':' || text[16] != ':') {
    return std::nullopt;
  }
  auto field = [&](size_t at, size_t length) { return ParseNumber<int>(text.substr(at, length)); };
  const auto year = field(0, 4), month = field(5, 2), day = field(8, 2);
  const auto hour = field(11, 2), minute = field(14, 2), second = field(17, 2);
  if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
  std::string_view rest = text.substr(19, text.size() - 20);
  int64_t millis = 0;
  if (!rest.empty()) {
    if (rest[0] != '.' || rest.size() < 2 || rest.size() > 10) return std::nullopt;
    const auto digits = rest.substr(1);
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
    std::string three(digits.substr(0, 3));
    three.resize(3, '0');
    millis = *ParseNumber<int>(three);
  }
  const std::chrono::year_month_day date{std::chrono::year(*year), std::chrono::month(static_cast<unsigned>(*month)),
                                         std::chrono::day(static_cast<unsigned>(*day))};
  if (!date.ok() || *hour > 23 || *minute > 59 || *second > 59) return std::nullopt;
  const auto at = std::chrono::sys_days(date) + std::chrono::hours(*hour) + std::chrono::minutes(*minute) +
                  std::chrono::seconds(*second);
  return std::chrono::duration_cast<std::chrono::milliseconds>(at.time_since_epoch()).count() + millis;
}

int64_t RealNowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// The path as it may appear in the log: short and printable.
std::string LoggedPath(const std::string& path) {
  std::string out = path.substr(0, 120);
  for (char& c : out) {
    if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F) c = '?';
  }
  return path.size() > 120 ? out + "..." : out;
}

template <class T>
std::string Encode(const T& record) {
  auto bytes = ProtoIO::SerializeToByteArray(record);
  return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

}  // namespace

BackendStandIn::BackendStandIn(Options options) : options_(std::move(options)) {}

BackendStandIn::~BackendStandIn() { Stop(); }

bool BackendStandIn::OpenDatabase(std::string* reason) {
  db_ = SqliteDatabase::Open(options_.databasePath, reason);
  if (!db_) return false;
  const std::string name = options_.databasePath.empty() ? "the temporary database" : "'" + options_.databasePath + "'";
  auto version = db_->Prepare("PRAGMA user_version");
  const int64_t found = version.Step() ? version.Int(0) : -1;
  auto tables = db_->Prepare("SELECT count(*) FROM sqlite_master");
  const int64_t tableCount = tables.Step() ? tables.Int(0) : -1;
  if (found == 0 && tableCount == 0) {
    SqliteTransaction transaction(*db_);
    if (!db_->ExecuteScript(kSchema, reason) || !transaction.Commit()) {
      if (reason) *reason = "cannot create the tables of " + name + ": " + *reason;
      db_.reset();
      return false;
    }
    return true;
  }
  if (found != kSchemaVersion) {
    if (reason) {
      *reason = name + " has schema version " + std::to_string(found) + "; this stand-in reads version " +
                std::to_string(kSchemaVersion) + " only";
    }
    db_.reset();
    return false;
  }
  return true;
}

bool BackendStandIn::Start(std::string* reason) {
  if (options_.privateKey.empty()) {
    if (reason) *reason = "no private key is set";
    return false;
  }
  {
    std::lock_guard lock(mutex_);
    stopping_ = false;
    if (!OpenDatabase(reason)) return false;
  }
  server_ = std::make_unique<ReadDeadlineServer>(options_.readDeadline, options_.workers);
  server_->set_payload_max_length(options_.maxBodyBytes);
  server_->set_keep_alive_max_count(1);
  auto handler = [this](const httplib::Request& request, httplib::Response& response) { Handle(request, response); };
  server_->Get(".*", handler);
  server_->Post(".*", handler);
  server_->Put(".*", handler);
  server_->Delete(".*", handler);
  server_->Patch(".*", handler);
  server_->Options(".*", handler);
  if (options_.log) {
    server_->set_logger([this](const httplib::Request& request, const httplib::Response& response) {
      options_.log(request.method.substr(0, 10) + " /" + LoggedPath(request.path.substr(request.path.empty() ? 0 : 1)) +
                   " " + std::to_string(response.status));
    });
  }
  if (options_.port == 0) {
    port_ = server_->bind_to_any_port("127.0.0.1");
  } else if (options_.port < 0 || options_.port > 65535) {
    port_ = -1;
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
  if (server_) {
    server_->stop();
    server_->CutConnections();
  }
  if (thread_.joinable()) thread_.join();
  server_.reset();
  std::lock_guard lock(mutex_);
  db_.reset();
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
  if (!db_) return;
  db_->Prepare("INSERT OR REPLACE INTO images(name, bytes) VALUES(?, ?)").Bind(1, name).BindBlob(2, bytes).Run();
}

void BackendStandIn::LinkInstall(const std::string& installId, const std::string& pid) {
  std::lock_guard lock(mutex_);
  SetPidOf("installs", installId, pid);
}

void BackendStandIn::AdvanceClock(std::chrono::seconds by) {
  std::lock_guard lock(mutex_);
  clockOffset_ += by;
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

int BackendStandIn::openNonces() const {
  std::lock_guard lock(mutex_);
  if (!db_) return 0;
  auto count = db_->Prepare("SELECT count(*) FROM nonces WHERE issued_ms >= ?");
  count.Bind(1, NowMs() - std::chrono::duration_cast<std::chrono::milliseconds>(options_.nonceLifetime).count());
  return count.Step() ? static_cast<int>(count.Int(0)) : 0;
}

std::optional<CloudSyncData> BackendStandIn::StoredSave(const std::string& app, const std::string& pid) const {
  std::lock_guard lock(mutex_);
  return LoadSave(app, pid);
}

int64_t BackendStandIn::NowMs() const {
  return RealNowMs() + std::chrono::duration_cast<std::chrono::milliseconds>(clockOffset_).count();
}

std::string BackendStandIn::CountedPath(const std::string& path) const {
  if (FindEndpoint(path)) return path;
  if (path.rfind("images/", 0) == 0 && db_) {
    auto image = db_->Prepare("SELECT 1 FROM images WHERE name = ?");
    image.Bind(1, path.substr(7));
    if (image.Step()) return path;
  }
  return kOtherPath;
}

void BackendStandIn::Handle(const httplib::Request& request, httplib::Response& response) {
  const std::string path = request.path.size() > 1 ? request.path.substr(1) : std::string();
  Answer answer;
  {
    std::unique_lock lock(mutex_);
    if (const std::string counted = CountedPath(path);
        requestCounts_.count(counted) || requestCounts_.size() < kMaxCountedPaths) {
      ++requestCounts_[counted];
    }
    released_.wait(lock, [this] { return !hold_ || stopping_; });
    if (stopping_ || !db_) {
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
  if (answer.status == 405) {
    if (const Endpoint* endpoint = FindEndpoint(path)) response.set_header("Allow", endpoint->method);
  }
  response.set_content(answer.body, answer.contentType);
}

BackendStandIn::Answer BackendStandIn::Route(const std::string& path, const httplib::Request& request) {
  if (path.rfind("images/", 0) == 0) {
    if (request.method != "GET") return Answer{405, "wrong method", "text/plain"};
    auto image = db_->Prepare("SELECT bytes FROM images WHERE name = ?");
    image.Bind(1, path.substr(7));
    if (!image.Step()) return Answer{404, "no such picture", "text/plain"};
    const auto bytes = image.Blob(0);
    return Answer{200, std::string(bytes.begin(), bytes.end()), "image/png"};
  }
  const Endpoint* endpoint = FindEndpoint(path);
  if (!endpoint) return Answer{404, "unknown endpoint", "text/plain"};
  if (request.method != endpoint->method) return Answer{405, "wrong method", "text/plain"};
  if (request.params.size() > kMaxParams) return Answer{400, "too many values", "text/plain"};
  for (const auto& [key, value] : request.params) {
    if (key.size() > 64 || value.size() > kMaxValueBytes) return Answer{400, "value too long", "text/plain"};
    if (!IsUtf8(key) || !IsUtf8(value)) return Answer{400, "value not UTF-8", "text/plain"};
  }
  if (path == "client/nonce") return Answer{200, NewNonce(), "text/plain"};
  if (path == "client/time") return Answer{200, std::to_string(NowMs()), "text/plain"};
  if (endpoint->isSigned) {
    if (auto refused = CheckSignature(request)) {
      ++refusals_;
      return Answer{403, *refused, "text/plain"};
    }
    if (auto refused = CheckTimestamp(request)) {
      ++refusals_;
      return Answer{403, *refused, "text/plain"};
    }
  }
  if (endpoint->needsNonce && !UseNonce(request.get_param_value("nonce"))) {
    ++refusals_;
    return Answer{409, "unknown or used nonce", "text/plain"};
  }
  if (path == "users/getId") return GetId(request);
  if (path == "cs/get") return GetSave(request);
  if (path == "comp/active") return ActiveCompetition(request);
  return UpdateSave(request);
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

std::optional<std::string> BackendStandIn::CheckTimestamp(const httplib::Request& request) const {
  const auto at = ParseUtcTimestamp(request.get_param_value("timestamp"));
  if (!at) return "missing or unreadable timestamp";
  const int64_t window = std::chrono::duration_cast<std::chrono::milliseconds>(options_.timestampWindow).count();
  if (std::llabs(*at - RealNowMs()) > window) return "timestamp outside the window";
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
  const int64_t now = NowMs();
  const int64_t lifetime = std::chrono::duration_cast<std::chrono::milliseconds>(options_.nonceLifetime).count();
  SqliteTransaction transaction(*db_);
  db_->Prepare("DELETE FROM nonces WHERE issued_ms < ?").Bind(1, now - lifetime).Run();
  auto count = db_->Prepare("SELECT count(*) FROM nonces");
  const int64_t open = count.Step() ? count.Int(0) : 0;
  if (open >= static_cast<int64_t>(options_.maxOpenNonces)) {
    // The oldest make room.
    db_->Prepare("DELETE FROM nonces WHERE nonce IN (SELECT nonce FROM nonces ORDER BY issued_ms LIMIT ?)")
        .Bind(1, open - static_cast<int64_t>(options_.maxOpenNonces) + 1)
        .Run();
  }
  db_->Prepare("INSERT INTO nonces(nonce, issued_ms) VALUES(?, ?)").Bind(1, nonce).Bind(2, now).Run();
  transaction.Commit();
  return nonce;
}

bool BackendStandIn::UseNonce(const std::string& nonce) {
  if (nonce.empty() || nonce.size() > 64) return false;
  const int64_t lifetime = std::chrono::duration_cast<std::chrono::milliseconds>(options_.nonceLifetime).count();
  auto use = db_->Prepare("DELETE FROM nonces WHERE nonce = ? AND issued_ms >= ?");
  use.Bind(1, nonce).Bind(2, NowMs() - lifetime);
  return use.Run() && db_->Changes() == 1;
}

std::optional<std::string> BackendStandIn::PidOf(const char* table, const std::string& id) const {
  const bool install = std::string_view(table) == "installs";
  auto find = db_->Prepare(install ? "SELECT pid FROM installs WHERE install_id = ?"
                                   : "SELECT pid FROM social_ids WHERE social_id = ?");
  find.Bind(1, id);
  if (!find.Step()) return std::nullopt;
  return find.Text(0);
}

void BackendStandIn::SetPidOf(const char* table, const std::string& id, const std::string& pid) {
  if (!db_) return;
  const bool install = std::string_view(table) == "installs";
  db_->Prepare(install ? "INSERT OR REPLACE INTO installs(install_id, pid) VALUES(?, ?)"
                       : "INSERT OR REPLACE INTO social_ids(social_id, pid) VALUES(?, ?)")
      .Bind(1, id)
      .Bind(2, pid)
      .Run();
}

std::optional<CloudSyncData> BackendStandIn::LoadSave(const std::string& app, const std::string& pid) const {
  if (!db_) return std::nullopt;
  auto find = db_->Prepare("SELECT record FROM saves WHERE app = ? AND pid = ?");
  find.Bind(1, app).Bind(2, pid);
  if (!find.Step()) return std::nullopt;
  std::optional<CloudSyncData> data;
  if (!ProtoIO::LoadFromByteStream(find.Blob(0), data)) return std::nullopt;
  return data;
}

bool BackendStandIn::StoreSave(const std::string& app, const std::string& pid, const CloudSyncData& data) {
  auto bytes = ProtoIO::SerializeToByteArray(data);
  if (!bytes) return false;
  return db_->Prepare("INSERT OR REPLACE INTO saves(app, pid, record) VALUES(?, ?, ?)")
      .Bind(1, app)
      .Bind(2, pid)
      .BindBlob(3, std::vector<uint8_t>(bytes->begin(), bytes->end()))
      .Run();
}

BackendStandIn::Answer BackendStandIn::GetId(const httplib::Request& request) {
  const std::string installId = request.get_param_value("installId");
  if (installId.empty()) return Answer{400, "installId missing", "text/plain"};
  SqliteTransaction transaction(*db_);
  std::optional<std::string> pid;
  for (const char* social : {"fbIdForApp", "gId"}) {
    const std::string id = request.get_param_value(social);
    if (id.empty()) continue;
    if (auto found = PidOf("social_ids", id)) pid = found;
  }
  if (!pid) pid = PidOf("installs", installId);
  if (!pid) {
    auto next = db_->Prepare("SELECT value FROM counters WHERE name = 'next_pid'");
    const int64_t value = next.Step() ? next.Int(0) : 100001;
    db_->Prepare("UPDATE counters SET value = ? WHERE name = 'next_pid'").Bind(1, value + 1).Run();
    pid = std::to_string(value);
  }
  SetPidOf("installs", installId, *pid);
  for (const char* social : {"fbIdForApp", "gId"}) {
    const std::string id = request.get_param_value(social);
    if (!id.empty()) SetPidOf("social_ids", id, *pid);
  }
  if (!transaction.Commit()) return Answer{500, "cannot store the player", "text/plain"};
  Pid answer;
  answer.pid = *pid;
  return Answer{200, Encode(answer)};
}

BackendStandIn::Answer BackendStandIn::GetSave(const httplib::Request& request) {
  const std::string pid = request.get_param_value("pid");
  if (pid.empty()) return Answer{400, "pid missing", "text/plain"};
  CloudSyncData stored = LoadSave(request.get_param_value("app"), pid).value_or(CloudSyncData{});
  if (request.get_param_value("addSnapshotInfo") != "true") {
    stored.snapshotId = 0;
    stored.snapshotGUID.clear();
  }
  return Answer{200, Encode(stored)};
}

BackendStandIn::Answer BackendStandIn::UpdateSave(const httplib::Request& request) {
  const std::string pid = request.get_param_value("pid");
  if (pid.empty()) return Answer{400, "pid missing", "text/plain"};
  if (!IsStrictBase64(request.body)) return Answer{400, "payload is not Base64", "text/plain"};
  std::optional<CloudSyncData> payload;
  if (!ProtoIO::LoadFromBase64String(request.body, payload)) return Answer{400, "unreadable payload", "text/plain"};
  const std::string app = request.get_param_value("app");
  CloudSyncData stored = LoadSave(app, pid).value_or(CloudSyncData{});
  if (request.has_param("snapshotId")) {
    // A snapshot replaces the stored one when it is newer; an older one is answered with what is stored.
    const auto snapshotId = ParseNumber<int32_t>(request.get_param_value("snapshotId"));
    if (!snapshotId) return Answer{400, "bad snapshotId", "text/plain"};
    if (stored.snapshotGUID.empty() || *snapshotId > stored.snapshotId) {
      stored.files = payload->files;
      stored.snapshotId = *snapshotId;
      stored.snapshotGUID = request.get_param_value("snapshotGUID");
      if (!StoreSave(app, pid, stored)) return Answer{500, "cannot store the save", "text/plain"};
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
  if (!StoreSave(app, pid, stored)) return Answer{500, "cannot store the save", "text/plain"};
  CloudSyncData answer = stored;
  answer.snapshotId = 0;
  answer.snapshotGUID.clear();
  return Answer{200, Encode(answer)};
}

std::optional<BackendStandIn::Competition> BackendStandIn::CurrentCompetition(const std::string& app) {
  const int64_t now = NowMs();
  const int64_t length = std::chrono::duration_cast<std::chrono::milliseconds>(options_.competitionLength).count();
  if (length <= 0) return std::nullopt;
  SqliteTransaction transaction(*db_);
  auto last = db_->Prepare("SELECT idx, start_ms, end_ms FROM competitions WHERE app = ? ORDER BY idx DESC LIMIT 1");
  last.Bind(1, app);
  Competition competition;
  if (last.Step()) {
    competition = Competition{static_cast<int32_t>(last.Int(0)), last.Int(1), last.Int(2)};
  } else {
    // The first competition of an app starts when it is first asked for.
    competition = Competition{1, now, now + length};
    db_->Prepare("INSERT INTO competitions(app, idx, start_ms, end_ms) VALUES(?, ?, ?, ?)")
        .Bind(1, app)
        .Bind(2, int64_t{competition.index})
        .Bind(3, competition.startMs)
        .Bind(4, competition.endMs)
        .Run();
  }
  // Each ended competition is followed at once by the next one of the same length.
  while (competition.endMs <= now) {
    const int64_t skipped = (now - competition.endMs) / length;
    competition = Competition{competition.index + 1 + static_cast<int32_t>(skipped),
                              competition.endMs + skipped * length, competition.endMs + (skipped + 1) * length};
    db_->Prepare("INSERT INTO competitions(app, idx, start_ms, end_ms) VALUES(?, ?, ?, ?)")
        .Bind(1, app)
        .Bind(2, int64_t{competition.index})
        .Bind(3, competition.startMs)
        .Bind(4, competition.endMs)
        .Run();
  }
  if (!transaction.Commit()) return std::nullopt;
  return competition;
}

BackendStandIn::Answer BackendStandIn::ActiveCompetition(const httplib::Request& request) {
  const std::string app = request.get_param_value("app");
  if (app.empty()) return Answer{400, "app missing", "text/plain"};
  const auto competition = CurrentCompetition(app);
  if (!competition) return Answer{500, "cannot work out the competition", "text/plain"};
  CompetitionMessage answer;
  answer.competitionIndex = competition->index;
  answer.compEndTimestamp = (competition->endMs - NowMs()) / 1000;
  return Answer{200, Encode(answer)};
}
