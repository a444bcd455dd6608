#include "save/records/PlayerModel.h"

#include "save/records/AchievementRecords.h"
#include "save/records/CardRecords.h"
#include "save/records/CityRecords.h"
#include "save/records/CollectableItemsModel.h"
#include "save/records/ExperimentsData.h"
#include "save/records/LootCratesModel.h"
#include "save/records/MultiplayerRoomsData.h"
#include "save/records/MultiplayerStats.h"
#include "save/records/PlayerTrainingStats.h"
#include "save/records/RecordDescriptor.h"

using PlayerProfileData = PlayerModel::PlayerProfileData;
using UsageData = PlayerModel::UsageData;
using GivenGiftsData = PlayerModel::GivenGiftsData;

const RecordDescriptor<PlayerProfileData>& PlayerProfileData::Descriptor() {
  static const RecordDescriptor<PlayerProfileData> d("ProtoModels.PlayerModel.PlayerProfileData",
                                                     {
                                                         Field(1, "timeLastSet", &PlayerProfileData::timeLastSet),
                                                         Field(2, "fbPlayerId", &PlayerProfileData::fbPlayerId),
                                                         Field(3, "avatarImageUrl", &PlayerProfileData::avatarImageUrl),
                                                         Field(4, "playerName", &PlayerProfileData::playerName),
                                                         Field(5, "playerFlag", &PlayerProfileData::playerFlag),
                                                         Field(6, "lastKnowPid", &PlayerProfileData::lastKnowPid),
                                                         Field(7, "isPidKnown", &PlayerProfileData::isPidKnown),
                                                         Field(8, "isFbDataKnown", &PlayerProfileData::isFbDataKnown),
                                                     });
  return d;
}

const RecordDescriptor<UsageData>& UsageData::Descriptor() {
  static const RecordDescriptor<UsageData> d("ProtoModels.PlayerModel.UsageData",
                                             {
                                                 Field(1, "timeSessionStart", &UsageData::timeSessionStart),
                                                 Field(2, "lastTimeSessionExit", &UsageData::lastTimeSessionExit),
                                                 Field(3, "timeCameBack", &UsageData::timeCameBack),
                                                 Field(4, "countTimesCameBack", &UsageData::countTimesCameBack),
                                                 Field(5, "coinsUsed", &UsageData::coinsUsed),
                                                 Field(6, "levelsPassed", &UsageData::levelsPassed),
                                             });
  return d;
}

const RecordDescriptor<GivenGiftsData>& GivenGiftsData::Descriptor() {
  static const RecordDescriptor<GivenGiftsData> d(
      "ProtoModels.PlayerModel.GivenGiftsData",
      {
          Field(1, "lastStageWhenGivenGift", &GivenGiftsData::lastStageWhenGivenGift),
      });
  return d;
}

const RecordDescriptor<PlayerModel>& PlayerModel::Descriptor() {
  static const RecordDescriptor<PlayerModel> d(
      "ProtoModels.PlayerModel",
      {
          Field(1, "shownTutorial", &PlayerModel::shownTutorial),
          Field(2, "playerRatedApp", &PlayerModel::playerRatedApp),
          Field(3, "coinCount", &PlayerModel::coinCount),
          Field(4, "shownMainMenuTutorial", &PlayerModel::shownMainMenuTutorial),
          Field(5, "score", &PlayerModel::score),
          Field(6, "leagueGamesPlayed", &PlayerModel::leagueGamesPlayed),
          Field(7, "arcadeGamesPlayed", &PlayerModel::arcadeGamesPlayed),
          Field(8, "playerLikedFacebookPage", &PlayerModel::playerLikedFacebookPage),
          Field(9, "coins", &PlayerModel::coins),
          Field(10, "starsForCoinsTipShown", &PlayerModel::starsForCoinsTipShown),
          Field(11, "creationTime", &PlayerModel::creationTime),
          Field(12, "usedShoe", &PlayerModel::usedShoe),
          Field(13, "usedRacket", &PlayerModel::usedRacket),
          Field(14, "numBalls", &PlayerModel::numBalls),
          Field(15, "lastBallsDelivery", &PlayerModel::lastBallsDelivery),
          Field(16, "leagueTutorialShown", &PlayerModel::leagueTutorialShown),
          Field(17, "spinTutorialShown", &PlayerModel::spinTutorialShown),
          Field(18, "multiplayerMatchPlayed", &PlayerModel::multiplayerMatchPlayed),
          Field(19, "multiplayerWins", &PlayerModel::multiplayerWins),
          Field(20, "multiplayerLoses", &PlayerModel::multiplayerLoses),
          Field(21, "timeStartedCollectingPoints", &PlayerModel::timeStartedCollectingPoints),
          Field(22, "countryPoints", &PlayerModel::countryPoints),
          Field(23, "rankingsScore", &PlayerModel::rankingsScore),
          Field(24, "competitionStart", &PlayerModel::competitionStart),
          Field(25, "competitionEnd", &PlayerModel::competitionEnd),
          Field(26, "usedCourt", &PlayerModel::usedCourt),
          Field(27, "usedLook", &PlayerModel::usedLook),
          Field(28, "usedCameraView", &PlayerModel::usedCameraView),
          Field(29, "skills", &PlayerModel::skills),
          Field(30, "skillPoints", &PlayerModel::skillPoints),
          Field(31, "trainings", &PlayerModel::trainings),
          Field(32, "name", &PlayerModel::name),
          Field(33, "flag", &PlayerModel::flag),
          Field(34, "trainingsCooldown", &PlayerModel::trainingsCooldown),
          Field(35, "trainingsToDisplay", &PlayerModel::trainingsToDisplay),
          Field(36, "look", &PlayerModel::look),
          Field(37, "lookChosen", &PlayerModel::lookChosen),
          Field(38, "lastTimeTookEnergy", &PlayerModel::lastTimeTookEnergy),
          Field(39, "energy", &PlayerModel::energy),
          Field(40, "energyDrinkCount", &PlayerModel::energyDrinkCount),
          Field(41, "energyDrinkGiven", &PlayerModel::energyDrinkGiven),
          Field(42, "version", &PlayerModel::version),
          Field(43, "purchases", &PlayerModel::purchases),
          Field(44, "notificationsOff", &PlayerModel::notificationsOff),
          Field(45, "eloRating", &PlayerModel::eloRating),
          Field(46, "idNum", &PlayerModel::idNum),
          Field(47, "timeToNextFreeCoins", &PlayerModel::timeToNextFreeCoins),
          Field(48, "gamesWon", &PlayerModel::gamesWon),
          Field(49, "timeToNextDailyCoins", &PlayerModel::timeToNextDailyCoins),
          Field(50, "DailyCoinsCount", &PlayerModel::DailyCoinsCount),
          Field(51, "multiplayerMessages", &PlayerModel::multiplayerMessages),
          Field(52, "zarboDollars", &PlayerModel::zarboDollars),
          Field(53, "practiceModeGamesPlayed", &PlayerModel::practiceModeGamesPlayed),
          Field(54, "x01ModeGamesPlayed", &PlayerModel::x01ModeGamesPlayed),
          Field(55, "aroundTheClockGamesPlayed", &PlayerModel::aroundTheClockGamesPlayed),
          Field(56, "aiGamesPlayed", &PlayerModel::aiGamesPlayed),
          Field(57, "passAndPlayGamesPlayed", &PlayerModel::passAndPlayGamesPlayed),
          Field(58, "pid", &PlayerModel::pid),
          Field(59, "coinsSinceLastSync", &PlayerModel::coinsSinceLastSync),
          Field(60, "dollarsSinceLastSync", &PlayerModel::dollarsSinceLastSync),
          Field(61, "gamesWonSinceLastSync", &PlayerModel::gamesWonSinceLastSync),
          Field(62, "aimTutorialShownTimes", &PlayerModel::aimTutorialShownTimes),
          Field(63, "markTutorialShownTimes", &PlayerModel::markTutorialShownTimes),
          Field(64, "coinsSinceLastSyncAtSync", &PlayerModel::coinsSinceLastSyncAtSync),
          Field(65, "dollarsSinceLastSyncAtSync", &PlayerModel::dollarsSinceLastSyncAtSync),
          Field(66, "gamesWonSinceLastSyncAtSync", &PlayerModel::gamesWonSinceLastSyncAtSync),
          Field(67, "shownCloudSyncLogin", &PlayerModel::shownCloudSyncLogin),
          Field(68, "attributes", &PlayerModel::attributes),
          Field(69, "timeToTrainingFinished", &PlayerModel::timeToTrainingFinished),
          Field(70, "activeTraining", &PlayerModel::activeTraining),
          Field(71, "genderSelect", &PlayerModel::genderSelect),
          Field(72, "sfxOff", &PlayerModel::sfxOff),
          Field(73, "musicOff", &PlayerModel::musicOff),
          Field(74, "lastTimeMoodBoost", &PlayerModel::lastTimeMoodBoost),
          Field(75, "mood", &PlayerModel::mood),
          Field(76, "hasLoggedIntoFacebook", &PlayerModel::hasLoggedIntoFacebook),
          Field(77, "usedItems", &PlayerModel::usedItems),
          Field(78, "hasShownTrainingTutorial", &PlayerModel::hasShownTrainingTutorial),
          Field(79, "canCloudSync", &PlayerModel::canCloudSync),
          Field(80, "sfxVolume", &PlayerModel::sfxVolume),
          Field(81, "musicVolume", &PlayerModel::musicVolume),
          Field(82, "diamonds", &PlayerModel::diamonds),
          Field(83, "handedness", &PlayerModel::handedness),
          Field(84, "timeWhenLastCollectedFreeCoins", &PlayerModel::timeWhenLastCollectedFreeCoins),
          Field(85, "timeWhenLastCollectedDailyCoins", &PlayerModel::timeWhenLastCollectedDailyCoins),
          Field(86, "multiplayerTutorialShown", &PlayerModel::multiplayerTutorialShown),
          Field(87, "timesCollectedFreeCoins", &PlayerModel::timesCollectedFreeCoins),
          Field(89, "experiments", &PlayerModel::experiments),
          Field(90, "isFreeEnergyGiven", &PlayerModel::isFreeEnergyGiven),
          Field(91, "playerCards", &PlayerModel::playerCards),
          Field(92, "ambientVolume", &PlayerModel::ambientVolume),
          Field(93, "rankLevel", &PlayerModel::rankLevel),
          Field(94, "rankExperience", &PlayerModel::rankExperience),
          Field(95, "achievements", &PlayerModel::achievements),
          Field(96, "rankLevelFloat", &PlayerModel::rankLevelFloat),
          Field(98, "rankLevelDouble", &PlayerModel::rankLevelDouble),
          Field(99, "totalCashWon", &PlayerModel::totalCashWon),
          Field(100, "disableReplays", &PlayerModel::disableReplays),
          Field(101, "rankExperienceLong", &PlayerModel::rankExperienceLong),
          Field(102, "acceptedTermsOfService", &PlayerModel::acceptedTermsOfService),
          Field(103, "lootCratesModel", &PlayerModel::lootCratesModel),
          Field(104, "collectableItems", &PlayerModel::collectableItems),
          Field(105, "maxReportedTime", &PlayerModel::maxReportedTime),
          Field(111, "multiplayerRoomsData", &PlayerModel::multiplayerRoomsData),
          Field(112, "profileData", &PlayerModel::profileData),
          Field(113, "selectedCues", &PlayerModel::selectedCues),
          Field(114, "selectedPoolCueConfig", &PlayerModel::selectedPoolCueConfig),
          Field(115, "trainingStats", &PlayerModel::trainingStats),
          Field(119, "disableProfileImageInMultiplayer", &PlayerModel::disableProfileImageInMultiplayer),
          Field(120, "disableFacebookNameInMultiplayer", &PlayerModel::disableFacebookNameInMultiplayer),
          Field(121, "lastPolicyUpdateShown", &PlayerModel::lastPolicyUpdateShown),
          Field(122, "analyticsGuid", &PlayerModel::analyticsGuid),
          Field(123, "language", &PlayerModel::language),
          Field(124, "cityBossesData", &PlayerModel::cityBossesData),
          Field(125, "citiesData", &PlayerModel::citiesData),
          Field(126, "usageDataList", &PlayerModel::usageDataList),
          Field(127, "isFirstReplayUsed", &PlayerModel::isFirstReplayUsed),
          Field(128, "multiplayerStats", &PlayerModel::multiplayerStats),
          Field(129, "givenGiftsData", &PlayerModel::givenGiftsData),
          Field(130, "isTestUser", &PlayerModel::isTestUser),
          Field(132, "ic", &PlayerModel::ic),
          Field(133, "ic1", &PlayerModel::ic1),
          Field(134, "ic2", &PlayerModel::ic2),
          Field(135, "facebookPlayerId", &PlayerModel::facebookPlayerId),
          Field(136, "applePlayerId", &PlayerModel::applePlayerId),
          Field(150, "cardsPortfolio", &PlayerModel::cardsPortfolio),
          Field(151, "cardData", &PlayerModel::cardData),
          Field(152, "selectedAvatar", &PlayerModel::selectedAvatar),
          Field(153, "paidWinnings", &PlayerModel::paidWinnings),
      });
  return d;
}
