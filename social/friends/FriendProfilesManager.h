#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/BehaviourSingleton.h"
#include "engine/Event.h"
#include "social/friends/FriendProfileConfig.h"

// The social-network profiles of the player and of the friends who play.
class FriendProfilesManager : public BehaviourSingletonInit<FriendProfilesManager> {
 public:
  static constexpr const char* kTypeName = "FriendProfilesManager";
  using Profile = FriendProfileConfig::FriendProfileWrapper;
  using OnFreshFriendProfilesAvailable = engine::Event<>;

  // Raised whenever the lists were rebuilt or cleared.
  OnFreshFriendProfilesAvailable onProfilesAvailable;
  // The friends, in the back end's order.
  std::vector<Profile> friendsProfiles;
  // The own profile first, then the friends.
  std::vector<Profile> allProfiles;
  // None while no own profile is loaded.
  std::optional<Profile> myProfile;

  // The first name of the own social profile when one is loaded, else the saved name ("You" when
  // none). Without a manager no profile is loaded.
  static std::string PlayerName();

  // With a social login, asks the back end for the friends' profiles; otherwise drops the own
  // profile, clears both lists and raises onProfilesAvailable.
  void RefreshFriendProfiles();
  // Friend-profile requests sent so far. This build has no back end: a request gets no answer.
  int profileRequests() const { return profileRequests_; }

 private:
  int profileRequests_ = 0;
};
