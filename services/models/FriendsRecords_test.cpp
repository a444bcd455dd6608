/*
 * Checks the friends records in two ways: against message classes generated by protobuf, and
 * against byte sequences written out by hand. The first shows agreement with the standard library,
 * the second pins the exact format, including defaults and unknown fields.
 */
#include "services/models/FriendsRecords.h"

#include <gtest/gtest.h>

#include "save/records/ProtoSerializer.h"
#include "save/records/testing/RecordCrossCheck.h"
#include "services/models/proto/friends_records.pb.h"

namespace {

using record_check::Bytes;
using record_check::Decoded;
using record_check::Encoded;
using record_check::KeepingRow;
using Friend = FriendsProfiles::FriendProfileData;
using Invitable = InvitableFriends::InvitableFriend;

class FriendsRecordsTest : public ::testing::TestWithParam<record_check::Case> {};

TEST_P(FriendsRecordsTest, MatchesStandardLibrary) { GetParam().check(); }

// Every record type of the header has a row, nested ones included, so a mismatch can be traced to
// the level where it arises. The underscores in the wirecheck names come from protoc, which joins
// nested message names that way. A new record needs a row here.
INSTANTIATE_TEST_SUITE_P(
    Records, FriendsRecordsTest,
    ::testing::Values(KeepingRow<FBLogin, wirecheck::FBLogin>(),
                      KeepingRow<FriendsProfiles, wirecheck::FriendsProfiles>(),
                      KeepingRow<Friend, wirecheck::FriendsProfiles_FriendProfileData>(),
                      KeepingRow<Friend::Picture, wirecheck::FriendsProfiles_FriendProfileData_Picture>(),
                      KeepingRow<Friend::Picture::Data, wirecheck::FriendsProfiles_FriendProfileData_Picture_Data>(),
                      KeepingRow<InvitableFriends, wirecheck::InvitableFriends>(),
                      KeepingRow<Invitable, wirecheck::InvitableFriends_InvitableFriend>(),
                      KeepingRow<Invitable::Picture, wirecheck::InvitableFriends_InvitableFriend_Picture>(),
                      KeepingRow<Invitable::Picture::Data, wirecheck::InvitableFriends_InvitableFriend_Picture_Data>(),
                      KeepingRow<FBPlayerProfile, wirecheck::FBPlayerProfile>(),
                      KeepingRow<FBPlayerProfile::Picture, wirecheck::FBPlayerProfile_Picture>(),
                      KeepingRow<FBPlayerProfile::Picture::Data, wirecheck::FBPlayerProfile_Picture_Data>()),
    record_check::CaseName);

// A key is the tag times 8 plus the wire type: 0A is tag 1 and 12 is tag 2, both with type 2 for
// length-prefixed data.
TEST(FriendsRecordsBytes, LoginAndPictureBytes) {
  FBLogin login;
  login.fbId = "a";
  login.pid = "b";
  EXPECT_EQ(Encoded(login), (Bytes{0x0A, 0x01, 'a', 0x12, 0x01, 'b'}));
  EXPECT_EQ(Encoded(Friend::Picture::Data{}), (Bytes{0x08, 0x00}));

  // width stays 0 and leaves no bytes, yet the false flag still gives 08 00. The last pair is tag
  // 4 as a varint (20) with the value 50 (32).
  FBPlayerProfile::Picture::Data sized;
  sized.url = "u";
  sized.height = 50;
  EXPECT_EQ(Encoded(sized), (Bytes{0x08, 0x00, 0x12, 0x01, 'u', 0x20, 0x32}));
  EXPECT_EQ(Decoded<FBLogin>(Bytes{}), FBLogin{});
}

TEST(FriendsRecordsBytes, FriendsInterleavedWithAnUnknownFieldAreAllKeptInOrder) {
  // Friend "x", unknown tag 9, friend "y".
  const Bytes bytes = {0x22, 0x03, 0x0A, 0x01, 'x', 0x48, 0x01, 0x22, 0x03, 0x0A, 0x01, 'y'};
  const auto read = Decoded<FriendsProfiles>(bytes);
  // Stops the test here on a wrong count, since the lines below index both entries.
  ASSERT_EQ(read.profiles.size(), 2u);
  EXPECT_EQ(read.profiles[0].id, std::optional<std::string>("x"));
  EXPECT_EQ(read.profiles[1].id, std::optional<std::string>("y"));
  // The store holds the raw key and value: 48 is tag 9 as a varint, followed by 1.
  EXPECT_EQ(read.extensions, (Bytes{0x48, 0x01}));
}

}  // namespace
