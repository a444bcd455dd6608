// The store bridge, the pack asset's crediting rules and the local billing service.

#include "platform/InAppPurchase.h"

#include <openssl/hmac.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Seam.h"
#include "engine/CommandLine.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/testing/EngineTest.h"
#include "platform/Analytics.h"
#include "platform/ZbInAppPurchase.h"
#include "platform/local/LocalInAppPurchase.h"
#include "platform/local/LocalStoreCatalogue.h"

namespace {

using Verification = InAppPurchase::Verification;

// A ledger whose verification answers as told (now, or when the test says) and whose record is a
// list of tokens; CreditAndRecord can be made to fail as a crash before the save would.
class FakeLedger : public InAppPurchase::Ledger {
 public:
  // Tests also push tokens into the list themselves, to stand for a credit saved earlier.
  bool IsRecorded(const std::string& token) override {
    return std::find(recorded.begin(), recorded.end(), token) != recorded.end();
  }
  // Every request is noted before it is answered, so the size of verified tells how often the back
  // end was asked. Unless deferred is set, done runs inside this call, and so before
  // OnProductPurchased has returned.
  void Verify(const InAppPurchase::InAppObject&, const std::string& token, const std::string& receipt,
              const std::string& signature, std::function<void(Verification)> done) override {
    verified.push_back({token, receipt, signature});
    if (deferred) {
      pending.push_back(std::move(done));
    } else {
      done(answer);
    }
  }
  // A refused save returns before anything changes, as the ledger's contract asks: neither coins
  // nor token stay. Only getsCoins is added up, so the tests tell products apart by their coins.
  bool CreditAndRecord(const InAppPurchase::InAppObject& product, const std::string& token) override {
    if (!saves) return false;
    coins += product.getsCoins;
    recorded.push_back(token);
    return true;
  }

  struct Call {
    std::string token, receipt, signature;
  };
  // What Verify answers when it is not deferred; a test changes it between deliveries to let the
  // back end fail and recover.
  Verification answer = Verification::Verified;
  bool deferred = false;
  bool saves = true;
  int coins = 0;
  std::vector<std::string> recorded;
  std::vector<Call> verified;
  // Callbacks held back while deferred is set; the test calls them itself, at the moment it
  // chooses.
  std::vector<std::function<void(Verification)>> pending;
};

// Sets just the fields that the query and the crediting depend on; the others keep the defaults of
// InAppObject.
InAppPurchase::InAppObject Pack(std::string id, int coins, bool consumable = true,
                                InAppPurchase::ItemType type = InAppPurchase::ItemType::Coins) {
  InAppPurchase::InAppObject pack;
  pack.productId = std::move(id);
  pack.getsCoins = coins;
  pack.isConsumable = consumable;
  pack.type = type;
  return pack;
}

// Joins the real asset and bridge to a local store with its state in a temporary folder, and to a
// fake ledger. The store holds its answers until DeliverAnswers, so a test can look at the state
// between a request and its outcome.
class InAppPurchaseTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The process id keeps test programs running side by side apart. Tests within one process
    // share the name, so TearDown has to remove the folder or the next test would start with old
    // purchases.
    folder = std::filesystem::temp_directory_path() / ("iap-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    store = std::make_shared<LocalInAppPurchase>((folder / "store.json").string());
    // The store, the catalogue and the ledger are put in place before asset->Init, because Init
    // sends the inventory query at once.
    IInAppPurchaseInternals::SetInstance(store);
    auto catalogue = std::make_shared<LocalStoreCatalogue>();
    catalogue->products = {{"A", "€0.99", "EUR", 990000}, {"C", "€4.99", "EUR", 4990000}};
    LocalStoreCatalogue::SetInstance(catalogue);
    ledger = std::make_shared<FakeLedger>();
    Seam<InAppPurchase::Ledger>::Reset(ledger);
    asset = std::make_shared<InAppPurchase>();
    // B is not consumable and stands between the other two, so the query has to skip an entry in
    // the middle of the list.
    asset->inAppProducts = {Pack("A", 100), Pack("B", 7, false), Pack("C", 500)};
    InAppPurchase::SetInstance(asset);
    asset->Init();
    responses.clear();
    listener = ZbInAppPurchase::instance()->onPurchaseDialogComplete().Connect(
        [this](const ZbInAppPurchase::PurchaseResponse& r) { responses.push_back(r); });
    // Uses up the answer to the query made by Init, so that a test starts with nothing waiting.
    store->DeliverAnswers();
  }
  void TearDown() override {
    // The listener's callback writes into this fixture, so it is disconnected before anything else
    // is taken down.
    listener = {};
    Seam<InAppPurchase::Ledger>::Reset();
    EngineTest::TearDown();
    std::filesystem::remove_all(folder);
  }

  std::filesystem::path folder;
  std::shared_ptr<LocalInAppPurchase> store;
  std::shared_ptr<FakeLedger> ledger;
  std::shared_ptr<InAppPurchase> asset;
  std::vector<ZbInAppPurchase::PurchaseResponse> responses;
  engine::ScopedConnection listener;
};

TEST_F(InAppPurchaseTest, TheInventoryQueryNamesTheConsumableProductsInAssetOrder) {
  EXPECT_EQ(store->lastQuery(), "A,C");
  asset->inAppProducts = {Pack("B", 7, false)};
  // With B alone nothing is consumable, yet the query still goes out, with an empty list. It
  // replaces "A,C" as the last one.
  asset->QueryInventory();
  EXPECT_EQ(store->lastQuery(), "");
  // Prices are known for the products the last query named.
  asset->inAppProducts = {Pack("A", 100)};
  // Changing the product list fetches no price by itself; the last query was still the empty one.
  EXPECT_EQ(asset->GetFormatedPrice("A"), "");
  asset->QueryInventory();
  EXPECT_EQ(asset->GetFormatedPrice("A"), "€0.99");
  // The catalogue has a price for C, but the latest query named only A.
  EXPECT_EQ(asset->GetFormatedPrice("C"), "");
}

TEST_F(InAppPurchaseTest, ACompletionCreditsItsFirstKnownProductOnceAndIsConsumedAfterTheSave) {
  struct Case {
    std::vector<std::string> skus;
    int coins;
    const char* product;
    bool missingLogged;
  };
  // The first case skips X and credits A. The second names A twice and must give 100, not 200. The
  // third must give 500 for C, not 600 for both.
  const Case cases[] = {{{"X", "A"}, 100, "A", true}, {{"A", "A"}, 100, "A", false}, {{"C", "A"}, 500, "C", false}};
  for (const Case& c : cases) {
    // The coins start again for each case but the ledger's record does not, so a case is credited
    // only if its purchase has a token of its own.
    ledger->coins = 0;
    responses.clear();
    engine::LogCapture log;
    const std::string token = store->AddPurchase(c.skus);
    store->DeliverAnswers();
    EXPECT_EQ(ledger->coins, c.coins);
    EXPECT_EQ(log.Has(engine::LogLevel::Error, "CANT FIND PRODUCT ID X"), c.missingLogged);
    EXPECT_TRUE(store->UnconsumedTokens().empty());
    // One completion gives one response, however many ids it names.
    ASSERT_EQ(responses.size(), 1u);
    EXPECT_EQ(responses[0].productId.value_or("none"), c.product);
    EXPECT_TRUE(responses[0].success);
    // The token is never logged whole.
    EXPECT_FALSE(log.Contains(token));
    store->DeliverAnswers();  // the consumption's answer
  }
  // The analytics saw each credited product.
  const auto& events = Analytics::instance()->composedEvents();
  // Two of the three cases credit A, and the events add up over the loop, hence 2.
  EXPECT_EQ(std::count(events.begin(), events.end(), "Coins:100"), 2);
}

TEST_F(InAppPurchaseTest, APurchaseNotCreditedStaysUnconsumedAndARecordedOneIsConsumedWithoutCredit) {
  // No known product: kept with the store.
  const std::string unknown = store->AddPurchase({"X"});
  store->DeliverAnswers();
  EXPECT_EQ(store->UnconsumedTokens(), std::vector<std::string>{unknown});
  ASSERT_EQ(responses.size(), 1u);
  EXPECT_FALSE(responses[0].success);
  EXPECT_FALSE(responses[0].productId);
  // An unknown product ends the handling before the ledger is asked.
  EXPECT_TRUE(ledger->verified.empty());

  // A refused receipt and an unreachable back end credit nothing and consume nothing.
  for (Verification answer : {Verification::Refused, Verification::Unreachable}) {
    ledger->answer = answer;
    const std::string token = store->AddPurchase({"A"});
    store->DeliverAnswers();
    EXPECT_EQ(ledger->coins, 0);
    // The newest purchase is the last in the list; the earlier ones are still in front of it.
    EXPECT_EQ(store->UnconsumedTokens().back(), token);
  }
  // The unreachable one is credited at the next inventory query, once the back end answers; the
  // refused one is not sent again.
  ledger->answer = Verification::Verified;
  // Three purchases are unconsumed here: X, the refused A and the unreachable A. The query brings
  // them all back, but X stops at the product lookup and the refused one at its token, so one more
  // verification is expected and two purchases stay.
  const size_t asked = ledger->verified.size();
  asset->QueryInventory();
  store->DeliverAnswers();
  EXPECT_EQ(ledger->coins, 100);
  EXPECT_EQ(ledger->verified.size(), asked + 1);
  EXPECT_EQ(store->UnconsumedTokens().size(), 2u);

  // A replayed completion of a recorded token: consumed, no second credit, no verification.
  const std::string replayed = store->AddPurchase({"C"});
  // Recording the token before the delivery gives the state of a game that saved the credit and
  // stopped before consuming.
  ledger->recorded.push_back(replayed);
  store->DeliverAnswers();
  EXPECT_EQ(ledger->coins, 100);
  const std::vector<std::string> left = store->UnconsumedTokens();
  EXPECT_EQ(std::count(left.begin(), left.end(), replayed), 0);
}

TEST_F(InAppPurchaseTest, APendingPurchaseIsTriedAgainOnATimerUntilItIsCredited) {
  // Moves the engine in steps of 0.1 seconds. The waits below keep a second or more away from the
  // due time, so rounding in the sum of steps does not decide the result.
  const auto frames = [](double seconds) {
    for (double t = 0; t < seconds; t += 0.1) engine::Runtime::Step(0.1f);
  };
  // Nothing pending: no retry is scheduled.
  frames(InAppPurchase::kPendingRetrySeconds + 1);
  EXPECT_FALSE(asset->pendingRetryAt());

  // Unreachable twice, then verified: each failure schedules one retry, which runs the query by
  // itself and credits once.
  ledger->answer = Verification::Unreachable;
  store->AddPurchase({"A"});
  store->DeliverAnswers();
  ASSERT_TRUE(asset->pendingRetryAt());
  EXPECT_NEAR(*asset->pendingRetryAt() - engine::Time::unscaledTimeAsDouble(), InAppPurchase::kPendingRetrySeconds,
              0.01);
  // After 28 seconds the retry is not due. The next 3 bring the total to 31, past the 30, and the
  // second verification follows. DeliverAnswers is not called here, so the engine's own steps must
  // carry the query and its answer.
  frames(InAppPurchase::kPendingRetrySeconds - 2);
  EXPECT_EQ(ledger->verified.size(), 1u);
  frames(3);
  EXPECT_EQ(ledger->verified.size(), 2u);
  EXPECT_EQ(ledger->coins, 0);
  // The retry cleared the old time, so a time found here was set by the second failure.
  ASSERT_TRUE(asset->pendingRetryAt());

  ledger->answer = Verification::Verified;
  // The second failure was about a second ago, so 31 more seconds pass its due time once, and the
  // third request is the last.
  frames(InAppPurchase::kPendingRetrySeconds + 1);
  EXPECT_EQ(ledger->verified.size(), 3u);
  EXPECT_EQ(ledger->coins, 100);
  EXPECT_TRUE(store->UnconsumedTokens().empty());
  EXPECT_FALSE(asset->pendingRetryAt());
  // Another full wait shows that no retry is left over to credit the pack again.
  frames(InAppPurchase::kPendingRetrySeconds + 1);
  EXPECT_EQ(ledger->coins, 100);

  // A failed save is retried the same way; a refused receipt is not.
  ledger->saves = false;
  store->AddPurchase({"A"});
  store->DeliverAnswers();
  EXPECT_TRUE(asset->pendingRetryAt());
  ledger->saves = true;
  // The token was verified before its save failed, so the retry goes straight to Credit, and the
  // second pack brings the coins from 100 to 200.
  frames(InAppPurchase::kPendingRetrySeconds + 1);
  EXPECT_EQ(ledger->coins, 200);
  ledger->answer = Verification::Refused;
  store->AddPurchase({"C"});
  store->DeliverAnswers();
  // The retry that ran has cleared its time, and a refusal sets no new one.
  EXPECT_FALSE(asset->pendingRetryAt());
}

TEST_F(InAppPurchaseTest, ACrashBeforeTheSaveLeavesThePurchaseForTheNextStart) {
  // A save that fails stands for the crash: neither credit nor record remains, and the store still
  // has the purchase.
  ledger->saves = false;
  const std::string token = store->AddPurchase({"A"});
  store->DeliverAnswers();
  EXPECT_EQ(ledger->coins, 0);
  EXPECT_EQ(store->UnconsumedTokens(), std::vector<std::string>{token});
  // The next start: a new store over the same state file completes it again.
  ledger->saves = true;
  // Only the store is made anew. The asset is the same object and remembers the token as verified,
  // so this credit needs no second verification.
  auto restarted = std::make_shared<LocalInAppPurchase>(store->stateFile());
  IInAppPurchaseInternals::SetInstance(restarted);
  asset->QueryInventory();
  restarted->DeliverAnswers();
  // The first round completes the purchase, which asks for its consumption; this one delivers the
  // answer to that.
  restarted->DeliverAnswers();
  EXPECT_EQ(ledger->coins, 100);
  EXPECT_TRUE(restarted->UnconsumedTokens().empty());
}

TEST_F(InAppPurchaseTest, ACompletionDuringItsOwnVerificationIsNotVerifiedTwice) {
  ledger->deferred = true;
  store->AddPurchase({"A"});
  // The query makes the store deliver the same purchase once more, so two completions with one
  // token meet while the ledger has not answered.
  asset->QueryInventory();
  store->DeliverAnswers();
  EXPECT_EQ(ledger->verified.size(), 1u);
  ASSERT_EQ(ledger->pending.size(), 1u);
  // Neither completion may end the dialog yet: the first waits for its answer and the second
  // returned early.
  EXPECT_TRUE(responses.empty());
  // Answers by hand. The one callback credits once and raises the single response for both
  // completions.
  ledger->pending[0](Verification::Verified);
  EXPECT_EQ(ledger->coins, 100);
  ASSERT_EQ(responses.size(), 1u);
  EXPECT_TRUE(responses[0].success);
}

TEST_F(InAppPurchaseTest, EachStoreOutcomeEndsTheDialog) {
  using Outcome = LocalInAppPurchase::Outcome;
  // Whatever goes wrong in the store, the dialog gets exactly one response, without a product id,
  // so a waiting screen can close.
  for (Outcome outcome : {Outcome::Failed, Outcome::Canceled, Outcome::AlreadyOwned, Outcome::UnknownError}) {
    responses.clear();
    store->SetOutcome(outcome);
    asset->buyProduct("A");
    store->DeliverAnswers();
    ASSERT_EQ(responses.size(), 1u);
    EXPECT_FALSE(responses[0].success);
    EXPECT_FALSE(responses[0].productId);
  }
  responses.clear();
  store->SetOutcome(Outcome::NoAnswer);
  asset->buyProduct("A");
  // With NoAnswer nothing is queued, so the count of delivered answers is 0 and the dialog stays
  // open.
  EXPECT_EQ(store->DeliverAnswers(), 0u);
  EXPECT_TRUE(responses.empty());
  // The setting chooses when no test does.
  store->SetOutcome(std::nullopt);
  engine::CommandLine::Set("store-outcome", std::string("canceled"));
  EXPECT_EQ(store->outcome(), Outcome::Canceled);
  engine::CommandLine::Set("store-outcome", std::nullopt);
  // With neither a test's choice nor the setting, a purchase succeeds.
  EXPECT_EQ(store->outcome(), Outcome::Success);
  // An id the asset does not have starts no flow.
  asset->buyProduct("Z");
  EXPECT_EQ(store->pendingAnswers(), 0u);
  EXPECT_TRUE(store->UnconsumedTokens().empty());
  // A product bought and not consumed is owned.
  ledger->saves = false;
  asset->buyProduct("A");
  store->DeliverAnswers();
  responses.clear();
  asset->buyProduct("A");
  store->DeliverAnswers();
  ASSERT_EQ(responses.size(), 1u);
  EXPECT_FALSE(responses[0].success);
}

TEST_F(InAppPurchaseTest, TheReceiptIsTheOrderSignedWithTheStoreKeyAndTheStateSurvives) {
  engine::CommandLine::Set("store-key", std::string("local-store-key"));
  // Keeps the purchase unconsumed, so that it is still in the state file when the store is opened
  // again below.
  ledger->saves = false;
  const std::string token = store->AddPurchase({"A"});
  engine::CommandLine::Set("store-key", std::nullopt);
  store->DeliverAnswers();
  ASSERT_EQ(ledger->verified.size(), 1u);
  const std::string receipt = ledger->verified[0].receipt;
  EXPECT_NE(receipt.find("\"purchaseToken\":\"" + token + "\""), std::string::npos) << receipt;
  EXPECT_NE(receipt.find("\"productId\":\"A\""), std::string::npos);
  EXPECT_NE(receipt.find("\"purchaseState\":0"), std::string::npos);
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  const std::string key = "local-store-key";
  // The signature covers the receipt's exact bytes, so the text handed to the ledger must be the
  // very text that was signed.
  HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(receipt.data()),
       receipt.size(), digest, &length);
  // Base64 writes 4 characters for every 3 bytes begun: the 32 bytes of SHA-256 need 4 * 11 = 44.
  // EVP_EncodeBlock also writes a closing zero, which falls on the string's own terminator, and
  // returns the length without it.
  std::string expected(4 * ((length + 2) / 3), '\0');
  expected.resize(EVP_EncodeBlock(reinterpret_cast<unsigned char*>(expected.data()), digest, static_cast<int>(length)));
  EXPECT_EQ(ledger->verified[0].signature, expected);
  // The key itself is nowhere in the state.
  std::ifstream in(store->stateFile());
  const std::string state((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(state.find(key), std::string::npos);
  LocalInAppPurchase reopened(store->stateFile());
  EXPECT_EQ(reopened.UnconsumedTokens(), std::vector<std::string>{token});
  // The receipt must come back unchanged, byte for byte, or the signature would no longer match
  // it.
  EXPECT_EQ(reopened.GetPurchaseOriginalJSON(token), receipt);
  // An unreadable state is kept aside; the store starts empty.
  { std::ofstream(store->stateFile()) << "{not json"; }
  // The stream above is a temporary, closed at the end of its statement, so the broken text is on
  // disk before this store reads it.
  LocalInAppPurchase broken(store->stateFile());
  EXPECT_TRUE(broken.UnconsumedTokens().empty());
  EXPECT_TRUE(std::filesystem::exists(store->stateFile() + ".bad"));
}

// A purchase the store cannot write into its state is not complete: it is answered as failed,
// nothing is verified or credited, and a restart finds nothing; once it can write, a purchase
// completes and survives the restart.
TEST_F(InAppPurchaseTest, AStoreThatCannotKeepAPurchaseAnswersItAsFailed) {
  // The folder does not exist, so the store has nowhere to write its state file.
  const std::filesystem::path missing = folder / "not-made-yet";
  auto unsaved = std::make_shared<LocalInAppPurchase>((missing / "store.json").string());
  IInAppPurchaseInternals::SetInstance(unsaved);
  engine::LogCapture log;
  unsaved->StartPurchaseFlow("A");
  unsaved->DeliverAnswers();
  EXPECT_TRUE(log.Contains("could not keep its state"));
  ASSERT_EQ(responses.size(), 1u);
  EXPECT_FALSE(responses[0].success);
  EXPECT_TRUE(ledger->verified.empty());
  EXPECT_EQ(ledger->coins, 0);
  // The purchase must be gone from the running store as well as from the file, which the next line
  // checks with a fresh store.
  EXPECT_TRUE(unsaved->UnconsumedTokens().empty());
  EXPECT_TRUE(LocalInAppPurchase(unsaved->stateFile()).UnconsumedTokens().empty());

  // Making the folder is enough; the same store object can write from now on.
  std::filesystem::create_directories(missing);
  ledger->saves = false;  // kept by the store, not consumed
  unsaved->StartPurchaseFlow("A");
  unsaved->DeliverAnswers();
  ASSERT_EQ(unsaved->UnconsumedTokens().size(), 1u);
  // A fresh store reads the file alone, so equal lists show that the purchase was really written.
  EXPECT_EQ(LocalInAppPurchase(unsaved->stateFile()).UnconsumedTokens(), unsaved->UnconsumedTokens());
}

TEST(ZbInAppPurchaseText, ToBoolIsTrueOnlyForTrueInAnyCase) {
  EXPECT_TRUE(ZbInAppPurchase::ToBool("TRUE"));
  EXPECT_TRUE(ZbInAppPurchase::ToBool("true"));
  EXPECT_FALSE(ZbInAppPurchase::ToBool("yes"));
  EXPECT_FALSE(ZbInAppPurchase::ToBool(std::nullopt));
  // The leading blank is not trimmed, so the text does not match.
  EXPECT_FALSE(ZbInAppPurchase::ToBool(" true"));
}

TEST_F(InAppPurchaseTest, TheInventoryAnswerIsReadAsAFlag) {
  std::vector<bool> seen;
  // The callback writes to seen by reference. Being declared after it, the connection is destroyed
  // before it.
  auto connection = ZbInAppPurchase::instance()->onInventory().Connect([&](bool ok) { seen.push_back(ok); });
  auto object = ZbInAppPurchase::instance()->gameObject();
  // Reaches the method by its name, as text, so renaming the method would break this path without
  // a compile error. The direct call below covers a missing text, which counts as false.
  object->SendMessage("OnQueryInventoryFinished", "TRUE");
  object->SendMessage("OnQueryInventoryFinished", "yes");
  ZbInAppPurchase::instance()->OnQueryInventoryFinished(std::nullopt);
  EXPECT_EQ(seen, (std::vector<bool>{true, false, false}));
}

TEST_F(InAppPurchaseTest, ReportPurchaseComposesByThePacksType) {
  auto analytics = Analytics::instance();
  // All three amounts are set, so the text composed for a type shows which of them it uses: type 1
  // must give the 20 dollars and leave out the 100 coins and 3 tokens.
  InAppPurchase::InAppObject pack = Pack("P", 100);
  pack.getsDollars = 20;
  pack.getsTokens = 3;
  const struct {
    int type;
    std::optional<std::string> id;
  } cases[] = {{0, "Coins:100"}, {1, "Dollars:20"}, {2, "CoinsDollarsCombo:100:20"}, {3, "Tokens:3"}, {4, {}}};
  for (const auto& c : cases) {
    const size_t before = analytics->composedEvents().size();
    // The value 4 lies outside the named types; the cast is allowed, and such a pack must compose
    // no event.
    pack.type = static_cast<InAppPurchase::ItemType>(c.type);
    analytics->ReportPurchase(pack);
    if (c.id) {
      ASSERT_EQ(analytics->composedEvents().size(), before + 1);
      EXPECT_EQ(analytics->composedEvents().back(), *c.id);
    } else {
      EXPECT_EQ(analytics->composedEvents().size(), before) << "type " << c.type;
    }
  }
  analytics->MoneySpentOnClothes("C120");
  analytics->MoneySpentOnTraining("Attack", 40);
  analytics->MoneySpentOnEnergy(7);
  analytics->MoneySpentOnSkillContinue("loop", "loop-2");
  const size_t before = analytics->composedEvents().size();
  analytics->MoneySpentOnTrainer();
  EXPECT_EQ(analytics->composedEvents().size(), before);
  // The last four events are those of the four calls above; the trainer call added none, so it
  // does not shift them.
  const std::vector<std::string> tail(analytics->composedEvents().end() - 4, analytics->composedEvents().end());
  EXPECT_EQ(tail, (std::vector<std::string>{"Purchase:Clothes:C120", "Purchase:Training-Attack-40", "Purchase:Energy:7",
                                            "Purchase:Skill:loop:loop-2"}));
}

}  // namespace
