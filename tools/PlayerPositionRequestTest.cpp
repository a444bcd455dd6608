/*
 * Puts one entry per id into a single request and reports completion through a callback that is
 * spent by its first call.
 */
#include "tools/PlayerPositionRequestTest.h"

#include <string>

#include "engine/Log.h"
#include "services/models/PositionRecords.h"

void PlayerPositionRequestTest::GetPlayerPositionList(OnComplete onComplete) {
  onPopulationComplete = std::move(onComplete);
  PlayerPositions players;
  // Both ends count: 3 to 5 gives three entries, and an endPid below startPid gives an empty list
  // that is still sent.
  for (int pid = startPid; pid <= endPid; ++pid) {
    PlayerPositions::PlayerPosition position;
    position.playerId = std::to_string(pid);
    players.players.push_back(position);
  }
  lastRequest = std::make_shared<ZbServerRequestsBackend::GetPlayerPositionsRequest>();
  lastRequest->AddData(players);
  const engine::Ref<ZbServerRequestsBackend> backend = ZbServerRequestsBackend::instance();
  if (!backend) {
    engine::Log::Error("No back-end client for the positions request");
    // Completes here too, so a caller waiting for the callback is not left hanging.
    OnRequestComplete(*lastRequest);
    return;
  }
  backend->GetPlayerPositionList(lastRequest, [this](ServerRequest& request) { OnRequestComplete(request); });
}

void PlayerPositionRequestTest::OnRequestComplete(ServerRequest& /*request*/) {
  // Emptied before the call, so a callback that starts another request does not have its new
  // callback cleared afterwards.
  OnComplete complete = std::move(onPopulationComplete);
  onPopulationComplete = nullptr;
  if (complete) complete();
}
