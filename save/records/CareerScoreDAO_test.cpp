#include "save/records/CareerScoreDAO.h"

#include <gtest/gtest.h>

#include "save/records/ProtoSerializer.h"
#include "save/records/proto/career_records.pb.h"
#include "save/records/testing/RecordCrossCheck.h"

namespace {

using record_check::Bytes;
using record_check::Decoded;
using record_check::Encoded;
using record_check::Row;

class CareerScoreRecordsTest : public ::testing::TestWithParam<record_check::Case> {};

TEST_P(CareerScoreRecordsTest, MatchesStandardLibrary) { GetParam().check(); }

INSTANTIATE_TEST_SUITE_P(Records, CareerScoreRecordsTest,
                         ::testing::Values(Row<CareerScoreDAO, wirecheck::CareerScoreDAO>(),
                                           Row<CareerScoreDAO::StageScore, wirecheck::CareerScoreDAO_StageScore>(),
                                           Row<CareerScoreDAO::StageStats, wirecheck::CareerScoreDAO_StageStats>(),
                                           Row<CareerScoreDAO::StageChallenge, wirecheck::CareerStageChallengeTwin>()),
                         record_check::CaseName);

TEST(CareerScoreRecordsBytes, StarsAloneAreTwoBytesAndAnEmptyNameIsWritten) {
  CareerScoreDAO::StageScore score;
  score.stars = 3;
  EXPECT_EQ(Encoded(score), (Bytes{0x18, 0x03}));
  score.name = "";
  const Bytes named = Encoded(score);
  EXPECT_EQ(named, (Bytes{0x0A, 0x00, 0x18, 0x03}));
  const auto back = Decoded<CareerScoreDAO::StageScore>(named);
  ASSERT_TRUE(back.name.has_value());
  EXPECT_EQ(*back.name, "");
  EXPECT_EQ(back.stars, 3);
}

}  // namespace
