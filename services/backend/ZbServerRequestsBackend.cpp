#include "services/backend/ZbServerRequestsBackend.h"

#include <algorithm>
#include <chrono>
#include <limits>

#include "core/config/ConfigBase.h"
#include "engine/Log.h"
#include "engine/WallClock.h"
#include "save/store/ProtoIO.h"
#include "save/store/ZbFileIO.h"
#include "services/backend/BackendRequests.h"
#include "services/backend/CompetitionRequests.h"
#include "services/backend/ServerRequest.h"
#include "services/backend/SocialRequests.h"

using Status = ZbServerRequestsBackend::ServerRequest::RequestStatus;

namespace {

const char* StatusName(Status status) {
  switch (status) {
    case Status::Success: return "Success";
    case Status::Error: return "Error";
    case Status::NotSent: return "NotSent";
  }
  return "NotSent";
}

// The id request's player id when it succeeded with one.
std::optional<std::string> PidOf(ZbServerRequestsBackend::ServerRequest& request) {
  if (request.status != Status::Success) return std::nullopt;
  auto* id = dynamic_cast<ZbServerRequestsBackend::IdRequest*>(&request);
  return id ? id->GetPid() : std::nullopt;
}

}  // namespace

void ZbServerRequestsBackend::Init() {
  std::optional<RequestsBackendStorage> loaded;
  if (ProtoIO::LoadFromFile(kStorageFilename, loaded)) {
    storage_ = std::move(*loaded);
    return;
  }
  ProtoIO::KeepUnreadableFile(kStorageFilename, ZbFileIO::instance());
  storage_ = RequestsBackendStorage{};
  Save();
}

void ZbServerRequestsBackend::Save() { ProtoIO::SaveToFile(kStorageFilename, storage_); }

std::string ZbServerRequestsBackend::cachedPlayerId() const {
  if (!memoryCachedPlayerId_.empty()) return memoryCachedPlayerId_;
  if (storage_.lastKnownPid && !storage_.lastKnownPid->empty()) return *storage_.lastKnownPid;
  return std::string();
}

void ZbServerRequestsBackend::SetCachedPlayerId(const std::string& pid) {
  memoryCachedPlayerId_ = pid;
  storage_.lastKnownPid = pid;
  Save();
}

engine::Routine ZbServerRequestsBackend::GetPlayerId(OnComplete onComplete) {
  return RunPlayerId(std::move(onComplete), std::make_shared<IdRequest>(), true);
}

engine::Routine ZbServerRequestsBackend::GetPlayerId(OnComplete onComplete, std::shared_ptr<IdRequest> idRequest) {
  if (!idRequest) idRequest = std::make_shared<IdRequest>();
  return RunPlayerId(std::move(onComplete), std::move(idRequest), false);
}

void ZbServerRequestsBackend::Complete(ServerRequest& request, const OnComplete& onComplete) {
  request.MarkEnded();
  if (onComplete) onComplete(request);
}

engine::RoutineHandle ZbServerRequestsBackend::ExecuteGetPlayerId(OnComplete onComplete) {
  return StartCoroutine(GetPlayerId(std::move(onComplete)));
}

engine::Routine ZbServerRequestsBackend::RunPlayerId(OnComplete onComplete, std::shared_ptr<IdRequest> idRequest,
                                                     bool withLog) {
  auto answerWith = [&](const std::string& pid) {
    Pid answer;
    answer.pid = pid;
    idRequest->setResponse(answer);
    idRequest->status = Status::Success;
    Complete(*idRequest, onComplete);
  };
  const ConfigBase& config = ConfigBase::instance();
  if (config.isFakePlayerIdOn()) {
    memoryCachedPlayerId_ = config.playerId;
    if (withLog) engine::Log::Info("USING FAKE ID:" + config.playerId);
  }
  if (!memoryCachedPlayerId_.empty()) {
    answerWith(memoryCachedPlayerId_);
    co_return;
  }
  co_await idRequest->RequestCoroutine();
  if (idRequest->status == Status::Success) {
    const std::string pid = idRequest->GetPid().value_or(std::string());
    if (withLog) engine::Log::Info("Player Id receieved " + pid);
    if (memoryCachedPlayerId_.empty()) SetCachedPlayerId(pid);
    Complete(*idRequest, onComplete);
    co_return;
  }
  // Kept as the flows expect: a stored id answers a failed id request as a success.
  if (storage_.lastKnownPid && !storage_.lastKnownPid->empty()) {
    answerWith(cachedPlayerId());
    co_return;
  }
  Complete(*idRequest, onComplete);
}

engine::Routine ZbServerRequestsBackend::GetFacebookLogin(OnComplete onComplete) {
  engine::Log::Info("GetFacebookLogin");
  auto login = std::make_shared<FacebookLoginRequest>();
  co_await login->RequestCoroutine();
  if (login->status != Status::Success) {
    engine::Log::Info("ERROR " + login->errorMessage());
  } else if (const FBLogin* answer = login->response(); answer && answer->pid && !answer->pid->empty()) {
    engine::Log::Info("Caching player id");
    SetCachedPlayerId(*answer->pid);
  } else {
    engine::Log::Warning("Social login answered without a player id");
  }
  Complete(*login, onComplete);
}

engine::RoutineHandle ZbServerRequestsBackend::ExecuteRequest(std::shared_ptr<ServerRequest> request,
                                                              OnComplete onComplete) {
  return StartCoroutine(DoExecuteRequest(std::move(request), std::move(onComplete)));
}

engine::Routine ZbServerRequestsBackend::DoExecuteRequest(std::shared_ptr<ServerRequest> request,
                                                          OnComplete onComplete) {
  co_await request->RequestCoroutine();
  Complete(*request, onComplete);
}

engine::RoutineHandle ZbServerRequestsBackend::ExecuteRequestWithPid(std::shared_ptr<ServerRequest> request,
                                                                     OnComplete onComplete) {
  return StartCoroutine(DoExecuteRequestWithPid(std::move(request), std::move(onComplete)));
}

engine::Routine ZbServerRequestsBackend::DoExecuteRequestWithPid(std::shared_ptr<ServerRequest> request,
                                                                 OnComplete onComplete) {
  bool haveId = false;
  co_await GetPlayerId([&](ServerRequest& id) {
    haveId = id.status == Status::Success;
    const std::optional<std::string> pid = PidOf(id);
    if (auto* target = dynamic_cast<PidSetRequest*>(request.get()); target && pid) target->SetPid(*pid);
  });
  if (haveId) co_await request->RequestCoroutine();
  Complete(*request, onComplete);
}

engine::RoutineHandle ZbServerRequestsBackend::ExecuteRequestWithNonce(std::shared_ptr<ServerRequest> request,
                                                                       OnComplete onComplete) {
  return StartCoroutine(DoExecuteNonceRequest(std::move(request), std::move(onComplete)));
}

engine::Routine ZbServerRequestsBackend::DoExecuteNonceRequest(std::shared_ptr<ServerRequest> request,
                                                               OnComplete onComplete) {
  if (auto* target = dynamic_cast<NonceSetRequest*>(request.get())) {
    auto nonceRequest = std::make_shared<NonceRequest>();
    co_await nonceRequest->RequestCoroutine();
    if (nonceRequest->status != Status::Success) {
      Complete(*request, onComplete);
      co_return;
    }
    target->SetNonce(nonceRequest->nonce());
  }
  co_await request->RequestCoroutine();
  Complete(*request, onComplete);
}

engine::RoutineHandle ZbServerRequestsBackend::ExecuteRequestAllInterfacesRequest(
    std::shared_ptr<ServerRequest> request, OnComplete onComplete) {
  return StartCoroutine(DoExecuteAllInterfacesRequest(std::move(request), std::move(onComplete)));
}

engine::Routine ZbServerRequestsBackend::DoExecuteAllInterfacesRequest(std::shared_ptr<ServerRequest> request,
                                                                       OnComplete onComplete) {
  // Kept as the callers expect: the request goes out whatever the id and nonce steps gave.
  if (auto* target = dynamic_cast<PidSetRequest*>(request.get())) {
    co_await GetPlayerId([target](ServerRequest& id) {
      if (const std::optional<std::string> pid = PidOf(id)) target->SetPid(*pid);
    });
  }
  if (auto* target = dynamic_cast<NonceSetRequest*>(request.get())) {
    auto nonceRequest = std::make_shared<NonceRequest>();
    co_await nonceRequest->RequestCoroutine();
    if (nonceRequest->status == Status::Success) target->SetNonce(nonceRequest->nonce());
  }
  co_await request->RequestCoroutine();
  Complete(*request, onComplete);
}

engine::RoutineHandle ZbServerRequestsBackend::UpdateUser(std::shared_ptr<UpdateRequest> update,
                                                          OnComplete onComplete) {
  engine::Log::Info("UpdateUser");
  return StartCoroutine(DoUpdateUser(std::move(update), std::move(onComplete)));
}

engine::Routine ZbServerRequestsBackend::DoUpdateUser(std::shared_ptr<UpdateRequest> update, OnComplete onComplete) {
  std::optional<std::string> pid;
  co_await GetPlayerId([&pid](ServerRequest& id) { pid = PidOf(id); });
  auto nonceRequest = std::make_shared<NonceRequest>();
  co_await nonceRequest->RequestCoroutine();
  if (pid && nonceRequest->status == Status::Success) {
    update->SetPid(*pid);
    update->nonce = nonceRequest->nonce();
    co_await update->RequestCoroutine();
  }
  engine::Log::Info(std::string("Update success ") + StatusName(update->status));
  Complete(*update, onComplete);
}

engine::RoutineHandle ZbServerRequestsBackend::GetActiveCompetition(std::shared_ptr<ActiveCompetitionRequest> req,
                                                                    OnComplete onComplete) {
  return StartCoroutine(DoRequest(std::move(req), std::move(onComplete)));
}

engine::Routine ZbServerRequestsBackend::DoRequest(std::shared_ptr<ActiveCompetitionRequest> req,
                                                   OnComplete onComplete) {
  co_await req->RequestCoroutine();
  Complete(*req, onComplete);
}

namespace {

using Backend = ZbServerRequestsBackend;

// Starts the request with the player id, after the log line (none when empty) and the memory
// caching (none when no lifetime is given).
engine::RoutineHandle WithPid(Backend& backend, std::shared_ptr<Backend::ServerRequest> request,
                              Backend::OnComplete onComplete, const char* logText,
                              std::optional<Backend::ServerRequest::TimeSpan> memoryLifetime = std::nullopt) {
  if (logText[0] != '\0') engine::Log::Info(logText);
  if (memoryLifetime) {
    request->cache = Backend::CacheStategy::GetFromCache;
    request->cacheTimeToLive = *memoryLifetime;
  }
  return backend.ExecuteRequestWithPid(std::move(request), std::move(onComplete));
}

}  // namespace

engine::RoutineHandle ZbServerRequestsBackend::GetCompetitionLeaderboards(std::shared_ptr<LeaderboardsRequest> request,
                                                                          OnComplete onComplete) {
  return WithPid(*this, std::move(request), std::move(onComplete), "GetLeaderboards");
}

engine::RoutineHandle ZbServerRequestsBackend::GetSegmentedCompetitionLeaderboards(
    std::shared_ptr<SegmentedLeaderboardsRequest> request, OnComplete onComplete) {
  return WithPid(*this, std::move(request), std::move(onComplete), "GetLeaderboards");
}

engine::RoutineHandle ZbServerRequestsBackend::GetPrizes(std::shared_ptr<GetPrizesRequest> request,
                                                         OnComplete onComplete) {
  return WithPid(*this, std::move(request), std::move(onComplete), "GetPrizes");
}

engine::RoutineHandle ZbServerRequestsBackend::GetCombinationPrizes(
    std::shared_ptr<GetPrizesRequestCombinationLead> request, OnComplete onComplete) {
  return WithPid(*this, std::move(request), std::move(onComplete), "GetPrizes");
}

engine::RoutineHandle ZbServerRequestsBackend::AckPrizes(std::shared_ptr<AckPrizesRequest> request,
                                                         OnComplete onComplete) {
  return WithPid(*this, std::move(request), std::move(onComplete), "AckPrizes");
}

engine::RoutineHandle ZbServerRequestsBackend::GetMessagesForPlayer(std::shared_ptr<ZbServerPlayerMessages> request,
                                                                    OnComplete onComplete) {
  return WithPid(*this, std::move(request), std::move(onComplete), "messagesRequest", std::chrono::minutes(10));
}

engine::RoutineHandle ZbServerRequestsBackend::GetFacebookInvites(std::shared_ptr<FacebookInviteFriends> request,
                                                                  OnComplete onComplete) {
  return WithPid(*this, std::move(request), std::move(onComplete), "inviteRequest", std::chrono::seconds(30));
}

engine::RoutineHandle ZbServerRequestsBackend::GetFacebookPlayers(std::shared_ptr<FacebookPlayingFriends> request,
                                                                  OnComplete onComplete) {
  return WithPid(*this, std::move(request), std::move(onComplete), "playersRequest", std::chrono::seconds(30));
}

engine::RoutineHandle ZbServerRequestsBackend::GetFriendProfiles(std::shared_ptr<ZbServerGetFriendProfiles> request,
                                                                 OnComplete onComplete) {
  return WithPid(*this, std::move(request), std::move(onComplete), "");
}

engine::RoutineHandle ZbServerRequestsBackend::GetPlayerPositionList(std::shared_ptr<GetPlayerPositionsRequest> request,
                                                                     OnComplete onComplete) {
  return WithPid(*this, std::move(request), std::move(onComplete), "");
}

engine::RoutineHandle ZbServerRequestsBackend::MarkMessagesAsRead(std::shared_ptr<ZbServerMarkMessagesAsRead> request,
                                                                  OnComplete onComplete) {
  return WithPid(*this, std::move(request), std::move(onComplete), "");
}

engine::RoutineHandle ZbServerRequestsBackend::GetAppMessagesRequest(std::shared_ptr<AppMessagesRequest> request,
                                                                     OnComplete onComplete) {
  return WithPid(*this, std::move(request), std::move(onComplete), "");
}

engine::RoutineHandle ZbServerRequestsBackend::UpdateAppMessagesRequest(std::shared_ptr<UpdateAppMessageRead> request,
                                                                        OnComplete onComplete) {
  return WithPid(*this, std::move(request), std::move(onComplete), "");
}

engine::RoutineHandle ZbServerRequestsBackend::CallWhenRequestComplete(std::shared_ptr<ServerRequest> request,
                                                                       std::function<void(ServerRequest*)> action) {
  return StartCoroutine(
      [](std::shared_ptr<ServerRequest> waited, std::function<void(ServerRequest*)> then) -> engine::Routine {
        while (waited && !waited->hasEnded()) co_await engine::NextFrame{};
        if (then) then(waited.get());
      }(std::move(request), std::move(action)));
}

int64_t ZbServerRequestsBackend::GetDateTimeCompEnd(int64_t seconds) {
  constexpr int64_t kMaxSeconds = std::numeric_limits<int64_t>::max() / engine::WallClock::kTicksPerSecond / 2;
  seconds = std::clamp(seconds, -kMaxSeconds, kMaxSeconds);
  return engine::WallClock::LocalNowTicks() + seconds * engine::WallClock::kTicksPerSecond;
}

engine::RoutineHandle ZbServerRequestsBackend::GetCSData(std::shared_ptr<CloudSyncRequest> dataRequest,
                                                         OnComplete onComplete) {
  return StartCoroutine(DoSyncCsData(std::move(dataRequest), std::move(onComplete)));
}

engine::RoutineHandle ZbServerRequestsBackend::UpdateCSData(std::shared_ptr<CloudSyncRequest> dataRequest,
                                                            OnComplete onComplete) {
  engine::Log::Info("UpdateCSData");
  return StartCoroutine(DoSyncCsData(std::move(dataRequest), std::move(onComplete)));
}

engine::Routine ZbServerRequestsBackend::DoSyncCsData(std::shared_ptr<CloudSyncRequest> dataRequest,
                                                      OnComplete onComplete) {
  std::optional<std::string> pid;
  co_await GetPlayerId([&pid](ServerRequest& request) {
    if (request.status != Status::Success) return;
    if (auto* id = dynamic_cast<IdRequest*>(&request)) pid = id->GetPid();
  });
  auto nonceRequest = std::make_shared<NonceRequest>();
  engine::Log::Info("nonce cache policy: DontCache");
  co_await nonceRequest->RequestCoroutine();
  if (pid && nonceRequest->status == Status::Success) {
    dataRequest->SetPid(*pid);
    dataRequest->nonce = nonceRequest->nonce();
    co_await dataRequest->RequestCoroutine();
  } else {
    engine::Log::Warning(std::string("Cloud save request not sent: ") + (pid ? "no nonce" : "no player id"));
  }
  Complete(*dataRequest, onComplete);
}
