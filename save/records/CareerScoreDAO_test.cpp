#include "save/records/CareerScoreDAO.h"

#include <gtest/gtest.h>

#include "save/records/CareerProgressDAO.h"
#include "save/records/ProtoSerializer.h"
#include "save/records/SideQuestsDAO.h"
#include "save/records/proto/career_records.pb.h"
#include "save/records/testing/RecordCrossCheck.h"

namespace {

using record_check::Bytes;
using record_check::Decoded;
using record_check::Encoded;
using record_check::Row;

// A length-delimited field holding `body`.
Bytes Nest(int tag, const Bytes& body) {
  Bytes out;
  record_check::PutHeader(out, tag, 2);
  record_check::PutVarint(out, body.size());
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

class CareerScoreRecordsTest : public ::testing::TestWithParam<record_check::Case> {};

TEST_P(CareerScoreRecordsTest, MatchesStandardLibrary) { GetParam().check(); }

using Score = CareerScoreDAO;
INSTANTIATE_TEST_SUITE_P(
    Records, CareerScoreRecordsTest,
    ::testing::Values(Row<Score, wirecheck::CareerScoreDAO>(),
                      Row<Score::StageScore, wirecheck::CareerScoreDAO_StageScore>(),
                      Row<Score::StageStats, wirecheck::CareerScoreDAO_StageStats>(),
                      Row<Score::StageChallenge, wirecheck::CareerStageChallengeTwin>(),
                      Row<Score::SectionData, wirecheck::CareerScoreDAO_SectionData>(),
                      Row<Score::SectionRoomData, wirecheck::CareerScoreDAO_SectionRoomData>(),
                      Row<Score::StageData, wirecheck::CareerScoreDAO_StageData>(),
                      Row<Score::ProgressForName, wirecheck::CareerScoreDAO_ProgressForName>(),
                      Row<Score::VariantStages, wirecheck::CareerScoreDAO_VariantStages>(),
                      Row<Score::VariantStages::Stage, wirecheck::CareerScoreDAO_VariantStages_Stage>(),
                      Row<Score::VariantStages::StageOption, wirecheck::CareerScoreDAO_VariantStages_StageOption>(),
                      Row<SideQuestsDAO, wirecheck::SideQuestsDAO>(),
                      Row<SideQuestsDAO::SideQuestData, wirecheck::SideQuestsDAO_SideQuestData>(),
                      Row<SideQuestsDAO::StageData, wirecheck::SideQuestsDAO_StageData>(),
                      Row<CareerProgressDAO, wirecheck::CareerProgressDAO>(),
                      Row<CareerProgressDAO::Stage, wirecheck::CareerProgressDAO_Stage>(),
                      Row<CareerProgressDAO::SubStage, wirecheck::CareerProgressDAO_SubStage>(),
                      Row<CareerProgressDAO::SubStage::Score, wirecheck::CareerProgressDAO_SubStage_Score>(),
                      Row<PlayerProgressScoreDAO, wirecheck::PlayerProgressScoreDAO>()),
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

// Present nested records whose members are all defaults are written as empty fields and read back
// present.
TEST(CareerScoreRecordsBytes, PresentEmptyNestedRecordsAreWrittenAndReadBackPresent) {
  CareerScoreDAO::StageScore score;
  score.stats.emplace();
  SideQuestsDAO::StageData sideStage;
  sideStage.stats.emplace();
  CareerProgressDAO::SubStage subStage;
  subStage.p1Score.emplace();
  CareerScoreDAO career;
  career.variantStages.emplace();
  career.sideQuestsDAO.emplace();

  // The stage statistics take tag 10 in both records that hold them.
  EXPECT_EQ(Encoded(score), (Bytes{0x52, 0x00}));
  EXPECT_EQ(Encoded(sideStage), (Bytes{0x52, 0x00}));
  EXPECT_EQ(Encoded(subStage), (Bytes{0x1A, 0x00}));
  EXPECT_EQ(Encoded(career), (Bytes{0x2A, 0x00, 0x32, 0x00}));

  EXPECT_TRUE(Decoded<CareerScoreDAO::StageScore>(Bytes{0x52, 0x00}).stats.has_value());
  EXPECT_TRUE(Decoded<SideQuestsDAO::StageData>(Bytes{0x52, 0x00}).stats.has_value());
  EXPECT_TRUE(Decoded<CareerProgressDAO::SubStage>(Bytes{0x1A, 0x00}).p1Score.has_value());
  const auto back = Decoded<CareerScoreDAO>(Bytes{0x2A, 0x00, 0x32, 0x00});
  EXPECT_TRUE(back.variantStages.has_value());
  EXPECT_TRUE(back.sideQuestsDAO.has_value());
  EXPECT_FALSE(Decoded<CareerScoreDAO>(Bytes{}).sideQuestsDAO.has_value());
}

TEST(CareerScoreRecordsBytes, SideQuestStageSkipsItsUnusedTagsAndReadsOn) {
  // stageId "a", field 2 (unused) as varint and as fixed32, stars 2, field 11 (unused), box opened.
  const Bytes input{0x0A, 0x01, 'a', 0x10, 0x05, 0x18, 0x02, 0x15, 1, 2, 3, 4, 0x58, 0x01, 0x68, 0x01};
  const auto stage = Decoded<SideQuestsDAO::StageData>(input);
  EXPECT_EQ(stage.stageId, std::optional<std::string>("a"));
  EXPECT_EQ(stage.stars, 2);
  EXPECT_TRUE(stage.isBoxOpened);
  EXPECT_EQ(Encoded(stage), (Bytes{0x0A, 0x01, 'a', 0x18, 0x02, 0x68, 0x01}));
}

TEST(CareerScoreRecordsBytes, NegativeZeroSecondsAreLeftOut) {
  SideQuestsDAO::StageData stage;
  stage.secondsPlayed = -0.0f;
  CareerScoreDAO::StageScore score;
  score.secondsPlayed = -0.0f;
  EXPECT_TRUE(Encoded(stage).empty());
  EXPECT_TRUE(Encoded(score).empty());
}

// A stored file's side quests (and the other members the career does not use) survive a load and
// a save; unknown fields inside them are dropped.
TEST(CareerScoreRecordsBytes, StoredSideQuestsAndSectionsAreWrittenBackWithoutUnknownFields) {
  const Bytes unknownVarint{0x48, 0x01};  // field 9, not a member of the side-quest records
  const Bytes stats = Nest(10, {0x08, 0x03});
  const Bytes stageKept = Cat({{0x0A, 0x01, 's'}, stats});
  const Bytes stageRead = Cat({{0x0A, 0x01, 's', 0x10, 0x07}, stats});
  const Bytes questKept = Cat({{0x0A, 0x01, 'q'}, Nest(2, stageKept)});
  const Bytes questRead = Cat({{0x0A, 0x01, 'q'}, Nest(2, stageRead), unknownVarint});
  const Bytes section = Cat({{0x0A, 0x00, 0x10, 0x04}, Nest(3, Nest(3, {0x18, 0x01}))});
  const Bytes kept = Cat({{0x10, 0x02}, Nest(3, section), Nest(6, Nest(1, questKept))});
  const Bytes file =
      Cat({{0x10, 0x02}, Nest(3, section), {0x78, 0x01}, Nest(6, Cat({Nest(1, questRead), unknownVarint}))});

  const auto career = Decoded<CareerScoreDAO>(file);
  ASSERT_TRUE(career.sideQuestsDAO.has_value());
  ASSERT_EQ(career.sideQuestsDAO->sideQuests.size(), 1u);
  ASSERT_EQ(career.sideQuestsDAO->sideQuests[0].stages.size(), 1u);
  EXPECT_EQ(career.sideQuestsDAO->sideQuests[0].stages[0].stats->timesPlayed, 3);
  ASSERT_EQ(career.sections.size(), 1u);
  EXPECT_EQ(career.sections[0].idString, std::optional<std::string>(""));
  EXPECT_TRUE(career.sections[0].sectionRooms[0].stageData[0].isPassed);
  EXPECT_EQ(Encoded(career), kept);
}

}  // namespace
