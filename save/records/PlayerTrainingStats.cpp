#include "save/records/PlayerTrainingStats.h"

#include "save/records/RecordDescriptor.h"

using TrainingStage = PlayerTrainingStats::TrainingStage;

const RecordDescriptor<TrainingStage::TrainingStatBonus>& TrainingStage::TrainingStatBonus::Descriptor() {
  static const RecordDescriptor<TrainingStage::TrainingStatBonus> d(
      "ProtoModels.PlayerTrainingStats.TrainingStage.TrainingStatBonus",
      {
          Field(1, "statId", &TrainingStage::TrainingStatBonus::statId),
          Field(2, "additionalStats", &TrainingStage::TrainingStatBonus::additionalStats),
          Field(3, "numGamesPlayed", &TrainingStage::TrainingStatBonus::numGamesPlayed),
          Field(4, "gamesPlayedRangeMin", &TrainingStage::TrainingStatBonus::gamesPlayedRangeMin),
          Field(5, "gamesPlayedRangeMax", &TrainingStage::TrainingStatBonus::gamesPlayedRangeMax),
      });
  return d;
}

const RecordDescriptor<TrainingStage::TrainingTask>& TrainingStage::TrainingTask::Descriptor() {
  static const RecordDescriptor<TrainingStage::TrainingTask> d(
      "ProtoModels.PlayerTrainingStats.TrainingStage.TrainingTask",
      {
          Field(1, "taskId", &TrainingStage::TrainingTask::taskId),
          Field(2, "isComplete", &TrainingStage::TrainingTask::isComplete),
          Field(3, "bonuses", &TrainingStage::TrainingTask::bonuses),
          Field(4, "gamesRemaining", &TrainingStage::TrainingTask::gamesRemaining),
      });
  return d;
}

const RecordDescriptor<TrainingStage>& TrainingStage::Descriptor() {
  static const RecordDescriptor<TrainingStage> d("ProtoModels.PlayerTrainingStats.TrainingStage",
                                                 {
                                                     Field(1, "trainingId", &TrainingStage::trainingId),
                                                     Field(3, "challenges", &TrainingStage::challenges),
                                                     Field(4, "maxStars", &TrainingStage::maxStars),
                                                     Field(5, "isSeen", &TrainingStage::isSeen),
                                                 });
  return d;
}

const RecordDescriptor<PlayerTrainingStats>& PlayerTrainingStats::Descriptor() {
  static const RecordDescriptor<PlayerTrainingStats> d(
      "ProtoModels.PlayerTrainingStats",
      {
          Field(1, "trainings", &PlayerTrainingStats::trainings),
          Field(2, "bonuses", &PlayerTrainingStats::bonuses),
          Field(3, "maxTrainingIndex", &PlayerTrainingStats::maxTrainingIndex),
          Field(4, "currentTrainingIndex", &PlayerTrainingStats::currentTrainingIndex),
          Field(5, "currentTrainingId", &PlayerTrainingStats::currentTrainingId),
          Field(6, "numGamesPlayedSinceLastGaveTraining", &PlayerTrainingStats::numGamesPlayedSinceLastGaveTraining),
          Field(7, "openedCurrentChallengeTimes", &PlayerTrainingStats::openedCurrentChallengeTimes),
          Field(8, "playedCurrentChallengeTimes", &PlayerTrainingStats::playedCurrentChallengeTimes),
      });
  return d;
}
