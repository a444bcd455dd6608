#pragma once

#include <functional>
#include <utility>

#include "core/Seam.h"
#include "engine/Component.h"
#include "platform/ZbMessageConfig.h"
#include "social/friends/FriendsDisplay.h"

// A menu button that opens the friend picker for its action and gift, through the opener the menu
// registers at start-up.
class FriendMultiselectorInvokeButton : public engine::Component {
 public:
  static constexpr const char* kTypeName = "FriendMultiselectorInvokeButton";
  // The seam that opens the menu's friend picker (filled by the shell).
  struct Opener : SeamCall<void(FriendsDisplay::FriendDisplayAction, ZbMessageConfig::FbObjectType)> {
    using SeamCall::SeamCall;
  };

  FriendsDisplay::FriendDisplayAction action = FriendsDisplay::FriendDisplayAction::Invite;
  ZbMessageConfig::FbObjectType giftType = ZbMessageConfig::FbObjectType::None;

  void OnPickMultifriendSelector() {
    if (const Opener* open = Seam<Opener>::Find()) (*open)(action, giftType);
  }
};
