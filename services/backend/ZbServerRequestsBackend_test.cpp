#include "services/backend/ZbServerRequestsBackend.h"

#include <gtest/gtest.h>

#include "core/config/ConfigBase.h"
#include "platform/local/LocalSupportMenu.h"
#include "platform/testing/LocalBackends.h"
#include "save/store/Base64.h"
#include "save/store/ZbUID.h"
#include "services/backend/BackendRequests.h"
#include "services/backend/testing/StandInFixture.h"

namespace {

using Backend = ZbServerRequestsBackend;
using Status = Backend::ServerRequest::RequestStatus;
using services::testing::StandInTest;

// The guid is made from the text, so equal texts give equal records and a changed text changes
// both guid and data: "level 3" gets "guid-level 3". The data is the Base64 form, so expectations
// compare encoded text.
CloudSyncData OneFile(const std::string& key, const std::string& text, int revision) {
  CloudSyncData data;
  auto& file = data.files.emplace_back();
  file.key = key;
  file.revision = revision;
  file.guid = "guid-" + text;
  file.data = base64::Encode(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
  return data;
}

class BackendFlowTest : public StandInTest {
 protected:
  // Runs the cloud-save flow on the request; the request the completion got, or null.
  Backend::ServerRequest* Sync(const std::shared_ptr<Backend::CloudSyncRequest>& request, bool upload) {
    Backend::ServerRequest* completed = nullptr;
    int calls = 0;
    // Writes to locals of this call, which is why Sync waits for the completion before it returns.
    auto done = [&](Backend::ServerRequest& r) {
      completed = &r;
      ++calls;
    };
    if (upload) {
      ZbServerRequestsBackend::instance()->UpdateCSData(request, done);
    } else {
      ZbServerRequestsBackend::instance()->GetCSData(request, done);
    }
    // ASSERT_ macros return void and cannot be used in a function with a result. On a timeout the
    // failure is recorded here and the caller gets null.
    EXPECT_TRUE(StepUntil([&] { return calls > 0; }));
    EXPECT_EQ(calls, 1);
    return completed;
  }
};

TEST_F(BackendFlowTest, ThePlayerIdIsFetchedOnceThenKnownAndStored) {
  std::optional<std::string> pid;
  bool done = false;
  ZbServerRequestsBackend::instance()->StartCoroutine(
      ZbServerRequestsBackend::instance()->GetPlayerId([&](Backend::ServerRequest& r) {
        done = true;
        // The completion receives the base type. If the request is of another type, pid stays
        // empty and the assertion on it below fails.
        if (auto* id = dynamic_cast<Backend::IdRequest*>(&r)) pid = id->GetPid();
      }));
  ASSERT_TRUE(StepUntil([&] { return done; }));
  ASSERT_TRUE(pid);
  EXPECT_EQ(ZbServerRequestsBackend::instance()->cachedPlayerId(), *pid);
  EXPECT_EQ(ZbServerRequestsBackend::instance()->storage().lastKnownPid, pid);

  // Known now: the next flow makes no transfer.
  done = false;
  ZbServerRequestsBackend::instance()->StartCoroutine(ZbServerRequestsBackend::instance()->GetPlayerId(
      [&](Backend::ServerRequest& r) { done = r.status == Status::Success; }));
  // No frame is stepped between the start and this check, so the completion has to run inside
  // StartCoroutine itself. The count of 1 below covers both flows.
  EXPECT_TRUE(done);
  EXPECT_EQ(server->RequestCount("users/getId"), 1);

  // A new process that is offline answers with the stored id.
  Restart();
  // Has to follow Restart, which switches the network on again.
  LocalSupportMenuInUse()->SetNetworkConnected(false);
  std::optional<std::string> offline;
  done = false;
  ZbServerRequestsBackend::instance()->StartCoroutine(
      ZbServerRequestsBackend::instance()->GetPlayerId([&](Backend::ServerRequest& r) {
        done = true;
        // Set on success only, so a flow that merely ended leaves offline empty and the comparison
        // with pid fails.
        if (r.status == Status::Success) offline = dynamic_cast<Backend::IdRequest&>(r).GetPid();
      }));
  ASSERT_TRUE(StepUntil([&] { return done; }));
  EXPECT_EQ(offline, pid);
}

TEST_F(BackendFlowTest, ACloudSaveGoesUpAndComesBackWithItsSnapshot) {
  auto config = std::make_shared<ConfigBase>();
  config->cloudSyncType = ConfigBase::ZbFileIOCloudSyncTypes::ZbSnapshotCloudSync;
  ConfigBase::SetInstance(config);

  auto upload = std::make_shared<Backend::UpdateCloudSyncDataRequest>();
  upload->AddData(OneFile("player.bytes", "level 3", 0));
  upload->SetVersionInfo(1, "snap-1");
  ASSERT_EQ(Sync(upload, true), upload.get());
  ASSERT_EQ(upload->status, Status::Success) << upload->errorMessage();
  ASSERT_NE(upload->response(), nullptr);
  EXPECT_EQ(upload->response()->snapshotGUID, "snap-1");
  EXPECT_EQ(upload->GetRequestData()->files.front().key, std::optional<std::string>("player.bytes"));

  auto download = std::make_shared<Backend::GetCloudSyncDataRequest>();
  ASSERT_EQ(Sync(download, false), download.get());
  ASSERT_EQ(download->status, Status::Success) << download->errorMessage();
  ASSERT_NE(download->response(), nullptr);
  EXPECT_EQ(download->response()->snapshotId, 1);
  EXPECT_EQ(download->response()->snapshotGUID, "snap-1");
  ASSERT_EQ(download->response()->files.size(), 1u);
  // Built again from the same arguments as the upload, so the file must come back equal to the one
  // sent.
  EXPECT_EQ(download->response()->files.front(), OneFile("player.bytes", "level 3", 0).files.front());
  EXPECT_FALSE(download->GetRequestData());

  // An older snapshot does not replace the newer one; the answer shows what the server holds.
  auto stale = std::make_shared<Backend::UpdateCloudSyncDataRequest>();
  stale->AddData(OneFile("player.bytes", "level 1", 0));
  // Id 0 is below the 1 the server already holds.
  stale->SetVersionInfo(0, "snap-0");
  ASSERT_NE(Sync(stale, true), nullptr);
  // A refused upload still ends as Success, so the status does not tell whether the data was
  // taken. The returned GUID does: "snap-1" and not the "snap-0" just sent.
  ASSERT_EQ(stale->status, Status::Success);
  EXPECT_EQ(stale->response()->snapshotGUID, "snap-1");
}

TEST_F(BackendFlowTest, TwoDevicesOfOnePlayerShareTheirCloudSaveThroughOneServer) {
  // Device A: its own folder and install id.
  const auto folderA = files;
  ZbUID::uid = "device-a";
  auto upload = std::make_shared<Backend::UpdateCloudSyncDataRequest>();
  upload->AddData(OneFile("player.bytes", "from a", 1));
  ASSERT_NE(Sync(upload, true), nullptr);
  ASSERT_EQ(upload->status, Status::Success) << upload->errorMessage();
  // Read before Restart, while the back end still belongs to device A.
  const std::string pidA = ZbServerRequestsBackend::instance()->cachedPlayerId();

  // Device B: another folder and install id, linked to the same player at the server.
  files = std::make_shared<MemoryFileStore>();
  ZbUID::uid = "device-b";
  // The link must exist before device B first asks for its id, so that the answer is A's player.
  server->LinkInstall("device-b", pidA);
  // Restart registers whatever store files points to at that moment, so the folder has to be
  // swapped before it. folderA keeps the first store alive for the comparison at the end.
  Restart();
  auto download = std::make_shared<Backend::GetCloudSyncDataRequest>();
  ASSERT_NE(Sync(download, false), nullptr);
  ASSERT_EQ(download->status, Status::Success) << download->errorMessage();
  EXPECT_EQ(ZbServerRequestsBackend::instance()->cachedPlayerId(), pidA);
  ASSERT_EQ(download->response()->files.size(), 1u);
  EXPECT_EQ(download->response()->files.front().data, OneFile("player.bytes", "from a", 1).files.front().data);
  // Both folders know the player by the same id.
  EXPECT_EQ(folderA->files.at(ZbServerRequestsBackend::kStorageFilename),
            files->files.at(ZbServerRequestsBackend::kStorageFilename));
  // The id is static and survives Restart, so it is cleared by hand to keep "device-b" out of
  // later tests.
  ZbUID::uid.clear();
}

TEST_F(BackendFlowTest, AFlowWhoseIdOrNonceFailsCompletesWithTheRequestNotSent) {
  server->SetFault("client/nonce", BackendStandIn::Fault{500, "down"});
  auto download = std::make_shared<Backend::GetCloudSyncDataRequest>();
  ASSERT_EQ(Sync(download, false), download.get());
  // The nonce transfer failed, not this request. The 500 is not copied to it: it keeps NotSent and
  // an empty error message, and the server never sees a cs/get.
  EXPECT_EQ(download->status, Status::NotSent);
  EXPECT_TRUE(download->errorMessage().empty());
  EXPECT_EQ(server->RequestCount("cs/get"), 0);

  // Offline with no stored id: nothing goes out.
  server->SetFault("client/nonce", std::nullopt);
  // Drops any id the first half stored. With one left, the offline id lookup would succeed, as the
  // first test shows. It comes before Restart so that the new engine starts without it.
  files->files.clear();
  Restart();
  LocalSupportMenuInUse()->SetNetworkConnected(false);
  auto offline = std::make_shared<Backend::UpdateCloudSyncDataRequest>();
  offline->AddData(OneFile("player.bytes", "x", 0));
  ASSERT_EQ(Sync(offline, true), offline.get());
  EXPECT_EQ(offline->status, Status::NotSent);
  EXPECT_EQ(server->RequestCount("cs/update"), 0);
}

TEST_F(BackendFlowTest, TheUploadSendsSnapshotValuesOnlyForASnapshotAndSignsTheBody) {
  Backend::UpdateCloudSyncDataRequest request;
  request.AddData(OneFile("a", "b", 0));
  // The id and nonce are set by hand, so GetUrl can be checked without a transfer.
  request.SetPid("7");
  request.nonce = "n";
  const std::string perFile = request.GetUrl();
  EXPECT_EQ(perFile.find("snapshotId"), std::string::npos);
  // The app name "tt test" holds a space, which must appear as %20 in the query.
  EXPECT_NE(perFile.find("&app=tt%20test&pid=7&nonce=n&ap="), std::string::npos);
  request.AddData(OneFile("a", "c", 0));
  const std::string otherBody = request.GetUrl();
  // Only the body differs between the two URLs, so a changed tail from "&sig=" on shows that the
  // signature covers the body.
  EXPECT_NE(perFile.substr(perFile.find("&sig=")), otherBody.substr(otherBody.find("&sig=")));
  request.SetVersionInfo(0, "g");
  // A snapshot id of 0 is still sent: zero counts as a value, not as absent.
  EXPECT_NE(request.GetUrl().find("&nonce=n&snapshotId=0&snapshotGUID=g&ap="), std::string::npos);
  // A payload that does not decode reads back as an empty record.
  request.data = "not base64!";
  EXPECT_EQ(request.GetRequestData(), CloudSyncData{});
}

}  // namespace
