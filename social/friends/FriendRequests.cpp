// The picker's kinds of social request: which friends each lists and its texts. None sends.
#include "social/friends/FriendRequests.h"

#include <memory>
#include <string>
#include <vector>

#include "services/backend/SocialRequests.h"

using Backend = ZbServerRequestsBackend;

// The comma goes in only once some text exists, so the list has no leading or trailing separator:
// ids "a" and "b" give "a,b".
std::string FriendsDisplay::FacebookInviteFriends::GetUserIds(const std::vector<Friend>& friends) {
  std::string ids;
  for (const Friend& f : friends) {
    if (!ids.empty()) ids += ",";
    ids += f.id.value_or(std::string());
  }
  return ids;
}

// Starts the request and returns at once; the reply reaches the picker through onComplete. With no
// back end nothing is asked and onComplete is not called.
void FriendsDisplay::FacebookInviteFriends::GetFriendList(Backend::OnComplete onComplete) {
  if (const auto backend = Backend::instance())
    backend->GetFacebookInvites(std::make_shared<Backend::FacebookInviteFriends>(), std::move(onComplete));
}

// The social request kind inherits this, so it lists the same playing friends as gifts do.
void FriendsDisplay::FacebookSendGift::GetFriendList(Backend::OnComplete onComplete) {
  if (const auto backend = Backend::instance())
    backend->GetFacebookPlayers(std::make_shared<Backend::FacebookPlayingFriends>(), std::move(onComplete));
}

std::string FriendsDisplay::FacebookSendGift::GetUserIds(const std::vector<Friend>& friends) {
  return FacebookInviteFriends::GetUserIds(friends);
}

std::unique_ptr<FriendsDisplay::FacebookFriendRequest> FriendsDisplay::GetFacebookRequestImplementation(
    FriendDisplayAction action) {
  switch (action) {
    case FriendDisplayAction::Invite: return std::make_unique<FacebookInviteFriends>();
    case FriendDisplayAction::SendGifts: return std::make_unique<FacebookSendGift>();
    case FriendDisplayAction::SendSocialRequest: return std::make_unique<FacebookSendSocialRequest>();
  }
  // Reached only by a value outside the enumerators; the picker tests its handler for null before
  // use.
  return nullptr;
}
