#include "save/records/CareerScoreDAO.h"

#include "save/records/RecordDescriptor.h"
#include "save/records/SideQuestsDAO.h"

using StageChallenge = CareerScoreDAO::StageChallenge;
using StageStats = CareerScoreDAO::StageStats;
using StageScore = CareerScoreDAO::StageScore;
using StageData = CareerScoreDAO::StageData;
using SectionRoomData = CareerScoreDAO::SectionRoomData;
using SectionData = CareerScoreDAO::SectionData;
using ProgressForName = CareerScoreDAO::ProgressForName;
using VariantStages = CareerScoreDAO::VariantStages;
using StageOption = CareerScoreDAO::VariantStages::StageOption;
using VariantStage = CareerScoreDAO::VariantStages::Stage;

const RecordDescriptor<StageChallenge>& StageChallenge::Descriptor() {
  static const RecordDescriptor<StageChallenge> d("ProtoModels.CareerScoreDAO.StageChallenge",
                                                  {
                                                      Field(1, "id", &StageChallenge::id),
                                                      Field(2, "isCompleted", &StageChallenge::isCompleted),
                                                      Field(3, "progressInt", &StageChallenge::progressInt),
                                                  });
  return d;
}

const RecordDescriptor<StageStats>& StageStats::Descriptor() {
  static const RecordDescriptor<StageStats> d(
      "ProtoModels.CareerScoreDAO.StageStats",
      {
          Field(1, "timesPlayed", &StageStats::timesPlayed),
          Field(2, "timesPlayedSinceScoreIncrease", &StageStats::timesPlayedSinceScoreIncrease),
          Field(3, "totalCashSpent", &StageStats::totalCashSpent),
      });
  return d;
}

const RecordDescriptor<StageScore>& StageScore::Descriptor() {
  static const RecordDescriptor<StageScore> d("ProtoModels.CareerScoreDAO.StageScore",
                                              {
                                                  Field(1, "name", &StageScore::name),
                                                  Field(2, "score", &StageScore::score),
                                                  Field(3, "stars", &StageScore::stars),
                                                  Field(4, "timestamp", &StageScore::timestamp),
                                                  Field(5, "points", &StageScore::points),
                                                  Field(6, "secondsPlayed", &StageScore::secondsPlayed),
                                                  Field(7, "bestPosition", &StageScore::bestPosition),
                                                  Field(8, "isBestPositionSet", &StageScore::isBestPositionSet),
                                                  Field(9, "challenges", &StageScore::challenges),
                                                  Field(10, "stats", &StageScore::stats),
                                                  Field(11, "stars2", &StageScore::stars2),
                                                  Field(12, "boxesWon", &StageScore::boxesWon),
                                              });
  return d;
}

const RecordDescriptor<StageData>& StageData::Descriptor() {
  static const RecordDescriptor<StageData> d("ProtoModels.CareerScoreDAO.StageData",
                                             {
                                                 Field(1, "idString", &StageData::idString),
                                                 Field(2, "idInt", &StageData::idInt),
                                                 Field(3, "isPassed", &StageData::isPassed),
                                             });
  return d;
}

const RecordDescriptor<SectionRoomData>& SectionRoomData::Descriptor() {
  static const RecordDescriptor<SectionRoomData> d("ProtoModels.CareerScoreDAO.SectionRoomData",
                                                   {
                                                       Field(1, "idString", &SectionRoomData::idString),
                                                       Field(2, "idInt", &SectionRoomData::idInt),
                                                       Field(3, "stageData", &SectionRoomData::stageData),
                                                   });
  return d;
}

const RecordDescriptor<SectionData>& SectionData::Descriptor() {
  static const RecordDescriptor<SectionData> d("ProtoModels.CareerScoreDAO.SectionData",
                                               {
                                                   Field(1, "idString", &SectionData::idString),
                                                   Field(2, "idInt", &SectionData::idInt),
                                                   Field(3, "sectionRooms", &SectionData::sectionRooms),
                                               });
  return d;
}

const RecordDescriptor<ProgressForName>& ProgressForName::Descriptor() {
  static const RecordDescriptor<ProgressForName> d("ProtoModels.CareerScoreDAO.ProgressForName",
                                                   {
                                                       Field(1, "name", &ProgressForName::name),
                                                       Field(2, "stageScores", &ProgressForName::stageScores),
                                                   });
  return d;
}

const RecordDescriptor<StageOption>& StageOption::Descriptor() {
  static const RecordDescriptor<StageOption> d("ProtoModels.CareerScoreDAO.VariantStages.StageOption",
                                               {
                                                   Field(1, "chosenVariant", &StageOption::chosenVariant),
                                                   Field(2, "index", &StageOption::index),
                                                   Field(3, "isVariantChosen", &StageOption::isVariantChosen),
                                               });
  return d;
}

const RecordDescriptor<VariantStage>& VariantStage::Descriptor() {
  static const RecordDescriptor<VariantStage> d("ProtoModels.CareerScoreDAO.VariantStages.Stage",
                                                {
                                                    Field(1, "chosenVariant", &VariantStage::chosenVariant),
                                                    Field(2, "index", &VariantStage::index),
                                                    Field(3, "isVariantChosen", &VariantStage::isVariantChosen),
                                                    Field(4, "options", &VariantStage::options),
                                                });
  return d;
}

const RecordDescriptor<VariantStages>& VariantStages::Descriptor() {
  static const RecordDescriptor<VariantStages> d("ProtoModels.CareerScoreDAO.VariantStages",
                                                 {
                                                     Field(1, "maxStageReached", &VariantStages::maxStageReached),
                                                     Field(2, "stages", &VariantStages::stages),
                                                 });
  return d;
}

const RecordDescriptor<CareerScoreDAO>& CareerScoreDAO::Descriptor() {
  static const RecordDescriptor<CareerScoreDAO> d(
      "ProtoModels.CareerScoreDAO", {
                                        Field(1, "stageScores", &CareerScoreDAO::stageScores),
                                        Field(2, "maxStageReached", &CareerScoreDAO::maxStageReached),
                                        Field(3, "sections", &CareerScoreDAO::sections),
                                        Field(4, "stageScoresForName", &CareerScoreDAO::stageScoresForName),
                                        Field(5, "variantStages", &CareerScoreDAO::variantStages),
                                        Field(6, "sideQuestsDAO", &CareerScoreDAO::sideQuestsDAO),
                                    });
  return d;
}
