#include "tools/ZbLeaderboardsPopulation.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "engine/Log.h"
#include "services/backend/BackendRequests.h"

namespace {
using ServerRequest = ZbServerRequestsBackend::ServerRequest;

std::string StatusName(ServerRequest::RequestStatus status) {
  switch (status) {
    case ServerRequest::RequestStatus::Success: return "Success";
    case ServerRequest::RequestStatus::Error: return "Error";
    case ServerRequest::RequestStatus::NotSent: return "NotSent";
  }
  return "NotSent";
}
}  // namespace

std::string ZbLeaderboardsPopulation::InstallIdFor(int generatedId) {
  return "leaderboards-population-" + std::to_string(generatedId);
}

void ZbLeaderboardsPopulation::UpdateLeaderboards(OnComplete onComplete) {
  onPopulationComplete = std::move(onComplete);
  if (currentPid < 0) {
    failedUpdates = 0;
    madePlayers.clear();
    // A reversed or negative range is refused instead of sending an id outside it.
    if (startPid < 0 || endPid < startPid) {
      engine::Log::Error("No population run for the ids " + std::to_string(startPid) + " to " + std::to_string(endPid) +
                         ": player ids are 0 or more, lowest first");
      failedUpdates = 1;
      OnComplete complete = std::move(onPopulationComplete);
      onPopulationComplete = nullptr;
      if (complete) complete();
      return;
    }
    currentPid = startPid;
  } else {
    ++currentPid;
  }
  std::string country = updateCountry;
  std::transform(country.begin(), country.end(), country.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  auto update =
      std::make_shared<ZbServerRequestsBackend::UpdateRequest>(level, nameBase + std::to_string(currentPid), country);
  update->SetScore(startScore);
  engine::Log::Info("pid: " + std::to_string(currentPid) + ", name: " + nameBase + ", level: " + std::to_string(level) +
                    ", score: " + std::to_string(startScore));
  StartCoroutine(DoUpdateUser(update, [this](ServerRequest& request) { onRequestComplete(request); }));
}

engine::Routine ZbLeaderboardsPopulation::DoUpdateUser(std::shared_ptr<ZbServerRequestsBackend::UpdateRequest> update,
                                                       ZbServerRequestsBackend::OnComplete onComplete) {
  const engine::Ref<ZbServerRequestsBackend> backend = ZbServerRequestsBackend::instance();
  // The generated user's own player, made by the back end for the user's install.
  auto id = std::make_shared<ZbServerRequestsBackend::IdRequest>();
  id->installId = InstallIdFor(currentPid);
  id->fbIdForApp = std::string();  // nobody's social account
  std::optional<std::string> player;
  if (backend) {
    backend->ExecuteRequest(id, [](ServerRequest&) {});
    while (!id->hasEnded()) co_await engine::NextFrame{};
    if (id->status == ServerRequest::RequestStatus::Success) player = id->GetPid();
  }
  madePlayers.push_back(player.value_or(std::string()));
  if (player) {
    update->SetPid(*player);
    engine::Log::Info("Player " + *player + " for the id " + std::to_string(currentPid));
  } else {
    engine::Log::Error("No back-end player for the id " + std::to_string(currentPid) + ": " + id->errorMessage());
  }
  auto nonce = std::make_shared<ZbServerRequestsBackend::NonceRequest>();
  if (backend && player) {
    backend->ExecuteRequest(nonce, [](ServerRequest&) {});
    while (!nonce->hasEnded()) co_await engine::NextFrame{};
  }
  if (backend && nonce->status == ServerRequest::RequestStatus::Success) {
    update->SetNonce(nonce->nonce());
    engine::Log::Info("Nonce: " + nonce->nonce());
    backend->ExecuteRequest(update, [](ServerRequest&) {});
    while (!update->hasEnded()) co_await engine::NextFrame{};
  }
  engine::Log::Info("Update success " + StatusName(update->status));
  if (update->status != ServerRequest::RequestStatus::Success) ++failedUpdates;
  if (onComplete) onComplete(*update);
}

void ZbLeaderboardsPopulation::onRequestComplete(ServerRequest& /*request*/) {
  if (currentPid < endPid) {
    UpdateLeaderboards(onPopulationComplete);
    return;
  }
  currentPid = -1;
  OnComplete complete = std::move(onPopulationComplete);
  onPopulationComplete = nullptr;
  if (complete) complete();
}
