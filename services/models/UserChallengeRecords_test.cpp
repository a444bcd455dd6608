#include "services/models/UserChallengeRecords.h"

#include <gtest/gtest.h>

#include "save/records/ProtoSerializer.h"
#include "save/records/testing/RecordCrossCheck.h"
#include "services/models/proto/user_challenge_records.pb.h"

namespace {

using record_check::Bytes;
using record_check::Decoded;
using record_check::Encoded;
using record_check::KeepingRow;
using Details = UserChallengeDetails;

class UserChallengeRecordsTest : public ::testing::TestWithParam<record_check::Case> {};

TEST_P(UserChallengeRecordsTest, MatchesStandardLibrary) { GetParam().check(); }

INSTANTIATE_TEST_SUITE_P(
    Records, UserChallengeRecordsTest,
    ::testing::Values(
        KeepingRow<Details, wirecheck::UserChallengeDetails>(),
        KeepingRow<Details::PlayerInfo, wirecheck::UserChallengeDetails_PlayerInfo>(),
        KeepingRow<Details::userchallengeleaderboard, wirecheck::UserChallengeDetails_userchallengeleaderboard>(),
        KeepingRow<Details::UserChallengeBody, wirecheck::UserChallengeDetails_UserChallengeBody>(),
        KeepingRow<UserChallengeList, wirecheck::UserChallengeList>(),
        KeepingRow<LeaderboardUpdateResponse, wirecheck::LeaderboardUpdateResponse>(),
        KeepingRow<userchallengeleaderboard, wirecheck::userchallengeleaderboard>(),
        KeepingRow<UserChallengeLeaderboardResponse, wirecheck::UserChallengeLeaderboardResponse>()),
    record_check::CaseName);

TEST(UserChallengeRecordsBytes, TheTwoBoardEntriesOfOneNameDiffer) {
  Details::userchallengeleaderboard nested;
  nested.score = 1.5f;
  EXPECT_EQ(Encoded(nested), (Bytes{0x15, 0x00, 0x00, 0xC0, 0x3F}));
  nested.score = 0.0f;
  EXPECT_EQ(Encoded(nested), Bytes{});

  userchallengeleaderboard top;
  top.player_id = 1;
  top.score = -1;
  EXPECT_EQ(Encoded(top), (Bytes{0x08, 0x01, 0x10, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}));
  EXPECT_EQ(Encoded(LeaderboardUpdateResponse{}), Bytes{});
}

TEST(UserChallengeRecordsBytes, UnknownFieldsAreKept) {
  const Bytes anything = {0x08, 0x05, 0x12, 0x01, 'x'};
  EXPECT_EQ(Encoded(Decoded<Details>(anything)), anything);
  EXPECT_EQ(Encoded(Details{}), Bytes{});
  // Tag 5 of the player beside a score is unknown: written after tag 6.
  const Bytes info = {0x28, 0x03, 0x32, 0x01, 'f'};
  EXPECT_EQ(Encoded(Decoded<Details::PlayerInfo>(info)), (Bytes{0x32, 0x01, 'f', 0x28, 0x03}));
  // Tags from 16 take two header bytes.
  Details::UserChallengeBody body;
  body.name = "n";
  EXPECT_EQ(Encoded(body), (Bytes{0x82, 0x01, 0x01, 'n'}));
}

}  // namespace
