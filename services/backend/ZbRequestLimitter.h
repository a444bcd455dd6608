#pragma once

#include <memory>
#include <vector>

#include "core/BehaviourSingleton.h"
#include "engine/Routine.h"
#include "services/backend/ServerRequest.h"

// Runs queued requests at most requestLimit (4) at once, first in first out: every frame it steps
// each running request's routine once (from the last to the first), calls the completion of each
// that ended and drops it, then starts pending requests into the free places. A started request
// takes its first step in the next frame. Stopping a request or a group drops its routine (an
// ongoing transfer is aborted) and its completion is never called.
class ZbRequestLimitter : public BehaviourSingleton<ZbRequestLimitter> {
 public:
  using ServerRequest = ZbServerRequestsBackend::ServerRequest;

  struct RunningRequest {
    std::shared_ptr<ServerRequest> request;
    engine::Routine query;
  };

  static constexpr const char* kTypeName = "ZbRequestLimitter";

  int requestLimit = 4;

  // 0, 1, 2, ...
  int GetGroupId() { return nextUnusedId_++; }
  void Add(std::shared_ptr<ServerRequest> request) { pendingRequests_.push_back(std::move(request)); }
  void StopRequest(const std::shared_ptr<ServerRequest>& request);
  void StopRequestsWithGroup(int groupId);

  void Update() override;
  void CheckRunningRequests();
  void StartNewRequests();

  size_t pendingCount() const { return pendingRequests_.size(); }
  size_t runningCount() const { return runningRequests_.size(); }

 private:
  int nextUnusedId_ = 0;
  std::vector<std::shared_ptr<ServerRequest>> pendingRequests_;
  std::vector<RunningRequest> runningRequests_;
};
