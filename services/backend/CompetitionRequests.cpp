#include "services/backend/CompetitionRequests.h"

#include <memory>

#include "engine/WallClock.h"
#include "services/backend/ZbRequestCache.h"

using Backend = ZbServerRequestsBackend;
using backend_catalogue::At;
using backend_catalogue::Constants;
using backend_catalogue::Signed;

Backend::LeaderboardsRequest::LeaderboardsRequest(int32_t rating, std::string countryName)
    : sR(rating), country(std::move(countryName)), version(Constants().leadVersion) {}

std::string Backend::LeaderboardsRequest::GetUrl() {
  UrlBuilder builder = At(Constants().leadUrlPath);
  builder.addParams("app", app)
      .addParams("pid", pid)
      .addParams("sR", sR)
      .addParams("country", country)
      .addParams("res", "protobuf")
      .addParams("distAroundPlayer", distAroundPlayer)
      .addParams("topEntries", topEntries)
      .addParams("leadTotalEntries", leadTotalEntries)
      .addParams("lv", version);
  if (comp >= 0) builder.addParams("comp", comp);
  if (e >= 0) builder.addParams("e", e);
  return Signed(builder);
}

Backend::SegmentedLeaderboardsRequest::SegmentedLeaderboardsRequest(int32_t rating, std::string countryName)
    : sR(rating), country(std::move(countryName)), version(Constants().leadVersion) {}

std::string Backend::SegmentedLeaderboardsRequest::GetUrl() {
  UrlBuilder builder = At(Constants().getSegmentedLeaderboards);
  builder.addParams("app", app)
      .addParams("pid", pid)
      .addParams("sR", sR)
      .addParams("country", country)
      .addParams("res", "protobuf")
      .addParams("distAroundPlayer", distAroundPlayer)
      .addParams("topEntries", topEntries)
      .addParams("maxEntriesPerLead", Constants().maxEntriesPerLead)
      .addParams("leadTotalEntries", leadTotalEntries)
      .addParams("lv", version);
  if (comp >= 0) builder.addParams("comp", comp);
  if (e >= 0) builder.addParams("e", e);
  return Signed(builder);
}

Backend::UpdateRequest::UpdateRequest(int32_t rating, std::string name, std::string countryName)
    : sR(rating), n(std::move(name)), c(std::move(countryName)), version(Constants().leadVersion) {}

std::string Backend::UpdateRequest::GetUrl() {
  UrlBuilder builder = At(Constants().updateUrlPath);
  builder.addParams("app", app)
      .addParams("pid", pid)
      .addParams("sR", sR)
      .addParams("c", c)
      .addParams("nonce", nonce)
      .addParams("rank2", rank2)
      .addParams("lv", version);
  if (!n.empty()) builder.addParams("n", n);
  if (s >= 0) builder.addParams("s", s);
  if (!imageUrl.empty()) builder.addParams("image", imageUrl);
  if (room && !room->empty()) builder.addParams("room", room);
  return Signed(builder);
}

Backend::GetPrizesRequest::GetPrizesRequest(int32_t rating, std::string countryName)
    : sR(rating), country(std::move(countryName)) {}

std::string Backend::GetPrizesRequest::GetUrl() {
  UrlBuilder builder = At(Constants().getPrizesUrlPath);
  builder.addParams("app", app)
      .addParams("pid", pid)
      .addParams("sR", sR)
      .addParams("country", country)
      .addParams("distAroundPlayer", distAroundPlayer)
      .addParams("topEntries", topEntries)
      .addParams("leadTotalEntries", leadTotalEntries)
      .addParams("leadType", leadType);
  return Signed(builder);
}

Backend::GetPrizesRequestCombinationLead::GetPrizesRequestCombinationLead(int32_t rating, std::string countryName)
    : sR(rating), country(std::move(countryName)) {}

std::string Backend::GetPrizesRequestCombinationLead::GetUrl() {
  UrlBuilder builder = At(Constants().getPrizesUrlPath);
  builder.addParams("app", app)
      .addParams("pid", pid)
      .addParams("sR", sR)
      .addParams("country", country)
      .addParams("distAroundPlayer", distAroundPlayer)
      .addParams("topEntries", topEntries)
      .addParams("leadTotalEntries", leadTotalEntries)
      .addParams("maxEntriesPerLead", Constants().maxEntriesPerLead)
      .addParams("leadType", leadType);
  return Signed(builder);
}

std::string Backend::AckPrizesRequest::GetUrl() {
  UrlBuilder builder = At(Constants().ackPrizesUrlPath);
  builder.addParams("app", app).addParams("pid", pid);
  return Signed(builder);
}

Backend::ActiveCompetitionRequest::ActiveCompetitionRequest() : app(Constants().appName) {}

std::string Backend::ActiveCompetitionRequest::GetUrl() {
  UrlBuilder builder = At(Constants().getActiveCompetitionUrlPath);
  builder.addParams("app", app);
  return Signed(builder);
}

Backend::ServerRequest::TimeSpan Backend::ActiveCompetitionRequest::timeSpanTillEndOfCompetition() const {
  if (!endTime) return TimeSpan::zero();
  return TimeSpan(*endTime - engine::WallClock::LocalNowTicks());
}

void Backend::ActiveCompetitionRequest::ParseResponse(std::span<const uint8_t> bytes) {
  ProtoRequest<CompetitionMessage>::ParseResponse(bytes);
  if (const CompetitionMessage* answer = response()) endTime = GetDateTimeCompEnd(answer->compEndTimestamp);
}

void Backend::ActiveCompetitionRequest::CacheResults(WebRequest& query) {
  const CompetitionMessage* answer = response();
  if (!answer || !endTime) return;
  ZbRequestCache::Instance().Put(GetCacheKey(query.url()), std::make_shared<const Kept>(Kept{*endTime, *answer}),
                                 timeSpanTillEndOfCompetition());
}

bool Backend::ActiveCompetitionRequest::TryGetFromMemoryCache(const std::string& url) {
  const auto kept = ZbRequestCache::Instance().Get<std::shared_ptr<const Kept>>(GetCacheKey(url));
  if (!kept || !*kept) return false;
  endTime = (*kept)->endTime;
  responseObj = (*kept)->response;
  return true;
}

Backend::GetPlayerPositionsRequest::GetPlayerPositionsRequest() = default;

void Backend::GetPlayerPositionsRequest::AddData(const PlayerPositions& players) {
  data = ProtoIO::SerializeToByte64(&players).value_or(std::string());
}

PlayerPositions Backend::GetPlayerPositionsRequest::GetRequestData() const {
  std::optional<PlayerPositions> players;
  if (!ProtoIO::LoadFromBase64String(data, players) || !players) return PlayerPositions{};
  return *players;
}

std::string Backend::GetPlayerPositionsRequest::GetUrl() {
  UrlBuilder builder = At(Constants().getPlayerPositionList);
  builder.addParams("app", app).addParams("pid", pid).addParams("res", "protobuf");
  builder.addData(data);
  return Signed(builder);
}

std::unique_ptr<WebRequest> Backend::GetPlayerPositionsRequest::CreateQuery() {
  return WebRequest::PostRaw(GetUrl(), std::vector<uint8_t>(data.begin(), data.end()),
                             {{"Content-Type", "text/plain"}});
}

Backend::AppDataPositionsRequest::AppDataPositionsRequest() : appName(Constants().appName) {}

std::string Backend::AppDataPositionsRequest::GetUrl() {
  std::string names;
  for (const std::string& name : positionNames) names += (names.empty() ? "" : ",") + name;
  UrlBuilder builder = At(Constants().getPositionPath);
  builder.addParams("app", appName).addParams("pid", pid).addParams("name", names);
  return Signed(builder);
}
