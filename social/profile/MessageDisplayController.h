#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "services/backend/ZbServerRequestsBackend.h"
#include "services/models/MessageRecords.h"

namespace ui {
class Label;
class ScrollView;
class Sprite;
class Table;
class UITexture;
}  // namespace ui

class MessageDisplayController;

// One row of the inbox: a message with its picture, title and sender; a tap opens it to accept
// or dismiss.
class ZbMessageButton : public engine::Component {
 public:
  engine::Ref<ui::Sprite> defaultImage;
  engine::Ref<ui::UITexture> imageTexture;
  engine::Ref<ui::Label> title;
  engine::Ref<ui::Label> sender;
  engine::Ref<engine::GameObject> loadingDisplay;
  ServerMessages::ZbServerMessage message;
  engine::Ref<MessageDisplayController> display;
  bool isGroupAccepting = false;

  // Keeps the message and queues its picture in the group; false when no picture is asked for
  // (an empty address).
  bool Init(const ServerMessages::ZbServerMessage& message, int groupId, engine::Ref<MessageDisplayController> panel);
  void UpdateUI();
  void OnClickMessage();
  void onDialogComplete(bool accepted);
  void ApplyMessageOnSuccess(ZbServerRequestsBackend::ServerRequest& request);
  void RejectMessageOnSuccess(ZbServerRequestsBackend::ServerRequest& request);
  void DisplayErrorWithServer();
  void DisableButtonAfterProcessing();
  bool CanAccept() const;
  std::string GetIdAndBeginAccept();
  void OnTextureFetchComplete(ZbServerRequestsBackend::ServerRequest& request);

 private:
  std::shared_ptr<ZbServerRequestsBackend::TextureRequest> picture_;
};

// The inbox panel: fetches the player's server messages when shown, a row per message, accept
// all; the marks for waiting messages, loading and an empty inbox. A message is credited once:
// a row's accept-all mark is cleared when it is applied or its accept fails, and the ids applied
// are kept until the list is fetched again.
class MessageDisplayController : public engine::Component {
 public:
  engine::Ref<engine::GameObject> allertSprite;
  engine::Ref<engine::GameObject> display;
  engine::Ref<engine::GameObject> loadingAllert;
  engine::Ref<engine::GameObject> noMessagesAllert;
  engine::Ref<ui::Table> table;
  engine::Ref<ui::ScrollView> view;
  std::vector<engine::Ref<ZbMessageButton>> buttons;
  bool isLoading = false;
  bool hasBeenAligned = false;
  int fetchTexturesRequestTicket = -1;
  int outstandingTextureRequests = 0;
  // Copies the row template under the table with the name (the panel's builder sets it).
  std::function<engine::Ref<ZbMessageButton>(const std::string& name)> copyRowTemplate;

  // Builds the inbox (the show-messages button, the panel with its table and accept-all, and the
  // marks) under parent.
  static engine::Ref<MessageDisplayController> Build(const engine::Ref<engine::GameObject>& parent,
                                                     const std::string& name);

  void BeginLoading();
  void MessageRequestComplete(ZbServerRequestsBackend::ServerRequest& request);
  void GenerateMessageButtons(const ServerMessages& messages);
  void InitialiseButtons(const ServerMessages& messages);
  engine::Ref<ZbMessageButton> AddNewMessageButton(const std::string& name);
  void HideButtons(int startingIndex);
  bool HasActiveMessages() const;
  void UpdateUI();
  void SortTable();
  void OnTextureArrived();
  void OnClickShowMessagesButton();
  void ShowDisplay();
  void HideDisplay();
  void AcceptAllGifts();
  std::string GetAllGiftIds();
  void SendAnyAcceptedIds(const std::string& ids);
  void OnAcceptAllFinished(ZbServerRequestsBackend::ServerRequest& request);
  void DisplayErrorWithServer();

  // The message's attachments run unless it was applied since the last fetch; true when they ran.
  bool ApplyOnce(const ServerMessages::ZbServerMessage& message);

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  std::set<std::string> appliedIds_;
};
