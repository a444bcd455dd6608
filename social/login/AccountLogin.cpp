/*
 * Finishes an account login: the back end's answer either marks the player as logged in and starts
 * a sync, or is passed to the menu as a failure text. The menu's functions are looked up through
 * the seam at each call and skipped when absent, so saving the login does not depend on a menu
 * being there. The functions are static and keep no state between calls.
 */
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
  if (const Menu* menu = Seam<Menu>::Find(); menu && menu->deviceLoggedIn) menu->deviceLoggedIn();
}

void AccountLogin::AuthenticateToZbServer(ServerRequest& request) {
  engine::Log::Info("AuthenticateToZbServer");
  if (request.status != ServerRequest::RequestStatus::Success) {
    Failed(std::string("Error! ") + StatusName(request.status), request.errorMessage());
    return;
  }
  ZbPlayerSettings& settings = ZbPlayerSettings::instance();
  // Both flags are on file before the friends or the sync are started, so a failure in those later
  // steps leaves the login recorded.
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
  if (const Menu* menu = Seam<Menu>::Find(); menu && menu->loginFailed) menu->loginFailed(message);
}

void AccountLogin::SyncWithCloudIfAvailable() {
  using Kind = ConfigBase::ZbFileIOCloudSyncTypes;
  switch (ConfigBase::instance().cloudSyncType) {
    case Kind::ZbSnapshotCloudSync: engine::Log::Info("ZbSnapshotCloudSync"); break;
    case Kind::ZbCloudSync: {
      engine::Log::Info("ZbCloudSyncFileIOSync");
      const engine::Ref<ZbFileIOCloudSync> facade = ZbFileIOCloudSync::instance();
      // The cast gives null for a missing facade as well as for another kind of sync; the delayed
      // sync is then skipped.
      if (auto* perFile = dynamic_cast<ZbCloudSyncFileIOSync*>(facade.get())) perFile->SyncWithDelay();
      break;
    }
    default: engine::Log::Info("no sync available"); break;
  }
  // Runs after every case above, the one without an available sync included.
  if (const Menu* menu = Seam<Menu>::Find(); menu && menu->restartInitialSync) menu->restartInitialSync();
}

void AccountLogin::FollowSocialAccount(const std::string& userId) {
  if (const Menu* menu = Seam<Menu>::Find(); menu && menu->followSocialAccount) menu->followSocialAccount(userId);
}
