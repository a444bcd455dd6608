/*
 * Checks the price's text and free flag on plain values, then affordability against the wallet of
 * a saved player. The second test runs in order: the starting balance, an added currency, then no
 * wallet.
 */
#include "progression/economy/SingleCurrencyPrice.h"

#include <gtest/gtest.h>

#include "progression/economy/WalletManager.h"
#include "progression/testing/SavedPlayerTest.h"
#include "save/records/PlayerModel.h"

namespace {

TEST(SingleCurrencyPriceTest, TextsAndFreePrices) {
  // Covers both sides of the free limit, a negative cost, a currency without a name and the
  // default price.
  const struct {
    SingleCurrencyPrice price;
    const char* text;
    bool free;
  } cases[] = {
      {{25, CurrencyType::coins}, "25 (coins)", false},
      {{3, CurrencyType::zbdollars}, "3 (zbdollars)", false},
      {{1200, CurrencyType::diamonds}, "1200 (diamonds)", false},
      {{0, CurrencyType::coins}, "0 (coins)", true},
      {{-5, CurrencyType::diamonds}, "-5 (diamonds)", true},
      {{7, static_cast<CurrencyType>(9)}, "7 (9)", false},
      {{}, "0 (coins)", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.price.ToPriceString(), c.text);
    EXPECT_EQ(c.price.isFree(), c.free) << c.text;
  }
}

class SingleCurrencyPricePlayerTest : public SavedPlayerTest {};

TEST_F(SingleCurrencyPricePlayerTest, ThePlayerCanBuyWhatTheSavedWalletCovers) {
  // A new player starts with 25 coins and nothing else.
  ASSERT_EQ(ZbPlayerSettings::instance().Model().coins, 25);
  // The cost may equal the balance: 25 of 25 coins passes and 26 does not. A cost of 0 passes in a
  // currency the player has none of.
  const struct {
    SingleCurrencyPrice price;
    bool able;
  } cases[] = {
      {{25, CurrencyType::coins}, true},
      {{26, CurrencyType::coins}, false},
      {{1, CurrencyType::diamonds}, false},
      {{0, CurrencyType::zbdollars}, true},
  };
  for (const auto& c : cases) EXPECT_EQ(c.price.isPlayerAbleToBuy(), c.able) << c.price.ToPriceString();

  ZbPlayerSettings::instance().walletManager()->AddCurrency(CurrencyType::diamonds, 4);
  EXPECT_TRUE(SingleCurrencyPrice(4, CurrencyType::diamonds).isPlayerAbleToBuy());
  // With the wallet gone even a cost of 0 is refused, so this has to come last.
  ZbPlayerSettings::instance().SetWalletManager(nullptr);
  EXPECT_FALSE(SingleCurrencyPrice(0, CurrencyType::coins).isPlayerAbleToBuy());
}

}  // namespace
