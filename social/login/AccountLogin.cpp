#include "social/login/AccountLogin.h"

#include "core/config/ConfigBase.h"
#include "engine/Log.h"
#include "progression/ZbPlayerSettings.h"
#include "save/records/PlayerModel.h"
#include "save/sync/ZbCloudSyncFileIOSync.h"
#include "save/sync/ZbFileIOCloudSync.h"
#include "social/friends/FriendProfilesManager.h"

namespace {

const char* StatusName(AccountLogin::ServerRequest::RequestStatus status) {
  switch (status) {
    case AccountLogin::ServerRequest::RequestStatus::Success: return "Success";
    case AccountLogin::ServerRequest::RequestStatus::Error: return "Error";
    case AccountLogin::ServerRequest::RequestStatus::NotSent: return "NotSent";
  }
  return "Unknown";
}

}  // namespace

void AccountLogin::DeviceLoggedIn() {
  if (menu_().deviceLoggedIn) menu_().deviceLoggedIn();
}

void AccountLogin::AuthenticateToZbServer(ServerRequest& request) {
  engine::Log::Info("AuthenticateToZbServer");
  if (request.status != ServerRequest::RequestStatus::Success) {
    Failed(std::string("Error! ") + StatusName(request.status), request.errorMessage());
    return;
  }
  ZbPlayerSettings& settings = ZbPlayerSettings::instance();
  settings.Model().hasLoggedIntoFacebook = true;
  settings.Model().canCloudSync = true;
  settings.Save();
  if (const engine::Ref<FriendProfilesManager> friends = FriendProfilesManager::instance()) {
    friends->RefreshFriendProfiles();
  }
  SyncWithCloudIfAvailable();
}

void AccountLogin::Failed(const std::string& logLine, const std::string& message) {
  engine::Log::Info(logLine);
  if (menu_().loginFailed) menu_().loginFailed(message);
}

void AccountLogin::SyncWithCloudIfAvailable() {
  using Kind = ConfigBase::ZbFileIOCloudSyncTypes;
  switch (ConfigBase::instance().cloudSyncType) {
    case Kind::ZbSnapshotCloudSync: engine::Log::Info("ZbSnapshotCloudSync"); break;
    case Kind::ZbCloudSync: {
      engine::Log::Info("ZbCloudSyncFileIOSync");
      const engine::Ref<ZbFileIOCloudSync> facade = ZbFileIOCloudSync::instance();
      if (auto* perFile = dynamic_cast<ZbCloudSyncFileIOSync*>(facade.get())) perFile->SyncWithDelay();
      break;
    }
    default: engine::Log::Info("no sync available"); break;
  }
  if (menu_().restartInitialSync) menu_().restartInitialSync();
}

void AccountLogin::FollowSocialAccount(const std::string& userId) {
  if (menu_().followSocialAccount) menu_().followSocialAccount(userId);
}
