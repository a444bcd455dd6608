#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

#include "core/CurrencyType.h"
#include "progression/economy/DailyPrizesConfig.h"

struct PlayerModel;
class SingleCurrencyPrice;

// The only place where the player's three currencies change. Credits are capped at the
// currency's configured maximum, debits stop at zero, and every change calls the save callback.
// It also pays two timed gifts: the free coins (UTC clock) and the daily prize streak (local clock).
class WalletManager {
 public:
  using OnSave = std::function<void()>;
  // A span of 100-ns ticks (the same type as ZbFormat::TimeSpan).
  using TimeSpan = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;
  using Prize = DailyPrizesConfig::Prize;

  // The record must outlive the wallet or be replaced through ReloadModel first.
  WalletManager(PlayerModel& model, OnSave onSave);

  void ReloadModel(PlayerModel& model) { model_ = &model; }
  PlayerModel& model() const { return *model_; }

  // diamonds for diamonds, coins for coins, the second currency for any other value.
  int32_t CurrencyCount(CurrencyType type) const;
  bool CurrencyHasMax(CurrencyType) const { return true; }
  // The configured cap; 0 for a value outside the enumeration.
  int32_t MaxCurrencyCount(CurrencyType type) const;
  // Adds the amount and caps the balance (a value outside the enumeration changes nothing);
  // saves in every case.
  void AddCurrency(CurrencyType type, int32_t ammount);
  void ReceiveCurrency(CurrencyType type, int32_t ammount) { AddCurrency(type, ammount); }
  // The same without saving, for a caller that saves the record once with other changes.
  void AddCurrencyUnsaved(CurrencyType type, int32_t ammount);
  // Takes the price off the balance, stopping at 0, and saves.
  void BuyItem(int32_t price, CurrencyType currencyType);
  void BuyItem(const SingleCurrencyPrice& price);
  void BuyItemCoins(int32_t price);
  void BuyItemDollars(int32_t price);
  bool CanBuyItemWithPrice(int32_t price, CurrencyType currencyType) const;
  bool CanBuyItemWithPrice(const SingleCurrencyPrice& price) const;
  bool CanBuyItemWithPrice(int32_t priceCoins) const;

  int32_t FreeCoins() const;
  CurrencyType FreeCoinsCurrencyType() const;
  int32_t CoinsForLike() const;

  // Free coins: payable once the duration has passed since the last collection (UTC).
  static TimeSpan DurationForFreeCoins() { return std::chrono::minutes(240); }
  bool isNextCoinsActive() const;
  // Zero while the gift can be collected, else the wait left.
  TimeSpan TimeTillNextCoinsActive() const;
  // Pays the configured gift and restarts its clock; callers check isNextCoinsActive first.
  void CollectFreeCoins();

  // Daily prize (local clock). A streak left due for 24 hours is reset by the next check.
  bool isDailyCoinsActive();
  // The prize collecting now would pay, and the one of the day after.
  Prize CurrentPrize();
  Prize NextPrize();
  // When due: pays the current prize in coins, grows the streak and sets the next due time to the
  // next local noon, or later when the configured shortest wait has not passed by then.
  void CollectDailyCoins();
  // Zero when due, else TimeSinceDailyCoinsActive().
  TimeSpan TimeTillDailyCoinsActive();
  // The stored due time minus local now: positive while waiting, negative once due.
  TimeSpan TimeSinceDailyCoinsActive() const;
  // The prize has been due for at least 24 hours.
  bool isDayPassed() const;
  // Ends a lapsed streak (saves only when there was a streak).
  void CheckDailyCoinsReset();

  void DoOnSave() const;

 private:
  Prize PrizeForStreak(int32_t consecutiveDays) const;

  PlayerModel* model_;
  OnSave onSave_;
};
