/*
 * Builds the addresses and queries of the identity, nonce, server time and cloud-save requests and
 * checks the answers of the first three. Each GetUrl starts from the URL base in Constants and
 * adds its own path and parameters. The identity and cloud-save addresses end in Signed, so
 * anything the signature must cover has to be added before that call. Addresses are made from the
 * fields at the moment CreateQuery runs, so pid, nonce and payload must be set by then.
 */
#include "services/backend/BackendRequests.h"

#include <charconv>

#include "core/config/ConfigBase.h"
#include "engine/WallClock.h"
#include "save/store/ZbUID.h"
#include "services/backend/CatalogueRequest.h"

using Backend = ZbServerRequestsBackend;
using backend_catalogue::Constants;
using backend_catalogue::Signed;

namespace {

bool HasText(const std::string& text) { return text.find_first_not_of(" \t\r\n") != std::string::npos; }

}  // namespace

// Both ids are read once, here: a source filled after construction has no effect on this request.
Backend::IdRequest::IdRequest() : installId(ZbUID::InstallId()), app(Constants().appName) {
  if (const SocialIdSource* source = Seam<SocialIdSource>::Find()) fbIdForApp = (*source)();
}

std::optional<std::string> Backend::IdRequest::GetPid() const {
  const Pid* answer = response();
  return answer ? answer->pid : std::nullopt;
}

std::string Backend::IdRequest::GetUrl() {
  UrlBuilder builder(Constants().urlBase);
  builder.addPath(Constants().getIdUrlPath).addParams("installId", installId).addParams("app", app);
  if (!fbId.empty()) builder.addParams("fbId", fbId);
  // None differs from any text, so it passes this test and is handed to addParams.
  if (fbIdForApp != std::optional<std::string>("")) builder.addParams("fbIdForApp", fbIdForApp);
  if (!gId.empty()) builder.addParams("gId", gId);
  return Signed(builder);
}

void Backend::IdRequest::ParseResponse(std::span<const uint8_t> bytes) {
  ProtoRequest<Pid>::ParseResponse(bytes);
  const Pid* answer = response();
  // Needs the base parse first. An id made only of blanks counts as missing.
  if (answer && (!answer->pid || !HasText(*answer->pid))) RejectAnswer("The answer holds no player id");
}

std::string Backend::NonceRequest::GetUrl() {
  UrlBuilder builder(Constants().urlBase);
  builder.addPath(Constants().nonceUrlPath);
  return builder.ToString();
}

void Backend::NonceRequest::ParseResponse(std::span<const uint8_t> bytes) {
  ServerRequest::ParseResponse(bytes);
  if (!HasText(nonce())) RejectAnswer("The answer holds no nonce");
}

std::string Backend::NonceRequest::nonce() const {
  const std::string* text = GetResponse<std::string>();
  return text ? *text : std::string();
}

std::string Backend::ServerTimeRequest::GetUrl() {
  UrlBuilder builder(Constants().urlBase);
  builder.addPath(Constants().timeUrlPath);
  return builder.ToString();
}

void Backend::ServerTimeRequest::ParseResponse(std::span<const uint8_t> bytes) {
  ServerRequest::ParseResponse(bytes);
  const std::string& text = *GetResponse<std::string>();
  int64_t milliseconds = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), milliseconds);
  // The largest count whose sum with the epoch still fits in int64_t.
  constexpr int64_t kMaxMilliseconds = (INT64_MAX - engine::WallClock::kUnixEpochTicks) / 10'000;
  // The whole text must be one number: "12x" stops before the end and is dropped. The lower bound
  // keeps the result from falling below tick 0. Dropping the text does not reject the answer, so
  // callers must check isTimeValid.
  if (error != std::errc() || end != text.data() + text.size() || text.empty() || milliseconds > kMaxMilliseconds ||
      milliseconds < -engine::WallClock::kUnixEpochTicks / 10'000) {
    return;
  }
  // For "1000" this gives the epoch plus 10,000,000 ticks, which is one second.
  currentTime = engine::WallClock::kUnixEpochTicks + milliseconds * engine::WallClock::kTicksPerMillisecond;
  isTimeValid = true;
}

Backend::CloudSyncRequest::CloudSyncRequest() : app(Constants().appName) {}

std::string Backend::GetCloudSyncDataRequest::GetUrl() {
  UrlBuilder builder(Constants().urlBase);
  builder.addPath(Constants().getCloudSyncUrlPath)
      .addParams("app", app)
      .addParams("pid", pid)
      .addParams("nonce", nonce);
  if (ConfigBase::instance().cloudSyncType == ConfigBase::ZbFileIOCloudSyncTypes::ZbSnapshotCloudSync) {
    builder.addParams("addSnapshotInfo", "true");
  }
  return Signed(builder);
}

void Backend::UpdateCloudSyncDataRequest::AddData(const CloudSyncData& syncData) {
  // A payload that fails to serialise leaves data empty instead of keeping the previous text.
  data = ProtoIO::SerializeToByte64(&syncData).value_or(std::string());
}

std::optional<CloudSyncData> Backend::UpdateCloudSyncDataRequest::GetRequestData() const {
  std::optional<CloudSyncData> payload;
  if (!ProtoIO::LoadFromBase64String(data, payload)) payload = CloudSyncData{};
  return payload;
}

std::string Backend::UpdateCloudSyncDataRequest::GetUrl() {
  UrlBuilder builder(Constants().urlBase);
  builder.addPath(Constants().updateCloudSyncUrlPath)
      .addParams("app", app)
      .addParams("pid", pid)
      .addParams("nonce", nonce);
  // The body must join the builder before Signed, since the signature covers it.
  builder.addData(data);
  if (snapshotId >= 0) builder.addParams("snapshotId", snapshotId).addParams("snapshotGUID", snapshotGUID);
  return Signed(builder);
}

std::unique_ptr<WebRequest> Backend::UpdateCloudSyncDataRequest::CreateQuery() {
  // Posts the very bytes that GetUrl has just signed.
  return WebRequest::PostRaw(GetUrl(), std::vector<uint8_t>(data.begin(), data.end()),
                             {{"Content-Type", "text/plain"}});
}
