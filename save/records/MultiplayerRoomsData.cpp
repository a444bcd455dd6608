#include "save/records/MultiplayerRoomsData.h"

#include "save/records/RecordDescriptor.h"

using RoomSponsorship = MultiplayerRoomsData::MultiplayerRoomData::RoomSponsorship;

const EnumDescriptor& ProtoEnumDescriptor(RoomSponsorship::Sponsorship::Reward::Type) {
  static const EnumDescriptor d(
      "ProtoModels.MultiplayerRoomsData.MultiplayerRoomData.RoomSponsorship.Sponsorship.Reward.Type", {0, 1});
  return d;
}

const EnumDescriptor& ProtoEnumDescriptor(RoomSponsorship::Sponsorship::Task::Type) {
  static const EnumDescriptor d(
      "ProtoModels.MultiplayerRoomsData.MultiplayerRoomData.RoomSponsorship.Sponsorship.Task.Type", {0, 1, 2, 3});
  return d;
}

const RecordDescriptor<RoomSponsorship::Sponsorship::Reward>& RoomSponsorship::Sponsorship::Reward::Descriptor() {
  static const RecordDescriptor<RoomSponsorship::Sponsorship::Reward> d(
      "ProtoModels.MultiplayerRoomsData.MultiplayerRoomData.RoomSponsorship.Sponsorship.Reward",
      {
          Field(1, "type", &RoomSponsorship::Sponsorship::Reward::type),
          Field(2, "cost", &RoomSponsorship::Sponsorship::Reward::cost),
      });
  return d;
}

const RecordDescriptor<RoomSponsorship::Sponsorship::Task>& RoomSponsorship::Sponsorship::Task::Descriptor() {
  static const RecordDescriptor<RoomSponsorship::Sponsorship::Task> d(
      "ProtoModels.MultiplayerRoomsData.MultiplayerRoomData.RoomSponsorship.Sponsorship.Task",
      {
          Field(1, "type", &RoomSponsorship::Sponsorship::Task::type),
          Field(2, "count", &RoomSponsorship::Sponsorship::Task::count),
          Field(3, "countAchieved", &RoomSponsorship::Sponsorship::Task::countAchieved),
          Field(4, "reward", &RoomSponsorship::Sponsorship::Task::reward),
          Field(5, "isRewardClaimed", &RoomSponsorship::Sponsorship::Task::isRewardClaimed),
          Field(6, "taskId", &RoomSponsorship::Sponsorship::Task::taskId),
          Field(7, "isTaskCompleted", &RoomSponsorship::Sponsorship::Task::isTaskCompleted),
      });
  return d;
}

const RecordDescriptor<RoomSponsorship::Sponsorship>& RoomSponsorship::Sponsorship::Descriptor() {
  static const RecordDescriptor<RoomSponsorship::Sponsorship> d(
      "ProtoModels.MultiplayerRoomsData.MultiplayerRoomData.RoomSponsorship.Sponsorship",
      {
          Field(1, "reward", &RoomSponsorship::Sponsorship::reward),
          Field(2, "tasks", &RoomSponsorship::Sponsorship::tasks),
          Field(3, "cueName", &RoomSponsorship::Sponsorship::cueName),
          Field(4, "isClaimed", &RoomSponsorship::Sponsorship::isClaimed),
          Field(5, "currentUpdateIteration", &RoomSponsorship::Sponsorship::currentUpdateIteration),
      });
  return d;
}

const RecordDescriptor<RoomSponsorship>& RoomSponsorship::Descriptor() {
  static const RecordDescriptor<RoomSponsorship> d(
      "ProtoModels.MultiplayerRoomsData.MultiplayerRoomData.RoomSponsorship",
      {
          Field(1, "sponsorships", &RoomSponsorship::sponsorships),
          Field(2, "timeOfLastUpdate", &RoomSponsorship::timeOfLastUpdate),
          Field(3, "currentUpdateIteration", &RoomSponsorship::currentUpdateIteration),
      });
  return d;
}

const RecordDescriptor<MultiplayerRoomsData::MultiplayerRoomData>&
MultiplayerRoomsData::MultiplayerRoomData::Descriptor() {
  static const RecordDescriptor<MultiplayerRoomsData::MultiplayerRoomData> d(
      "ProtoModels.MultiplayerRoomsData.MultiplayerRoomData",
      {
          Field(1, "roomType", &MultiplayerRoomsData::MultiplayerRoomData::roomType),
          Field(2, "roomName", &MultiplayerRoomsData::MultiplayerRoomData::roomName),
          Field(3, "timesPlayed", &MultiplayerRoomsData::MultiplayerRoomData::timesPlayed),
          Field(4, "seenUnlocked", &MultiplayerRoomsData::MultiplayerRoomData::seenUnlocked),
          Field(5, "totalCashWon", &MultiplayerRoomsData::MultiplayerRoomData::totalCashWon),
          Field(6, "wonGames", &MultiplayerRoomsData::MultiplayerRoomData::wonGames),
          Field(7, "wonGamesInRow", &MultiplayerRoomsData::MultiplayerRoomData::wonGamesInRow),
          Field(8, "roomSponsorship", &MultiplayerRoomsData::MultiplayerRoomData::roomSponsorship),
          Field(9, "trophiesWon", &MultiplayerRoomsData::MultiplayerRoomData::trophiesWon),
          Field(10, "maxTrophiesWon", &MultiplayerRoomsData::MultiplayerRoomData::maxTrophiesWon),
          Field(11, "maxWonGameInRow", &MultiplayerRoomsData::MultiplayerRoomData::maxWonGameInRow),
      });
  return d;
}

const RecordDescriptor<MultiplayerRoomsData>& MultiplayerRoomsData::Descriptor() {
  static const RecordDescriptor<MultiplayerRoomsData> d(
      "ProtoModels.MultiplayerRoomsData", {
                                              Field(1, "rooms", &MultiplayerRoomsData::rooms),
                                              Field(2, "lastRoomPlayedName", &MultiplayerRoomsData::lastRoomPlayedName),
                                              Field(3, "wonGamesInRow", &MultiplayerRoomsData::wonGamesInRow),
                                              Field(4, "maxWonGameInRow", &MultiplayerRoomsData::maxWonGameInRow),
                                              Field(5, "totalCoinsWon", &MultiplayerRoomsData::totalCoinsWon),
                                          });
  return d;
}
