#include "save/records/SmallProgressRecords.h"

#include "save/records/RecordDescriptor.h"

const RecordDescriptor<PlayedGamesTracker::PlayedGame>& PlayedGamesTracker::PlayedGame::Descriptor() {
  static const RecordDescriptor<PlayedGamesTracker::PlayedGame> d(
      "ProtoModels.PlayedGamesTracker.PlayedGame",
      {
          Field(1, "opponentId", &PlayedGamesTracker::PlayedGame::opponentId),
          Field(2, "currency", &PlayedGamesTracker::PlayedGame::currency),
          Field(3, "isWon", &PlayedGamesTracker::PlayedGame::isWon),
          Field(4, "timePlayed", &PlayedGamesTracker::PlayedGame::timePlayed),
          Field(5, "room", &PlayedGamesTracker::PlayedGame::room),
      });
  return d;
}

const RecordDescriptor<PlayedGamesTracker>& PlayedGamesTracker::Descriptor() {
  static const RecordDescriptor<PlayedGamesTracker> d("ProtoModels.PlayedGamesTracker",
                                                      {
                                                          Field(1, "playedGames", &PlayedGamesTracker::playedGames),
                                                      });
  return d;
}

const RecordDescriptor<AppRateDAO>& AppRateDAO::Descriptor() {
  static const RecordDescriptor<AppRateDAO> d(
      "ProtoModels.AppRateDAO",
      {
          Field(1, "timestampWhenAskedForRate", &AppRateDAO::timestampWhenAskedForRate),
          Field(2, "playerGamesSinceLastRate", &AppRateDAO::playerGamesSinceLastRate),
          Field(3, "timesRateShown", &AppRateDAO::timesRateShown),
          Field(4, "isUserEnjoying", &AppRateDAO::isUserEnjoying),
          Field(5, "userRatedApp", &AppRateDAO::userRatedApp),
          Field(6, "stagesPassedSinceLastRate", &AppRateDAO::stagesPassedSinceLastRate),
          Field(7, "multiplayerGamesSinceLastRate", &AppRateDAO::multiplayerGamesSinceLastRate),
          Field(8, "userDoesNotLikeApp", &AppRateDAO::userDoesNotLikeApp),
      });
  return d;
}

const RecordDescriptor<InAppPurchaseDAO>& InAppPurchaseDAO::Descriptor() {
  static const RecordDescriptor<InAppPurchaseDAO> d(
      "ProtoModels.InAppPurchaseDAO", {
                                          Field(1, "coins", &InAppPurchaseDAO::coins),
                                          Field(2, "purchasedSomething", &InAppPurchaseDAO::purchasedSomething),
                                          Field(3, "productId", &InAppPurchaseDAO::productId),
                                          Field(4, "timeUtc", &InAppPurchaseDAO::timeUtc),
                                          Field(5, "receipt", &InAppPurchaseDAO::receipt),
                                          Field(6, "tag", &InAppPurchaseDAO::tag),
                                      });
  return d;
}

const RecordDescriptor<AnalyticsDAO>& AnalyticsDAO::Descriptor() {
  static const RecordDescriptor<AnalyticsDAO> d("ProtoModels.AnalyticsDAO", {});
  return d;
}
