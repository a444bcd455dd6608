#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/BehaviourSingleton.h"
#include "core/Seam.h"
#include "engine/Signal.h"
#include "social/friends/FriendProfileConfig.h"

// The social-network profiles of the player and of the friends who play. A refresh asks the
// back end for the files FriendProfileConfig names of each friend's cloud save, through the source
// a module above registers at start-up (the game's registers the back-end flow GetFriendProfiles,
// cached to file and read from there when a request fails). The own profile shows the live career
// record: after a cloud-save conflict was resolved ("MessageConflictResolved") it takes the one
// PlayerCareer holds then.
class FriendProfilesManager : public BehaviourSingletonInit<FriendProfilesManager> {
 public:
  static constexpr const char* kTypeName = "FriendProfilesManager";
  using Profile = FriendProfileConfig::FriendProfileWrapper;

  // What the back end answered to a refresh.
  struct ProfilesAnswer {
    enum class Outcome { Success, Offline, Failed };
    Outcome outcome = Outcome::Failed;
    std::string errorMessage;
    std::string myName;
    std::string myId;
    std::string myPictureUrl;
    // In the back end's order, each with the asked files of its cloud save.
    std::vector<FriendsProfiles::FriendProfileData> friends;
  };
  // The seam refreshes ask (filled by the shell); without one a refresh asks nothing.
  struct ProfilesSource
      : SeamCall<void(const std::vector<std::string>& files, std::function<void(const ProfilesAnswer&)> onAnswer)> {
    using SeamCall::SeamCall;
  };

  // Raised whenever the lists were rebuilt or cleared.
  engine::Sink<> onProfilesAvailable() { return onProfilesAvailable_.sink(); }
  // The friends, in the back end's order.
  std::vector<Profile> friendsProfiles;
  // The own profile first, then the friends.
  std::vector<Profile> allProfiles;
  // None while no own profile is loaded.
  std::optional<Profile> myProfile;

  // The first name of the own social profile when one is loaded, else the saved name ("You" when
  // none). Without a manager no profile is loaded.
  static std::string PlayerName();
  // The friends' profiles loaded, not counting the player.
  int teamCount() const { return static_cast<int>(friendsProfiles.size()); }

  // With a social login, asks the back end for the friends' profiles; otherwise drops the own
  // profile, clears both lists and raises onProfilesAvailable.
  void RefreshFriendProfiles();
  void Init() override;
  // Friend-profile requests sent so far.
  int profileRequests() const { return profileRequests_; }

 private:
  friend struct FriendProfilesForTests;
  engine::Signal<> onProfilesAvailable_;
  void Clear();
  void OnAnswer(const ProfilesAnswer& answer);
  void OnMessage(const std::string& message);

  int profileRequests_ = 0;
  std::vector<engine::ScopedConnection> messages_;
};
