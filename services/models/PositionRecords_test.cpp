#include "services/models/PositionRecords.h"

#include <gtest/gtest.h>

#include "save/records/ProtoSerializer.h"
#include "save/records/testing/RecordCrossCheck.h"
#include "save/store/ProtoIO.h"
#include "services/models/proto/position_records.pb.h"

namespace {

using record_check::Bytes;
using record_check::Decoded;
using record_check::Encoded;
using record_check::KeepingRow;
using Standing = PlayerPositions::PlayerPosition;

class PositionRecordsTest : public ::testing::TestWithParam<record_check::Case> {};

TEST_P(PositionRecordsTest, MatchesStandardLibrary) { GetParam().check(); }

INSTANTIATE_TEST_SUITE_P(
    Records, PositionRecordsTest,
    ::testing::Values(KeepingRow<PlayerPositions, wirecheck::PlayerPositions>(),
                      KeepingRow<Standing, wirecheck::PlayerPositions_PlayerPosition>(),
                      KeepingRow<Standing::LeadPosition, wirecheck::PlayerPositions_PlayerPosition_LeadPosition>(),
                      KeepingRow<Positions, wirecheck::Positions>(), KeepingRow<Position, wirecheck::Position>(),
                      KeepingRow<Position::positionData, wirecheck::Position_positionData>(),
                      KeepingRow<Position::PositionDataValue, wirecheck::Position_PositionDataValue>()),
    record_check::CaseName);

TEST(PositionRecordsBytes, TheRequestForOnePlayerIsItsIdAlone) {
  PlayerPositions ask;
  ask.players.emplace_back().playerId = "abc";
  EXPECT_EQ(Encoded(ask), (Bytes{0x0A, 0x05, 0x12, 0x03, 'a', 'b', 'c'}));
  EXPECT_EQ(ProtoIO::SerializeToByte64(&ask), std::optional<std::string>("CgUSA2FiYw=="));
  EXPECT_TRUE(Decoded<PlayerPositions>(Bytes{}).players.empty());
}

TEST(PositionRecordsBytes, APlaceWithoutAndWithAnEmptyPrize) {
  Standing::LeadPosition place;
  place.leadName = "W";
  EXPECT_EQ(Encoded(place), (Bytes{0x0A, 0x01, 'W'}));
  EXPECT_FALSE(Decoded<Standing::LeadPosition>(Encoded(place)).prize);

  place.prize.emplace();
  EXPECT_EQ(Encoded(place), (Bytes{0x0A, 0x01, 'W', 0x12, 0x00}));
  const auto read = Decoded<Standing::LeadPosition>(Encoded(place));
  ASSERT_TRUE(read.prize);
  EXPECT_EQ(read.prize->name, "");

  // Tag 3 is not one of its fields: kept and written after tag 5.
  const Bytes withTag3 = {0x18, 0x02, 0x28, 0x09};
  EXPECT_EQ(Encoded(Decoded<Standing::LeadPosition>(withTag3)), (Bytes{0x28, 0x09, 0x18, 0x02}));
}

}  // namespace
