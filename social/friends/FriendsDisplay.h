#pragma once

#include "platform/ZbMessageConfig.h"
#include "screens/navigation/UILayer.h"

// The friend picker: the player picks friends to invite, to send gifts to or to ask out.
class FriendsDisplay : public UILayer {
 public:
  enum class FriendDisplayAction { Invite = 0, SendGifts = 1, SendSocialRequest = 2 };

  // What the picker is opened for.
  FriendDisplayAction currentAction = FriendDisplayAction::Invite;
  // The gift kind sent to the picked friends.
  ZbMessageConfig::FbObjectType giftType = ZbMessageConfig::FbObjectType::None;

  void Init(FriendDisplayAction action, ZbMessageConfig::FbObjectType gift) {
    currentAction = action;
    giftType = gift;
  }
};
