#include "services/messages/ZbServerMessages.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "platform/ZbMessageConfig.h"
#include "services/backend/ServerRequest.h"
#include "services/backend/testing/StandInFixture.h"

namespace {

using Attachment = ZbServerMessages::Attachment;
using Message = ZbServerMessages::Message;
using services::testing::StandInTest;
using Status = ZbServerRequestsBackend::ServerRequest::RequestStatus;

// The key goes into functionKey as well, because ExecuteMessage takes it from there, while
// ExecuteMessageAttachment gets it as a parameter.
Attachment WithInts(const std::string& key, std::vector<int32_t> ints) {
  Attachment attachment;
  attachment.functionKey = key;
  for (int32_t value : ints) {
    Attachment::Params param;
    param.intArg = value;
    attachment.args.push_back(param);
  }
  return attachment;
}

// A gift-like handler: adds its three whole numbers to a purse.
class PurseHandler : public ZbServerMessageHandlerBase {
 public:
  explicit PurseHandler(std::vector<int>* purse) : purse_(purse) {}
  void Execute(const Attachment& attachment) override {
    // The unchecked indexing relies on Refusal having passed first; calling Execute directly with
    // fewer than three arguments would read past the end.
    for (size_t i = 0; i < 3; ++i) (*purse_)[i] += attachment.args[i].intArg;
  }
  std::string Refusal(const Attachment& attachment) const override { return RefuseNegativeInts(attachment, 3); }

 private:
  // Not owned: it points at the fixture's purse, which must outlive the handler's use.
  std::vector<int>* purse_;
};

// A table with "AcceptGift" on the purse.
class PurseConfig : public ZbMessageHandlerConfig {
 public:
  explicit PurseConfig(std::vector<int>* purse) : purse_(purse) {}
  // Each call makes a new handler, but they all add to the same purse.
  Handlers GetHandlers() const override { return {{"AcceptGift", std::make_shared<PurseHandler>(purse_)}}; }

 private:
  std::vector<int>* purse_;
};

class ServerMessagesTest : public StandInTest {
 protected:
  void SetUp() override {
    StandInTest::SetUp();
    // The table has to be in place before the messages component is created, since Init copies the
    // handlers and would not notice a later table.
    ZbMessageHandlerConfig::SetInstance(std::make_shared<PurseConfig>(&purse));
    messages = ZbServerMessages::instance();
    ASSERT_TRUE(messages);
    listener = messages->onMessageExecuted().Connect([this] { ++executed; });
  }

  std::vector<int> purse = {0, 0, 0};
  int executed = 0;
  engine::Ref<ZbServerMessages> messages;
  // Declared last, so it is destroyed before the counter that its callback increments.
  engine::ScopedConnection listener;
};

TEST_F(ServerMessagesTest, KeysPickTheirHandlerAndEveryOtherKeyTheDefaultOne) {
  engine::LogCapture log;
  messages->ExecuteMessageAttachment("AcceptGift", WithInts("AcceptGift", {5, 100, 2}));
  EXPECT_EQ(purse, (std::vector<int>{5, 100, 2}));
  // "acceptgift" shows that keys are matched with their case: the map compares them exactly.
  for (const std::string key : {"", "AcceptSocial", "acceptgift"}) {
    log.Clear();
    messages->ExecuteMessageAttachment(key, WithInts(key, {1, 1, 1}));
    EXPECT_TRUE(log.Has("Default message")) << key;
  }
  EXPECT_EQ(purse, (std::vector<int>{5, 100, 2}));
  // One gift and three default runs: the event is raised whichever handler was picked.
  EXPECT_EQ(executed, 4);
}

TEST_F(ServerMessagesTest, AnAttachmentTheHandlerCannotReadIsRefusedAndStillReported) {
  struct Case {
    const char* what;
    std::vector<int32_t> ints;
    const char* logged;
  };
  // In the "negative coins" case the first and third numbers are valid, yet the purse must stay at
  // zero: an attachment is refused as a whole, never credited in part.
  for (const Case& c :
       {Case{"none", {}, "carries 0 arguments, the handler reads 3"}, Case{"short", {5, 100}, "carries 2 arguments"},
        Case{"negative coins", {5, -100, 2}, "argument 1 is negative (-100)"},
        Case{"negative energy", {-1, 0, 0}, "argument 0 is negative"}}) {
    engine::LogCapture log;
    // The counter keeps growing over the cases, so each one compares with its own starting value.
    const int before = executed;
    messages->ExecuteMessageAttachment("AcceptGift", WithInts("AcceptGift", c.ints));
    EXPECT_EQ(purse, (std::vector<int>{0, 0, 0})) << c.what;
    EXPECT_TRUE(log.Contains(c.logged)) << c.what;
    EXPECT_TRUE(log.Contains("\"AcceptGift\" refused")) << c.what;
    EXPECT_EQ(executed, before + 1) << c.what;
  }
  // More arguments than read are fine.
  messages->ExecuteMessageAttachment("AcceptGift", WithInts("AcceptGift", {1, 2, 3, -4}));
  // The -4 is at index 3, beyond the three arguments read, so it is neither checked nor added.
  EXPECT_EQ(purse, (std::vector<int>{1, 2, 3}));
}

TEST_F(ServerMessagesTest, AMessageRunsOncePerRequestId) {
  Message gift;
  gift.requestId = "17";
  gift.attachments = {WithInts("AcceptGift", {1, 10, 0}), WithInts("AcceptGift", {0, 5, 1})};
  EXPECT_TRUE(messages->ExecuteMessage(gift));
  // Both attachments add up: 1 + 0, 10 + 5 and 0 + 1.
  EXPECT_EQ(purse, (std::vector<int>{1, 15, 1}));
  EXPECT_EQ(executed, 2);
  EXPECT_FALSE(messages->ExecuteMessage(gift));
  EXPECT_EQ(purse, (std::vector<int>{1, 15, 1}));
  // Still 2, because a repeated id is turned away before any attachment is reached, so no event is
  // raised either.
  EXPECT_EQ(executed, 2);
  EXPECT_TRUE(messages->WasExecuted("17"));
  gift.requestId = "18";
  EXPECT_TRUE(messages->ExecuteMessage(gift));
  // The same attachments under a new id count again, doubling each total: only the id decides, not
  // the content.
  EXPECT_EQ(purse, (std::vector<int>{2, 30, 2}));
}

// Follows two identical gifts through the whole path. They are sent as separate messages, so both
// must be credited.
TEST_F(ServerMessagesTest, GiftsFromTheBackEndAreCreditedOnceAndMarkedRead) {
  bool gotId = false;
  ZbServerRequestsBackend::instance()->ExecuteGetPlayerId(
      [&](ZbServerRequestsBackend::ServerRequest&) { gotId = true; });
  // The gifts are addressed by player id, so the id request has to finish before cachedPlayerId is
  // read.
  ASSERT_TRUE(StepUntil([&] { return gotId; }));
  const std::string pid = ZbServerRequestsBackend::instance()->cachedPlayerId();
  ASSERT_FALSE(pid.empty());
  Message sent;
  sent.title = "A gift";
  sent.attachments = {WithInts("AcceptGift", {3, 50, 1})};
  const int64_t first = server->SendMessage(kAppName, pid, sent);
  const int64_t second = server->SendMessage(kAppName, pid, sent);

  auto fetch = [&] {
    ServerMessages reply;
    bool done = false;
    messages->GetMessages([&](ZbServerRequestsBackend::ServerRequest& request) {
      EXPECT_EQ(request.status, Status::Success);
      if (const auto* answer = request.GetResponse<ServerMessages>()) reply = *answer;
      done = true;
    });
    // The wait belongs inside the lambda, because the completion writes to `reply` and `done`,
    // which are its locals.
    EXPECT_TRUE(StepUntil([&] { return done; }));
    return reply;
  };
  const ServerMessages inbox = fetch();
  ASSERT_EQ(inbox.messages.size(), 2u);

  int marks = 0;
  // The ids are joined with a comma and a blank, so this also covers the trimming done before the
  // request is made.
  messages->MarkMessageAsRead(*inbox.messages[0].requestId + ", " + *inbox.messages[1].requestId,
                              [&](ZbServerRequestsBackend::ServerRequest& request) {
                                ++marks;
                                EXPECT_EQ(request.status, Status::Success);
                              });
  ASSERT_TRUE(StepUntil([&] { return marks > 0; }));
  // The wait above ends at the first completion; these extra steps give a wrongly repeated one
  // time to show up in `marks`.
  for (int i = 0; i < 5; ++i) engine::Runtime::Step(0.02f);
  EXPECT_EQ(marks, 1);
  EXPECT_TRUE(server->MessageRead(first));
  EXPECT_TRUE(server->MessageRead(second));
  for (const Message& message : inbox.messages) EXPECT_TRUE(messages->ExecuteMessage(message));
  // Two gifts of 3, 50 and 1 give 6, 100 and 2. Marking them read beforehand does not stop them
  // from running.
  EXPECT_EQ(purse, (std::vector<int>{6, 100, 2}));

  // The memory cache lists them again: nothing is credited twice.
  const ServerMessages again = fetch();
  ASSERT_EQ(again.messages.size(), 2u);
  // Both messages are listed although they are marked read, so the remembered ids alone prevent a
  // second credit.
  for (const Message& message : again.messages) EXPECT_FALSE(messages->ExecuteMessage(message));
  EXPECT_EQ(purse, (std::vector<int>{6, 100, 2}));
}

class AssetsTest : public engine::testing::EngineTest {
 protected:
  // The resource root is reset before its folder is deleted, so it does not go on naming a folder
  // that is gone.
  void TearDown() override {
    engine::Resources::SetRoot("");
    std::filesystem::remove_all(folder);
    EngineTest::TearDown();
  }
  void Write(const std::string& name, const std::string& text) {
    std::filesystem::create_directories((folder / name).parent_path());
    std::ofstream(folder / (name + ".json")) << text;
  }
  std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("server-messages-assets-" + std::to_string(getpid()));
};

TEST_F(AssetsTest, WithoutTheHandlerTableEveryAttachmentGoesToTheDefaultHandler) {
  std::filesystem::create_directories(folder);
  // The folder exists but is empty, so the lookup of the handler table finds no asset.
  engine::Resources::SetRoot(folder.string());
  engine::LogCapture log;
  auto messages = ZbServerMessages::instance();
  // The error appears as soon as the component is created, because its Init asks for the table.
  EXPECT_TRUE(log.Has(engine::LogLevel::Error, "No message config defined"));
  EXPECT_TRUE(messages->messageHandlers.empty());
  log.Clear();
  messages->ExecuteMessageAttachment("AcceptGift", WithInts("AcceptGift", {1, 2, 3}));
  EXPECT_TRUE(log.Has("Default message"));
}

TEST_F(AssetsTest, GiftDefinitionsAnswerTheFirstOfTheirKindAndAreLoadedOnceFound) {
  std::filesystem::create_directories(folder);
  engine::Resources::SetRoot(folder.string());
  // Asking before the file exists must not fix the null answer: the same call has to find the
  // asset once it is written.
  EXPECT_EQ(ZbMessageConfig::instance(), nullptr);
  Write(ZbMessageConfig::kAssetName,
        R"({"giftDefinitions": [{"objectType": 1, "objectId": "coins-a", "coinCost": 10},
                                {"objectType": 0, "objectId": "energy"},
                                {"objectType": 1, "objectId": "coins-b"}]})");
  const auto config = ZbMessageConfig::instance();
  ASSERT_NE(config, nullptr);
  using Type = ZbMessageConfig::FbObjectType;
  ASSERT_NE(config->GetGiftForType(Type::CoinGift), nullptr);
  // Two definitions have objectType 1; the first in list order, "coins-a", is the one returned.
  EXPECT_EQ(config->GetGiftForType(Type::CoinGift)->objectId, "coins-a");
  EXPECT_EQ(config->GetGiftForType(Type::CoinGift)->coinCost, 10);
  EXPECT_EQ(config->GetGiftForType(Type::EnergyGift)->objectId, "energy");
  // Types without a definition give null, so callers have to check before using the gift.
  EXPECT_EQ(config->GetGiftForType(Type::None), nullptr);
  EXPECT_EQ(config->GetGiftForType(Type::CinemaTrip), nullptr);
}

// Sets no root of its own, so the assets come from the default one.
TEST_F(AssetsTest, TheShippedAssetsLoad) {
  const auto handlers = ZbMessageHandlerConfig::instance();
  ASSERT_NE(handlers, nullptr);
  // A non-null table proves little, since instance() falls back to a plain one when the asset is
  // missing; IsLoaded tells the two apart.
  EXPECT_TRUE(engine::Resources::IsLoaded(ZbMessageHandlerConfig::kAssetName));
  const auto gifts = ZbMessageConfig::instance();
  ASSERT_NE(gifts, nullptr);
  for (auto type : {ZbMessageConfig::FbObjectType::EnergyGift, ZbMessageConfig::FbObjectType::CoinGift,
                    ZbMessageConfig::FbObjectType::DollarGift}) {
    const auto* gift = gifts->GetGiftForType(type);
    ASSERT_NE(gift, nullptr);
    // A cost of zero is allowed; only a negative one fails.
    EXPECT_GE(gift->coinCost, 0);
  }
}

}  // namespace
