#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/BehaviourSingleton.h"
#include "core/ZbFormat.h"
#include "engine/Signal.h"
#include "services/backend/ZbServerConstants.h"
#include "services/models/WinningsDAO.h"

class LeaderboardsAdapter;
class WalletManager;
struct PlayerModel;

// The client of the weekly competition's prizes: asks the back end for the player's winnings
// ("comp/getPrizes"), learns whether the competition still runs, stores finished winnings in
// "winningsDao.bytes", acknowledges them ("comp/ackPrizes"), announces them once and pays them.
//
// Paying once: ApplyWinnings pays only the stored record. The credit and the record's mark (a
// hash of the stored reply) go into the saved player in one save of "player.bytes"; only then is
// the record cleared. Stored winnings whose mark the player already holds were paid before a
// crash between the two saves: they are cleared without paying or announcing them again.
class ZbPrizesBackend : public BehaviourSingletonInit<ZbPrizesBackend> {
 public:
  static constexpr const char* kTypeName = "ZbPrizesBackend";
  static constexpr const char* WinningsFilename = "winningsDao.bytes";
  using TimeSpan = ZbFormat::TimeSpan;
  using DataProvider = ZbServerConstants::DataProvider;

  // Raised once per acknowledged winnings, from the per-frame step.
  engine::Sink<std::shared_ptr<LeaderboardsAdapter>> onCompFinished() { return onCompFinished_.sink(); }
  // Raised when a prize request completes, before its answer is read.
  engine::Sink<> onRefreshed() { return onRefreshed_.sink(); }

  const WinningsDAO& WinningsModel() const { return winningsModel_; }
  // The back-end constants' prizeLeaderboardType.
  static int dataProvider();

  // Resends a missing acknowledgement; else, with nothing stored and no running competition
  // known, asks for the winnings.
  void CheckPrizes(int sR, const std::string& country);
  bool HasActiveCompTimestamp() const;
  // Zero when no running competition is known.
  TimeSpan TimeToCompEnd() const;
  // The stored, acknowledged winnings when no known competition still runs; else none.
  std::shared_ptr<LeaderboardsAdapter> GetPrizesIfCompFinished();
  // Pays the stored winnings (not those of the adapter handed in, which only says what the caller
  // shows) into the wallet, each amount below 0 counted as 0, then clears the record.
  void ApplyWinnings(const LeaderboardsAdapter& winnings, WalletManager& wallet);
  void ReloadModel();

  void Init() override;
  void Update() override;

  // The mark of the stored winnings; empty when none are stored.
  std::string StoredMark() const;
  // Local wall-clock ticks of the known running competition's end; 0 when none is known.
  int64_t cachedCompEnd() const { return cachedCompEnd_; }
  int cachedSR() const { return cachedSR_; }
  const std::string& cachedCountry() const { return cachedCountry_; }

  bool HasStoredWinnings() const { return winningsModel_.winningsLead || winningsModel_.combWinningsLead; }

 private:
  engine::Signal<std::shared_ptr<LeaderboardsAdapter>> onCompFinished_;
  engine::Signal<> onRefreshed_;
  std::shared_ptr<LeaderboardsAdapter> StoredAdapter() const;
  // Clears a record the player was already paid for; true when it did.
  bool DropPaidWinnings();
  static bool isTimestampActive(int64_t ticks);
  bool HasKnownActiveCompExpired() const;
  void RefreshWinnings(int sR, const std::string& country);
  void SendAckPrize();
  void ClearCachedWinningsWinnings();
  void Save();

  WinningsDAO winningsModel_;
  bool notificationSent_ = false;
  int64_t cachedCompEnd_ = 0;
  int cachedSR_ = -1;
  std::string cachedCountry_;
};
