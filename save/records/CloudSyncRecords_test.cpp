#include "save/records/CloudSyncRecords.h"

#include <gtest/gtest.h>

#include "save/records/BackendStateRecords.h"
#include "save/records/ProtoSerializer.h"
#include "save/records/ZbUserLogin.h"
#include "save/records/proto/cloud_sync_payload.pb.h"
#include "save/records/proto/sync_state_records.pb.h"
#include "save/records/testing/RecordCrossCheck.h"

namespace {

using record_check::Bytes;
using record_check::Decoded;
using record_check::Encoded;
using record_check::KeepingRow;
using record_check::Row;

class SyncStateRecordsTest : public ::testing::TestWithParam<record_check::Case> {};

TEST_P(SyncStateRecordsTest, MatchesStandardLibrary) { GetParam().check(); }

INSTANTIATE_TEST_SUITE_P(
    Records, SyncStateRecordsTest,
    ::testing::Values(KeepingRow<CloudSyncData, wirecheck::CloudSyncData>(),
                      KeepingRow<CloudSyncData::CloudSyncFile, wirecheck::CloudSyncFileTwin>(),
                      Row<CloudSyncInfo, wirecheck::CloudSyncInfo>(),
                      Row<CloudSyncInfo::CloudSyncFileInfo, wirecheck::CloudSyncInfo_CloudSyncFileInfo>(),
                      Row<SnapshotSyncInfo, wirecheck::SnapshotSyncInfo>(),
                      Row<RequestCache, wirecheck::RequestCache>(),
                      Row<RequestCache::Request, wirecheck::RequestCache_Request>(),
                      Row<RequestsBackendStorage, wirecheck::RequestsBackendStorage>(),
                      Row<ZbUserLogin, wirecheck::ZbUserLogin>()),
    record_check::CaseName);

const Bytes kMinusOne{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01};

TEST(CloudSyncRecordsBytes, AFileWritesItsRevisionAlwaysAndItsTextsWhenSetEvenEmpty) {
  struct Case {
    const char* what;
    CloudSyncData::CloudSyncFile file;
    Bytes bytes;
  };
  CloudSyncData::CloudSyncFile empties;
  empties.key = "";
  empties.guid = "";
  empties.data = "";
  CloudSyncData::CloudSyncFile upload;
  upload.key = "pg.bytes";
  upload.revision = 4;
  upload.data = "";
  const Case cases[] = {
      {"nothing set", {}, {0x10, 0x00}},
      {"empty texts", empties, {0x0A, 0x00, 0x10, 0x00, 0x1A, 0x00, 0x22, 0x00}},
      {"a missing file's upload", upload, {0x0A, 0x08, 'p', 'g', '.', 'b', 'y', 't', 'e', 's', 0x10, 0x04, 0x22, 0x00}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Encoded(c.file), c.bytes);
    EXPECT_EQ(Decoded<CloudSyncData::CloudSyncFile>(c.bytes), c.file);
  }
}

TEST(CloudSyncRecordsBytes, APayloadLeavesOutAZeroIdAndAnEmptyGuid) {
  CloudSyncData payload;
  payload.snapshotGUID = "";
  EXPECT_TRUE(Encoded(payload).empty());
  payload.files.emplace_back();
  payload.snapshotId = -1;
  payload.snapshotGUID = "g";
  Bytes expected{0x0A, 0x02, 0x10, 0x00, 0x10};
  expected.insert(expected.end(), kMinusOne.begin(), kMinusOne.end());
  expected.insert(expected.end(), {0x1A, 0x01, 'g'});
  EXPECT_EQ(Encoded(payload), expected);
  EXPECT_EQ(Decoded<CloudSyncData>(expected), payload);
}

TEST(CloudSyncRecordsBytes, MembersOfANewerBackEndSurviveInThePayloadAndItsFiles) {
  // Payload: unknown 9 = 5, a file {unknown 7 = "x", revision 1}, snapshotId 7.
  const Bytes answer{0x48, 0x05, 0x0A, 0x05, 0x3A, 0x01, 'x', 0x10, 0x01, 0x10, 0x07};
  const auto payload = Decoded<CloudSyncData>(answer);
  ASSERT_EQ(payload.files.size(), 1u);
  EXPECT_EQ(payload.files[0].revision, 1);
  EXPECT_EQ(payload.snapshotId, 7);
  // Kept fields follow the known members of their record.
  EXPECT_EQ(Encoded(payload), (Bytes{0x0A, 0x05, 0x10, 0x01, 0x3A, 0x01, 'x', 0x10, 0x07, 0x48, 0x05}));

  // The per-file bookkeeping is a plain record: its own unknown fields go, its file states keep theirs.
  const Bytes info{0x0A, 0x09, 0x1A, 0x05, 0x3A, 0x01, 'x', 0x10, 0x01, 0x48, 0x01};
  EXPECT_EQ(Encoded(Decoded<CloudSyncInfo>(info)), (Bytes{0x0A, 0x07, 0x1A, 0x05, 0x10, 0x01, 0x3A, 0x01, 'x'}));
}

TEST(CloudSyncRecordsBytes, AFreshSnapshotBookkeepingWritesItsThreeVersionsAsTenByteVarints) {
  SnapshotSyncInfo fresh;
  fresh.localSnapVersion = fresh.serverSnapSentVersion = fresh.serverSnapAcceptedVersion = -1;
  Bytes expected;
  for (uint8_t header : {0x08, 0x18, 0x28}) {
    expected.push_back(header);
    expected.insert(expected.end(), kMinusOne.begin(), kMinusOne.end());
  }
  EXPECT_EQ(Encoded(fresh), expected);
  EXPECT_EQ(expected.size(), 33u);
  EXPECT_EQ(Decoded<SnapshotSyncInfo>(expected), fresh);

  // A version of 0 is left out and reads back as 0, not -1.
  fresh.serverSnapAcceptedVersion = 0;
  const auto back = Decoded<SnapshotSyncInfo>(Encoded(fresh));
  EXPECT_EQ(back.serverSnapAcceptedVersion, 0);
  EXPECT_EQ(Encoded(fresh).size(), 22u);
}

TEST(LoginRecord, ItsTextFormShowsNoTokenNorDeviceId) {
  ZbUserLogin login;
  login.deviceId = "device-4f2a";
  login.refreshToken = "refresh-9c1e";
  login.accessToken = "access-77d0";
  login.userId = "user-12";
  const std::string text = login.ToString();
  for (const char* secret : {"device-4f2a", "refresh-9c1e", "access-77d0"}) {
    EXPECT_EQ(text.find(secret), std::string::npos) << secret << " in " << text;
  }
  EXPECT_EQ(text, "ZbUserLogin(userId=\"user-12\", deviceId=set, accessToken=set, refreshToken=set)");
  std::ostringstream printed;
  PrintTo(login, &printed);
  EXPECT_EQ(printed.str(), text);

  // After a logout the access token is empty text.
  login.accessToken = "";
  login.refreshToken.reset();
  EXPECT_EQ(login.ToString(), "ZbUserLogin(userId=\"user-12\", deviceId=set, accessToken=empty, refreshToken=none)");
  const auto back = Decoded<ZbUserLogin>(Encoded(login));
  EXPECT_EQ(back.accessToken, std::optional<std::string>(""));
}

}  // namespace
