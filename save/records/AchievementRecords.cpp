#include "save/records/AchievementRecords.h"

#include "save/records/RecordDescriptor.h"

const RecordDescriptor<AchivementDAO>& AchivementDAO::Descriptor() {
  static const RecordDescriptor<AchivementDAO> d("ProtoModels.AchivementDAO",
                                                 {
                                                     Field(1, "numStepsCompleted", &AchivementDAO::numStepsCompleted),
                                                     Field(2, "numStepsReported", &AchivementDAO::numStepsReported),
                                                     Field(3, "name", &AchivementDAO::name),
                                                     Field(4, "numStepsSync", &AchivementDAO::numStepsSync),
                                                     Field(5, "numTimesCompleted", &AchivementDAO::numTimesCompleted),
                                                 });
  return d;
}

const RecordDescriptor<AchivementsDAO>& AchivementsDAO::Descriptor() {
  static const RecordDescriptor<AchivementsDAO> d("ProtoModels.AchivementsDAO",
                                                  {
                                                      Field(1, "achivements", &AchivementsDAO::achivements),
                                                  });
  return d;
}

const RecordDescriptor<GameplayAchievementDAO>& GameplayAchievementDAO::Descriptor() {
  static const RecordDescriptor<GameplayAchievementDAO> d(
      "ProtoModels.GameplayAchievementDAO", {
                                                Field(1, "scoreAchieved", &GameplayAchievementDAO::scoreAchieved),
                                                Field(2, "stageReported", &GameplayAchievementDAO::stageReported),
                                                Field(3, "name", &GameplayAchievementDAO::name),
                                                Field(4, "items", &GameplayAchievementDAO::items),
                                            });
  return d;
}

const RecordDescriptor<GameplayAchievementsDAO>& GameplayAchievementsDAO::Descriptor() {
  static const RecordDescriptor<GameplayAchievementsDAO> d(
      "ProtoModels.GameplayAchievementsDAO", {
                                                 Field(1, "achievements", &GameplayAchievementsDAO::achievements),
                                             });
  return d;
}
