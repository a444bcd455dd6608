/*
 * Plugs the back end and the WhisperSync component into the cloud-sync code through two seams.
 * Exchange turns a change list into an upload and its absence into a download, and both end in one
 * completion that hands the outcome to the answer callback. RegisterCloudSyncKinds has to run
 * before either seam is used.
 */
#include "services/cloud/CloudSyncKinds.h"

#include <memory>
#include <utility>

#include "core/Seam.h"
#include "save/sync/ZbCloudSyncFileIOSync.h"
#include "services/backend/BackendRequests.h"
#include "services/backend/ServerRequest.h"
#include "services/backend/ZbServerRequestsBackend.h"
#include "services/cloud/ZbWhisperSyncFileIOSync.h"

namespace {

using Backend = ZbServerRequestsBackend;

void Exchange(ZbCloudSyncFileIOSync&, std::optional<CloudSyncData> upload, ZbCloudSyncFileIOSync::Answer answer) {
  std::shared_ptr<Backend::CloudSyncRequest> request;
  if (upload) {
    auto update = std::make_shared<Backend::UpdateCloudSyncDataRequest>();
    update->AddData(*upload);
    request = update;
  } else {
    request = std::make_shared<Backend::GetCloudSyncDataRequest>();
  }
  // The per-file requests send no snapshot id or GUID.
  auto done = [request, answer = std::move(answer)](Backend::ServerRequest&) {
    const CloudSyncData* reply = request->response();
    // Success needs a response as well as the status; a response that came with another status is
    // still passed on.
    const bool success = request->status == Backend::ServerRequest::RequestStatus::Success && reply != nullptr;
    answer(success, reply ? std::optional<CloudSyncData>(*reply) : std::nullopt);
  };
  auto backend = Backend::instance();
  if (!backend) {
    // Without a back end the answer comes at once, inside this call, as a failure of the unsent
    // request.
    done(*request);
    return;
  }
  if (upload) {
    backend->UpdateCSData(request, std::move(done));
  } else {
    backend->StartCoroutine(backend->DoSyncCsData(request, std::move(done)));
  }
}

}  // namespace

void RegisterCloudSyncKinds() {
  Seam<ZbFileIOCloudSync::KindMaker<ZbFileIOCloudSync::Kind::WhisperSync>>::Emplace([](engine::GameObject& object) {
    return engine::Ref<ZbFileIOCloudSync>(object.AddComponent<ZbWhisperSyncFileIOSync>());
  });
  Seam<ZbCloudSyncFileIOSync::Exchange>::Emplace(&Exchange);
}
