#include "services/backend/ZbServerRequestsBackend.h"

#include "engine/Log.h"
#include "save/store/ProtoIO.h"
#include "save/store/ZbFileIO.h"
#include "services/backend/BackendRequests.h"
#include "services/backend/ServerRequest.h"

using Status = ZbServerRequestsBackend::ServerRequest::RequestStatus;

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

engine::Routine ZbServerRequestsBackend::RunPlayerId(OnComplete onComplete, std::shared_ptr<IdRequest> idRequest,
                                                     bool withLog) {
  auto answerWith = [&](const std::string& pid) {
    Pid answer;
    answer.pid = pid;
    idRequest->setResponse(answer);
    idRequest->status = Status::Success;
    if (onComplete) onComplete(*idRequest);
  };
  if (!memoryCachedPlayerId_.empty()) {
    answerWith(memoryCachedPlayerId_);
    co_return;
  }
  co_await idRequest->RequestCoroutine();
  if (idRequest->status == Status::Success) {
    const std::string pid = idRequest->GetPid().value_or(std::string());
    if (withLog) engine::Log::Info("Player Id receieved " + pid);
    if (memoryCachedPlayerId_.empty()) SetCachedPlayerId(pid);
    if (onComplete) onComplete(*idRequest);
    co_return;
  }
  if (storage_.lastKnownPid && !storage_.lastKnownPid->empty()) {
    answerWith(cachedPlayerId());
    co_return;
  }
  if (onComplete) onComplete(*idRequest);
}

engine::RoutineHandle ZbServerRequestsBackend::ExecuteRequest(std::shared_ptr<ServerRequest> request,
                                                              OnComplete onComplete) {
  return StartCoroutine(DoExecuteRequest(std::move(request), std::move(onComplete)));
}

engine::Routine ZbServerRequestsBackend::DoExecuteRequest(std::shared_ptr<ServerRequest> request,
                                                          OnComplete onComplete) {
  co_await request->RequestCoroutine();
  if (onComplete) onComplete(*request);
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
  if (onComplete) onComplete(*dataRequest);
}
