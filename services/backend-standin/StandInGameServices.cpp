// The game-services login API below "gs/v1/": "auth/nonce" (GET, a one-use nonce),
// "auth/deviceid" and "auth/refresh" (POST, JSON bodies, "Authorization: ZbA <public key>" and
// the nonce in "NonceSecurity"). Refusals are 401 (400 for a body that is no JSON object) with
// {"message"}. Users are kept by device id; refresh tokens only as their SHA-256, and no token is
// logged.

#include <openssl/rand.h>

#include <nlohmann/json.hpp>

#include "services/backend-standin/StandInRoutes.h"

using namespace standin;

namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS gs_users(user_id TEXT PRIMARY KEY, device_id TEXT UNIQUE NOT NULL, "
    "refresh_hash TEXT);";

std::string RandomHex(size_t bytes) {
  std::vector<unsigned char> random(bytes);
  RAND_bytes(random.data(), static_cast<int>(random.size()));
  static const char* digits = "0123456789abcdef";
  std::string text;
  for (unsigned char b : random) {
    text += digits[b >> 4];
    text += digits[b & 15];
  }
  return text;
}

// The text member of the body, or none.
std::optional<std::string> TextMember(const nlohmann::json& body, const char* key) {
  const auto found = body.find(key);
  if (found == body.end() || !found->is_string()) return std::nullopt;
  return found->get<std::string>();
}

}  // namespace

BackendStandIn::Answer BackendStandIn::GameServices(const std::string& path, const httplib::Request& request) {
  const auto Json = [](int status, const nlohmann::json& body) {
    return Answer{status, body.dump(), "application/json"};
  };
  const auto Refused = [&Json](int status, const std::string& message) {
    return Json(status, nlohmann::json{{"message", message}});
  };
  std::string reason;
  if (!db_->ExecuteScript(kSchema, &reason)) return Refused(500, "cannot keep users");
  if (path == "auth/nonce") {
    if (request.method != "GET") return Refused(405, "wrong method");
    return Json(200, nlohmann::json{{"nonce", NewNonce()}});
  }
  if (path != "auth/deviceid" && path != "auth/refresh") return Refused(404, "unknown endpoint");
  if (request.method != "POST") return Refused(405, "wrong method");
  if (request.get_header_value("Authorization") != "ZbA " + options_.publicKey) return Refused(401, "not authorized");
  if (!UseNonce(request.get_header_value("NonceSecurity"))) return Refused(401, "bad nonce");
  if (request.body.size() > options_.maxBodyBytes) return Refused(413, "body too large");
  const nlohmann::json body = nlohmann::json::parse(request.body, nullptr, false);
  if (!body.is_object()) return Refused(400, "the body is no JSON object");

  if (path == "auth/deviceid") {
    const auto device = TextMember(body, "device_id");
    if (!device || device->empty() || device->size() > 128 || !IsUtf8(*device)) return Refused(401, "bad device id");
    std::string userId;
    auto known = db_->Prepare("SELECT user_id FROM gs_users WHERE device_id = ?");
    known.Bind(1, *device);
    if (known.Step()) {
      userId = known.Text(0);
    } else {
      userId = "gs-" + RandomHex(8);
      db_->Prepare("INSERT INTO gs_users(user_id, device_id) VALUES(?, ?)").Bind(1, userId).Bind(2, *device).Run();
    }
    const std::string refresh = RandomHex(24);
    db_->Prepare("UPDATE gs_users SET refresh_hash = ? WHERE user_id = ?")
        .Bind(1, Sha256Base64(refresh))
        .Bind(2, userId)
        .Run();
    return Json(200, nlohmann::json{{"user_id", userId}, {"access_token", RandomHex(24)}, {"refresh_token", refresh}});
  }

  const auto refresh = TextMember(body, "refresh_token");
  if (!refresh || refresh->empty() || refresh->size() > 256) return Refused(401, "bad refresh token");
  auto owner = db_->Prepare("SELECT user_id FROM gs_users WHERE refresh_hash = ?");
  owner.Bind(1, Sha256Base64(*refresh));
  if (!owner.Step()) return Refused(401, "unknown refresh token");
  return Json(200, nlohmann::json{{"user_id", owner.Text(0)}, {"access_token", RandomHex(24)}});
}
