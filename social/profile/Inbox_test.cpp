#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "screens/dialogs/TableTennisDialog.h"
#include "screens/navigation/NavigationManager.h"
#include "services/backend/ServerRequest.h"
#include "services/backend/ZbRequestLimitter.h"
#include "services/backend/testing/StandInFixture.h"
#include "services/messages/ZbMessageHandlerConfig.h"
#include "services/messages/ZbServerMessages.h"
#include "social/profile/MessageDisplayController.h"
#include "ui/ColorMarkup.h"
#include "ui/Label.h"
#include "ui/Sprite.h"

namespace {

using engine::GameObject;
using engine::Ref;
using Message = ServerMessages::ZbServerMessage;
using Attachment = Message::Attachment;

// "AcceptGift" adds its one whole number to a wallet.
class WalletHandler : public ZbServerMessageHandlerBase {
 public:
  // The handler writes through a plain pointer, so the fixture's wallet has to outlive it.
  explicit WalletHandler(int* wallet) : wallet_(wallet) {}
  void Execute(const Attachment& attachment) override { *wallet_ += attachment.args[0].intArg; }
  std::string Refusal(const Attachment& attachment) const override { return RefuseNegativeInts(attachment, 1); }

 private:
  int* wallet_;
};

class WalletConfig : public ZbMessageHandlerConfig {
 public:
  explicit WalletConfig(int* wallet) : wallet_(wallet) {}
  // Each call makes a new handler, but all of them add to the same wallet.
  Handlers GetHandlers() const override { return {{"AcceptGift", std::make_shared<WalletHandler>(wallet_)}}; }

 private:
  int* wallet_;
};

class InboxTest : public services::testing::StandInTest {
 protected:
  void SetUp() override {
    StandInTest::SetUp();
    ZbMessageHandlerConfig::SetInstance(std::make_shared<WalletConfig>(&wallet));
    navigation = GameObject::Create("Navigation")->AddComponent<NavigationManager>();
    // Gives the navigation a layer of its own before any dialog is shown, so DialogShows can tell
    // the dialog from what was on top before.
    navigation->Push(GameObject::Create("Menu"), true);
    auto dialogObject = GameObject::Create("TableTennisDialog");
    dialog = dialogObject->AddComponent<TableTennisDialog>();
    dialog->dialogSceneObject = dialogObject;
    dialog->headerLabel = GameObject::Create("Header")->AddComponent<ui::Label>();
    dialog->textLabel = GameObject::Create("Text")->AddComponent<ui::Label>();
    bool gotId = false;
    // Send addresses its messages to pid, so the player id has to be known before any test body
    // runs.
    ZbServerRequestsBackend::instance()->ExecuteGetPlayerId(
        [&](ZbServerRequestsBackend::ServerRequest&) { gotId = true; });
    ASSERT_TRUE(StepUntil([&] { return gotId; }));
    pid = ZbServerRequestsBackend::instance()->cachedPlayerId();
    ASSERT_FALSE(pid.empty());
  }

  int64_t Send(const std::string& title, int amount, const std::string& image = "") {
    Message message;
    message.title = title;
    // The brackets here and in the sender's name look like colour markup; the tests expect them
    // escaped on the labels.
    message.message = "Here you go [b]";
    message.sender.emplace().name = "Ana [FF0000]";
    message.imageUrl = image;
    // An amount of 0 sends a message without any gift.
    if (amount > 0) {
      Attachment gift;
      gift.functionKey = "AcceptGift";
      gift.args.emplace_back().intArg = amount;
      message.attachments.push_back(gift);
    }
    return server->SendMessage(kAppName, pid, message);
  }
  // Builds and shows the inbox; waits for its rows.
  void Open() {
    inbox = MessageDisplayController::Build(GameObject::Create("Root"), "Inbox");
    // Build returns the panel inactive; activating it runs OnEnable, which starts the fetch
    // awaited below.
    inbox->gameObject()->SetActive(true);
    ASSERT_TRUE(StepUntil([&] { return !inbox->isLoading; }));
  }
  int ActiveRows() const {
    int n = 0;
    // Counts each row's own active flag, so rows count even while the display box around them is
    // closed.
    for (const auto& row : inbox->buttons) n += row->gameObject()->activeSelf() ? 1 : 0;
    return n;
  }
  bool Loading(size_t row) const { return inbox->buttons[row]->loadingDisplay->activeSelf(); }
  bool DialogShows(const std::string& header) const {
    return navigation->TopLayer() == dialog->dialogSceneObject && dialog->headerLabel->text() == header;
  }
  void Settle() {
    // Runs 5 steps of 0.02 s, 0.1 s in all, for checks that nothing more happens, where there is
    // no state to wait for.
    for (int i = 0; i < 5; ++i) engine::Runtime::Step(0.02f);
  }

  int wallet = 0;
  std::string pid;
  Ref<NavigationManager> navigation;
  Ref<TableTennisDialog> dialog;
  Ref<MessageDisplayController> inbox;
};

// Two gifts of 5 and 100: accepting the first brings the wallet to 5, dismissing the second leaves
// it there, and the server has both as read.
TEST_F(InboxTest, AcceptCreditsDismissCreditsNothingAndBothMarkRead) {
  const int64_t first = Send("Energy", 5);
  const int64_t second = Send("Coins", 100);
  Open();
  ASSERT_EQ(ActiveRows(), 2);
  EXPECT_TRUE(inbox->allertSprite->activeSelf());
  EXPECT_FALSE(inbox->noMessagesAllert->activeSelf());
  const Ref<ZbMessageButton> row = inbox->buttons[0];
  EXPECT_EQ(row->gameObject()->name(), "00000");
  EXPECT_EQ(row->title->text(), "Energy");
  EXPECT_EQ(row->sender->text(), ui::ColorMarkup::Escape("- Ana [FF0000]"));
  EXPECT_TRUE(row->defaultImage->gameObject()->activeSelf());

  row->OnClickMessage();
  ASSERT_TRUE(DialogShows("Message"));
  EXPECT_EQ(dialog->textLabel->text(), ui::ColorMarkup::Escape("Here you go [b]\n\n - Ana [FF0000]"));
  dialog->OnOk();
  // The loading sprite stays on until the server answers; only then is the gift applied and the
  // row hidden.
  EXPECT_TRUE(Loading(0));
  ASSERT_TRUE(StepUntil([&] { return !row->gameObject()->activeSelf(); }));
  EXPECT_EQ(wallet, 5);
  EXPECT_TRUE(server->MessageRead(first));
  // Applied once: the same message is not applied again before the list is fetched again.
  EXPECT_FALSE(inbox->ApplyOnce(row->message));
  EXPECT_EQ(wallet, 5);

  inbox->buttons[1]->OnClickMessage();
  dialog->OnCancel();
  // Dismissing goes through the same request as accepting, so the row also waits for the reply
  // before it disappears.
  ASSERT_TRUE(StepUntil([&] { return ActiveRows() == 0; }));
  EXPECT_EQ(wallet, 5);
  EXPECT_TRUE(server->MessageRead(second));
  EXPECT_FALSE(inbox->allertSprite->activeSelf());
  EXPECT_TRUE(inbox->noMessagesAllert->activeSelf());

  // Nothing acceptable is left: accept all sends nothing.
  inbox->AcceptAllGifts();
  Settle();
  EXPECT_EQ(wallet, 5);
}

// The failed accept-all credits nothing, the single accept credits 1 and the last group 10 + 100,
// so a total of 111 shows that each gift was applied once.
TEST_F(InboxTest, AFailedAcceptAllThenASingleAcceptThenAcceptAllCreditsEachOnce) {
  Send("One", 1);
  Send("Ten", 10);
  Send("Hundred", 100);
  Open();
  ASSERT_EQ(ActiveRows(), 3);
  server->SetFault("messages/markAsRead", BackendStandIn::Fault{500, "down"});
  inbox->AcceptAllGifts();
  EXPECT_TRUE(Loading(0) && Loading(1) && Loading(2));
  ASSERT_TRUE(StepUntil([&] { return DialogShows("Server currently unavailable"); }));
  EXPECT_EQ(dialog->textLabel->text(), "Server currently unavailable!\n Please try again later");
  dialog->OnOk();
  // Closing the error dialog turns the loading sprites off, which makes the rows acceptable again.
  EXPECT_FALSE(Loading(0) || Loading(1) || Loading(2));
  EXPECT_EQ(ActiveRows(), 3);
  server->SetFault("messages/markAsRead", std::nullopt);

  inbox->buttons[0]->OnClickMessage();
  dialog->OnOk();
  ASSERT_TRUE(StepUntil([&] { return ActiveRows() == 2; }));
  EXPECT_EQ(wallet, 1);

  // Only the rows left take part, their ids joined with ", ".
  EXPECT_EQ(inbox->GetAllGiftIds(),
            *inbox->buttons[1]->message.requestId + ", " + *inbox->buttons[2]->message.requestId);
  inbox->SendAnyAcceptedIds(*inbox->buttons[1]->message.requestId + ", " + *inbox->buttons[2]->message.requestId);
  ASSERT_TRUE(StepUntil([&] { return ActiveRows() == 0; }));
  Settle();
  EXPECT_EQ(wallet, 111);
  // A row's flag is cleared when its reply is applied, so a later group reply cannot pick it up
  // again.
  for (const auto& row : inbox->buttons) EXPECT_FALSE(row->isGroupAccepting);
}

TEST_F(InboxTest, AFailedSingleAcceptKeepsTheRowAndAMessageWithoutGiftsOnlyDisappears) {
  Send("Hello", 0);
  Open();
  server->SetFault("messages/markAsRead", BackendStandIn::Fault{500, "down"});
  inbox->buttons[0]->OnClickMessage();
  dialog->OnOk();
  ASSERT_TRUE(StepUntil([&] { return DialogShows("Server currently unavailable"); }));
  dialog->OnOk();
  // The sprite goes off only when the error dialog is answered, not when the failed reply arrives.
  EXPECT_FALSE(Loading(0));
  EXPECT_EQ(ActiveRows(), 1);
  server->SetFault("messages/markAsRead", std::nullopt);
  inbox->buttons[0]->OnClickMessage();
  dialog->OnOk();
  ASSERT_TRUE(StepUntil([&] { return ActiveRows() == 0; }));
  EXPECT_EQ(wallet, 0);
}

TEST_F(InboxTest, PicturesAreAskedOnlyForAddressesAndCancelledWithThePanel) {
  Send("Plain", 1);
  Send("Pictured", 1, server->baseUrl() + "images/none.png");
  Open();
  ASSERT_EQ(ActiveRows(), 2);
  // Only the second message has an image address, so one request is counted and the group ticket
  // stays valid.
  EXPECT_EQ(inbox->outstandingTextureRequests, 1);
  EXPECT_GE(inbox->fetchTexturesRequestTicket, 0);
  EXPECT_TRUE(inbox->buttons[0]->defaultImage->gameObject()->activeSelf());
  EXPECT_FALSE(inbox->buttons[1]->defaultImage->gameObject()->activeSelf());
  const auto limiter = ZbRequestLimitter::instance();
  ASSERT_TRUE(limiter);
  // The request may be waiting or already started, so the two counts are added.
  EXPECT_EQ(limiter->pendingCount() + limiter->runningCount(), 1u);
  // Disabling the panel stops the whole picture group and hides the rows at once, with no step in
  // between.
  inbox->gameObject()->SetActive(false);
  EXPECT_EQ(limiter->pendingCount() + limiter->runningCount(), 0u);
  EXPECT_EQ(ActiveRows(), 0);
}

TEST_F(InboxTest, ReopeningWithActiveRowsDoesNotFetchAgain) {
  Send("One", 1);
  Open();
  inbox->OnClickShowMessagesButton();
  EXPECT_TRUE(inbox->display->activeSelf());
  EXPECT_FALSE(inbox->isLoading);
  // Closing deactivates the rows too, and that is what makes the next opening fetch again.
  inbox->OnClickShowMessagesButton();
  EXPECT_FALSE(inbox->display->activeSelf());
  EXPECT_EQ(ActiveRows(), 0);
  // Opened with no active row, it fetches again (the memory cache answers).
  inbox->OnClickShowMessagesButton();
  ASSERT_TRUE(StepUntil([&] { return !inbox->isLoading; }));
  EXPECT_EQ(ActiveRows(), 1);
}

}  // namespace
