/*
 * Runs gift and social attachments through the message service and compares the player's balances
 * before and after. The fixture gives each test a saved player and a fresh handler table, and
 * Now() gathers the five values a handler can change into one comparable record. The tests cover
 * registration, a gift applied once, a social request, and bad attachments that must change
 * nothing.
 */
#include "progression/economy/TableTennisGiftHandlerConfig.h"

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "progression/ZbPlayerSettings.h"
#include "progression/character/PlayerMood.h"
#include "progression/character/PlayerStats.h"
#include "progression/character/PlayerStatsManager.h"
#include "progression/economy/EnergyControlConfig.h"
#include "progression/economy/EnergyManager.h"
#include "progression/economy/WalletManager.h"
#include "progression/testing/SavedPlayerTest.h"
#include "save/records/PlayerModel.h"
#include "save/records/PlayerModelRecords.h"
#include "services/messages/ZbServerMessages.h"

namespace {

using Attachment = ServerMessages::ZbServerMessage::Attachment;

// Builds an attachment with whole-number arguments; floatArg keeps its default, as intArg does in
// Floats.
Attachment Ints(const std::string& key, std::vector<int32_t> values) {
  Attachment attachment;
  attachment.functionKey = key;
  for (int32_t v : values) {
    Attachment::Params param;
    param.intArg = v;
    attachment.args.push_back(param);
  }
  return attachment;
}

Attachment Floats(const std::string& key, std::vector<float> values) {
  Attachment attachment;
  attachment.functionKey = key;
  for (float v : values) {
    Attachment::Params param;
    param.floatArg = v;
    attachment.args.push_back(param);
  }
  return attachment;
}

class GiftHandlersTest : public SavedPlayerTest {
 protected:
  void SetUp() override {
    SavedPlayerTest::SetUp();
    // Drops a handler table left from before, so the service fetched next works with a newly made
    // one.
    ZbMessageHandlerConfig::ResetInstance();
    messages = ZbServerMessages::instance();
  }
  void TearDown() override {
    ZbMessageHandlerConfig::ResetInstance();
    SavedPlayerTest::TearDown();
  }
  struct Balances {
    float energy = 0;
    int32_t coins = 0;
    int32_t cash = 0;
    float popularity = 0;
    float mood = 0;
    // Compares all five fields exactly, floats included, so even a tiny partial credit shows up.
    bool operator==(const Balances&) const = default;
  };
  // Needs the energy manager, wallet and stats to exist, since it dereferences them unchecked.
  // GetOrAddAttribute lets popularity be read before anything has raised it.
  static Balances Now() {
    ZbPlayerSettings& player = ZbPlayerSettings::instance();
    return {
        EnergyManager::instance()->GetCurrentEnergyValue(), player.walletManager()->CurrencyCount(CurrencyType::coins),
        player.walletManager()->CurrencyCount(CurrencyType::zbdollars),
        player.statsManager()->playerStats()->GetOrAddAttribute(PlayerStatsManager::AttributeType::Popularity).level,
        player.Model().mood};
  }

  engine::Ref<ZbServerMessages> messages;
};

TEST_F(GiftHandlersTest, TheGameRegistersItsGiftTableUnderTheMessageHandlerAsset) {
  // The cast succeeds only if the registered table is the game's own type, not just some handler
  // config.
  ASSERT_TRUE(std::dynamic_pointer_cast<TableTennisGiftHandlerConfig>(ZbMessageHandlerConfig::instance()));
  EXPECT_EQ(messages->messageHandlers.count("AcceptGift"), 1u);
  EXPECT_EQ(messages->messageHandlers.count("AcceptSocial"), 1u);
}

TEST_F(GiftHandlersTest, AGiftAddsEnergyAboveTheMaximumCoinsAndCashOncePerMessage) {
  // Starting from a full bar makes the 5 energy go past the maximum, so a gift clamped to it would
  // fail the check below.
  EnergyManager::instance()->SetEnergy(EnergyManager::Config().maxEnergy);
  const Balances before = Now();
  ServerMessages::ZbServerMessage message;
  message.requestId = "m1";
  message.attachments.push_back(Ints("AcceptGift", {5, 100, 2}));
  EXPECT_TRUE(messages->ExecuteMessage(message));
  const Balances after = Now();
  EXPECT_NEAR(after.energy, before.energy + 5, 1e-3);
  EXPECT_EQ(after.coins, before.coins + 100);
  EXPECT_EQ(after.cash, before.cash + 2);
  // The same message again (a cached listing): nothing more.
  EXPECT_FALSE(messages->ExecuteMessage(message));
  EXPECT_EQ(Now(), after);
}

TEST_F(GiftHandlersTest, ASocialRequestRaisesPopularityAndMood) {
  // Sets a known mood in the lower part of the range, leaving room for it to rise.
  ZbPlayerSettings::instance().Model().mood = 0.25f;
  const Balances before = Now();
  messages->ExecuteMessageAttachment("AcceptSocial", Floats("AcceptSocial", {2.0f, 0.5f}));
  const Balances after = Now();
  EXPECT_FLOAT_EQ(after.popularity, before.popularity + 2.0f);
  // Only the direction is checked; how much of the 0.5 reaches the mood is left to PlayerMood.
  EXPECT_GT(after.mood, before.mood);
}

TEST_F(GiftHandlersTest, ShortOrHostileAttachmentsAreIgnoredWhole) {
  const int32_t big = std::numeric_limits<int32_t>::max();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // Short lists come first, then amounts of the wrong sign or size, then their float counterparts.
  // Where one argument is bad the others are valid, so a handler that credited as it went would
  // change a balance.
  const std::vector<Attachment> hostile = {
      Ints("AcceptGift", {}),
      Ints("AcceptGift", {5}),
      Ints("AcceptGift", {5, 100}),
      Ints("AcceptGift", {-5, 100, 2}),
      Ints("AcceptGift", {5, -100, 2}),
      Ints("AcceptGift", {5, 100, -2}),
      Ints("AcceptGift", {big, 100, 2}),
      Ints("AcceptGift", {5, big, 2}),
      Ints("AcceptGift", {5, 100, big}),
      Floats("AcceptSocial", {}),
      Floats("AcceptSocial", {1.0f}),
      Floats("AcceptSocial", {nan, 0.1f}),
      Floats("AcceptSocial", {1.0f, inf}),
      Floats("AcceptSocial", {1e9f, 0.1f}),
      Floats("AcceptSocial", {1.0f, -5.0f}),
  };
  // Taken once for the whole list: the comparison after the loop covers every attachment by both
  // routes.
  const Balances before = Now();
  for (const Attachment& attachment : hostile) {
    messages->ExecuteMessageAttachment(*attachment.functionKey, attachment);
    // Run directly too: the handler itself refuses what it cannot read.
    const auto handler = messages->messageHandlers.at(*attachment.functionKey);
    // Execute must refuse by itself, without relying on the service having checked first.
    handler->Execute(attachment);
    EXPECT_FALSE(handler->Refusal(attachment).empty()) << attachment.args.size();
  }
  EXPECT_EQ(Now(), before);
}

}  // namespace
