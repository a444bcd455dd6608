#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Seam.h"
#include "engine/Ref.h"
#include "platform/ZbMessageConfig.h"
#include "screens/navigation/UILayer.h"
#include "services/backend/ZbServerRequestsBackend.h"
#include "services/models/FriendsRecords.h"

namespace ui {
class Label;
class Sprite;
class Table;
class ScrollView;
class Widget;
}  // namespace ui
namespace engine {
class GameObject;
}
class FriendsButton;
class FriendListTable;

// The friend picker: lists the player's social-network friends from the back end, up to
// maxFriendsToDisplay, each with a check toggle; pictures load only for buttons in view. The kind of
// request decides the friends listed, the texts and the gift whose price shows. Sending does
// nothing yet: the submit checks the selection and the coins, hands the friends to the kind's
// SendFriendRequest (which sends nothing), reports their number and closes; nothing is charged.
class FriendsDisplay : public UILayer {
 public:
  static constexpr const char* kTypeName = "FriendsDisplay";
  enum class FriendDisplayAction { Invite = 0, SendGifts = 1, SendSocialRequest = 2 };
  using Friend = InvitableFriends::InvitableFriend;

  // One kind of social request.
  class FacebookFriendRequest {
   public:
    virtual ~FacebookFriendRequest() = default;
    virtual void GetFriendList(ZbServerRequestsBackend::OnComplete onComplete) = 0;
    // Sends nothing yet.
    virtual void SendFriendRequest(const std::vector<Friend>& friends, ZbMessageConfig::FbObjectType type) = 0;
    virtual std::string GetDisplayHeaderText() const = 0;
    virtual std::string GetDisplayFooterText() const = 0;
  };
  class FacebookInviteFriends;
  class FacebookSendGift;
  class FacebookSendSocialRequest;

  engine::Ref<ui::ScrollView> friendView;
  engine::Ref<ui::Table> grid;
  engine::Ref<engine::GameObject> loadingLayer;
  engine::Ref<ui::Label> header, requestCount, priceLabel;
  engine::Ref<engine::GameObject> priceDisplay;
  engine::Ref<ui::Widget> paddingButton;
  engine::Ref<ui::Sprite> submitButton, selectAllButton;
  engine::Ref<ui::Label> selectAllLabel;
  engine::Ref<ui::Widget> scrollPadding;
  int maxRequestCount = 10;
  int maxFriendsToDisplay = 10;
  std::string activeSubmitButtonSprite = "button-plastic";
  std::string dissabledSubmitButtonSprite = "button-plastic-black";
  bool shouldSelectAll = true;
  std::vector<engine::Ref<FriendsButton>> friendButtons;
  bool hasBeenAligned = false;
  bool finishedInit = false;
  // What the picker is opened for.
  FriendDisplayAction currentAction = FriendDisplayAction::Invite;
  // The gift kind sent to the picked friends.
  ZbMessageConfig::FbObjectType giftType = ZbMessageConfig::FbObjectType::None;
  int fetchFriendPicturesRequestTicket = -1;
  int outstandingTextureRequests = 0;
  std::unique_ptr<FacebookFriendRequest> friendRequestHandler;
  std::optional<InvitableFriends> myFriends;
  // The virtualised table beside the list; hidden, nothing fills it yet.
  engine::Ref<FriendListTable> friendListTable;

  void Init(FriendDisplayAction action, ZbMessageConfig::FbObjectType gift) {
    currentAction = action;
    giftType = gift;
  }
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void SelectAll();
  void SendInvites();
  // The success of a sent request: charges the gift's coins, raises popularity and mood by its
  // boosts and shows the level progress. Nothing calls it, since nothing is sent yet.
  void OnSendRequestSuccess(const std::string& result);
  // The seam that shows the level progress (a screen above this module); filled at start-up.
  struct LevelProgressShower : SeamCall<void()> {
    using SeamCall::SeamCall;
  };
  int GetSelectedFriendsCount() const;
  std::vector<Friend> GetSelectedFriends() const;
  static std::unique_ptr<FacebookFriendRequest> GetFacebookRequestImplementation(FriendDisplayAction action);
  void OnTextureArrived();
  // The list request's end.
  void OnFriendListComplete(ZbServerRequestsBackend::ServerRequest& request);

  // The picker under the root, hidden.
  static engine::Ref<FriendsDisplay> Build(const engine::Ref<engine::GameObject>& root, const std::string& name);

 private:
  int ListedCount() const;
  void OnUnreachableListClosed();
  void UpdateVisibility();
};
