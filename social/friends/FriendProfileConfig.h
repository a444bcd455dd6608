#pragma once

#include <string>

#include "save/records/CareerScoreDAO.h"

// What is read of the friends' cloud saves.
class FriendProfileConfig {
 public:
  // One social profile, the player's own or a friend's; profiles are matched by fbIdForApp.
  class FriendProfileWrapper {
   public:
    FriendProfileWrapper() = default;
    FriendProfileWrapper(CareerScoreDAO careerScore, std::string name, std::string id, std::string url)
        : careerScore(std::move(careerScore)),
          playerName(std::move(name)),
          pictureUrl(std::move(url)),
          fbIdForApp(std::move(id)) {}

    CareerScoreDAO careerScore;
    // The full name on the social network.
    std::string playerName;
    // May be empty.
    std::string pictureUrl;
    std::string fbIdForApp;
  };
};
