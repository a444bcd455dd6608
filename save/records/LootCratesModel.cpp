#include "save/records/LootCratesModel.h"

#include "save/records/RecordDescriptor.h"

const EnumDescriptor& ProtoEnumDescriptor(LootCratesModel::LootboxSpeedType) {
  static const EnumDescriptor d("ProtoModels.LootCratesModel.LootboxSpeedType", {0, 1, 2});
  return d;
}

const RecordDescriptor<LootCratesModel::LootSpace>& LootCratesModel::LootSpace::Descriptor() {
  static const RecordDescriptor<LootCratesModel::LootSpace> d(
      "ProtoModels.LootCratesModel.LootSpace",
      {
          Field(1, "isOccupied", &LootCratesModel::LootSpace::isOccupied),
          Field(2, "boxType", &LootCratesModel::LootSpace::boxType),
          Field(3, "timeWhenStartedOpening", &LootCratesModel::LootSpace::timeWhenStartedOpening),
          Field(4, "isOpening", &LootCratesModel::LootSpace::isOpening),
          Field(5, "subtype", &LootCratesModel::LootSpace::subtype),
          Field(6, "season", &LootCratesModel::LootSpace::season),
          Field(7, "isOpened", &LootCratesModel::LootSpace::isOpened),
          Field(8, "useServerTime", &LootCratesModel::LootSpace::useServerTime),
      });
  return d;
}

const RecordDescriptor<LootCratesModel::LootBoxProgress>& LootCratesModel::LootBoxProgress::Descriptor() {
  static const RecordDescriptor<LootCratesModel::LootBoxProgress> d(
      "ProtoModels.LootCratesModel.LootBoxProgress",
      {
          Field(1, "boxType", &LootCratesModel::LootBoxProgress::boxType),
          Field(2, "subtype", &LootCratesModel::LootBoxProgress::subtype),
          Field(3, "cumulativeNewChance", &LootCratesModel::LootBoxProgress::cumulativeNewChance),
          Field(4, "rareCardsSubcount", &LootCratesModel::LootBoxProgress::rareCardsSubcount),
          Field(5, "epicCardsSubcount", &LootCratesModel::LootBoxProgress::epicCardsSubcount),
          Field(6, "season", &LootCratesModel::LootBoxProgress::season),
          Field(7, "numTimesGiven", &LootCratesModel::LootBoxProgress::numTimesGiven),
      });
  return d;
}

const RecordDescriptor<LootCratesModel>& LootCratesModel::Descriptor() {
  static const RecordDescriptor<LootCratesModel> d(
      "ProtoModels.LootCratesModel",
      {
          Field(1, "lootSpaces", &LootCratesModel::lootSpaces),
          Field(2, "additionalNumberOfSpaces", &LootCratesModel::additionalNumberOfSpaces),
          Field(3, "lastTimeWhenFreeBoxGiven", &LootCratesModel::lastTimeWhenFreeBoxGiven),
          Field(4, "numberOFBoxesGiven", &LootCratesModel::numberOFBoxesGiven),
          Field(5, "progressBoxProgress", &LootCratesModel::progressBoxProgress),
          Field(6, "maxMultiplayerSeasonReached", &LootCratesModel::maxMultiplayerSeasonReached),
          Field(7, "lastTimeWhenProgressBoxBecameAvailable", &LootCratesModel::lastTimeWhenProgressBoxBecameAvailable),
          Field(8, "progressBoxesOpenedLast24Hours", &LootCratesModel::progressBoxesOpenedLast24Hours),
          Field(9, "speedType", &LootCratesModel::speedType),
          Field(10, "progressList", &LootCratesModel::progressList),
          Field(11, "boxTypeProgressList", &LootCratesModel::boxTypeProgressList),
      });
  return d;
}
