/*
 * Moves the balances and gift timers held in the player record, which it reaches through a plain
 * pointer and does not own. Credits go through AddCurrencyUnsaved and debits through the BuyItem
 * family; both use wrapping 32-bit arithmetic and then clamp the result. The free gift stores when
 * it was last collected and adds the wait on reading, while the daily prize stores the moment it
 * falls due. Asking about the daily prize can change the record: isDailyCoinsActive, CurrentPrize
 * and NextPrize first drop a lapsed streak, which saves.
 */
#include "progression/economy/WalletManager.h"

#include <algorithm>
#include <limits>
#include <type_traits>

#include "core/ZbFormat.h"
#include "core/config/ConfigBase.h"
#include "engine/Log.h"
#include "engine/WallClock.h"
#include "progression/economy/SingleCurrencyPrice.h"
#include "save/records/PlayerModel.h"

// Stops the build if the two aliases ever differ, so spans from here can go to the formatter
// without conversion.
static_assert(std::is_same_v<WalletManager::TimeSpan, ZbFormat::TimeSpan>);

namespace {

// 32-bit signed arithmetic as the balances are stored, wrapping instead of overflowing.
int32_t Add32(int32_t a, int32_t b) {
  // Unsigned arithmetic wraps by definition, where signed overflow would be undefined behaviour.
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

int32_t Sub32(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

// Tick arithmetic that stops at the ends of the range, so stored times read from a damaged save
// cannot overflow.
int64_t AddTicks(int64_t a, int64_t b) {
  int64_t sum = 0;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  // A sum overflows only when both operands have the same sign, so the sign of b tells which end
  // was passed.
  return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

int64_t SubTicks(int64_t a, int64_t b) {
  int64_t difference = 0;
  if (!__builtin_sub_overflow(a, b, &difference)) return difference;
  // Subtracting a negative number can only overflow upwards, hence the test is the reverse of the
  // one in AddTicks.
  return b < 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

constexpr int64_t kTicksPerHour = 3600 * engine::WallClock::kTicksPerSecond;
constexpr int64_t kTicksPerDay = 24 * kTicksPerHour;

int64_t HoursToTicks(int64_t hours) {
  int64_t ticks = 0;
  if (!__builtin_mul_overflow(hours, kTicksPerHour, &ticks)) return ticks;
  return hours > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

// Only the collection time is stored, so changing DurationForFreeCoins also moves waits that are
// already running.
int64_t FreeCoinsDueTicks(int64_t lastCollected) {
  return AddTicks(lastCollected, WalletManager::DurationForFreeCoins().count());
}

}  // namespace

WalletManager::WalletManager(PlayerModel& model, OnSave onSave) : model_(&model), onSave_(std::move(onSave)) {}

int32_t WalletManager::CurrencyCount(CurrencyType type) const {
  switch (type) {
    case CurrencyType::diamonds: return model_->diamonds;
    case CurrencyType::coins: return model_->coins;
    default: return model_->zarboDollars;
  }
}

int32_t WalletManager::MaxCurrencyCount(CurrencyType type) const {
  const ConfigBase& config = ConfigBase::instance();
  switch (type) {
    case CurrencyType::coins: return config.coinsCap;
    case CurrencyType::zbdollars: return config.zbDollarsCap;
    case CurrencyType::diamonds: return config.tokensCap;
    default: return 0;
  }
}

void WalletManager::AddCurrency(CurrencyType type, int32_t ammount) {
  AddCurrencyUnsaved(type, ammount);
  DoOnSave();
}

void WalletManager::AddCurrencyUnsaved(CurrencyType type, int32_t ammount) {
  // Stays null for a value outside the enumeration, so such a credit is dropped instead of landing
  // in some other balance.
  int32_t* balance = nullptr;
  switch (type) {
    case CurrencyType::diamonds: balance = &model_->diamonds; break;
    case CurrencyType::zbdollars: balance = &model_->zarboDollars; break;
    case CurrencyType::coins: balance = &model_->coins; break;
    default: break;
  }
  // The cap applies to the sum, so a balance above a lowered cap falls to it: 150000 plus 1 under
  // a cap of 100000 becomes 100000.
  if (balance != nullptr) *balance = std::min(MaxCurrencyCount(type), Add32(*balance, ammount));
}

// Affordability is not tested here: a price of 30 against 20 coins leaves 0. Each branch saves
// once.
void WalletManager::BuyItem(int32_t price, CurrencyType currencyType) {
  if (currencyType == CurrencyType::diamonds) {
    model_->diamonds = std::max(0, Sub32(model_->diamonds, price));
    DoOnSave();
  } else if (currencyType == CurrencyType::coins) {
    BuyItemCoins(price);
  } else {
    BuyItemDollars(price);
  }
}

void WalletManager::BuyItem(const SingleCurrencyPrice& price) { BuyItem(price.cost, price.currency); }

void WalletManager::BuyItemCoins(int32_t price) {
  model_->coins = std::max(0, Sub32(model_->coins, price));
  DoOnSave();
}

void WalletManager::BuyItemDollars(int32_t price) {
  model_->zarboDollars = std::max(0, Sub32(model_->zarboDollars, price));
  DoOnSave();
}

bool WalletManager::CanBuyItemWithPrice(int32_t price, CurrencyType currencyType) const {
  return CurrencyCount(currencyType) >= price;
}

bool WalletManager::CanBuyItemWithPrice(const SingleCurrencyPrice& price) const {
  return CurrencyCount(price.currency) >= price.cost;
}

bool WalletManager::CanBuyItemWithPrice(int32_t priceCoins) const { return model_->coins >= priceCoins; }

int32_t WalletManager::FreeCoins() const { return ConfigBase::instance().freeCoins; }

CurrencyType WalletManager::FreeCoinsCurrencyType() const { return ConfigBase::instance().freeCoinsCurrencyType; }

int32_t WalletManager::CoinsForLike() const { return ConfigBase::instance().coinsForLike; }

bool WalletManager::isNextCoinsActive() const {
  return engine::WallClock::UtcNowTicks() >= FreeCoinsDueTicks(model_->timeWhenLastCollectedFreeCoins);
}

WalletManager::TimeSpan WalletManager::TimeTillNextCoinsActive() const {
  if (isNextCoinsActive()) return TimeSpan::zero();
  return TimeSpan(
      SubTicks(FreeCoinsDueTicks(model_->timeWhenLastCollectedFreeCoins), engine::WallClock::UtcNowTicks()));
}

// The save callback runs twice: inside AddCurrency with the new balance, then at the end with the
// collection time and count.
void WalletManager::CollectFreeCoins() {
  const ConfigBase& config = ConfigBase::instance();
  AddCurrency(config.freeCoinsCurrencyType, config.freeCoins);
  model_->timeWhenLastCollectedFreeCoins = engine::WallClock::UtcNowTicks();
  model_->timesCollectedFreeCoins = Add32(model_->timesCollectedFreeCoins, 1);
  DoOnSave();
}

// The span is due time minus now, so an overdue prize gives negative hours: due at 12:00 and asked
// at 12:00 the next day is -24.
bool WalletManager::isDayPassed() const {
  const double hours = static_cast<double>(TimeSinceDailyCoinsActive().count()) / static_cast<double>(kTicksPerHour);
  return static_cast<float>(hours) <= -24.0f;
}

void WalletManager::CheckDailyCoinsReset() {
  // The count test keeps repeated queries from saving again once the streak is 0.
  if (isDayPassed() && model_->DailyCoinsCount != 0) {
    model_->DailyCoinsCount = 0;
    DoOnSave();
  }
}

bool WalletManager::isDailyCoinsActive() {
  CheckDailyCoinsReset();
  return engine::WallClock::LocalNowTicks() >= model_->timeToNextDailyCoins;
}

WalletManager::Prize WalletManager::CurrentPrize() {
  CheckDailyCoinsReset();
  return PrizeForStreak(model_->DailyCoinsCount);
}

WalletManager::Prize WalletManager::NextPrize() {
  CheckDailyCoinsReset();
  return PrizeForStreak(Add32(model_->DailyCoinsCount, 1));
}

WalletManager::Prize WalletManager::PrizeForStreak(int32_t consecutiveDays) const {
  auto config = DailyPrizesConfig::instance();
  if (!config) {
    engine::Log::Error("DailyPrizesConfig is missing; the daily prize pays nothing");
    return {};
  }
  return config->PrizeForConsecutiveDays(consecutiveDays);
}

void WalletManager::CollectDailyCoins() {
  if (!isDailyCoinsActive()) return;
  // The streak selects the prize, so the payment must come before the count grows.
  // isDailyCoinsActive has already reset a lapsed streak, which then pays the first prize.
  AddCurrency(CurrencyType::coins, CurrentPrize().prize);
  model_->DailyCoinsCount = Add32(model_->DailyCoinsCount, 1);

  const int64_t now = engine::WallClock::LocalNowTicks();
  // Noon of today's local date, or of the next day once today's has gone.
  int64_t nextNoon = now / kTicksPerDay * kTicksPerDay + 12 * kTicksPerHour;
  // The integer division cut now down to midnight. At 15:00 today's noon has gone, so the due time
  // becomes 12:00 tomorrow.
  if (nextNoon < now) nextNoon += kTicksPerDay;
  auto config = DailyPrizesConfig::instance();
  // Without a config the shortest wait is 0 and noon alone decides.
  const int64_t minHours = config ? config->minTimeHours : 0;
  const int64_t earliest = AddTicks(now, HoursToTicks(minHours));
  // At 20:00 with a 20-hour wait, noon is only 16 hours away, so 16:00 the next day wins.
  model_->timeToNextDailyCoins = std::max(nextNoon, earliest);
  DoOnSave();
}

WalletManager::TimeSpan WalletManager::TimeTillDailyCoinsActive() {
  if (isDailyCoinsActive()) return TimeSpan::zero();
  return TimeSinceDailyCoinsActive();
}

WalletManager::TimeSpan WalletManager::TimeSinceDailyCoinsActive() const {
  return TimeSpan(SubTicks(model_->timeToNextDailyCoins, engine::WallClock::LocalNowTicks()));
}

void WalletManager::DoOnSave() const {
  // Calling an empty std::function throws, so a wallet built without a callback skips the call.
  if (onSave_) onSave_();
}
