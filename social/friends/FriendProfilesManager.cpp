#include "social/friends/FriendProfilesManager.h"

#include "core/ZbFormat.h"
#include "core/config/ConfigBase.h"
#include "engine/Log.h"
#include "progression/ZbPlayerSettings.h"
#include "progression/career/PlayerCareer.h"
#include "save/records/PlayerModel.h"
#include "save/store/ProtoIO.h"

std::string FriendProfilesManager::PlayerName() {
  if (const auto kept = keptInstance(); kept && kept->myProfile)
    return ZbFormat::FirstName(kept->myProfile->playerName);
  return ZbPlayerSettings::instance().GetName();
}

void FriendProfilesManager::Clear() {
  myProfile.reset();
  friendsProfiles.clear();
  allProfiles.clear();
  onProfilesAvailable.Invoke();
}

void FriendProfilesManager::RefreshFriendProfiles() {
  if (!ZbPlayerSettings::instance().Model().hasLoggedIntoFacebook) {
    Clear();
    return;
  }
  ++profileRequests_;
  engine::Log::Info("Friend profiles requested");
  if (!profilesSource()) return;
  const engine::Ref<FriendProfilesManager> self(this);
  profilesSource()({PlayerCareer::scoreFilename}, [self](const ProfilesAnswer& answer) {
    if (self) self->OnAnswer(answer);
  });
}

void FriendProfilesManager::OnAnswer(const ProfilesAnswer& answer) {
  if (answer.outcome == ProfilesAnswer::Outcome::Offline) return;
  if (answer.outcome == ProfilesAnswer::Outcome::Failed) {
    // The configured social error: the social login is no longer valid.
    if (answer.errorMessage != ConfigBase::instance().facebookError) return;
    ZbPlayerSettings::instance().Model().hasLoggedIntoFacebook = false;
    ZbPlayerSettings::instance().Save();
    Clear();
    return;
  }
  myProfile = Profile(PlayerCareer::instance().scoreDAO, answer.myName, answer.myId, answer.myPictureUrl);
  friendsProfiles.clear();
  allProfiles.clear();
  allProfiles.push_back(*myProfile);
  for (const ProfilesAnswer::Friend& entry : answer.friends) {
    CareerScoreDAO career;
    for (const auto& [key, data] : entry.files) {
      if (key != PlayerCareer::scoreFilename) continue;
      std::optional<CareerScoreDAO> read;
      if (!data.empty() && ProtoIO::LoadFromBase64String(data, read) && read) career = std::move(*read);
      break;
    }
    friendsProfiles.emplace_back(std::move(career), entry.name, entry.id, entry.pictureUrl);
    allProfiles.push_back(friendsProfiles.back());
  }
  onProfilesAvailable.Invoke();
}
