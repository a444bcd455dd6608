/*
 * Shows the player's server messages as rows in a panel, where each can be accepted or dismissed,
 * or all accepted together. Enabling the panel fetches the list, and the reply fills rows that are
 * reused from one fetch to the next. An answer first marks the message as read on the server; only
 * a successful reply applies its gifts and hides the row. Single and group accepts both end in
 * ApplyMessageOnSuccess, and the panel's set of applied ids keeps a message with an id from being
 * applied twice within one fetched list.
 */
#include "social/profile/MessageDisplayController.h"

#include <utility>

#include "core/ZbFormat.h"
#include "engine/Transform.h"
#include "screens/ScreenParts.h"
#include "screens/UITools.h"
#include "screens/dialogs/TableTennisDialog.h"
#include "screens/navigation/NavigationManager.h"
#include "services/backend/TextureRequest.h"
#include "services/backend/ZbRequestLimitter.h"
#include "services/messages/ZbServerMessages.h"
#include "ui/Button.h"
#include "ui/ColorMarkup.h"
#include "ui/EventSystem.h"
#include "ui/Label.h"
#include "ui/ScrollView.h"
#include "ui/Sprite.h"
#include "ui/Table.h"
#include "ui/UITexture.h"

using engine::GameObject;
using engine::Ref;
using Status = ZbServerRequestsBackend::ServerRequest::RequestStatus;

namespace {

constexpr const char* kServerDown = "Server currently unavailable";
constexpr const char* kServerDownText = "Server currently unavailable!\n Please try again later";

// Both the sender and its name are optional; without either the result is empty and the row shows
// just the dash.
std::string SenderName(const ServerMessages::ZbServerMessage& message) {
  return message.sender && message.sender->name ? *message.sender->name : std::string();
}

// Removes whichever layer is on top, so it belongs in a dialog's answer, while that dialog is
// still the top layer.
void PopTop() {
  if (auto nav = NavigationManager::instance()) nav->Pop(false, true);
}

Ref<ZbMessageButton> BuildRow(const Ref<engine::Transform>& parent, const std::string& name) {
  auto row = screen_parts::AddSprite(parent->gameObject(), name, "white", {}, 900, 120, 61);
  row->gameObject()->AddComponent<ui::Collider>();
  auto button = row->gameObject()->AddComponent<ZbMessageButton>();
  button->defaultImage = screen_parts::AddSprite(row->gameObject(), "DefaultImage", "gift", {-380, 0, 0}, 100, 100, 62);
  // The picture sits at the same place as the default image, which UpdateUI turns off for messages
  // with an image address.
  button->imageTexture = UITools::Child(row->gameObject(), "Picture", {-380, 0, 0})->AddComponent<ui::UITexture>();
  button->title = screen_parts::AddLabel(row->gameObject(), "Title", "", {0, 25, 0}, 62);
  button->sender = screen_parts::AddLabel(row->gameObject(), "Sender", "", {0, -25, 0}, 62);
  button->loadingDisplay =
      screen_parts::AddSprite(row->gameObject(), "Loading", "loading", {380, 0, 0}, 80, 80, 63)->gameObject();
  button->loadingDisplay->SetActive(false);
  row->gameObject()->AddComponent<ui::Button>()->onClick.push_back([button] {
    if (button) button->OnClickMessage();
  });
  return button;
}

}  // namespace

// Gives the row a message, new or in place of an earlier one. Returns true only when a picture
// request was queued, because the panel counts these to know when its request group is finished.
bool ZbMessageButton::Init(const ServerMessages::ZbServerMessage& shown, int groupId,
                           Ref<MessageDisplayController> panel) {
  isGroupAccepting = false;
  message = shown;
  display = std::move(panel);
  UpdateUI();
  // Rows are reused: dropping the old request and texture keeps the previous message's picture
  // from showing on this one, even if it arrives late.
  picture_.reset();
  if (imageTexture) imageTexture->SetMainTexture(nullptr);
  // Nothing to download for a message without a picture: its default image shows.
  if (message.imageUrl.empty()) return false;
  auto request = std::make_shared<ZbServerRequestsBackend::TextureRequest>(message.imageUrl);
  request->cache = ZbServerRequestsBackend::CacheStategy::GetFromCache;
  request->groupId = groupId;
  const Ref<ZbMessageButton> self(this);
  request->onComplete = [self](ZbServerRequestsBackend::ServerRequest& done) {
    if (self) self->OnTextureFetchComplete(done);
  };
  // Stored before the request is queued, since OnTextureFetchComplete accepts only the request
  // held in picture_.
  picture_ = request;
  if (auto limiter = ZbRequestLimitter::instance()) {
    limiter->Add(request);
    return true;
  }
  return false;
}

void ZbMessageButton::UpdateUI() {
  UITools::SetActive(defaultImage, message.imageUrl.empty());
  UITools::ChangeText(title, ui::ColorMarkup::Escape(message.title.value_or("")));
  UITools::ChangeText(sender, ui::ColorMarkup::Escape("- " + SenderName(message)));
  // Besides its look, this makes the row available again: CanAccept takes a visible loading sprite
  // as a row that is busy.
  UITools::SetActive(loadingDisplay, false);
}

void ZbMessageButton::OnClickMessage() {
  auto dialog = TableTennisDialog::instance();
  if (!dialog) return;
  const Ref<ZbMessageButton> self(this);
  dialog->ShowYesNo("Message", ui::ColorMarkup::Escape(message.message.value_or("") + "\n\n - " + SenderName(message)),
                    "Accept", "Dismiss", [self](bool accepted) {
                      if (self) self->onDialogComplete(accepted);
                    });
}

// Either answer marks the message as read; accepted only decides what happens once the server has
// replied.
void ZbMessageButton::onDialogComplete(bool accepted) {
  // Set before the request goes out, so an accept-all started meanwhile leaves this row out.
  UITools::SetActive(loadingDisplay, true);
  const Ref<ZbMessageButton> self(this);
  if (auto messages = ZbServerMessages::instance()) {
    messages->MarkMessageAsRead(message.requestId.value_or(""),
                                [self, accepted](ZbServerRequestsBackend::ServerRequest& request) {
                                  if (!self) return;
                                  if (accepted) {
                                    self->ApplyMessageOnSuccess(request);
                                  } else {
                                    self->RejectMessageOnSuccess(request);
                                  }
                                });
  }
  PopTop();
}

// Ends a single accept as well as each row of an accept-all. The group calls it only after
// success, so the error branch belongs to single accepts.
void ZbMessageButton::ApplyMessageOnSuccess(ZbServerRequestsBackend::ServerRequest& request) {
  isGroupAccepting = false;
  if (request.status != Status::Success) {
    DisplayErrorWithServer();
    return;
  }
  // The result is not used: the server already has the message as read, so the row goes even when
  // nothing was applied, as for a message without gifts.
  if (display) display->ApplyOnce(message);
  DisableButtonAfterProcessing();
}

void ZbMessageButton::RejectMessageOnSuccess(ZbServerRequestsBackend::ServerRequest& request) {
  if (request.status != Status::Success) {
    DisplayErrorWithServer();
    return;
  }
  DisableButtonAfterProcessing();
}

void ZbMessageButton::DisplayErrorWithServer() {
  auto dialog = TableTennisDialog::instance();
  if (!dialog) {
    UITools::SetActive(loadingDisplay, false);
    return;
  }
  // The row keeps its loading sprite, and so stays out of accept-all, until the player closes the
  // error dialog.
  const Ref<ZbMessageButton> self(this);
  dialog->ShowOk(kServerDown, kServerDownText, "Ok", [self](bool) {
    if (self) UITools::SetActive(self->loadingDisplay, false);
    PopTop();
  });
}

void ZbMessageButton::DisableButtonAfterProcessing() {
  // Comes before the panel's UpdateUI, which counts active rows: when the last one goes, the alert
  // turns off and the "No messages" label appears.
  gameObject()->SetActive(false);
  if (display) {
    display->hasBeenAligned = false;
    display->UpdateUI();
  }
}

bool ZbMessageButton::CanAccept() const {
  return gameObject()->activeSelf() && !(loadingDisplay && loadingDisplay->activeSelf());
}

// More than a getter: it marks the row as busy and as part of the group, so calling it commits the
// row to an accept-all request.
std::string ZbMessageButton::GetIdAndBeginAccept() {
  UITools::SetActive(loadingDisplay, true);
  isGroupAccepting = true;
  return message.requestId.value_or("");
}

void ZbMessageButton::OnTextureFetchComplete(ZbServerRequestsBackend::ServerRequest& request) {
  // The row may hold another message by now, so a reply counts only if it belongs to the request
  // made last.
  if (request.status != Status::Success || !picture_ || &request != picture_.get()) return;
  if (imageTexture) imageTexture->SetMainTexture(picture_->response());
  if (display) display->OnTextureArrived();
}

Ref<MessageDisplayController> MessageDisplayController::Build(const Ref<GameObject>& parent, const std::string& name) {
  auto go = UITools::Child(parent, name);
  // Inactive while its parts are being wired, so that OnEnable and its fetch run only when the
  // caller activates the finished panel.
  go->SetActive(false);
  auto panel = go->AddComponent<MessageDisplayController>();
  const Ref<MessageDisplayController> self = panel;
  auto show = screen_parts::AddButton(go, "ShowMessages", "Messages", {1430, 725, 0}, [self] {
    if (self) self->OnClickShowMessagesButton();
  });
  show->GetComponent<ui::Sprite>()->SetDimensions(300, 80);
  panel->allertSprite =
      screen_parts::AddSprite(show->gameObject(), "Waiting", "alert", {130, 25, 0}, 40, 40, 12)->gameObject();
  auto box = screen_parts::AddSprite(go, "Display", "white", {960, 540, 0}, 1000, 800, 60)->gameObject();
  panel->display = box;
  box->SetActive(false);
  panel->view = UITools::Child(box, "View", {0, 300, 0})->AddComponent<ui::ScrollView>();
  panel->table = UITools::Child(panel->view->gameObject(), "Table")->AddComponent<ui::Table>();
  panel->table->columns = 1;
  panel->loadingAllert = screen_parts::AddLabel(box, "Loading", "Loading...", {0, 0, 0}, 61)->gameObject();
  panel->noMessagesAllert = screen_parts::AddLabel(box, "NoMessages", "No messages", {0, 0, 0}, 61)->gameObject();
  screen_parts::AddButton(
      box, "AcceptAll", "Accept all", {0, -340, 0},
      [self] {
        if (self) self->AcceptAllGifts();
      },
      62);
  const Ref<engine::Transform> rows = panel->table->transform();
  // The panel creates rows only through this function, which keeps their layout in BuildRow.
  panel->copyRowTemplate = [rows](const std::string& rowName) -> Ref<ZbMessageButton> {
    if (!rows) return {};
    return BuildRow(rows, rowName);
  };
  return panel;
}

void MessageDisplayController::OnEnable() { BeginLoading(); }

void MessageDisplayController::OnDisable() {
  // With no active row left, the next ShowDisplay knows it has to fetch.
  for (const Ref<ZbMessageButton>& row : buttons) UITools::SetActive(row, false);
  // A ticket of -1 means that no picture request is being waited for.
  if (fetchTexturesRequestTicket >= 0) {
    if (auto limiter = ZbRequestLimitter::instance()) limiter->StopRequestsWithGroup(fetchTexturesRequestTicket);
  }
}

// Lays the rows out once after each change instead of every frame; code that adds or hides rows
// clears hasBeenAligned to ask for it. While a fetch runs, the layout waits for its rows.
void MessageDisplayController::Update() {
  if (hasBeenAligned || isLoading) return;
  if (table) table->Reposition();
  if (!buttons.empty() && buttons.front() && view) {
    UITools::AlignToTopOnScroll(buttons.front()->gameObject()->GetComponent<ui::Widget>(), view, 0);
  }
  hasBeenAligned = true;
}

void MessageDisplayController::BeginLoading() {
  // OnEnable and ShowDisplay can both ask for a fetch; the flag keeps it to one at a time.
  if (isLoading) return;
  auto messages = ZbServerMessages::instance();
  if (!messages) return;
  // Set before GetMessages, so that a reply given during the call can clear it; set afterwards, it
  // would then stay on.
  isLoading = true;
  UpdateUI();
  const Ref<MessageDisplayController> self(this);
  messages->GetMessages([self](ZbServerRequestsBackend::ServerRequest& request) {
    if (self) self->MessageRequestComplete(request);
  });
}

void MessageDisplayController::MessageRequestComplete(ZbServerRequestsBackend::ServerRequest& request) {
  // Cleared first, as UpdateUI reads it to choose between the loading and "No messages" labels. A
  // failed fetch leaves the existing rows as they are.
  isLoading = false;
  const ServerMessages* reply = request.status == Status::Success ? request.GetResponse<ServerMessages>() : nullptr;
  if (reply != nullptr) GenerateMessageButtons(*reply);
  UpdateUI();
}

void MessageDisplayController::GenerateMessageButtons(const ServerMessages& messages) {
  // The applied ids cover one fetched list, so a new list starts with none.
  appliedIds_.clear();
  InitialiseButtons(messages);
  // Hides the rows beyond the new list: with 5 rows and 3 messages, rows 3 and 4 are hidden.
  HideButtons(static_cast<int>(messages.messages.size()));
  if (table) table->Reposition();
  hasBeenAligned = false;
}

void MessageDisplayController::InitialiseButtons(const ServerMessages& messages) {
  const auto limiter = ZbRequestLimitter::instance();
  // All pictures of one list share a group id, so that OnDisable can stop them with one call.
  fetchTexturesRequestTicket = limiter ? limiter->GetGroupId() : -1;
  outstandingTextureRequests = 0;
  for (size_t i = 0; i < messages.messages.size(); ++i) {
    if (i >= buttons.size()) {
      // Rows are added one at a time in index order, so a successful call makes buttons[i] valid
      // below.
      const Ref<ZbMessageButton> row = AddNewMessageButton(ZbFormat::IndexName(static_cast<int>(i)));
      if (!row) return;
    }
    const Ref<ZbMessageButton>& row = buttons[i];
    row->gameObject()->SetActive(true);
    // Only a picture that is asked for is waited for.
    if (row->Init(messages.messages[i], fetchTexturesRequestTicket, Ref<MessageDisplayController>(this))) {
      ++outstandingTextureRequests;
    }
  }
  // Without pictures there is no group to stop, so the ticket is given up at once.
  if (outstandingTextureRequests == 0) fetchTexturesRequestTicket = -1;
}

Ref<ZbMessageButton> MessageDisplayController::AddNewMessageButton(const std::string& name) {
  if (!copyRowTemplate) return {};
  Ref<ZbMessageButton> row = copyRowTemplate(name);
  // A row that could not be built is not stored, so the caller's index still matches the list.
  if (row) buttons.push_back(row);
  return row;
}

void MessageDisplayController::HideButtons(int startingIndex) {
  // Clamped because a negative index cast to size_t would become huge and hide nothing.
  for (size_t i = static_cast<size_t>(std::max(0, startingIndex)); i < buttons.size(); ++i) {
    UITools::SetActive(buttons[i], false);
  }
}

bool MessageDisplayController::HasActiveMessages() const {
  for (const Ref<ZbMessageButton>& row : buttons) {
    // Tests the row's own flag, so rows count even while the display box is closed and the alert
    // stays correct.
    if (row && row->gameObject()->activeSelf()) return true;
  }
  return false;
}

void MessageDisplayController::UpdateUI() {
  const bool active = HasActiveMessages();
  UITools::SetActive(loadingAllert, isLoading);
  UITools::SetActive(allertSprite, active);
  // Shown only when no fetch is running and no row is active, so it never appears together with
  // the loading label.
  UITools::SetActive(noMessagesAllert, !isLoading && !active);
}

// Moves nothing itself: the next Update that is not loading repositions the table.
void MessageDisplayController::SortTable() {
  hasBeenAligned = false;
  UpdateUI();
}

void MessageDisplayController::OnTextureArrived() {
  // With two pictures, the first arrival leaves 1 and the second reaches 0, which gives up the
  // ticket.
  --outstandingTextureRequests;
  if (outstandingTextureRequests <= 0) {
    fetchTexturesRequestTicket = -1;
    outstandingTextureRequests = 0;
  }
}

void MessageDisplayController::OnClickShowMessagesButton() {
  if (display && display->activeSelf()) {
    HideDisplay();
  } else {
    ShowDisplay();
  }
}

void MessageDisplayController::ShowDisplay() {
  // Active rows mean that a list is already in place, so reopening does not fetch it again.
  if (!HasActiveMessages()) BeginLoading();
  UITools::SetActive(display, true);
}

void MessageDisplayController::HideDisplay() {
  UITools::SetActive(display, false);
  // Hiding the rows as well makes the next ShowDisplay start a new fetch.
  for (const Ref<ZbMessageButton>& row : buttons) UITools::SetActive(row, false);
}

void MessageDisplayController::AcceptAllGifts() { SendAnyAcceptedIds(GetAllGiftIds()); }

// Collects the ids of the free rows, such as "a, b", and reserves those rows through
// GetIdAndBeginAccept. A second call before the reply therefore skips them.
std::string MessageDisplayController::GetAllGiftIds() {
  std::string ids;
  for (const Ref<ZbMessageButton>& row : buttons) {
    if (!row || !row->CanAccept()) continue;
    if (!ids.empty()) ids += ", ";
    ids += row->GetIdAndBeginAccept();
  }
  return ids;
}

void MessageDisplayController::SendAnyAcceptedIds(const std::string& ids) {
  if (ids.empty()) return;
  auto messages = ZbServerMessages::instance();
  if (!messages) return;
  const Ref<MessageDisplayController> self(this);
  // One request covers all the ids, so its single status decides for the whole group.
  messages->MarkMessageAsRead(ids, [self](ZbServerRequestsBackend::ServerRequest& request) {
    if (self) self->OnAcceptAllFinished(request);
  });
}

void MessageDisplayController::OnAcceptAllFinished(ZbServerRequestsBackend::ServerRequest& request) {
  if (request.status != Status::Success) {
    // The rows of this accept-all take part in no later one unless picked again.
    for (const Ref<ZbMessageButton>& row : buttons) {
      if (row) row->isGroupAccepting = false;
    }
    DisplayErrorWithServer();
    return;
  }
  for (const Ref<ZbMessageButton>& row : buttons) {
    // Only rows reserved by an accept-all are applied; a row waiting for its own single accept is
    // left to that reply.
    if (row && row->isGroupAccepting) row->ApplyMessageOnSuccess(request);
  }
}

void MessageDisplayController::DisplayErrorWithServer() {
  auto dialog = TableTennisDialog::instance();
  const Ref<MessageDisplayController> self(this);
  // Both ways out need this: it runs at once when there is no dialog, otherwise when the player
  // closes the error.
  auto hideLoading = [self] {
    if (!self) return;
    for (const Ref<ZbMessageButton>& row : self->buttons) {
      if (row) UITools::SetActive(row->loadingDisplay, false);
    }
  };
  if (!dialog) {
    hideLoading();
    return;
  }
  dialog->ShowOk(kServerDown, kServerDownText, "Ok", [hideLoading](bool) {
    hideLoading();
    PopTop();
  });
}

// Returns false for an id already applied, and also when there is no message service or
// ExecuteMessage reports false.
bool MessageDisplayController::ApplyOnce(const ServerMessages::ZbServerMessage& message) {
  const std::string id = message.requestId.value_or("");
  // The insert both checks and records the id, before the message is executed. A message without
  // an id cannot be recorded, so it is executed on each call.
  if (!id.empty() && !appliedIds_.insert(id).second) return false;
  auto messages = ZbServerMessages::instance();
  return messages && messages->ExecuteMessage(message);
}
