// Store purchases end to end: the local billing service, the receipt checked by a running back-end
// stand-in, and the credit recorded in the saved player exactly once, across crashes and restarts.

#include "progression/store/InAppPurchaseLedger.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "core/Seam.h"
#include "core/config/ConfigBase.h"
#include "engine/CommandLine.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Services.h"
#include "engine/testing/TempDataDir.h"
#include "platform/InAppPurchase.h"
#include "platform/local/LocalInAppPurchase.h"
#include "progression/ZbPlayerSettings.h"
#include "progression/economy/WalletManager.h"
#include "save/records/PlayerModel.h"
#include "save/records/SmallProgressRecords.h"
#include "save/store/ProtoIO.h"
#include "save/store/ZbFileIOMotor.h"
#include "save/store/ZbUID.h"
#include "save/testing/RecordingFileCalls.h"
#include "services/backend/testing/StandInFixture.h"

namespace {

constexpr const char* kStoreKey = "test-store-key";
constexpr const char* kPack = "coins_small";  // 500 coins in the asset

// The real ledger, with the process stopped before or after its save.
class CrashingLedger : public InAppPurchaseLedger {
 public:
  enum class Crash { None, BeforeSave, AfterSave };
  explicit CrashingLedger(Crash at) : crash(at) {}
  bool CreditAndRecord(const InAppPurchase::InAppObject& product, const std::string& token) override {
    if (crash == Crash::BeforeSave) return false;
    const bool saved = InAppPurchaseLedger::CreditAndRecord(product, token);
    // Stopping after the save: nothing after it (the consumption) happens.
    return crash == Crash::AfterSave ? false : saved;
  }
  Crash crash;
};

class InAppPurchaseLedgerTest : public services::testing::StandInTest {
 protected:
  void SetUp() override {
    StandInTest::SetUp();
    server->Stop();
    auto options = BackendStandIn::Options::WithKeys(kPrivateKey, kPublicKey);
    options.storeReceiptKey = kStoreKey;
    server = std::make_unique<BackendStandIn>(options);
    std::string reason;
    ASSERT_TRUE(server->Start(&reason)) << reason;
    PointAt(server->baseUrl());
    folder = std::filesystem::temp_directory_path() / ("iap-ledger-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    engine::CommandLine::Set("store-key", std::string(kStoreKey));
  }
  void TearDown() override {
    engine::CommandLine::Set("store-key", std::nullopt);
    ZbUID::uid.clear();
    Seam<InAppPurchase::Ledger>::Emplace<InAppPurchaseLedger>();
    StandInTest::TearDown();
    std::filesystem::remove_all(folder);
  }

  // A start of the game: the store over its state file, the pack asset bound to it (which queries
  // the inventory) and the ledger.
  std::shared_ptr<LocalInAppPurchase> Boot(std::shared_ptr<InAppPurchase::Ledger> ledger) {
    Seam<InAppPurchase::Ledger>::Reset(std::move(ledger));
    auto store = std::make_shared<LocalInAppPurchase>((folder / "store.json").string());
    IInAppPurchaseInternals::SetInstance(store);
    responses.clear();
    listener = ZbInAppPurchase::instance()->onPurchaseDialogComplete().Connect(
        [this](const ZbInAppPurchase::PurchaseResponse& r) { responses.push_back(r); });
    EXPECT_TRUE(InAppPurchase::instance());
    return store;
  }
  void Reboot() {
    listener = {};
    Restart();
  }
  // Frames until the store has nothing to say and no verification is under way.
  void Settle(LocalInAppPurchase& store) {
    EXPECT_TRUE(StepUntil([&] {
      return store.pendingAnswers() == 0 && InAppPurchase::instance()->verifying().empty() &&
             ZbInAppPurchase::instance();
    }));
    StepUntil([] { return false; }, 0.05);
  }
  static int32_t Coins() { return ZbPlayerSettings::instance().Model().coins; }
  static int Recorded(const std::string& token) {
    int count = 0;
    for (const InAppPurchaseDAO& p : ZbPlayerSettings::instance().GetPurchases()) count += p.receipt == token;
    return count;
  }

  std::filesystem::path folder;
  std::vector<ZbInAppPurchase::PurchaseResponse> responses;
  engine::ScopedConnection listener;
};

TEST_F(InAppPurchaseLedgerTest, ABoughtPackIsVerifiedCreditedAndRecordedOnceThenConsumed) {
  auto store = Boot(std::make_shared<InAppPurchaseLedger>());
  Settle(*store);
  const int32_t before = Coins();
  InAppPurchase::instance()->buyProduct(kPack);
  Settle(*store);
  EXPECT_EQ(Coins(), before + 500);
  ASSERT_EQ(ZbPlayerSettings::instance().GetPurchases().size(), 1u);
  const InAppPurchaseDAO record = ZbPlayerSettings::instance().GetPurchases()[0];
  EXPECT_EQ(record.productId.value_or(""), kPack);
  EXPECT_GT(record.timeUtc, 0);
  ASSERT_TRUE(record.receipt);
  EXPECT_TRUE(server->VerifiedPurchase(*record.receipt));
  EXPECT_TRUE(store->UnconsumedTokens().empty());
  ASSERT_EQ(responses.size(), 1u);
  EXPECT_EQ(responses[0].productId.value_or(""), kPack);
  EXPECT_TRUE(responses[0].success);
  EXPECT_EQ(server->RequestCount("ia/play/verify"), 1);
  // The record survives a restart, and nothing comes back from the store.
  Reboot();
  store = Boot(std::make_shared<InAppPurchaseLedger>());
  Settle(*store);
  EXPECT_EQ(Coins(), before + 500);
  EXPECT_EQ(Recorded(*record.receipt), 1);
}

TEST_F(InAppPurchaseLedgerTest, ACrashOnEitherSideOfTheSaveCreditsOnceAfterTheRestart) {
  using Crash = CrashingLedger::Crash;
  for (Crash crash : {Crash::AfterSave, Crash::BeforeSave}) {
    SCOPED_TRACE(crash == Crash::AfterSave ? "after the save" : "before the save");
    auto store = Boot(std::make_shared<CrashingLedger>(crash));
    Settle(*store);
    const int32_t before = Coins();
    InAppPurchase::instance()->buyProduct(kPack);
    Settle(*store);
    ASSERT_EQ(store->UnconsumedTokens().size(), 1u);
    const std::string token = store->UnconsumedTokens()[0];
    EXPECT_EQ(Recorded(token), crash == Crash::AfterSave ? 1 : 0);
    const int verifications = server->RequestCount("ia/play/verify");

    Reboot();
    store = Boot(std::make_shared<InAppPurchaseLedger>());
    Settle(*store);
    EXPECT_EQ(Coins(), before + 500);
    EXPECT_EQ(Recorded(token), 1);
    EXPECT_TRUE(store->UnconsumedTokens().empty());
    // A recorded token is consumed without asking the back end again.
    EXPECT_EQ(server->RequestCount("ia/play/verify"), verifications + (crash == Crash::AfterSave ? 0 : 1));
    // A completion replayed after all that credits nothing.
    ZbInAppPurchase::instance()->OnPurchaseComplete(token);
    Settle(*store);
    EXPECT_EQ(Coins(), before + 500);
    Reboot();
  }
}

TEST_F(InAppPurchaseLedgerTest, AForgedOrReplayedReceiptIsRefusedAndNeverCredited) {
  // Signed with another key.
  engine::CommandLine::Set("store-key", std::string("forged-key"));
  auto store = Boot(std::make_shared<InAppPurchaseLedger>());
  Settle(*store);
  const int32_t before = Coins();
  InAppPurchase::instance()->buyProduct(kPack);
  Settle(*store);
  EXPECT_EQ(Coins(), before);
  ASSERT_EQ(store->UnconsumedTokens().size(), 1u);
  ASSERT_FALSE(responses.empty());
  EXPECT_FALSE(responses.back().success);
  EXPECT_FALSE(server->VerifiedPurchase(store->UnconsumedTokens()[0]));
  // Not sent again in the same run.
  const int verifications = server->RequestCount("ia/play/verify");
  InAppPurchase::instance()->QueryInventory();
  Settle(*store);
  EXPECT_EQ(server->RequestCount("ia/play/verify"), verifications);
  Reboot();
  std::filesystem::remove(folder / "store.json");

  // A genuine receipt that one player verified, presented again by another install.
  engine::CommandLine::Set("store-key", std::string(kStoreKey));
  ZbUID::uid = "device-one";
  store = Boot(std::make_shared<CrashingLedger>(CrashingLedger::Crash::AfterSave));
  Settle(*store);
  InAppPurchase::instance()->buyProduct(kPack);
  Settle(*store);
  ASSERT_EQ(store->UnconsumedTokens().size(), 1u);
  files = std::make_shared<MemoryFileStore>();
  ZbUID::uid = "device-two";
  Reboot();
  store = Boot(std::make_shared<InAppPurchaseLedger>());
  Settle(*store);
  const int32_t other = Coins();
  EXPECT_TRUE(ZbPlayerSettings::instance().GetPurchases().empty());
  EXPECT_EQ(store->UnconsumedTokens().size(), 1u);
  EXPECT_EQ(Coins(), other);
}

TEST_F(InAppPurchaseLedgerTest, AnUnreachableBackEndKeepsThePurchasePendingUntilItAnswers) {
  auto store = Boot(std::make_shared<InAppPurchaseLedger>());
  Settle(*store);
  const int32_t before = Coins();
  server->SetFault("ia/play/verify", BackendStandIn::Fault{503, "down"});
  InAppPurchase::instance()->buyProduct(kPack);
  Settle(*store);
  EXPECT_EQ(Coins(), before);
  EXPECT_EQ(store->UnconsumedTokens().size(), 1u);
  server->SetFault("ia/play/verify", std::nullopt);
  InAppPurchase::instance()->QueryInventory();
  Settle(*store);
  EXPECT_EQ(Coins(), before + 500);
  EXPECT_TRUE(store->UnconsumedTokens().empty());
}

TEST_F(InAppPurchaseLedgerTest, ACreditStopsAtTheCapInTheSameSaveAsItsRecord) {
  ZbPlayerSettings& settings = ZbPlayerSettings::instance();
  const int32_t cap = settings.walletManager()->MaxCurrencyCount(CurrencyType::coins);
  settings.Model().coins = cap - 50;
  InAppPurchase::InAppObject pack;
  pack.productId = "hundred";
  pack.getsCoins = 100;
  InAppPurchaseLedger ledger;
  EXPECT_TRUE(ledger.CreditAndRecord(pack, "tok-cap"));
  EXPECT_EQ(settings.Model().coins, cap);
  EXPECT_TRUE(ledger.IsRecorded("tok-cap"));
  // What is on disk holds both.
  Reboot();
  EXPECT_EQ(ZbPlayerSettings::instance().Model().coins, cap);
  EXPECT_TRUE(InAppPurchaseLedger().IsRecorded("tok-cap"));
}

// The real ledger on the real file store (in a data folder of its own) whose writes fail as on a
// full disk for as long as the test says; the game's clock runs in whole seconds of game time.
class FullDiskPurchaseTest : public InAppPurchaseLedgerTest {
 protected:
  void SetUp() override {
    InAppPurchaseLedgerTest::SetUp();
    UseDisk();
  }
  void UseDisk() { engine::Services::Put<ZbFileIO>(std::make_shared<ZbFileIOMotor>(calls)); }
  void RebootOnDisk() {
    Reboot();
    UseDisk();
  }
  // Game time passes in frames of half a second; each frame waits a moment of real time, so the
  // back end's answers come in. Gives the most coins the wallet showed after any frame.
  int32_t PlayFor(double seconds) {
    int32_t most = Coins();
    for (double t = 0; t < seconds; t += 0.5) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      engine::Runtime::Step(0.5f);
      most = std::max(most, Coins());
    }
    return most;
  }
  // The player as the disk holds it.
  static PlayerModel OnDisk() {
    std::optional<PlayerModel> player;
    EXPECT_TRUE(ProtoIO::LoadFromFile(ZbPlayerSettings::PlayerFilename, player));
    return player.value_or(PlayerModel{});
  }
  static int RecordedIn(const PlayerModel& player, const std::string& token) {
    int count = 0;
    for (const InAppPurchaseDAO& p : player.purchases) count += p.receipt == token;
    return count;
  }

  TempDataDir dir;
  std::shared_ptr<RecordingFileCalls> calls = std::make_shared<RecordingFileCalls>();
};

// Bought while the disk is full: every retry (one each 30 s over five minutes) fails to save and
// leaves neither the coins nor the record, and asks the back end nothing more; once there is room,
// the next retry credits the pack once, and a restart finds it credited once.
TEST_F(FullDiskPurchaseTest, APackBoughtOnAFullDiskIsCreditedOnceWhenRoomReturnsAndAfterARestart) {
  auto store = Boot(std::make_shared<InAppPurchaseLedger>());
  Settle(*store);
  const int32_t before = Coins();
  engine::LogCapture log;
  calls->diskFull = true;
  InAppPurchase::instance()->buyProduct(kPack);
  EXPECT_EQ(PlayFor(5 * 60), before) << "a credit showed while its save was failing";
  ASSERT_EQ(store->UnconsumedTokens().size(), 1u);
  const std::string token = store->UnconsumedTokens()[0];
  EXPECT_GE(std::count_if(log.lines().begin(), log.lines().end(),
                          [](const engine::LogLine& line) {
                            return line.text.find("could not be saved; kept pending") != std::string::npos;
                          }),
            9)
      << "tried again every 30 s";
  EXPECT_EQ(Recorded(token), 0);
  EXPECT_EQ(server->RequestCount("ia/play/verify"), 1) << "verified once, however often the save failed";
  EXPECT_TRUE(InAppPurchase::instance()->pendingRetryAt());

  calls->diskFull = false;
  EXPECT_EQ(PlayFor(InAppPurchase::kPendingRetrySeconds + 1), before + 500);
  EXPECT_EQ(Coins(), before + 500);
  EXPECT_EQ(Recorded(token), 1);
  EXPECT_TRUE(store->UnconsumedTokens().empty());
  EXPECT_EQ(OnDisk().coins, before + 500);
  EXPECT_EQ(RecordedIn(OnDisk(), token), 1);
  // Nothing more comes of it while the game runs on.
  EXPECT_EQ(PlayFor(2 * 60), before + 500);
  EXPECT_EQ(server->RequestCount("ia/play/verify"), 1);

  RebootOnDisk();
  store = Boot(std::make_shared<InAppPurchaseLedger>());
  Settle(*store);
  EXPECT_EQ(PlayFor(60), before + 500);
  EXPECT_EQ(Recorded(token), 1);
  EXPECT_TRUE(store->UnconsumedTokens().empty());
}

// The game stops while the disk is still full (its failed writes are lost) and starts again on
// the full disk: the store completes the purchase again, nothing is credited until there is room,
// then once; another restart finds it credited once.
TEST_F(FullDiskPurchaseTest, ARestartOnTheStillFullDiskCreditsThePackOnceWhenRoomReturns) {
  auto store = Boot(std::make_shared<InAppPurchaseLedger>());
  Settle(*store);
  const int32_t before = Coins();
  calls->diskFull = true;
  InAppPurchase::instance()->buyProduct(kPack);
  EXPECT_EQ(PlayFor(2 * 60), before);
  ASSERT_EQ(store->UnconsumedTokens().size(), 1u);
  const std::string token = store->UnconsumedTokens()[0];

  RebootOnDisk();
  store = Boot(std::make_shared<InAppPurchaseLedger>());
  EXPECT_EQ(Coins(), before);
  EXPECT_EQ(PlayFor(2 * 60), before);
  EXPECT_EQ(Recorded(token), 0);
  EXPECT_EQ(RecordedIn(OnDisk(), token), 0);
  EXPECT_EQ(OnDisk().coins, before);

  calls->diskFull = false;
  EXPECT_EQ(PlayFor(InAppPurchase::kPendingRetrySeconds + 1), before + 500);
  EXPECT_EQ(Recorded(token), 1);
  EXPECT_TRUE(store->UnconsumedTokens().empty());

  RebootOnDisk();
  store = Boot(std::make_shared<InAppPurchaseLedger>());
  Settle(*store);
  EXPECT_EQ(PlayFor(60), before + 500);
  EXPECT_EQ(OnDisk().coins, before + 500);
  EXPECT_EQ(RecordedIn(OnDisk(), token), 1);
}

}  // namespace
