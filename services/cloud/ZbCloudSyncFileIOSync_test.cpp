#include "save/sync/ZbCloudSyncFileIOSync.h"

#include <gtest/gtest.h>

#include "core/config/ConfigBase.h"
#include "core/testing/SeamOverride.h"
#include "engine/Runtime.h"
#include "engine/WallClock.h"
#include "save/store/Base64.h"
#include "save/store/ZbUID.h"
#include "services/backend/testing/StandInFixture.h"

namespace {

using Bytes = std::vector<uint8_t>;
constexpr const char* kPid = "555";

// The per-file kind on two devices of one player against a running stand-in; one device runs at
// a time.
class PerFileSyncTest : public services::testing::StandInTest {
 protected:
  void SetUp() override {
    StandInTest::SetUp();
    deviceA->files["zbuid.txt"] = Bytes{'a'};
    deviceB->files["zbuid.txt"] = Bytes{'b'};
    server->LinkInstall("a", kPid);
    server->LinkInstall("b", kPid);
    Switch(deviceA);
  }

  void Switch(const std::shared_ptr<MemoryFileStore>& device) {
    files = device;
    ZbUID::uid.clear();
    Restart();
    auto config = std::make_shared<ConfigBase>();
    config->cloudSyncType = ConfigBase::ZbFileIOCloudSyncTypes::ZbCloudSync;
    ConfigBase::SetInstance(config);
    auto facade = ZbFileIOCloudSync::instance();
    sync = engine::Ref<ZbCloudSyncFileIOSync>(dynamic_cast<ZbCloudSyncFileIOSync*>(facade.get()));
    ASSERT_TRUE(sync) << "the configured kind, never the base facade";
  }

  // One exchange now, to its answer.
  void Sync() {
    bool answered = false;
    auto connection = sync->onNewCloudData().Connect([&answered](ZbCloudSyncFileIOSync&) { answered = true; });
    sync->synchronize();
    ASSERT_TRUE(StepUntil([&] { return answered; }));
  }

  void Save(const std::string& name, const Bytes& bytes) { sync->GetDefaultFileIO().Write(name, bytes); }

  std::optional<CloudSyncData::CloudSyncFile> Stored(const std::string& name) {
    auto stored = server->StoredSave(kAppName, kPid);
    if (!stored) return std::nullopt;
    for (const auto& file : stored->files) {
      if (file.key == name) return file;
    }
    return std::nullopt;
  }

  std::shared_ptr<MemoryFileStore> deviceA = std::make_shared<MemoryFileStore>();
  std::shared_ptr<MemoryFileStore> deviceB = std::make_shared<MemoryFileStore>();
  engine::Ref<ZbCloudSyncFileIOSync> sync;
};

TEST_F(PerFileSyncTest, UploadsStagedFilesDownloadsTheRestAndFlagsForeignVersions) {
  // A uploads a new file: the server keeps A's GUID at revision 0, A is in step with it.
  Save("a.bytes", Bytes{1});
  const std::string guidA = sync->GetLocalFileGuid("a.bytes");
  ASSERT_EQ(guidA.size(), 36u);
  EXPECT_TRUE(sync->IsStaged(*sync->GetCloudSyncFileInfo("a.bytes")));
  Sync();
  ASSERT_TRUE(Stored("a.bytes"));
  EXPECT_EQ(Stored("a.bytes")->guid, guidA);
  EXPECT_EQ(Stored("a.bytes")->revision, 0);
  EXPECT_EQ(Stored("a.bytes")->data, base64::Encode(Bytes{1}));
  EXPECT_FALSE(sync->IsStaged(*sync->GetCloudSyncFileInfo("a.bytes")));
  EXPECT_FALSE(sync->IsInConflict("a.bytes")) << "the server holds this device's upload";
  EXPECT_EQ(deviceA->files.count("cloudSyncInfo.bytes"), 1u);

  // B has nothing staged: a download. A file B never saw is in conflict, with the server's GUID
  // as its local one (so not staged), and B's local files stay as they are.
  Switch(deviceB);
  const int updates = server->RequestCount("cs/update");
  Sync();
  EXPECT_EQ(server->RequestCount("cs/update"), updates);
  EXPECT_TRUE(sync->IsInConflict("a.bytes"));
  EXPECT_EQ(sync->GetLocalFileGuid("a.bytes"), guidA);
  EXPECT_EQ(sync->GetServerFileGuid("a.bytes"), guidA);
  EXPECT_EQ(sync->GetServerBytes("a.bytes"), Bytes{1});
  EXPECT_FALSE(sync->IsStaged(*sync->GetCloudSyncFileInfo("a.bytes")));
  EXPECT_EQ(deviceB->files.count("a.bytes"), 0u);
  sync->MarkResolved("a.bytes");
  EXPECT_FALSE(sync->IsInConflict("a.bytes"));

  // B saves over it: revision 1 replaces the server's file, and B's own upload is no conflict.
  Save("a.bytes", Bytes{2});
  Sync();
  EXPECT_EQ(Stored("a.bytes")->revision, 1);
  EXPECT_EQ(Stored("a.bytes")->data, base64::Encode(Bytes{2}));
  EXPECT_FALSE(sync->IsInConflict("a.bytes"));
  EXPECT_EQ(sync->GetPreviousServerFileGuid("a.bytes"), guidA);
  EXPECT_EQ(sync->GetPreviousServerBytes("a.bytes"), Bytes{1});

  // A saves too, from its older base: the server keeps B's, A's file is flagged, stays as A
  // saved it and stays staged for the next sync.
  Switch(deviceA);
  Save("a.bytes", Bytes{3});
  Sync();
  EXPECT_EQ(Stored("a.bytes")->data, base64::Encode(Bytes{2}));
  EXPECT_TRUE(sync->IsInConflict("a.bytes"));
  EXPECT_EQ(sync->GetServerBytes("a.bytes"), Bytes{2});
  EXPECT_EQ(sync->GetLocalBytes("a.bytes"), Bytes{3});
  EXPECT_EQ(deviceA->files["a.bytes"], Bytes{3});
  EXPECT_TRUE(sync->IsStaged(*sync->GetCloudSyncFileInfo("a.bytes")));

  // Its next upload carries revision 2 and wins; that answer clears the flag.
  Sync();
  EXPECT_EQ(Stored("a.bytes")->data, base64::Encode(Bytes{3}));
  EXPECT_EQ(Stored("a.bytes")->revision, 2);
  EXPECT_FALSE(sync->IsInConflict("a.bytes"));
}

TEST_F(PerFileSyncTest, AFailedExchangeChangesNoFileState) {
  Save("a.bytes", Bytes{1});
  const CloudSyncInfo before = sync->cloudSyncInfo;
  server->SetFault("cs/update", BackendStandIn::Fault{500, "down", "text/plain"});
  int answers = 0;
  auto connection = sync->onNewCloudData().Connect([&answers](ZbCloudSyncFileIOSync&) { ++answers; });
  sync->synchronize();
  ASSERT_TRUE(StepUntil([&] { return answers == 1; }));
  EXPECT_EQ(sync->cloudSyncInfo, before);
  EXPECT_TRUE(sync->IsStaged(*sync->GetCloudSyncFileInfo("a.bytes")));
}

// The delay counts game time; past maxSyncFrequency syncs in a minute the next one waits for the
// minute's end, and the first one after it opens a new window with the configured delay.
TEST_F(PerFileSyncTest, DelayedSyncsAreOneAtATimeAndLimitedPerMinute) {
  engine::Object::DestroyImmediate(sync->gameObject());  // only this test's own sync runs
  engine::ScopedWallClock clock(engine::WallClock::UtcNowTicks());
  auto config = std::make_shared<ConfigBase>();
  config->cloudSyncType = ConfigBase::ZbFileIOCloudSyncTypes::ZbCloudSync;
  config->cloudSyncTimeDelay = 5;
  config->maxSyncFrequency = 3;
  ConfigBase::SetInstance(config);
  int sent = 0;
  const SeamOverride<ZbCloudSyncFileIOSync::Exchange> keepExchange;
  Seam<ZbCloudSyncFileIOSync::Exchange>::Emplace(
      [&sent](ZbCloudSyncFileIOSync&, std::optional<CloudSyncData>, ZbCloudSyncFileIOSync::Answer answer) {
        ++sent;
        answer(false, std::nullopt);
      });
  auto object = engine::GameObject::Create("per-file");
  auto own = object->AddComponent<ZbCloudSyncFileIOSync>();
  own->Init();  // the first delayed sync
  auto seconds = [](int n) {
    for (int i = 0; i < n * 10; ++i) engine::Runtime::Step(0.1f);
  };
  own->GetDefaultFileIO().Write("a.bytes", Bytes{1});  // waits with the one scheduled
  seconds(4);
  EXPECT_EQ(sent, 0);
  seconds(2);
  EXPECT_EQ(sent, 1);

  own->SyncWithDelay();  // the second of the window, below the limit: the configured delay
  seconds(6);
  EXPECT_EQ(sent, 2);
  own->SyncWithDelay();  // the third reaches the limit: until the minute is over (the clock stands)
  seconds(30);
  EXPECT_EQ(sent, 2);
  seconds(31);
  EXPECT_EQ(sent, 3);

  engine::WallClock::Advance(61 * engine::WallClock::kTicksPerSecond);
  own->SyncWithDelay();
  EXPECT_EQ(own->syncCountForMinute, 0);
  seconds(6);
  EXPECT_EQ(sent, 4);
}

}  // namespace
