#include "save/records/PlayerTrainingStats.h"

#include <gtest/gtest.h>

#include "save/records/CareerScoreDAO.h"
#include "save/records/ExperimentsData.h"
#include "save/records/LocalPlayerModel.h"
#include "save/records/ProtoSerializer.h"
#include "save/records/proto/training_experiment_records.pb.h"
#include "save/records/testing/RecordCrossCheck.h"

namespace {

using record_check::Bytes;
using record_check::Decoded;
using record_check::Encoded;
using record_check::Row;
using TrainingStage = PlayerTrainingStats::TrainingStage;

class TrainingExperimentRecordsTest : public ::testing::TestWithParam<record_check::Case> {};

TEST_P(TrainingExperimentRecordsTest, MatchesStandardLibrary) { GetParam().check(); }

INSTANTIATE_TEST_SUITE_P(
    Records, TrainingExperimentRecordsTest,
    ::testing::Values(
        Row<PlayerTrainingStats, wirecheck::PlayerTrainingStats>(),
        Row<TrainingStage, wirecheck::PlayerTrainingStats_TrainingStage>(),
        Row<TrainingStage::TrainingStatBonus, wirecheck::PlayerTrainingStats_TrainingStage_TrainingStatBonus>(),
        Row<TrainingStage::TrainingTask, wirecheck::PlayerTrainingStats_TrainingStage_TrainingTask>(),
        Row<CareerScoreDAO::StageChallenge, wirecheck::TrainingChallengeTwin>(),
        Row<ExperimentsData, wirecheck::ExperimentsData>(),
        Row<ExperimentsData::ExperimentData, wirecheck::ExperimentsData_ExperimentData>(),
        Row<LocalPlayerModel, wirecheck::LocalPlayerModel>()),
    record_check::CaseName);

TEST(TrainingExperimentRecordsBytes, TrainingWithTwoChallengesWritesFieldsOneAndThree) {
  TrainingStage training;
  training.trainingId = "t";
  training.challenges.emplace_back().id = "a";
  training.challenges.emplace_back().isCompleted = true;
  const Bytes bytes = Encoded(training);
  EXPECT_EQ(bytes, (Bytes{0x0A, 0x01, 't', 0x1A, 0x03, 0x0A, 0x01, 'a', 0x1A, 0x02, 0x10, 0x01}));
  EXPECT_EQ(Decoded<TrainingStage>(bytes), training);
}

TEST(TrainingExperimentRecordsBytes, BucketFlagWithoutBucketWritesOnlyTheFlag) {
  ExperimentsData experiments;
  experiments.userBucket = 0;
  experiments.isUserBucketSet = true;
  const Bytes bytes = Encoded(experiments);
  EXPECT_EQ(bytes, (Bytes{0x18, 0x01}));
  const auto back = Decoded<ExperimentsData>(bytes);
  EXPECT_EQ(back.userBucket, 0);
  EXPECT_TRUE(back.isUserBucketSet);
}

TEST(TrainingExperimentRecordsBytes, LocalPlayerOfZerosIsAnEmptyMessage) {
  EXPECT_TRUE(Encoded(LocalPlayerModel{}).empty());
  const auto back = Decoded<LocalPlayerModel>(Bytes{});
  EXPECT_EQ(back.localIc, 0);
  EXPECT_EQ(back.localIc2, 0);
  LocalPlayerModel negative;
  negative.localIc2 = -5;
  EXPECT_EQ(Decoded<LocalPlayerModel>(Encoded(negative)), negative);
}

TEST(TrainingExperimentRecordsBytes, TrainingTaskIsARootRecordOfItsOwn) {
  TrainingStage::TrainingTask task;
  task.taskId = "serve";
  task.gamesRemaining = 3;
  auto& bonus = task.bonuses.emplace_back();
  bonus.statId = 2;
  bonus.additionalStats = 0.5f;
  bonus.gamesPlayedRangeMax = 10;
  const Bytes bytes = Encoded(task);
  EXPECT_EQ(Decoded<TrainingStage::TrainingTask>(bytes), task);

  wirecheck::PlayerTrainingStats_TrainingStage_TrainingTask theirs;
  ASSERT_TRUE(theirs.ParseFromArray(bytes.data(), static_cast<int>(bytes.size())));
  EXPECT_EQ(theirs.taskid(), "serve");
  EXPECT_EQ(theirs.gamesremaining(), 3);
  ASSERT_EQ(theirs.bonuses_size(), 1);
  EXPECT_EQ(theirs.bonuses(0).statid(), 2);
  EXPECT_FLOAT_EQ(theirs.bonuses(0).additionalstats(), 0.5f);
  EXPECT_EQ(theirs.bonuses(0).gamesplayedrangemax(), 10);
  EXPECT_FALSE(theirs.has_iscomplete());
}

TEST(TrainingExperimentRecordsBytes, StatsSurviveARoundTripValueByValue) {
  PlayerTrainingStats stats;
  stats.currentTrainingId = "t2";
  stats.maxTrainingIndex = 4;
  stats.playedCurrentChallengeTimes = 6;
  auto& training = stats.trainings.emplace_back();
  training.maxStars = 3;
  training.isSeen = true;
  auto& challenge = training.challenges.emplace_back();
  challenge.id = "c";
  challenge.progressInt = -1;
  stats.bonuses.emplace_back().numGamesPlayed = 9;

  const Bytes bytes = Encoded(stats);
  EXPECT_EQ(Decoded<PlayerTrainingStats>(bytes), stats);

  wirecheck::PlayerTrainingStats theirs;
  ASSERT_TRUE(theirs.ParseFromArray(bytes.data(), static_cast<int>(bytes.size())));
  EXPECT_EQ(theirs.currenttrainingid(), "t2");
  EXPECT_EQ(theirs.maxtrainingindex(), 4);
  EXPECT_EQ(theirs.playedcurrentchallengetimes(), 6);
  ASSERT_EQ(theirs.trainings_size(), 1);
  EXPECT_EQ(theirs.trainings(0).maxstars(), 3);
  EXPECT_TRUE(theirs.trainings(0).isseen());
  EXPECT_EQ(theirs.trainings(0).challenges(0).id(), "c");
  EXPECT_EQ(theirs.trainings(0).challenges(0).progressint(), -1);
  EXPECT_EQ(theirs.bonuses(0).numgamesplayed(), 9);
}

}  // namespace
