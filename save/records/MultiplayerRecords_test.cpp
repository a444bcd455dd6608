#include <gtest/gtest.h>

#include "save/records/MultiplayerRoomsData.h"
#include "save/records/MultiplayerStats.h"
#include "save/records/ProtoSerializer.h"
#include "save/records/proto/multiplayer_records.pb.h"
#include "save/records/testing/RecordCrossCheck.h"

namespace {

using record_check::Bytes;
using record_check::Decoded;
using record_check::Encoded;
using record_check::Row;
using RoomSponsorship = MultiplayerRoomsData::MultiplayerRoomData::RoomSponsorship;
using Reward = RoomSponsorship::Sponsorship::Reward;
using Task = RoomSponsorship::Sponsorship::Task;
using WireRoomSponsorship = wirecheck::MultiplayerRoomsData_MultiplayerRoomData_RoomSponsorship;

class MultiplayerRecordsTest : public ::testing::TestWithParam<record_check::Case> {};

TEST_P(MultiplayerRecordsTest, MatchesStandardLibrary) { GetParam().check(); }

INSTANTIATE_TEST_SUITE_P(
    Records, MultiplayerRecordsTest,
    ::testing::Values(
        Row<MultiplayerRoomsData, wirecheck::MultiplayerRoomsData>(),
        Row<MultiplayerRoomsData::MultiplayerRoomData, wirecheck::MultiplayerRoomsData_MultiplayerRoomData>(),
        Row<RoomSponsorship, WireRoomSponsorship>(),
        Row<RoomSponsorship::Sponsorship,
            wirecheck::MultiplayerRoomsData_MultiplayerRoomData_RoomSponsorship_Sponsorship>(),
        Row<Reward, wirecheck::MultiplayerRoomsData_MultiplayerRoomData_RoomSponsorship_Sponsorship_Reward>(),
        Row<Task, wirecheck::MultiplayerRoomsData_MultiplayerRoomData_RoomSponsorship_Sponsorship_Task>(),
        Row<MultiplayerStats, wirecheck::MultiplayerStats>(),
        Row<MultiplayerStats::GameStats, wirecheck::MultiplayerStats_GameStats>(),
        Row<MultiplayerStats::RoomStats, wirecheck::MultiplayerStats_RoomStats>(),
        Row<MultiplayerStats::Break, wirecheck::MultiplayerStats_Break>()),
    record_check::CaseName);

TEST(MultiplayerRecordsBytes, RewardWritesOnlyWhatIsNotDefault) {
  Reward dollars;
  dollars.type = Reward::Type::zbdollars;
  dollars.cost = 50;
  EXPECT_EQ(Encoded(dollars), (Bytes{0x08, 0x01, 0x10, 0x32}));
  EXPECT_TRUE(Encoded(Reward{}).empty());
}

TEST(MultiplayerRecordsBytes, TaskTypeReadsDeclaredValuesOnly) {
  struct Case {
    Bytes bytes;
    bool ok;
    Task::Type type;
  };
  const Case cases[] = {
      {{0x08, 0x03}, true, Task::Type::Base},
      {{0x08, 0x01}, true, Task::Type::Finish},
      {{0x08, 0x04}, false, Task::Type::Win},
      {{0x08, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}, false, Task::Type::Win},
  };
  for (const auto& c : cases) {
    auto task = ProtoSerializer::Decode<Task>(c.bytes);
    ASSERT_EQ(task.has_value(), c.ok) << static_cast<int>(c.bytes[1]);
    if (task) {
      EXPECT_EQ(task->type, c.type);
    }
  }
}

TEST(MultiplayerRecordsBytes, UndeclaredEnumValuesFailTheWrite) {
  Task task;
  task.type = static_cast<Task::Type>(4);
  EXPECT_FALSE(ProtoSerializer::Encode(task).has_value());

  // Deep inside the player's room data, too.
  MultiplayerRoomsData rooms;
  auto& room = rooms.rooms.emplace_back();
  room.roomSponsorship.emplace().sponsorships.emplace_back().reward.emplace().type = static_cast<Reward::Type>(2);
  EXPECT_FALSE(ProtoSerializer::Encode(rooms).has_value());
}

TEST(MultiplayerRecordsBytes, OpponentLevelIsADoubleAndShotTimesAreFloats) {
  MultiplayerStats::GameStats game;
  game.opponentLevel = 1.0;
  game.shotTimeAverage = 1.0f;
  EXPECT_EQ(Encoded(game), (Bytes{0x1D, 0x00, 0x00, 0x80, 0x3F,                 // field 3, fixed32
                                  0xB1, 0x01, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F}));  // field 22, fixed64
}

TEST(MultiplayerRecordsBytes, StatisticsWithoutTagTwoSkipIt) {
  // Tag 2 is not a member of the statistics record: it is dropped.
  const Bytes bytes = {0x0A, 0x01, 'p', 0x10, 0x07, 0x18, 0x05};
  const auto stats = Decoded<MultiplayerStats>(bytes);
  EXPECT_EQ(stats.playerId, std::optional<std::string>("p"));
  EXPECT_EQ(stats.startTrackingTimeTicks, 5);
  EXPECT_EQ(Encoded(stats), (Bytes{0x0A, 0x01, 'p', 0x18, 0x05}));
}

TEST(MultiplayerRecordsBytes, RoomDataSurvivesARoundTripValueByValue) {
  MultiplayerRoomsData rooms;
  rooms.lastRoomPlayedName = "Paris";
  rooms.totalCoinsWon = 5000000000;
  auto& room = rooms.rooms.emplace_back();
  room.roomType = 3;
  room.maxWonGameInRow = 4;
  auto& sponsorship = room.roomSponsorship.emplace().sponsorships.emplace_back();
  sponsorship.cueName = "gold";
  auto& task = sponsorship.tasks.emplace_back();
  task.type = Task::Type::Trickshot;
  task.reward.emplace().cost = 10;
  task.taskId = "";

  const Bytes bytes = Encoded(rooms);
  EXPECT_EQ(Decoded<MultiplayerRoomsData>(bytes), rooms);

  wirecheck::MultiplayerRoomsData theirs;
  ASSERT_TRUE(theirs.ParseFromArray(bytes.data(), static_cast<int>(bytes.size())));
  EXPECT_EQ(theirs.lastroomplayedname(), "Paris");
  EXPECT_EQ(theirs.totalcoinswon(), 5000000000);
  ASSERT_EQ(theirs.rooms_size(), 1);
  EXPECT_EQ(theirs.rooms(0).roomtype(), 3);
  EXPECT_EQ(theirs.rooms(0).maxwongameinrow(), 4);
  const auto& s = theirs.rooms(0).roomsponsorship().sponsorships(0);
  EXPECT_EQ(s.cuename(), "gold");
  EXPECT_FALSE(s.has_reward());
  ASSERT_EQ(s.tasks_size(), 1);
  EXPECT_EQ(s.tasks(0).type(),
            wirecheck::MultiplayerRoomsData_MultiplayerRoomData_RoomSponsorship_Sponsorship_Task::Trickshot);
  EXPECT_EQ(s.tasks(0).reward().cost(), 10);
  EXPECT_TRUE(s.tasks(0).has_taskid());
}

}  // namespace
