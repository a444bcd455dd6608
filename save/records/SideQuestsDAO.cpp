#include "save/records/SideQuestsDAO.h"

#include "save/records/RecordDescriptor.h"

using StageData = SideQuestsDAO::StageData;
using SideQuestData = SideQuestsDAO::SideQuestData;

const RecordDescriptor<StageData>& StageData::Descriptor() {
  static const RecordDescriptor<StageData> d("ProtoModels.SideQuestsDAO.StageData",
                                             {
                                                 Field(1, "stageId", &StageData::stageId),
                                                 Field(3, "stars", &StageData::stars),
                                                 Field(4, "firstPlayedTimestamp", &StageData::firstPlayedTimestamp),
                                                 Field(5, "points", &StageData::points),
                                                 Field(6, "secondsPlayed", &StageData::secondsPlayed),
                                                 Field(10, "stats", &StageData::stats),
                                                 Field(12, "lastPlayedTimestamp", &StageData::lastPlayedTimestamp),
                                                 Field(13, "isBoxOpened", &StageData::isBoxOpened),
                                                 Field(14, "challenges", &StageData::challenges),
                                             });
  return d;
}

const RecordDescriptor<SideQuestData>& SideQuestData::Descriptor() {
  static const RecordDescriptor<SideQuestData> d("ProtoModels.SideQuestsDAO.SideQuestData",
                                                 {
                                                     Field(1, "sideQuestId", &SideQuestData::sideQuestId),
                                                     Field(2, "stages", &SideQuestData::stages),
                                                 });
  return d;
}

const RecordDescriptor<SideQuestsDAO>& SideQuestsDAO::Descriptor() {
  static const RecordDescriptor<SideQuestsDAO> d("ProtoModels.SideQuestsDAO",
                                                 {
                                                     Field(1, "sideQuests", &SideQuestsDAO::sideQuests),
                                                 });
  return d;
}
