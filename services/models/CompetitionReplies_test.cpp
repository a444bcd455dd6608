#include "services/models/CompetitionReplies.h"

#include <gtest/gtest.h>

#include "save/records/ProtoSerializer.h"
#include "save/records/testing/RecordCrossCheck.h"
#include "services/models/proto/lead_records.pb.h"
#include "services/models/proto/status_records.pb.h"

namespace {

using record_check::Bytes;
using record_check::Decoded;
using record_check::Encoded;
using record_check::KeepingRow;

class CompetitionRepliesTest : public ::testing::TestWithParam<record_check::Case> {};

TEST_P(CompetitionRepliesTest, MatchesStandardLibrary) { GetParam().check(); }

using Update = UpdateLeadResponse::LeaderboardUpdate;

INSTANTIATE_TEST_SUITE_P(
    Records, CompetitionRepliesTest,
    ::testing::Values(KeepingRow<EventLeads, wirecheck::EventLeads>(),
                      KeepingRow<UpdateLeadResponse, wirecheck::UpdateLeadResponse>(),
                      KeepingRow<Update, wirecheck::UpdateLeadResponse_LeaderboardUpdate>(),
                      KeepingRow<Update::Ranking, wirecheck::UpdateLeadResponse_LeaderboardUpdate_Ranking>(),
                      KeepingRow<Update::Prize, wirecheck::UpdateLeadResponse_LeaderboardUpdate_Prize>(),
                      KeepingRow<CurrencyExchange, wirecheck::CurrencyExchange>()),
    record_check::CaseName);

TEST(CompetitionRepliesBytes, RequiredFieldsAreWrittenAtTheirDefaults) {
  EXPECT_EQ(Encoded(StatusMessage{}), (Bytes{0x08, 0x00}));
  const Bytes zeros = {0x11, 0, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(Encoded(CurrencyExchange{}), zeros);
  CurrencyExchange empty;
  empty.currency = "";
  EXPECT_EQ(Encoded(empty), (Bytes{0x0A, 0x00, 0x11, 0, 0, 0, 0, 0, 0, 0, 0}));
  // A reply without its required fields still reads (nothing checks them), with the defaults.
  const auto read = Decoded<CurrencyExchange>(Bytes{});
  EXPECT_FALSE(read.currency);
  EXPECT_EQ(read.amount, 0.0);
  EXPECT_EQ(Decoded<StatusMessage>(Bytes{0x08, 0x01, 0x12, 0x02, 'o', 'k'}).message, "ok");
}

TEST(CompetitionRepliesBytes, TheUpdateRankingHasTagsOfItsOwnFromFiveOn) {
  Update::Ranking ranking;
  ranking.score1 = "a";
  ranking.score = "b";
  EXPECT_EQ(Encoded(ranking), (Bytes{0x2A, 0x01, 'a', 0x4A, 0x01, 'b'}));
  // A board entry's tag 20 is unknown here and kept after the known fields.
  const Bytes withRank2 = {0xA2, 0x01, 0x01, 'x', 0x0A, 0x01, 'n'};
  const auto read = Decoded<Update::Ranking>(withRank2);
  EXPECT_EQ(read.name, "n");
  EXPECT_EQ(Encoded(read), (Bytes{0x0A, 0x01, 'n', 0xA2, 0x01, 0x01, 'x'}));
}

// The status reply writes its flag always but its text only when not empty, which no one syntax
// of the standard library says; the proto2 twin is filled the way the record writes.
TEST(CompetitionRepliesBytes, StatusMessagesMatchTheStandardLibraryCaseByCase) {
  struct Case {
    bool success;
    std::string message;
  };
  for (const Case& c : {Case{false, ""}, Case{true, ""}, Case{false, "no prizes"}, Case{true, "t\xC3\xA9"}}) {
    wirecheck::StatusMessage theirs;
    theirs.set_success(c.success);
    if (!c.message.empty()) theirs.set_message(c.message);
    const std::string text = theirs.SerializeAsString();
    const Bytes reference(text.begin(), text.end());
    StatusMessage ours;
    ours.success = c.success;
    ours.message = c.message;
    EXPECT_EQ(Encoded(ours), reference) << c.message;
    EXPECT_EQ(Decoded<StatusMessage>(reference), ours) << c.message;
  }
  // An unknown field is kept and written after the known ones.
  const Bytes withUnknown = {0x38, 0x05, 0x08, 0x01};
  EXPECT_EQ(Encoded(Decoded<StatusMessage>(withUnknown)), (Bytes{0x08, 0x01, 0x38, 0x05}));
}

}  // namespace
