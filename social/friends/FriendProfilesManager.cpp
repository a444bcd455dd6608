/*
 * Keeps the social profiles in step with the login, the back end's answers and the live career
 * record. A refresh checks the login, hands the wanted file keys to the registered source and
 * returns; the answer comes through OnAnswer, which rebuilds the lists and then raises the signal.
 * The own profile is stored twice, in myProfile and at the front of allProfiles, and both copies
 * must change together.
 */
#include "social/friends/FriendProfilesManager.h"

#include "core/ZbFormat.h"
#include "core/config/ConfigBase.h"
#include "engine/Log.h"
#include "platform/ZbNotificationCenter.h"
#include "progression/ZbPlayerSettings.h"
#include "progression/career/PlayerCareer.h"
#include "save/records/PlayerModel.h"
#include "save/store/ProtoIO.h"

namespace {

constexpr const char* kConflictResolved = "MessageConflictResolved";

}  // namespace

void FriendProfilesManager::Init() {
  friendsProfiles.clear();
  allProfiles.clear();
  // Drops the earlier subscription, so a repeated Init does not handle each message twice.
  messages_.clear();
  if (const engine::Ref<ZbNotificationCenter> center = ZbNotificationCenter::instance()) {
    const engine::Ref<FriendProfilesManager> self(this);
    messages_.push_back(center->onMessage().Connect([self](const std::string& message) {
      if (self) self->OnMessage(message);
    }));
  }
}

void FriendProfilesManager::OnMessage(const std::string& message) {
  // After a conflict the cloud's copy may have replaced the career record.
  if (message != kConflictResolved || !myProfile) return;
  myProfile->careerScore = PlayerCareer::instance().scoreDAO;
  // The front entry is a copy of the own profile, so it needs the new record as well.
  if (!allProfiles.empty()) allProfiles.front().careerScore = myProfile->careerScore;
}

std::string FriendProfilesManager::PlayerName() {
  if (const auto kept = keptInstance(); kept && kept->myProfile)
    return ZbFormat::FirstName(kept->myProfile->playerName);
  return ZbPlayerSettings::instance().GetName();
}

void FriendProfilesManager::Clear() {
  myProfile.reset();
  friendsProfiles.clear();
  allProfiles.clear();
  onProfilesAvailable_.Raise();
}

void FriendProfilesManager::RefreshFriendProfiles() {
  if (!ZbPlayerSettings::instance().Model().hasLoggedIntoFacebook) {
    Clear();
    return;
  }
  // Counted before the source and the config are looked up, so a refresh that ends there counts
  // too.
  ++profileRequests_;
  engine::Log::Info("Friend profiles requested");
  const ProfilesSource* source = Seam<ProfilesSource>::Find();
  if (source == nullptr) return;
  const auto config = FriendProfileConfig::instance();
  if (!config) {
    engine::Log::Error("No friend profile config: " + std::string(FriendProfileConfig::kAssetName));
    return;
  }
  const engine::Ref<FriendProfilesManager> self(this);
  (*source)(config->GetProfileFiles(), [self](const ProfilesAnswer& answer) {
    if (self) self->OnAnswer(answer);
  });
}

void FriendProfilesManager::OnAnswer(const ProfilesAnswer& answer) {
  // Being offline keeps the profiles already loaded and raises nothing.
  if (answer.outcome == ProfilesAnswer::Outcome::Offline) return;
  if (answer.outcome == ProfilesAnswer::Outcome::Failed) {
    // The configured social error: the social login is no longer valid.
    if (answer.errorMessage != ConfigBase::instance().facebookError) return;
    // The login flag is cleared and saved before Clear raises the signal, so listeners already
    // find the player logged out.
    ZbPlayerSettings::instance().Model().hasLoggedIntoFacebook = false;
    ZbPlayerSettings::instance().Save();
    Clear();
    return;
  }
  myProfile = Profile(PlayerCareer::instance().scoreDAO, answer.myName, answer.myId, answer.myPictureUrl);
  friendsProfiles.clear();
  allProfiles.clear();
  // The own profile must go in first: OnMessage updates it through front().
  allProfiles.push_back(*myProfile);
  for (const FriendsProfiles::FriendProfileData& entry : answer.friends) {
    friendsProfiles.emplace_back(entry);
    allProfiles.push_back(friendsProfiles.back());
  }
  // Raised last, because listeners read the finished lists from the manager.
  onProfilesAvailable_.Raise();
}
