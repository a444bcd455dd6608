#pragma once

#include "services/backend/ZbServerRequestsBackend.h"
#include "social/friends/FriendProfilesManager.h"

// Where the friends' profiles come from in the game: the back-end flow GetFriendProfiles, its
// answer cached to file for good and read from there only when a request fails.
class FriendProfilesSource {
 public:
  // Registers the source with FriendProfilesManager (at start-up).
  static void Register();
  // Sends one request for the files and hands its answer on.
  static void Request(const std::vector<std::string>& files,
                      std::function<void(const FriendProfilesManager::ProfilesAnswer&)> onAnswer);
  // The finished request in the manager's terms.
  static FriendProfilesManager::ProfilesAnswer AnswerOf(const ZbServerRequestsBackend::ServerRequest& request);
};
