#include "social/friends/FriendProfilesManager.h"

#include "core/ZbFormat.h"
#include "engine/Log.h"
#include "progression/ZbPlayerSettings.h"
#include "save/records/PlayerModel.h"

std::string FriendProfilesManager::PlayerName() {
  if (const auto kept = keptInstance(); kept && kept->myProfile)
    return ZbFormat::FirstName(kept->myProfile->playerName);
  return ZbPlayerSettings::instance().GetName();
}

void FriendProfilesManager::RefreshFriendProfiles() {
  if (!ZbPlayerSettings::instance().Model().hasLoggedIntoFacebook) {
    myProfile.reset();
    friendsProfiles.clear();
    allProfiles.clear();
    onProfilesAvailable.Invoke();
    return;
  }
  ++profileRequests_;
  engine::Log::Info("Friend profiles requested");
}
