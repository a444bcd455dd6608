#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Singleton.h"
#include "engine/Event.h"
#include "engine/Ref.h"

struct PlayerModel;
struct UsedItemProperty;
struct CharacterLookProperty;
struct InAppPurchaseDAO;
class PlayerStatsManager;
class WalletManager;
class TournamentCareerStats;
class ZbNotificationCenter;

// The single owner of the live player record: loads "player.bytes" or makes a new player, saves
// the whole record after every change, upgrades old saves, keeps the online rating and hands out
// the managers that work on the same record (stats, wallet, tournament career).
class ZbPlayerSettings : public SingletonInit<ZbPlayerSettings> {
 public:
  static constexpr const char* PlayerFilename = "player.bytes";
  static constexpr int32_t kNewPlayerCoins = 25;
  static constexpr float kNewPlayerMood = 0.5f;
  static constexpr int32_t kNewPlayerVersion = 2;
  static constexpr float kUnsetRating = 1200;
  static constexpr float kRatingFloor = 300;
  static constexpr float kDefaultKFactor = 24;
  static constexpr float kUpgradedRating = 600;
  static constexpr int32_t kUpgradedVersion = 1;
  static constexpr int kLobbyGamesThreshold = 4;
  static constexpr int kLobbyDivisor = 10;

  // The shared accessor is its SingletonInit (instance(); ResetInstance drops it and the next use
  // makes it again): MakeInstance loads or makes the record and listens to the notification bus,
  // then, once it is kept, Init attaches the managers.
  static std::shared_ptr<ZbPlayerSettings> MakeInstance();
  void Init() override;

  ~ZbPlayerSettings();
  ZbPlayerSettings(const ZbPlayerSettings&) = delete;
  ZbPlayerSettings& operator=(const ZbPlayerSettings&) = delete;

  // The live record. Code that changes it directly calls Save() afterwards.
  PlayerModel& Model() { return *model_; }

  PlayerStatsManager* statsManager() const { return statsManager_.get(); }
  void SetStatsManager(std::unique_ptr<PlayerStatsManager> manager);
  WalletManager* walletManager() const { return walletManager_.get(); }
  void SetWalletManager(std::unique_ptr<WalletManager> manager);
  TournamentCareerStats* careerStatsManager() const { return careerStatsManager_.get(); }
  void SetCareerStatsManager(std::unique_ptr<TournamentCareerStats> manager);

  // Loads "player.bytes" from the local store; when that fails or the file is empty, makes a new
  // player and writes it at once (an unreadable or empty file is kept aside first, with a logged
  // error). The managers are pointed at the record.
  void ReloadModel();
  // Writes the whole record, marked for cloud sync. A failure is logged; the record stays.
  void Save();
  // Writes the whole record and waits until it is on disk; false when it is not.
  bool SaveAndFlush();
  bool canCloudSync() const;

  int MultiplayerMatchesPlayed() const;
  int MultiplayerGamesPlayed() const { return MultiplayerMatchesPlayed(); }
  int TotalGamesPlayed() const;
  // Connected, not rated yet, rating allowed by the configuration, and at least one game played.
  bool CanUseRate() const;

  // The level from the career's current star total: the level index (from 0), the progress
  // 0..1 toward the next level, and the reached level point's name (empty without a level asset).
  int Level() const;
  float LevelProgress() const;
  std::string LevelName() const;
  // Adds experience to gamesWon, capped at the top of the experience curve; saves.
  void EarnXP(float xp);
  // Whether gamesWon, cut to a whole number, reached the top of the experience curve.
  bool IsMaxLevelReached() const;

  // The stored name, or "You" when it is none or empty.
  std::string GetName() const;
  void SetName(const std::string& name);
  void PickFlag(int flag);
  bool isMessageFavourite(std::string_view message) const;
  void addMultiplayerMessage(const std::string& message);
  void removeMultiplayerMessage(std::string_view message);

  // The recorded purchases (an empty list when none).
  std::vector<InAppPurchaseDAO>& GetPurchases();
  // Appends the purchase and saves; a null purchase is ignored.
  void AddPurchase(const InAppPurchaseDAO* purchase);

  void UpdateEnergy(float energyChange, int64_t lastTimeTookEnergyTicks);
  void SetEnergy(float energy, int64_t lastTimeTookEnergyTicks);

  // The entry of the item type; a missing one is appended (not saved).
  UsedItemProperty& GetUsedItemProperty(int type);
  // The equipped item's id, the empty text when nothing is equipped.
  std::string IdOfUsedItem(int itemType);
  void SetUsedItem(int itemType, const std::string& itemId);
  // The entry of the look type; a missing one is appended and saved.
  CharacterLookProperty& LookPropertyForType(int type);
  void SaveLookProperty(int activeIndex, int type);
  bool useProfilePictureInMultiplayer() const;

  // The rating with 0 read as 1200, clamped to 300 and the configured cap; written back into the
  // record (not saved).
  float GetEloRating();
  static int GetDisplayEloRatingInt(float eloRating);
  int GetDisplayEloRatingInt();
  // The cap followed by "(max)" at or above the cap, else the whole number.
  static std::string GetDisplayEloRating(float eloRating);
  std::string GetDisplayEloRating();
  // The whole-number rating, divided by 10 while fewer than 4 online games were played.
  int GetLobbyEloRating();
  // The Elo update after an online game: score 1 for a win, 0 for a loss.
  void UpdateEloRating(float score, float opponentEloRating);
  // The upgrade of an old save (version 0 or below): rating 600, version 1.
  void UpdateModel();

  // A text of the notification bus: pays and marks the rating and the like once.
  void OnMessage(std::string_view message);

  std::string GetPid() const;
  void SetPid(const std::string& pid);

 private:
  ZbPlayerSettings();

  std::unique_ptr<PlayerModel> model_;
  std::unique_ptr<PlayerStatsManager> statsManager_;
  std::unique_ptr<WalletManager> walletManager_;
  std::unique_ptr<TournamentCareerStats> careerStatsManager_;
  // The bus OnMessage listens on, and the listener's token there.
  engine::Ref<ZbNotificationCenter> notificationCenter_;
  engine::ScopedConnection messageConnection_;
};
