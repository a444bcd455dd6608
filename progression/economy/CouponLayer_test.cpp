/*
 * Tests the coupon screen at two levels. The static helpers for codes, answers and addresses are
 * run through tables of cases without a server. The fixture tests then build the real screen, send
 * requests to a local test server and step the engine until inRequest falls, comparing the status
 * text and the wallet balance before and after. Balances are compared as differences, so the tests
 * do not depend on the starting amounts.
 */
#include "progression/economy/CouponLayer.h"

#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/config/ConfigBase.h"
#include "engine/GameObject.h"
#include "progression/ZbPlayerSettings.h"
#include "progression/economy/WalletManager.h"
#include "services/backend/testing/StandInFixture.h"
#include "ui/Label.h"
#include "ui/UIInput.h"

namespace {

using Kind = CouponLayer::AnswerKind;

// The pairs "zd12345" and "zd1234", and "di12345" and "di1234", sit on both sides of the length
// limit. "gold123" is long enough but has no known prefix, so it stays a coin code and is sent
// unchanged.
TEST(CouponCodes, ThePrefixPicksTheCurrencyOnlyForCodesLongerThanSix) {
  struct Case {
    std::string typed;
    CurrencyType currency;
    std::string sent;
  };
  const std::vector<Case> cases = {
      {"zd1234567", CurrencyType::zbdollars, "1234567"},
      {"zd12345", CurrencyType::zbdollars, "12345"},
      {"zd1234", CurrencyType::coins, "zd1234"},
      {"di12345", CurrencyType::diamonds, "12345"},
      {"di1234", CurrencyType::coins, "di1234"},
      {"gold123", CurrencyType::coins, "gold123"},
      {"", CurrencyType::coins, ""},
  };
  for (const Case& c : cases) {
    const CouponLayer::Code code = CouponLayer::SplitCode(c.typed);
    EXPECT_EQ(code.currency, c.currency) << c.typed;
    EXPECT_EQ(code.code, c.sent) << c.typed;
  }
}

// Every case uses a cap of 1000. The amount is checked for failures too: an out-of-range answer
// keeps the parsed number, while an unreadable one gives 0. The last case passes an explicit
// length of 3 so the string keeps its embedded null byte, and its literal is split because "\05"
// would be read as a single octal escape.
TEST(CouponAnswers, OnlyAWholeNumberFromOneToTheCapIsCredited) {
  struct Case {
    std::string body;
    bool transportError;
    Kind kind;
    int64_t amount;
  };
  const std::vector<Case> cases = {
      {"250", false, Kind::Credit, 250},
      {" 250 ", false, Kind::Credit, 250},
      {"250\r\n", false, Kind::Credit, 250},
      {"1000", false, Kind::Credit, 1000},      // the cap itself
      {"1001", false, Kind::OutOfRange, 1001},  // above the cap
      {"0", false, Kind::OutOfRange, 0},        // never "added 0"
      {"-5", false, Kind::OutOfRange, -5},      // never a debit
      {"abc", false, Kind::BadAnswer, 0},
      {"25 0", false, Kind::BadAnswer, 0},
      {"12abc", false, Kind::BadAnswer, 0},
      {"99999999999", false, Kind::BadAnswer, 0},  // beyond 32 bits
      {"   ", false, Kind::BadAnswer, 0},
      {"redeemed", false, Kind::Redeemed, 0},
      {"no", false, Kind::Wrong, 0},
      {"", false, Kind::TransportError, 0},
      {"250", true, Kind::TransportError, 0},
      {std::string("2\0"
                   "5",
                   3),
       false, Kind::BadAnswer, 0},
  };
  for (const Case& c : cases) {
    const CouponLayer::Answer answer = CouponLayer::ReadAnswer(c.body, c.transportError, 1000);
    EXPECT_EQ(answer.kind, c.kind) << '"' << c.body << '"';
    EXPECT_EQ(answer.amount, c.amount) << '"' << c.body << '"';
  }
}

// The "127.0.0.1.example.com" case begins like a loopback address but continues with a dot, so it
// must be refused. The ftp case shows that the loopback exception holds for plain HTTP only.
TEST(CouponAddress, OnlyHttpsOrTheLoopbackIsUsed) {
  const std::vector<std::pair<std::string, bool>> cases = {
      {"https://coupons.example.com/check?code=", true}, {"http://127.0.0.1:8780/coupon?code=", true},
      {"http://localhost/coupon?code=", true},           {"http://[::1]:99/coupon?code=", true},
      {"http://coupons.example.com/check?code=", false}, {"http://127.0.0.1.example.com/coupon?code=", false},
      {"ftp://127.0.0.1/coupon?code=", false},           {"", false},
  };
  for (const auto& [url, usable] : cases) EXPECT_EQ(CouponLayer::AddressRefusal(url).empty(), usable) << url;
}

// The coupon screen against the running back-end stand-in.
class CouponLayerTest : public services::testing::StandInTest {
 protected:
  void SetUp() override {
    StandInTest::SetUp();
    // The settings singleton outlives a single test, so it is reset here before the screen is
    // built and again in TearDown.
    ZbPlayerSettings::ResetInstance();
    root = engine::GameObject::Create("Root");
    layer = CouponLayer::Build(root, "Coupon");
    // Build leaves the screen hidden, so it is activated here as it would be when shown.
    layer->gameObject()->SetActive(true);
  }
  void TearDown() override {
    ZbPlayerSettings::ResetInstance();
    StandInTest::TearDown();
  }
  // Types the code, presses redeem and waits for the answer.
  std::string Redeem(const std::string& typed) {
    layer->input->SetValue(typed);
    layer->RedeemCoupon();
    // When the address is refused, inRequest was never raised, so the condition already holds and
    // the status text can be read at once.
    EXPECT_TRUE(StepUntil([this] { return !layer->inRequest; }));
    return layer->statusLabel->text();
  }
  static int32_t Balance(CurrencyType currency) {
    return ZbPlayerSettings::instance().walletManager()->CurrencyCount(currency);
  }

  engine::Ref<engine::GameObject> root;
  engine::Ref<CouponLayer> layer;
};

TEST_F(CouponLayerTest, AOneUseCodeCreditsOnceAndThenReadsRedeemed) {
  server->PutCoupon("gold250", 250);
  const int32_t before = Balance(CurrencyType::coins);
  // rfind with position 0 tests for a prefix. The text after the amount is the currency's display
  // name, which comes from the settings texts, so it is left out of the comparison.
  EXPECT_EQ(Redeem("gold250").rfind("Coupon redeemed, added 250 ", 0), 0u) << layer->statusLabel->text();
  EXPECT_EQ(Balance(CurrencyType::coins), before + 250);
  // The second attempt must change the message and leave the balance alone. Checking only the
  // message would miss a double credit.
  EXPECT_EQ(Redeem("gold250"), "Coupon already redeemed");
  EXPECT_EQ(Balance(CurrencyType::coins), before + 250);
  EXPECT_EQ(server->CouponRedeemed("gold250"), true);
  EXPECT_EQ(Redeem("nosuchcode"), "Wrong coupon code, please check and try again");
}

TEST_F(CouponLayerTest, PrefixedCodesCreditTheirCurrencyAndTheCodeArrivesWhole) {
  // Codes are registered without their prefix because SplitCode removes it: "zdcash77" has eight
  // characters and reaches the server as "cash77".
  server->PutCoupon("cash77", 5);
  server->PutCoupon("gem&x=1", 3);  // percent-encoded, the ampersand cannot add a query key
  const int32_t cash = Balance(CurrencyType::zbdollars);
  const int32_t gems = Balance(CurrencyType::diamonds);
  Redeem("zdcash77");
  EXPECT_EQ(Balance(CurrencyType::zbdollars), cash + 5);
  // Nine characters, so "di" is removed and "gem&x=1" is sent. The credit of 3 proves that the
  // server received the whole code, since a code cut at the ampersand would not match.
  Redeem("digem&x=1");
  EXPECT_EQ(Balance(CurrencyType::diamonds), gems + 3);
  // Six characters keep the prefix: a coin code "zdcash" the stand-in does not know.
  EXPECT_EQ(Redeem("zdcash"), "Wrong coupon code, please check and try again");
}

TEST_F(CouponLayerTest, HostileAnswersCreditNothingAndReadAsErrors) {
  // Each status is compared as a prefix. The first row is the counterexample that does pay out,
  // because surrounding spaces are trimmed. The largest 32-bit number parses correctly, so it is
  // the wallet's cap that has to reject it, not the parser.
  const std::vector<std::pair<std::string, std::string>> answers = {
      {" 250 ", "Coupon redeemed, added 250 "},
      {"junk", "Error with the coupon check's answer, nothing was added"},
      {"-5", "Error with the coupon check's answer, nothing was added"},
      {"0", "Error with the coupon check's answer, nothing was added"},
      {std::to_string(std::numeric_limits<int32_t>::max()), "Error with the coupon check's answer, nothing was added"},
      {"", "Error with the request, please check your internet connection or try again later"},
  };
  for (const auto& [body, status] : answers) {
    server->SetFault(BackendStandIn::kCouponPath, BackendStandIn::Fault{200, body, "text/plain"});
    const int32_t before = Balance(CurrencyType::coins);
    // "anything" has no currency prefix, so coins are the balance to watch for a wrong credit.
    EXPECT_EQ(Redeem("anything").rfind(status, 0), 0u) << '"' << body << "\" gave " << layer->statusLabel->text();
    EXPECT_EQ(Balance(CurrencyType::coins), before + (body == " 250 " ? 250 : 0)) << body;
  }
  // The body alone would be a valid credit of 250, so this shows that the HTTP status decides
  // before the body is read.
  server->SetFault(BackendStandIn::kCouponPath, BackendStandIn::Fault{500, "250", "text/plain"});
  EXPECT_EQ(Redeem("anything"), "Error with the request, please check your internet connection or try again later");
}

TEST_F(CouponLayerTest, ARefusedConnectionAndAnInsecureAddressReadAsRequestErrors) {
  const int32_t before = Balance(CurrencyType::coins);
  // This loopback address passes AddressRefusal and fails only when connecting, whereas the next
  // one is refused before a request is made. Both must give the player the same message.
  layer->couponUrl = "http://127.0.0.1:1/coupon?code=";
  EXPECT_EQ(Redeem("gold250"), "Error with the request, please check your internet connection or try again later");
  layer->couponUrl = "http://coupons.example.com/coupon?code=";
  EXPECT_EQ(Redeem("gold250"), "Error with the request, please check your internet connection or try again later");
  // couponUrl takes precedence over the configured back end, so neither attempt may reach the test
  // server.
  EXPECT_EQ(server->RequestCount(BackendStandIn::kCouponPath), 0);
  EXPECT_EQ(Balance(CurrencyType::coins), before);
}

TEST_F(CouponLayerTest, OneCheckRunsAtATimeAndTheScreenStaysWhileItRuns) {
  server->PutCoupon("gold250", 250);
  const int32_t before = Balance(CurrencyType::coins);
  layer->input->SetValue("gold250");
  layer->RedeemCoupon();
  // No engine step runs between the two calls, so the first check is still open and the second
  // call returns after changing the status text.
  layer->RedeemCoupon();
  EXPECT_EQ(layer->statusLabel->text(), "Currently Checking coupon...");
  ASSERT_TRUE(StepUntil([this] { return !layer->inRequest; }));
  // One request and one credit of 250 show that the second press was dropped, not queued.
  EXPECT_EQ(server->RequestCount(BackendStandIn::kCouponPath), 1);
  EXPECT_EQ(Balance(CurrencyType::coins), before + 250);
}

}  // namespace
