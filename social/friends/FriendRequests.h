/*
 * Gives the friend picker its interchangeable kinds of request. The picker creates one through
 * GetFacebookRequestImplementation each time it opens, takes its texts and asks it for the list,
 * then hands it the selection on submit. The kinds hold no state, so what separates them is the
 * list they ask for and their wording.
 */
#pragma once

#include <string>
#include <vector>

#include "social/friends/FriendsDisplay.h"

// Invites: the friends who can be invited ("facebook/getInvitableFriends").
class FriendsDisplay::FacebookInviteFriends : public FriendsDisplay::FacebookFriendRequest {
 public:
  void GetFriendList(ZbServerRequestsBackend::OnComplete onComplete) override;
  void SendFriendRequest(const std::vector<Friend>&, ZbMessageConfig::FbObjectType) override {}
  std::string GetDisplayHeaderText() const override { return "Invite your friends to play!"; }
  // Starts with a space because the picker puts the number directly in front: 10 gives "10 invites
  // left".
  std::string GetDisplayFooterText() const override { return " invites left"; }
  // The friends' ids joined by ",".
  static std::string GetUserIds(const std::vector<Friend>& friends);
};

// Gifts: the friends who play ("facebook/getPlayingFriends").
class FriendsDisplay::FacebookSendGift : public FriendsDisplay::FacebookFriendRequest {
 public:
  void GetFriendList(ZbServerRequestsBackend::OnComplete onComplete) override;
  void SendFriendRequest(const std::vector<Friend>&, ZbMessageConfig::FbObjectType) override {}
  std::string GetDisplayHeaderText() const override { return "Send gifts to your friends!"; }
  std::string GetDisplayFooterText() const override { return " gifts left"; }
  static std::string GetUserIds(const std::vector<Friend>& friends);
};

// Asking friends who play to hang out.
class FriendsDisplay::FacebookSendSocialRequest : public FriendsDisplay::FacebookSendGift {
 public:
  // Only the two texts differ from gifts; the friend list and the empty send are inherited.
  std::string GetDisplayHeaderText() const override { return "Ask friends to hang out!"; }
  std::string GetDisplayFooterText() const override { return " social invites left"; }
};
