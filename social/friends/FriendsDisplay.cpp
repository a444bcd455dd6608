/*
 * Runs the friend picker from opening to submit. OnEnable creates the handler for currentAction
 * and asks it for friends; OnFriendListComplete copies the reply, binds it to reusable buttons by
 * index and opens a new request group for their pictures. Update then aligns the list once and
 * activates just the buttons in view, and that activation starts a button's download. The buttons'
 * toggles hold the selection, which SendInvites reads before closing. Init has to run before the
 * layer is enabled, because the action and gift are read there. OnDisable clears the toggles and
 * stops pictures still pending.
 */
#include "social/friends/FriendsDisplay.h"

#include <algorithm>
#include <cmath>

#include "core/ZbFormat.h"
#include "core/config/ConfigBase.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "platform/Analytics.h"
#include "platform/ZbSupportMenu.h"
#include "progression/ZbPlayerSettings.h"
#include "progression/character/PlayerMood.h"
#include "progression/character/PlayerStats.h"
#include "progression/character/PlayerStatsManager.h"
#include "progression/economy/WalletManager.h"
#include "save/records/PlayerModel.h"
#include "screens/ScreenParts.h"
#include "screens/UITools.h"
#include "screens/dialogs/TableTennisDialog.h"
#include "screens/navigation/NavigationManager.h"
#include "services/backend/ZbRequestLimitter.h"
#include "social/friends/FriendListTable.h"
#include "social/friends/FriendProfilesManager.h"
#include "social/friends/FriendRequests.h"
#include "social/friends/FriendsButton.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/Panel.h"
#include "ui/ScrollView.h"
#include "ui/Sprite.h"
#include "ui/Table.h"
#include "ui/Widget.h"

using Backend = ZbServerRequestsBackend;
using engine::Vector3;

namespace {

// These must match the size FriendsButton::Build gives its background and the size of the padding
// widget below; row positions and the scroll height are computed from them.
constexpr float kButtonWidth = 300;
constexpr float kButtonHeight = 120;

void PopTop() {
  if (const auto navigation = NavigationManager::instance()) navigation->Pop(false, true);
}

// With an empty onClosed the dialog just closes itself. A handler that is given takes over that
// duty and must pop the dialog as well as whatever else it wants closed. If there is no dialog
// instance, onClosed never runs.
void ShowOk(const std::string& headerText, const std::string& text, const std::string& ok,
            std::function<void()> onClosed) {
  const auto dialog = TableTennisDialog::instance();
  if (!dialog) return;
  dialog->ShowOk(headerText, text, ok, [onClosed = std::move(onClosed)](bool) {
    if (onClosed) {
      onClosed();
    } else {
      PopTop();
    }
  });
}

// Whether the widget overlaps the clip rectangle of the panel.
bool InView(const engine::Ref<ui::Widget>& widget, const engine::Ref<ui::Panel>& panel) {
  if (!widget) return false;
  // Without a clipping panel every button counts as visible, so all listed pictures would be
  // requested at once.
  if (!panel || !panel->clipping) return true;
  const auto clip = panel->worldCorners();
  const auto corners = widget->worldCorners();
  // Takes the lowest and highest corner on one axis, so the order of the corners does not matter.
  const auto range = [](const auto& points, int axis) {
    float low = points[0][axis], high = points[0][axis];
    for (const Vector3& p : points) {
      low = std::min(low, p[axis]);
      high = std::max(high, p[axis]);
    }
    return std::pair(low, high);
  };
  for (int axis = 0; axis < 2; ++axis) {
    const auto [clipLow, clipHigh] = range(clip, axis);
    const auto [low, high] = range(corners, axis);
    // Being apart on one axis is enough to be out of view. Merely touching counts as apart: with a
    // clip from 0 to 400, a button from 400 to 520 is hidden and one from 399 to 519 is shown.
    if (high <= clipLow || low >= clipHigh) return false;
  }
  return true;
}

}  // namespace

engine::Ref<FriendsDisplay> FriendsDisplay::Build(const engine::Ref<engine::GameObject>& root,
                                                  const std::string& name) {
  const auto go = screen_parts::AddScreen(root, name, "", 40);
  auto picker = go->AddComponent<FriendsDisplay>();
  const engine::Ref<FriendsDisplay> self = picker;
  picker->header = screen_parts::AddLabel(go, "Header", "", Vector3(960, screen_parts::kTitleY, 0), 2);
  picker->requestCount = screen_parts::AddLabel(go, "RequestCount", "", Vector3(960, 880, 0), 2);
  picker->priceDisplay = UITools::Child(go, "Price", Vector3(1500, 910, 0));
  screen_parts::AddSprite(picker->priceDisplay, "Coin", "coin", Vector3(-60, 0, 0), 50, 50, 2);
  picker->priceLabel = screen_parts::AddLabel(picker->priceDisplay, "Label", "", Vector3(30, 0, 0), 2);
  const auto view = UITools::Child(go, "FriendView", Vector3(960, 500, 0));
  const auto clip = view->AddComponent<ui::Panel>();
  clip->clipping = true;
  clip->clipSize = engine::Vector2(700, 400);
  picker->friendView = view->AddComponent<ui::ScrollView>();
  picker->friendView->movement = ui::ScrollView::Movement::Vertical;
  picker->grid = UITools::Child(view, "Grid", Vector3(-320, 280, 0))->AddComponent<ui::Table>();
  picker->grid->columns = 2;
  picker->grid->padding = engine::Vector2(10, 10);
  const auto padding = UITools::Child(picker->grid->gameObject(), "Padding");
  picker->paddingButton = padding->AddComponent<ui::Widget>();
  picker->paddingButton->SetDimensions(300, 120);
  // Hidden until a reply with an odd number of friends switches it on.
  padding->SetActive(false);
  // Stands for the height of the whole list inside the scroll view. The active buttons alone do
  // not span it, since those out of view are inactive; OnFriendListComplete sets its size.
  picker->scrollPadding = UITools::Child(view, "ScrollPadding")->AddComponent<ui::Widget>();
  picker->loadingLayer = UITools::Child(go, "Loading", Vector3(960, 500, 0));
  screen_parts::AddLabel(picker->loadingLayer, "Label", "Loading...", Vector3(), 5);
  picker->loadingLayer->SetActive(false);
  const auto selectAll = screen_parts::AddButton(go, "SelectAll", "", Vector3(600, 120, 0), [self] {
    if (self) self->SelectAll();
  });
  picker->selectAllButton = selectAll->gameObject()->GetComponent<ui::Sprite>();
  // The caption is found by its child name, so renaming that child leaves selectAllLabel empty and
  // the text without its switch between "Check all" and "Uncheck all".
  if (const auto caption = selectAll->gameObject()->transform()->Find("Caption"))
    picker->selectAllLabel = caption->gameObject()->GetComponent<ui::Label>();
  const auto submit = screen_parts::AddButton(go, "Submit", "Send", Vector3(1320, 120, 0), [self] {
    if (self) self->SendInvites();
  });
  picker->submitButton = submit->gameObject()->GetComponent<ui::Sprite>();
  screen_parts::AddButton(go, "Close", "Close", Vector3(180, 925, 0), [] { PopTop(); });
  picker->friendListTable = FriendListTable::Build(go, "FriendListTable");
  picker->friendListTable->gameObject()->SetActive(false);
  return picker;
}

// Starts each showing afresh: the handler is rebuilt from the current action and the list is
// requested again. Clearing finishedInit keeps Update from aligning the buttons of the previous
// showing while the new list is on its way.
void FriendsDisplay::OnEnable() {
  UILayer::OnEnable();
  hasBeenAligned = false;
  shouldSelectAll = true;
  finishedInit = false;
  friendRequestHandler = GetFacebookRequestImplementation(currentAction);
  UITools::ChangeText(header, friendRequestHandler ? friendRequestHandler->GetDisplayHeaderText() : std::string());
  // The smaller limit is shown, followed by the kind's footer: 10 and 10 for invitations give "10
  // invites left".
  UITools::ChangeText(requestCount, std::to_string(std::min(maxRequestCount, maxFriendsToDisplay)) +
                                        (friendRequestHandler ? friendRequestHandler->GetDisplayFooterText() : ""));
  // Stays null when there is no configuration or no gift of this type; the price then reads as 0
  // and its display is hidden.
  const ZbMessageConfig::FacebookGiftObject* gift = nullptr;
  if (const auto config = ZbMessageConfig::instance()) gift = config->GetGiftForType(giftType);
  UITools::ChangeText(priceLabel, ZbFormat::FormatPrice(gift ? gift->coinCost : 0, false));
  UITools::SetActive(priceDisplay, gift && gift->coinCost > 0);
  UITools::SetActive(loadingLayer, true);
  if (!friendRequestHandler) return;
  const engine::Ref<FriendsDisplay> self(this);
  friendRequestHandler->GetFriendList([self](Backend::ServerRequest& request) {
    if (self) self->OnFriendListComplete(request);
  });
}

// Leaves the buttons unchecked and inactive. The next showing therefore starts with no selection,
// and a reused button goes through OnEnable again when it comes into view, which is what requests
// its new picture.
void FriendsDisplay::OnDisable() {
  UITools::SetActive(paddingButton, false);
  for (const auto& button : friendButtons) {
    if (!button) continue;
    button->SetToggle(false);
    button->gameObject()->SetActive(false);
  }
  // The ticket is -1 when no group was opened or when the listed pictures have all arrived, so
  // there is nothing to stop.
  if (fetchFriendPicturesRequestTicket >= 0) {
    if (const auto limiter = ZbRequestLimitter::keptInstance())
      limiter->StopRequestsWithGroup(fetchFriendPicturesRequestTicket);
  }
  UILayer::OnDisable();
}

// The number of friends on show, which is also the number of buttons in use: 25 received with a
// limit of 10 gives 10, and 7 received gives 7. It is 0 before the first list arrives.
int FriendsDisplay::ListedCount() const {
  if (!myFriends) return 0;
  return std::min(maxFriendsToDisplay, static_cast<int>(myFriends->data.size()));
}

void FriendsDisplay::OnFriendListComplete(Backend::ServerRequest& request) {
  UITools::SetActive(loadingLayer, false);
  shouldSelectAll = true;
  const InvitableFriends* reply = request.GetResponse<InvitableFriends>();
  if (request.status != Backend::ServerRequest::RequestStatus::Success || !reply) {
    const engine::Ref<FriendsDisplay> self(this);
    const auto closed = [self] {
      if (self) self->OnUnreachableListClosed();
    };
    // The connection is tested before the error text, so that being offline is never taken for an
    // expired login. Only the configured error leads to OnUnreachableListClosed, which clears the
    // login.
    if (!ZbSupportMenu::instance().isNetworkConnected()) {
      // Offline: the picker closes and the social login stays.
      ShowOk("No Internet Connection", "No internet connection! Please connect to internet and try again.", "Ok", [] {
        // The first pop removes the message dialog and the second the picker beneath it.
        PopTop();
        PopTop();
        if (const auto navigation = NavigationManager::instance()) navigation->ReloadActiveLayer();
      });
    } else if (request.errorMessage() == ConfigBase::instance().facebookError) {
      ShowOk("Facebook request not available", "Facebook friend list get request failed! Try re-signing into facebook.",
             "Ok", closed);
    }
    return;
  }
  // Copied, so the list outlives the request that carried it.
  myFriends = *reply;
  const int received = static_cast<int>(myFriends->data.size());
  const int n = ListedCount();
  engine::Log::Info("# of friends received: " + std::to_string(received));
  UITools::SetActive(paddingButton, received % 2 == 1);
  fetchFriendPicturesRequestTicket = -1;
  // A fresh group for this list ties its pictures together, so OnDisable can stop them all with
  // one ticket.
  if (const auto limiter = ZbRequestLimitter::instance()) fetchFriendPicturesRequestTicket = limiter->GetGroupId();
  outstandingTextureRequests = 0;
  const engine::Ref<FriendsDisplay> self(this);
  for (int i = 0; i < n; ++i) {
    // Buttons are created only when the list outgrows those already made, so button i stands for
    // friend i in each showing. The padding is renamed to stay one index after the newest button.
    if (i >= static_cast<int>(friendButtons.size())) {
      friendButtons.push_back(FriendsButton::Build(grid ? grid->gameObject() : gameObject(), ZbFormat::IndexName(i)));
      if (paddingButton) paddingButton->gameObject()->SetName(ZbFormat::IndexName(i + 1));
    }
    // Made in view by the visibility pass, which starts its picture.
    friendButtons[static_cast<size_t>(i)]->Init(myFriends->data[static_cast<size_t>(i)],
                                                fetchFriendPicturesRequestTicket, self);
    // Counts each listed button, including those not yet scrolled into view, whose pictures have
    // not been requested.
    ++outstandingTextureRequests;
  }
  if (scrollPadding && grid) {
    // One row takes 120 + 2 * 10 = 140. Five friends need three rows, or 420, which exceeds the
    // panel's 400 and is used; four need 280, so the height is raised to 400 to fill the panel.
    const float cell = kButtonHeight + 2 * grid->padding.y;
    const auto panel = friendView ? friendView->panel() : engine::Ref<ui::Panel>();
    const float panelHeight = panel ? panel->clipSize.y : 0;
    const float panelWidth = panel ? panel->clipSize.x : 0;
    scrollPadding->transform()->SetLocalPosition(Vector3::zero());
    scrollPadding->SetDimensions(static_cast<int>(panelWidth),
                                 static_cast<int>(std::max(panelHeight, std::ceil(n / 2.0f) * cell)));
  }
  // After a shorter list the surplus buttons are hidden and also unchecked, because the selection
  // is gathered from all buttons made, not just the listed ones.
  for (size_t i = static_cast<size_t>(n); i < friendButtons.size(); ++i) {
    friendButtons[i]->gameObject()->SetActive(false);
    friendButtons[i]->SetToggle(false);
  }
  // Laid out in rows of two from the grid's origin; placed here rather than by the table, which
  // lays out only active buttons and would start the pictures of all of them.
  for (int i = 0; i < n; ++i) {
    const float padX = grid ? grid->padding.x : 0;
    const float padY = grid ? grid->padding.y : 0;
    // Integer division gives the row and the remainder the column: with padding of 10, button 3
    // lies at (320, -140) and button 4 at (0, -280).
    friendButtons[static_cast<size_t>(i)]->transform()->SetLocalPosition(
        Vector3((i % 2) * (kButtonWidth + 2 * padX), -(i / 2) * (kButtonHeight + 2 * padY), 0));
  }
  // The padding takes the slot after the last listed button: for n = 5 that is (320, -280), to the
  // right of button 4.
  if (paddingButton) {
    paddingButton->transform()->SetLocalPosition(Vector3((n % 2) * (kButtonWidth + 2 * (grid ? grid->padding.x : 0)),
                                                         -(n / 2) * (kButtonHeight + 2 * (grid ? grid->padding.y : 0)),
                                                         0));
  }
  // Together these make the next Update scroll the new list to its top.
  hasBeenAligned = false;
  finishedInit = true;
}

// Clears the login and saves it before the profiles are refreshed and the layer below is reloaded,
// so both run with the player already logged out. The two pops remove the message and then the
// picker.
void FriendsDisplay::OnUnreachableListClosed() {
  // The configured social error: the social login is no longer valid.
  ZbPlayerSettings::instance().Model().hasLoggedIntoFacebook = false;
  ZbPlayerSettings::instance().Save();
  if (const auto manager = FriendProfilesManager::instance()) manager->RefreshFriendProfiles();
  PopTop();
  PopTop();
  if (const auto navigation = NavigationManager::instance()) navigation->ReloadActiveLayer();
}

void FriendsDisplay::Update() {
  UILayer::Update();
  // Only the look changes with an empty selection; the button can still be pressed, and
  // SendInvites then explains that friends must be picked.
  if (submitButton)
    submitButton->SetSpriteName(GetSelectedFriendsCount() == 0 ? dissabledSubmitButtonSprite
                                                               : activeSubmitButtonSprite);
  if (selectAllButton)
    selectAllButton->SetSpriteName(friendButtons.empty() ? dissabledSubmitButtonSprite : activeSubmitButtonSprite);
  UITools::ChangeText(selectAllLabel, shouldSelectAll ? "Check all" : "Uncheck all");
  // Waits for the list to be laid out and then runs once, so later frames leave the player's
  // scrolling alone. An empty list counts as aligned too.
  if (finishedInit && !hasBeenAligned) {
    if (!friendButtons.empty() && friendButtons.front())
      UITools::AlignToTopOnScroll(friendButtons.front()->widget, friendView, 0);
    hasBeenAligned = true;
  }
  UpdateVisibility();
}

void FriendsDisplay::UpdateVisibility() {
  // While the loading layer is up, the buttons may still carry the previous list, so none is
  // activated.
  if (friendButtons.empty() || (loadingLayer && loadingLayer->activeSelf())) return;
  const auto panel = friendView ? friendView->panel() : engine::Ref<ui::Panel>();
  const int n = ListedCount();
  for (int i = 0; i < n && i < static_cast<int>(friendButtons.size()); ++i) {
    const auto& button = friendButtons[static_cast<size_t>(i)];
    if (!button) continue;
    // Only buttons in view are active, so only they download their pictures.
    const bool inView = InView(button->widget, panel);
    // Switched only on a change, as each activation runs the button's OnEnable.
    if (button->gameObject()->activeSelf() != inView) button->gameObject()->SetActive(inView);
  }
}

// Sets the listed buttons, those out of view included, then flips the direction for the next
// press. The direction follows the presses and not the actual checks: after "Check all",
// unchecking one friend by hand still leaves "Uncheck all" as the next step.
void FriendsDisplay::SelectAll() {
  const int n = std::min(ListedCount(), static_cast<int>(friendButtons.size()));
  for (int i = 0; i < n; ++i) friendButtons[static_cast<size_t>(i)]->SetToggle(shouldSelectAll);
  shouldSelectAll = !shouldSelectAll;
}

int FriendsDisplay::GetSelectedFriendsCount() const {
  return static_cast<int>(std::count_if(friendButtons.begin(), friendButtons.end(),
                                        [](const auto& button) { return button && button->IsToggleOn(); }));
}

// Returns copies of the friend records in list order, which stay valid after the picker closes and
// its toggles are cleared.
std::vector<FriendsDisplay::Friend> FriendsDisplay::GetSelectedFriends() const {
  std::vector<Friend> selected;
  for (const auto& button : friendButtons) {
    if (button && button->IsToggleOn()) selected.push_back(button->friendInfo);
  }
  return selected;
}

void FriendsDisplay::OnSendRequestSuccess(const std::string&) {
  engine::Log::Info("fb dialog success");
  const ZbMessageConfig::FacebookGiftObject* gift = nullptr;
  if (const auto config = ZbMessageConfig::instance()) gift = config->GetGiftForType(giftType);
  if (!gift) return;
  ZbPlayerSettings& player = ZbPlayerSettings::instance();
  if (WalletManager* wallet = player.walletManager()) wallet->BuyItemCoins(gift->coinCost);
  if (const PlayerStatsManager* stats = player.statsManager()) {
    if (PlayerStats* playerStats = stats->playerStats())
      playerStats->UpdateAttribute(gift->popularityBoost, PlayerStats::AttributeType::Popularity);
    if (PlayerMood* mood = stats->playerMood()) mood->UpdateMood(gift->moodBoost);
  }
  if (const LevelProgressShower* show = Seam<LevelProgressShower>::Find()) (*show)();
}

void FriendsDisplay::SendInvites() {
  if (GetSelectedFriendsCount() == 0) {
    ShowOk("You have to select friends first",
           "You have to select some friends first! You can select friends by clicking on them in the list.", "Ok",
           nullptr);
    return;
  }
  const ZbMessageConfig::FacebookGiftObject* gift = nullptr;
  if (const auto config = ZbMessageConfig::instance()) gift = config->GetGiftForType(giftType);
  // The cost is compared once, whatever the number of friends picked: at a cost of 50, a player
  // with 50 coins passes and one with 49 gets the message.
  if (gift && ZbPlayerSettings::instance().Model().coins < gift->coinCost) {
    ShowOk("Not Enough Coins", "Sorry, you don't have enough coins.", "ok", nullptr);
    return;
  }
  // Nothing is sent and nothing is charged: the kinds' send is empty.
  const std::vector<Friend> selected = GetSelectedFriends();
  if (friendRequestHandler) friendRequestHandler->SendFriendRequest(selected, giftType);
  if (const auto analytics = Analytics::instance())
    analytics->FacebookFriendRequestSent(static_cast<int>(selected.size()));
  // Closing comes last because OnDisable clears the toggles from which the selection was read.
  PopTop();
}

// Called by a button once its picture has loaded. With ten listed and four loaded, six remain and
// the ticket is kept, so closing stops the rest; at zero the ticket is given up.
void FriendsDisplay::OnTextureArrived() {
  --outstandingTextureRequests;
  if (outstandingTextureRequests <= 0) {
    fetchFriendPicturesRequestTicket = -1;
    outstandingTextureRequests = 0;
  }
}
