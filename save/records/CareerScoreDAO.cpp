#include "save/records/CareerScoreDAO.h"

#include "save/records/RecordDescriptor.h"

using StageChallenge = CareerScoreDAO::StageChallenge;
using StageStats = CareerScoreDAO::StageStats;
using StageScore = CareerScoreDAO::StageScore;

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

const RecordDescriptor<CareerScoreDAO>& CareerScoreDAO::Descriptor() {
  static const RecordDescriptor<CareerScoreDAO> d("ProtoModels.CareerScoreDAO",
                                                  {
                                                      Field(1, "stageScores", &CareerScoreDAO::stageScores),
                                                      Field(2, "maxStageReached", &CareerScoreDAO::maxStageReached),
                                                  });
  return d;
}
