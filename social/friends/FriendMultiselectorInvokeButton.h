#pragma once

#include <functional>
#include <utility>

#include "engine/Component.h"
#include "platform/ZbMessageConfig.h"
#include "social/friends/FriendsDisplay.h"

// A menu button that opens the friend picker for its action and gift, through the opener the menu
// registers at start-up.
class FriendMultiselectorInvokeButton : public engine::Component {
 public:
  static constexpr const char* kTypeName = "FriendMultiselectorInvokeButton";
  using Opener = std::function<void(FriendsDisplay::FriendDisplayAction, ZbMessageConfig::FbObjectType)>;

  FriendsDisplay::FriendDisplayAction action = FriendsDisplay::FriendDisplayAction::Invite;
  ZbMessageConfig::FbObjectType giftType = ZbMessageConfig::FbObjectType::None;

  void OnPickMultifriendSelector() {
    if (opener()) opener()(action, giftType);
  }
  static void SetOpener(Opener open) { opener() = std::move(open); }

 private:
  static Opener& opener() {
    static Opener open;
    return open;
  }
};
