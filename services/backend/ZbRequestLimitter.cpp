#include "services/backend/ZbRequestLimitter.h"

#include <algorithm>

void ZbRequestLimitter::StopRequest(const std::shared_ptr<ServerRequest>& request) {
  if (!request) return;
  request->onComplete = nullptr;
  std::erase(pendingRequests_, request);
  std::erase_if(runningRequests_, [&](const RunningRequest& r) { return r.request == request; });
}

void ZbRequestLimitter::StopRequestsWithGroup(int groupId) {
  std::erase_if(pendingRequests_, [&](const auto& r) { return r && r->groupId == groupId; });
  std::erase_if(runningRequests_, [&](const RunningRequest& r) { return r.request->groupId == groupId; });
}

void ZbRequestLimitter::Update() {
  CheckRunningRequests();
  StartNewRequests();
}

void ZbRequestLimitter::CheckRunningRequests() {
  for (size_t i = runningRequests_.size(); i-- > 0;) {
    if (i >= runningRequests_.size()) continue;  // a completion stopped requests
    if (runningRequests_[i].query.MoveNext()) continue;
    RunningRequest ended = std::move(runningRequests_[i]);
    runningRequests_.erase(runningRequests_.begin() + static_cast<std::ptrdiff_t>(i));
    ended.query = engine::Routine();
    if (ended.request->onComplete) ended.request->onComplete(*ended.request);
  }
}

void ZbRequestLimitter::StartNewRequests() {
  while (static_cast<int>(runningRequests_.size()) < requestLimit && !pendingRequests_.empty()) {
    std::shared_ptr<ServerRequest> next = std::move(pendingRequests_.front());
    pendingRequests_.erase(pendingRequests_.begin());
    if (!next) continue;
    engine::Routine query = next->RequestCoroutine();
    runningRequests_.push_back(RunningRequest{std::move(next), std::move(query)});
  }
}
