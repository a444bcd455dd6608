#include "services/models/WinningsDAO.h"

#include <gtest/gtest.h>

#include "save/records/ProtoSerializer.h"
#include "save/records/testing/RecordCrossCheck.h"
#include "services/models/LeadRecords.h"
#include "services/models/proto/winnings_records.pb.h"

namespace {

using record_check::Bytes;
using record_check::Decoded;
using record_check::Encoded;

TEST(WinningsRecord, MatchesStandardLibrary) { record_check::CrossCheck<WinningsDAO, wirecheck::WinningsDAO>(); }

TEST(WinningsRecord, NothingPendingIsZeroBytes) {
  EXPECT_TRUE(Encoded(WinningsDAO{}).empty());
  const auto read = Decoded<WinningsDAO>(Bytes{});
  EXPECT_FALSE(read.winningsLead);
  EXPECT_FALSE(read.combWinningsLead);
  EXPECT_FALSE(read.ackReceived);
}

TEST(WinningsRecord, AnEmptyReplyIsStillWrittenAndReadBackPresent) {
  WinningsDAO winnings;
  winnings.winningsLead.emplace();
  const Bytes bytes = Encoded(winnings);
  EXPECT_EQ(bytes, (Bytes{0x0A, 0x00}));
  const auto read = Decoded<WinningsDAO>(bytes);
  EXPECT_TRUE(read.winningsLead);
  EXPECT_FALSE(read.combWinningsLead);
}

TEST(WinningsRecord, RepliesKeepTheirUnknownFieldsThroughASave) {
  // winningsLead {competitionIndex 3, unknown field 7 = 1}, ackReceived.
  const Bytes file = {0x0A, 0x04, 0x08, 0x03, 0x38, 0x01, 0x10, 0x01, 0x58, 0x09};
  const auto read = Decoded<WinningsDAO>(file);
  ASSERT_TRUE(read.winningsLead);
  EXPECT_EQ(read.winningsLead->competitionIndex, 3);
  EXPECT_TRUE(read.ackReceived);
  // The reply's own unknown field survives; the winnings record's unknown field 11 does not.
  EXPECT_EQ(Encoded(read), (Bytes{0x0A, 0x04, 0x08, 0x03, 0x38, 0x01, 0x10, 0x01}));
}

TEST(WinningsRecord, SegmentedWinningsSurviveARoundTrip) {
  WinningsDAO winnings;
  auto& leads = winnings.combWinningsLead.emplace();
  auto& board = leads.segmentedLeaderboards.emplace_back();
  board.winnings.emplace().prize_coins = 250;
  board.player.emplace().leaderboardIndex = 4;
  const Bytes bytes = Encoded(winnings);
  EXPECT_EQ(Decoded<WinningsDAO>(bytes), winnings);
  // The nested reply is written by its own writer.
  const Bytes reply = Encoded(leads);
  ASSERT_GE(bytes.size(), reply.size() + 2);
  EXPECT_EQ(bytes[0], 0x1A);
  EXPECT_EQ(Bytes(bytes.begin() + 2, bytes.end()), reply);
}

}  // namespace
