#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "save/records/PlayerModelRecords.h"
#include "save/records/ProtoRecord.h"
#include "save/records/SmallProgressRecords.h"

struct AchivementsDAO;
struct CardData;
struct CardsProtfolio;
struct CitiesData;
struct CityBossesData;
struct CollectableItemsModel;
struct ExperimentsData;
struct LootCratesModel;
struct MultiplayerRoomsData;
struct MultiplayerStats;
struct PlayerCards;
struct PlayerTrainingStats;

// The player's own saved state ("player.bytes"): currencies, counters, ratings, settings,
// tutorial flags, looks, equipment, skills and trainings. A plain record: unknown members are
// dropped, a list saved empty reads back empty. Every member starts at 0, false or none; the
// values of a brand-new player are set by ZbPlayerSettings. Times are ticks (100 ns since
// 0001-01-01).
struct PlayerModel {
  // The player's public profile.
  struct PlayerProfileData {
    int64_t timeLastSet = 0;
    std::optional<std::string> fbPlayerId;
    std::optional<std::string> avatarImageUrl;
    std::optional<std::string> playerName;
    std::optional<std::string> playerFlag;
    std::optional<std::string> lastKnowPid;
    bool isPidKnown = false;
    bool isFbDataKnown = false;

    bool operator==(const PlayerProfileData&) const = default;
    static const RecordDescriptor<PlayerProfileData>& Descriptor();
  };

  // One usage record.
  struct UsageData {
    int64_t timeSessionStart = 0;
    int64_t lastTimeSessionExit = 0;
    int64_t timeCameBack = 0;
    int64_t countTimesCameBack = 0;
    int32_t coinsUsed = 0;
    int32_t levelsPassed = 0;

    bool operator==(const UsageData&) const = default;
    static const RecordDescriptor<UsageData>& Descriptor();
  };

  struct GivenGiftsData {
    int32_t lastStageWhenGivenGift = 0;

    bool operator==(const GivenGiftsData&) const = default;
    static const RecordDescriptor<GivenGiftsData>& Descriptor();
  };

  bool shownTutorial = false;
  bool playerRatedApp = false;
  int32_t coinCount = 0;
  bool shownMainMenuTutorial = false;
  int32_t score = 0;
  int32_t leagueGamesPlayed = 0;
  int32_t arcadeGamesPlayed = 0;
  bool playerLikedFacebookPage = false;
  int32_t coins = 0;
  bool starsForCoinsTipShown = false;
  int64_t creationTime = 0;
  int32_t usedShoe = 0;
  int32_t usedRacket = 0;
  int32_t numBalls = 0;
  int64_t lastBallsDelivery = 0;
  bool leagueTutorialShown = false;
  bool spinTutorialShown = false;
  bool multiplayerMatchPlayed = false;
  int32_t multiplayerWins = 0;
  int32_t multiplayerLoses = 0;
  int64_t timeStartedCollectingPoints = 0;
  int64_t countryPoints = 0;
  int64_t rankingsScore = 0;
  int64_t competitionStart = 0;
  int64_t competitionEnd = 0;
  int32_t usedCourt = 0;
  int32_t usedLook = 0;
  int32_t usedCameraView = 0;
  std::vector<SkillLevel> skills;
  int32_t skillPoints = 0;
  std::vector<ActiveTraining> trainings;
  std::optional<std::string> name;
  int32_t flag = 0;
  std::vector<ActiveTraining> trainingsCooldown;
  std::vector<ActiveTraining> trainingsToDisplay;
  std::vector<CharacterLookProperty> look;
  bool lookChosen = false;
  int64_t lastTimeTookEnergy = 0;
  float energy = 0;
  float energyDrinkCount = 0;
  bool energyDrinkGiven = false;
  int32_t version = 0;
  std::vector<InAppPurchaseDAO> purchases;
  bool notificationsOff = false;
  float eloRating = 0;
  int64_t idNum = 0;
  int64_t timeToNextFreeCoins = 0;
  float gamesWon = 0;
  int64_t timeToNextDailyCoins = 0;
  int32_t DailyCoinsCount = 0;
  std::vector<std::string> multiplayerMessages;
  int32_t zarboDollars = 0;
  int32_t practiceModeGamesPlayed = 0;
  int32_t x01ModeGamesPlayed = 0;
  int32_t aroundTheClockGamesPlayed = 0;
  int32_t aiGamesPlayed = 0;
  int32_t passAndPlayGamesPlayed = 0;
  std::optional<std::string> pid;
  int32_t coinsSinceLastSync = 0;
  int32_t dollarsSinceLastSync = 0;
  float gamesWonSinceLastSync = 0;
  int32_t aimTutorialShownTimes = 0;
  int32_t markTutorialShownTimes = 0;
  int32_t coinsSinceLastSyncAtSync = 0;
  int32_t dollarsSinceLastSyncAtSync = 0;
  float gamesWonSinceLastSyncAtSync = 0;
  bool shownCloudSyncLogin = false;
  std::vector<SkillLevel> attributes;
  int64_t timeToTrainingFinished = 0;
  std::vector<Training> activeTraining;
  int32_t genderSelect = 0;
  bool sfxOff = false;
  bool musicOff = false;
  int64_t lastTimeMoodBoost = 0;
  float mood = 0;
  bool hasLoggedIntoFacebook = false;
  std::vector<UsedItemProperty> usedItems;
  bool hasShownTrainingTutorial = false;
  bool canCloudSync = false;
  float sfxVolume = 0;
  float musicVolume = 0;
  int32_t diamonds = 0;
  HandednessSettings handedness = HandednessSettings::RightHand;
  int64_t timeWhenLastCollectedFreeCoins = 0;
  int64_t timeWhenLastCollectedDailyCoins = 0;
  bool multiplayerTutorialShown = false;
  int32_t timesCollectedFreeCoins = 0;
  Nested<ExperimentsData> experiments;
  bool isFreeEnergyGiven = false;
  Nested<PlayerCards> playerCards;
  float ambientVolume = 0;
  int32_t rankLevel = 0;
  int32_t rankExperience = 0;
  Nested<AchivementsDAO> achievements;
  int32_t rankLevelFloat = 0;
  double rankLevelDouble = 0;
  int64_t totalCashWon = 0;
  bool disableReplays = false;
  int64_t rankExperienceLong = 0;
  bool acceptedTermsOfService = false;
  Nested<LootCratesModel> lootCratesModel;
  Nested<CollectableItemsModel> collectableItems;
  int64_t maxReportedTime = 0;
  Nested<MultiplayerRoomsData> multiplayerRoomsData;
  Nested<PlayerProfileData> profileData;
  std::vector<std::string> selectedCues;
  std::optional<std::string> selectedPoolCueConfig;
  Nested<PlayerTrainingStats> trainingStats;
  bool disableProfileImageInMultiplayer = false;
  bool disableFacebookNameInMultiplayer = false;
  int32_t lastPolicyUpdateShown = 0;
  std::optional<std::string> analyticsGuid;
  std::optional<std::string> language;
  Nested<CityBossesData> cityBossesData;
  Nested<CitiesData> citiesData;
  std::vector<UsageData> usageDataList;
  bool isFirstReplayUsed = false;
  Nested<MultiplayerStats> multiplayerStats;
  Nested<GivenGiftsData> givenGiftsData;
  bool isTestUser = false;
  int32_t ic = 0;
  int32_t ic1 = 0;
  int32_t ic2 = 0;
  std::optional<std::string> facebookPlayerId;
  std::optional<std::string> applePlayerId;
  Nested<CardsProtfolio> cardsPortfolio;
  Nested<CardData> cardData;
  std::optional<std::string> selectedAvatar;
  // The competition winnings last paid into the wallet (their record's mark), saved with the
  // credit so that winnings are paid once.
  std::optional<std::string> paidWinnings;

  bool operator==(const PlayerModel&) const = default;
  static const RecordDescriptor<PlayerModel>& Descriptor();
};
