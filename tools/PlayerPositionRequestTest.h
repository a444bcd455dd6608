#pragma once

#include <functional>
#include <memory>

#include "engine/Component.h"
#include "services/backend/CompetitionRequests.h"
#include "services/backend/ServerRequest.h"

// Asks the configured back end for the board positions of every player id from startPid to
// endPid in one request; the answer is not read.
class PlayerPositionRequestTest : public engine::Component {
 public:
  using OnComplete = std::function<void()>;
  using ServerRequest = ZbServerRequestsBackend::ServerRequest;

  int startPid = 0;
  int endPid = 0;
  OnComplete onPopulationComplete;
  std::shared_ptr<ZbServerRequestsBackend::GetPlayerPositionsRequest> lastRequest;

  void GetPlayerPositionList(OnComplete onComplete);
  void OnRequestComplete(ServerRequest& request);
};
