/*
 * Answers look-ups of a player's competition place from a list in memory and falls back to a
 * back-end request for a single id. Each successful answer goes into the list through the same
 * method that outside callers use, so the next look-up of that id is answered without a request.
 * The callback may therefore run inside the call or later, and callers must be ready for both.
 */
#include "social/leaderboards/LeaderboardPositionInfoManager.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/Ref.h"
#include "services/backend/CompetitionRequests.h"
#include "services/backend/ZbServerRequestsBackend.h"

void LeaderboardPositionInfoManager::Init() { ClearPlayerCache(); }

std::optional<LeaderboardPositionInfoManager::PlayerPosition>
LeaderboardPositionInfoManager::TryGetPlayerFromCachedList(const std::string& pid) const {
  for (const PlayerPosition& position : playerPositions) {
    if (position.playerId == pid) return position;
  }
  return std::nullopt;
}

void LeaderboardPositionInfoManager::AddPlayerPositionFromExternalSource(
    const std::optional<PlayerPosition>& playerPosition) {
  if (!playerPosition) return;
  const auto same = std::find_if(playerPositions.begin(), playerPositions.end(),
                                 [&](const PlayerPosition& p) { return p.playerId == playerPosition->playerId; });
  // Erasing before appending keeps a single entry per id, so the search, which stops at the first
  // match, finds the newest place.
  if (same != playerPositions.end()) playerPositions.erase(same);
  playerPositions.push_back(*playerPosition);
}

void LeaderboardPositionInfoManager::ClearPlayerCache() { playerPositions.clear(); }

void LeaderboardPositionInfoManager::GetPlayerPostion(const std::string& pid, OnGetPlayerPositionComplete onComplete) {
  // The look-up returns a copy, so a callback that changes or clears the list does not disturb the
  // value it was given.
  if (std::optional<PlayerPosition> cached = TryGetPlayerFromCachedList(pid)) {
    if (onComplete) onComplete(cached);
    return;
  }
  const engine::Ref<ZbServerRequestsBackend> backend = ZbServerRequestsBackend::instance();
  if (!backend) {
    if (onComplete) onComplete(std::nullopt);
    return;
  }
  PlayerPositions players;
  PlayerPosition asked;
  asked.playerId = pid;
  players.players.push_back(std::move(asked));
  auto request = std::make_shared<ZbServerRequestsBackend::GetPlayerPositionsRequest>();
  request->AddData(players);
  ++requestsSent_;
  const engine::Ref<LeaderboardPositionInfoManager> self(this);
  backend->GetPlayerPositionList(request, [self, request, onComplete](ZbServerRequestsBackend::ServerRequest& done) {
    std::optional<PlayerPosition> answer;
    // One id was asked, so the first player is the answer. A player without lead positions counts
    // as an answer too and is cached, so an unranked player is not asked for again.
    if (done.status == ZbServerRequestsBackend::ServerRequest::RequestStatus::Success && request->response() &&
        !request->response()->players.empty()) {
      answer = request->response()->players.front();
    }
    // Stored before the callback runs, so a look-up of the same id made from inside it already
    // hits the cache. An empty answer is ignored by the store, but the callback still hears of it.
    if (self) self->AddPlayerPositionFromExternalSource(answer);
    if (onComplete) onComplete(answer);
  });
}
