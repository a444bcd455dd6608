#include "save/records/MultiplayerStats.h"

#include "save/records/RecordDescriptor.h"

const RecordDescriptor<MultiplayerStats::Break>& MultiplayerStats::Break::Descriptor() {
  static const RecordDescriptor<MultiplayerStats::Break> d("ProtoModels.MultiplayerStats.Break",
                                                           {
                                                               Field(1, "score", &MultiplayerStats::Break::score),
                                                           });
  return d;
}

const RecordDescriptor<MultiplayerStats::GameStats>& MultiplayerStats::GameStats::Descriptor() {
  static const RecordDescriptor<MultiplayerStats::GameStats> d(
      "ProtoModels.MultiplayerStats.GameStats",
      {
          Field(1, "roomName", &MultiplayerStats::GameStats::roomName),
          Field(2, "timeWhenPlayedTicks", &MultiplayerStats::GameStats::timeWhenPlayedTicks),
          Field(3, "shotTimeAverage", &MultiplayerStats::GameStats::shotTimeAverage),
          Field(4, "shotTimeMin", &MultiplayerStats::GameStats::shotTimeMin),
          Field(5, "shotTimeMax", &MultiplayerStats::GameStats::shotTimeMax),
          Field(6, "potPercentage", &MultiplayerStats::GameStats::potPercentage),
          Field(7, "breakMin", &MultiplayerStats::GameStats::breakMin),
          Field(8, "breakMax", &MultiplayerStats::GameStats::breakMax),
          Field(9, "breakAverage", &MultiplayerStats::GameStats::breakAverage),
          Field(10, "breaks", &MultiplayerStats::GameStats::breaks),
          Field(11, "opponentId", &MultiplayerStats::GameStats::opponentId),
          Field(12, "opponentName", &MultiplayerStats::GameStats::opponentName),
          Field(13, "opponentImageUrl", &MultiplayerStats::GameStats::opponentImageUrl),
          Field(14, "opponentFlag", &MultiplayerStats::GameStats::opponentFlag),
          Field(15, "myScore", &MultiplayerStats::GameStats::myScore),
          Field(16, "opponentScore", &MultiplayerStats::GameStats::opponentScore),
          Field(17, "isGameWon", &MultiplayerStats::GameStats::isGameWon),
          Field(18, "isDisconnect", &MultiplayerStats::GameStats::isDisconnect),
          Field(19, "isPerfectBreak", &MultiplayerStats::GameStats::isPerfectBreak),
          Field(20, "gameIndex", &MultiplayerStats::GameStats::gameIndex),
          Field(21, "gameInRoomIndex", &MultiplayerStats::GameStats::gameInRoomIndex),
          Field(22, "opponentLevel", &MultiplayerStats::GameStats::opponentLevel),
          Field(23, "isMyClientExitGameBeforeEnd", &MultiplayerStats::GameStats::isMyClientExitGameBeforeEnd),
          Field(24, "roomIndex", &MultiplayerStats::GameStats::roomIndex),
          Field(25, "coins", &MultiplayerStats::GameStats::coins),
          Field(26, "attemptedShots", &MultiplayerStats::GameStats::attemptedShots),
          Field(27, "pottedBalls", &MultiplayerStats::GameStats::pottedBalls),
      });
  return d;
}

const RecordDescriptor<MultiplayerStats::RoomStats>& MultiplayerStats::RoomStats::Descriptor() {
  static const RecordDescriptor<MultiplayerStats::RoomStats> d(
      "ProtoModels.MultiplayerStats.RoomStats",
      {
          Field(1, "roomName", &MultiplayerStats::RoomStats::roomName),
          Field(2, "roomIdentifier", &MultiplayerStats::RoomStats::roomIdentifier),
          Field(3, "roomIndex", &MultiplayerStats::RoomStats::roomIndex),
          Field(4, "wonGames", &MultiplayerStats::RoomStats::wonGames),
          Field(5, "lostGames", &MultiplayerStats::RoomStats::lostGames),
      });
  return d;
}

const RecordDescriptor<MultiplayerStats>& MultiplayerStats::Descriptor() {
  static const RecordDescriptor<MultiplayerStats> d(
      "ProtoModels.MultiplayerStats", {
                                          Field(1, "playerId", &MultiplayerStats::playerId),
                                          Field(3, "startTrackingTimeTicks", &MultiplayerStats::startTrackingTimeTicks),
                                          Field(4, "games", &MultiplayerStats::games),
                                          Field(5, "roomStats", &MultiplayerStats::roomStats),
                                      });
  return d;
}
