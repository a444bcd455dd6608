#include "shell/sync/ZbSnapshotCloudSync.h"

#include <gtest/gtest.h>

#include "core/config/ConfigBase.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/WallClock.h"
#include "platform/ZbNotificationCenter.h"
#include "platform/local/LocalSupportMenu.h"
#include "platform/testing/LocalBackends.h"
#include "progression/ZbPlayerSettings.h"
#include "save/records/PlayerModel.h"
#include "save/records/SmallProgressRecords.h"
#include "save/store/Base64.h"
#include "save/store/ProtoIO.h"
#include "save/store/ZbUID.h"
#include "services/backend/testing/StandInFixture.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Conflict = std::shared_ptr<ZbSnapshotCloudSync::CloudSyncConflict>;
constexpr const char* kMenu = "MenuSceneDemo";
constexpr const char* kPid = "777";

// Two game data folders (two devices of one player) on one running stand-in. One device runs at a
// time: switching is a new process on that device's files.
class SnapshotSyncTest : public services::testing::StandInTest {
 protected:
  void SetUp() override {
    StandInTest::SetUp();
    deviceA->files["zbuid.txt"] = Text("install-a");
    deviceB->files["zbuid.txt"] = Text("install-b");
    server->LinkInstall("install-a", kPid);
    server->LinkInstall("install-b", kPid);
    Switch(deviceA);
  }

  static Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }
  // The bytes of a rating prompt record ("rd.bytes").
  static Bytes Rating(int timesShown) {
    AppRateDAO rating;
    rating.timesRateShown = timesShown;
    return *ProtoIO::SerializeToByteArray(rating);
  }

  void Switch(const std::shared_ptr<MemoryFileStore>& device) {
    files = device;
    ZbUID::uid.clear();
    Restart();
    auto config = std::make_shared<ConfigBase>();
    config->cloudSyncType = ConfigBase::ZbFileIOCloudSyncTypes::ZbSnapshotCloudSync;
    config->menuSceneName = kMenu;
    ConfigBase::SetInstance(config);
    engine::SceneManager::RegisterScene(kMenu, [] {});
    engine::SceneManager::RegisterScene("Match", [] {});
    engine::SceneManager::LoadSceneNow(kMenu);
    conflicts.clear();
    resolvedMessages = 0;
    sync = ZbSnapshotCloudSync::snapshotInstance();
    ASSERT_TRUE(sync);
    connections.clear();
    connections.push_back(sync->onConflict().Connect([this](Conflict c) { conflicts.push_back(std::move(c)); }));
    connections.push_back(ZbNotificationCenter::instance()->onMessage().Connect([this](const std::string& message) {
      if (message == ZbSnapshotCloudSync::MESSAGE_CONFLICT_RESOLVED) ++resolvedMessages;
    }));
  }

  // A change of progress saved while the player may cloud-sync.
  void Play(int coins, const Bytes& rating) {
    ZbPlayerSettings& settings = ZbPlayerSettings::instance();
    settings.Model().canCloudSync = true;
    settings.Model().coins = coins;
    settings.Save();
    ZbFileIOCloudSync::instance()->GetDefaultFileIO().Write("rd.bytes", rating);
  }

  // One exchange with the standard completion, to its end.
  void Exchange() {
    bool done = false;
    sync->SynchronizeNow([this, &done](ZbServerRequestsBackend::ServerRequest& request) {
      sync->HandleSyncRequestResult(request);
      done = true;
    });
    ASSERT_TRUE(StepUntil([&] { return done; }));
    ASSERT_TRUE(StepUntil([&] { return !sync->isSynchronizationInProgress(); }));
  }

  static void ServeCloud(BackendStandIn& server, const CloudSyncData& answer) {
    auto bytes = ProtoIO::SerializeToByteArray(answer);
    server.SetFault("cs/get", BackendStandIn::Fault{200, std::string(bytes->begin(), bytes->end())});
  }

  static CloudSyncData::CloudSyncFile Entry(std::string key, std::string data) {
    CloudSyncData::CloudSyncFile file;
    file.key = std::move(key);
    file.data = std::move(data);
    file.guid = std::string();
    return file;
  }

  std::shared_ptr<MemoryFileStore> deviceA = std::make_shared<MemoryFileStore>();
  std::shared_ptr<MemoryFileStore> deviceB = std::make_shared<MemoryFileStore>();
  engine::Ref<ZbSnapshotCloudSync> sync;
  std::vector<Conflict> conflicts;
  int resolvedMessages = 0;
  std::vector<engine::ScopedConnection> connections;
};

TEST_F(SnapshotSyncTest, ANewerCloudSnapshotIsTakenSilentlyAndTheModelsReload) {
  Play(500, Rating(123));
  ASSERT_TRUE(sync->haveLocalChanges());
  Exchange();
  EXPECT_FALSE(sync->haveLocalChanges());
  EXPECT_EQ(sync->activeSnapshot.serverSnapAcceptedVersion, 0);
  const Bytes playerA = deviceA->files["player.bytes"];

  Switch(deviceB);
  EXPECT_NE(ZbPlayerSettings::instance().Model().coins, 500);
  EXPECT_FALSE(sync->haveLocalChanges());
  Exchange();
  EXPECT_EQ(deviceB->files["player.bytes"], playerA);
  EXPECT_EQ(deviceB->files["rd.bytes"], Rating(123));
  EXPECT_EQ(ZbPlayerSettings::instance().Model().coins, 500) << "the player model was reloaded";
  EXPECT_TRUE(conflicts.empty());
  EXPECT_EQ(resolvedMessages, 1);
  EXPECT_EQ(sync->activeSnapshot.serverSnapAcceptedVersion, 0);
  EXPECT_FALSE(sync->haveLocalChanges());
}

TEST_F(SnapshotSyncTest, AnUploadAnsweredWithAnotherDevicesSnapshotIsAConflictSettledEitherWay) {
  for (const bool cloud : {true, false}) {
    SCOPED_TRACE(cloud ? "Cloud" : "Local");
    deviceA = std::make_shared<MemoryFileStore>();
    deviceB = std::make_shared<MemoryFileStore>();
    deviceA->files = {{"zbuid.txt", Text("install-a")}};
    deviceB->files = {{"zbuid.txt", Text("install-b")}};
    server->Stop();
    server = std::make_unique<BackendStandIn>(BackendStandIn::Options::WithKeys(kPrivateKey, kPublicKey));
    ASSERT_TRUE(server->Start());
    server->LinkInstall("install-a", kPid);
    server->LinkInstall("install-b", kPid);

    Switch(deviceA);
    Play(500, Rating(1));
    Exchange();
    const Bytes playerA = deviceA->files["player.bytes"];

    Switch(deviceB);
    Play(900, Rating(2));
    const Bytes playerB = deviceB->files["player.bytes"];
    Exchange();
    ASSERT_EQ(conflicts.size(), 1u);
    EXPECT_TRUE(sync->isInConflict());
    EXPECT_EQ(deviceB->files["player.bytes"], playerB) << "nothing is taken before the player chooses";

    if (cloud) {
      conflicts[0]->ResolveConflictUsingServerVersion();
      EXPECT_EQ(deviceB->files["player.bytes"], playerA);
      EXPECT_EQ(deviceB->files["rd.bytes"], Rating(1));
      EXPECT_EQ(ZbPlayerSettings::instance().Model().coins, 500);
    } else {
      conflicts[0]->ResolveConflictUsingLocalVersion();
      ASSERT_TRUE(StepUntil([&] { return !sync->isSynchronizationInProgress(); }));
      EXPECT_EQ(deviceB->files["player.bytes"], playerB);
      EXPECT_FALSE(sync->haveLocalChanges());
    }
    EXPECT_FALSE(sync->isInConflict());
    EXPECT_EQ(resolvedMessages, 1);

    Switch(deviceA);
    Exchange();
    EXPECT_TRUE(conflicts.empty());
    const Bytes& expected = cloud ? playerA : playerB;
    EXPECT_EQ(deviceA->files["player.bytes"], expected);
    EXPECT_EQ(deviceA->files["rd.bytes"], Rating(cloud ? 1 : 2));
    EXPECT_EQ(deviceB->files["player.bytes"], expected);
  }
}

TEST_F(SnapshotSyncTest, WithoutCloudSyncForThePlayerSavesMakeNoGuid) {
  ZbPlayerSettings& settings = ZbPlayerSettings::instance();
  settings.Model().canCloudSync = false;
  const Bytes bookkeeping = files->files["snapshotSync.bytes"];
  settings.Save();
  EXPECT_EQ(&ZbFileIOCloudSync::instance()->GetDefaultFileIO(), &ZbFileIO::instance());
  EXPECT_FALSE(sync->activeSnapshot.localGuid.has_value());
  EXPECT_FALSE(sync->haveLocalChanges());
  EXPECT_EQ(files->files["snapshotSync.bytes"], bookkeeping);

  settings.Model().canCloudSync = true;
  settings.Save();
  ASSERT_TRUE(sync->activeSnapshot.localGuid.has_value());
  EXPECT_EQ(sync->activeSnapshot.localGuid->size(), 36u);
  EXPECT_TRUE(sync->haveLocalChanges());
}

TEST_F(SnapshotSyncTest, TheRoutineWaitsThirtySecondsOfRealTimeInTheMenuAndTwoMinutesAfterAFailure) {
  LocalSupportMenuInUse()->SetNetworkConnected(false);
  engine::Time::SetTimeScale(0);
  engine::ScopedWallClock clock(engine::WallClock::UtcNowTicks());
  Play(10, Rating(1));
  engine::LogCapture log;
  const auto syncs = [&] {
    size_t count = 0;
    for (const auto& line : log.lines()) count += line.text == "Sync now";
    return count;
  };
  // Seconds of real time, a frame each.
  auto syncsAfter = [&](int seconds) {
    log.Clear();
    for (int i = 0; i < seconds; ++i) {
      engine::WallClock::Advance(engine::WallClock::kTicksPerSecond);
      engine::Runtime::Step(1.0f);
    }
    return syncs();
  };
  EXPECT_EQ(syncsAfter(29), 0u);
  EXPECT_EQ(syncsAfter(3), 1u);
  ASSERT_TRUE(sync->lastFinishedRequest);
  EXPECT_NE(sync->lastFinishedRequest->status, ZbServerRequestsBackend::ServerRequest::RequestStatus::Success);
  EXPECT_EQ(syncsAfter(100), 0u) << "a failed attempt waits 120 s";
  EXPECT_EQ(syncsAfter(25), 1u);

  // Frames that pass faster than real time (a headless run's) do not hurry the retries: ten
  // thousand frames of a minute each in one second of real time make no attempt.
  log.Clear();
  for (int i = 0; i < 10000; ++i) {
    if (i % 1000 == 0) engine::WallClock::Advance(engine::WallClock::kTicksPerSecond / 10);
    engine::Runtime::Step(60.0f);
  }
  EXPECT_EQ(syncs(), 0u);
  EXPECT_EQ(syncsAfter(119), 1u);

  // Outside the menu the delay runs on, and the sync waits for the menu.
  LocalSupportMenuInUse()->SetNetworkConnected(true);
  // The exchange with the stand-in on the system's clock, then the clock held again.
  engine::WallClock::UseSystemClock();
  Exchange();
  engine::WallClock::SetUtcTicks(engine::WallClock::UtcNowTicks(), 0);
  ASSERT_FALSE(sync->haveLocalChanges());
  engine::SceneManager::LoadSceneNow("Match");
  Play(11, Rating(2));
  EXPECT_EQ(syncsAfter(200), 0u);
  engine::SceneManager::LoadSceneNow(kMenu);
  EXPECT_EQ(syncsAfter(2), 1u);
  engine::Time::SetTimeScale(1);
}

TEST_F(SnapshotSyncTest, CloudFilesAreTakenOnlyUnderTheSyncedNamesAndAllOrNone) {
  Play(10, Rating(55));
  Exchange();
  const auto before = deviceA->files;
  const Bytes rating = Rating(987);

  struct Case {
    const char* label;
    std::vector<CloudSyncData::CloudSyncFile> entries;
    bool taken;
  };
  const Case cases[] = {
      {"foreign keys are refused",
       {Entry("../x.bytes", "AQ=="), Entry("snapshotSync.bytes", "AQ=="), Entry("l.byte", "AQ=="),
        Entry("dir/rd.bytes", "AQ=="), Entry("rd.bytes", base64::Encode(rating))},
       true},
      {"one undecodable entry", {Entry("rd.bytes", base64::Encode(rating)), Entry("cs.bytes", "!!")}, false},
      {"an unreadable player record",
       {Entry("rd.bytes", base64::Encode(rating)), Entry("player.bytes", "/w==")},
       false},
      {"an unreadable career score record",
       {Entry("rd.bytes", base64::Encode(rating)), Entry("cs.bytes", base64::Encode(Bytes{0xff}))},
       false},
      {"an unreadable rating record", {Entry("rd.bytes", base64::Encode(Bytes{1, 2, 3}))}, false},
      {"a file without a record in this build",
       {Entry("rd.bytes", base64::Encode(rating)), Entry("AdLog.bytes", "AQ==")},
       false},
      {"an empty entry keeps the local file",
       {Entry("player.bytes", ""), Entry("rd.bytes", base64::Encode(rating))},
       true},
  };
  int nextId = 5;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    for (const auto& [name, bytes] : before) deviceA->files[name] = bytes;
    sync->UpdateLastKnownServerValues(0, sync->activeSnapshot.localGuid.value_or(""),
                                      sync->activeSnapshot.localGuid.value_or(""));
    CloudSyncData cloud;
    cloud.snapshotId = nextId++;
    cloud.snapshotGUID = "cloud-" + std::to_string(cloud.snapshotId);
    cloud.files = c.entries;
    ServeCloud(*server, cloud);
    engine::LogCapture log;
    Exchange();
    EXPECT_EQ(deviceA->files.at("player.bytes"), before.at("player.bytes"));
    EXPECT_EQ(deviceA->files.at("rd.bytes"), c.taken ? rating : before.at("rd.bytes"));
    for (const char* other : {"../x.bytes", "x.bytes", "dir/rd.bytes", "l.byte", "cs.bytes", "AdLog.bytes"}) {
      EXPECT_EQ(deviceA->files.count(other), 0u) << other;
    }
    EXPECT_EQ(sync->activeSnapshot.serverAcceptedGuid, c.taken ? cloud.snapshotGUID : *sync->activeSnapshot.localGuid);
    if (std::string(c.label) == "foreign keys are refused") {
      for (const char* key : {"'../x.bytes'", "'snapshotSync.bytes'", "'l.byte'", "'dir/rd.bytes'"}) {
        EXPECT_TRUE(log.Contains(key)) << key;
      }
    }
  }
}

TEST_F(SnapshotSyncTest, AnAnswerThatDoesNotDecodeIsAFailedExchange) {
  Play(10, Rating(5));
  Exchange();
  const auto before = deviceA->files;
  const SnapshotSyncInfo snapshot = sync->activeSnapshot;
  server->SetFault("cs/get", BackendStandIn::Fault{200, "\xff\xff not a record"});
  Exchange();
  ASSERT_TRUE(sync->lastFinishedRequest);
  EXPECT_NE(sync->lastFinishedRequest->status, ZbServerRequestsBackend::ServerRequest::RequestStatus::Success);
  EXPECT_EQ(sync->activeSnapshot, snapshot);
  EXPECT_EQ(deviceA->files, before);

  // A request that says Success without an answer record changes nothing either, and the next
  // queued exchange goes out.
  ZbServerRequestsBackend::GetCloudSyncDataRequest bare;
  bare.status = ZbServerRequestsBackend::ServerRequest::RequestStatus::Success;
  bool queuedRan = false;
  sync->pendingSyncRequests.push_back({[&](auto&) { queuedRan = true; }});
  sync->HandleSyncRequestResult(bare);
  EXPECT_EQ(sync->activeSnapshot, snapshot);
  ASSERT_TRUE(StepUntil([&] { return queuedRan; }));
}

TEST_F(SnapshotSyncTest, AConflictThePlayerIsAskedAboutOutlivesLaterExchanges) {
  Play(500, Rating(1));
  Exchange();
  Switch(deviceB);
  Play(900, Rating(2));
  Exchange();
  ASSERT_EQ(conflicts.size(), 1u);

  // The cloud moves on meanwhile; B's explicit exchanges do not cancel what B is asked.
  PlayerModel later;
  later.coins = 600;
  later.version = ZbPlayerSettings::kNewPlayerVersion;
  const Bytes laterBytes = *ProtoIO::SerializeToByteArray(later);
  CloudSyncData cloud;
  cloud.snapshotId = 1;
  cloud.snapshotGUID = "a-2";
  cloud.files = {Entry("player.bytes", base64::Encode(laterBytes)), Entry("rd.bytes", base64::Encode(Rating(3)))};
  auto encoded = ProtoIO::SerializeToByteArray(cloud);
  server->SetFault("cs/update", BackendStandIn::Fault{200, std::string(encoded->begin(), encoded->end())});
  Exchange();
  Exchange();
  EXPECT_TRUE(sync->isInConflict());
  EXPECT_EQ(conflicts.size(), 1u) << "announced once";
  ASSERT_EQ(sync->conflict, conflicts[0]);

  // The player's answer applies to the latest cloud snapshot.
  conflicts[0]->ResolveConflictUsingServerVersion();
  EXPECT_EQ(deviceB->files["player.bytes"], laterBytes);
  EXPECT_EQ(deviceB->files["rd.bytes"], Rating(3));
  EXPECT_EQ(ZbPlayerSettings::instance().Model().coins, 600);
  EXPECT_FALSE(sync->isInConflict());
}

// A device whose bookkeeping is lost or unreadable but whose player has progress never takes the
// cloud's snapshot silently: the player decides, and until then every local file stays as it was.
TEST_F(SnapshotSyncTest, LostBookkeepingWithLocalProgressMakesACloudSnapshotAConflict) {
  for (const bool unreadable : {false, true}) {
    SCOPED_TRACE(unreadable ? "unreadable" : "lost");
    Switch(deviceA);
    Play(500 + unreadable, Rating(1));
    Exchange();
    const Bytes playerA = deviceA->files["player.bytes"];

    Switch(deviceB);
    Play(900, Rating(2));
    const auto beforeB = deviceB->files;
    if (unreadable) {
      deviceB->files["snapshotSync.bytes"] = Bytes{0xff, 0xff};
    } else {
      deviceB->files.erase("snapshotSync.bytes");
    }
    Switch(deviceB);
    EXPECT_TRUE(sync->haveLocalChanges());
    Exchange();
    ASSERT_EQ(conflicts.size(), 1u);
    EXPECT_EQ(deviceB->files["player.bytes"], beforeB.at("player.bytes"));
    EXPECT_EQ(deviceB->files["rd.bytes"], beforeB.at("rd.bytes"));
    if (unreadable) {
      EXPECT_EQ(deviceB->files["snapshotSync.bytes.unreadable"], (Bytes{0xff, 0xff}));
    }
    conflicts[0]->ResolveConflictUsingServerVersion();
    EXPECT_EQ(deviceB->files["player.bytes"], playerA) << "taken once the player chose the cloud";
    deviceB->files.erase("snapshotSync.bytes.unreadable");
  }
}

// "Cloud" on a conflict whose cloud snapshot holds a file this build cannot read takes nothing and
// keeps the conflict open; "Local" still settles it.
TEST_F(SnapshotSyncTest, ACloudAnswerThatCannotBeTakenKeepsTheConflict) {
  Play(500, Rating(1));
  ZbFileIOCloudSync::instance()->GetDefaultFileIO().Write("cs.bytes", Bytes{0xff});
  Exchange();

  Switch(deviceB);
  Play(900, Rating(2));
  Exchange();
  ASSERT_EQ(conflicts.size(), 1u);
  const auto beforeB = deviceB->files;
  EXPECT_FALSE(conflicts[0]->ResolveConflictUsingServerVersion());
  EXPECT_TRUE(sync->isInConflict());
  EXPECT_FALSE(conflicts[0]->isResolved);
  EXPECT_EQ(deviceB->files, beforeB);
  EXPECT_EQ(resolvedMessages, 0);

  conflicts[0]->ResolveConflictUsingLocalVersion();
  ASSERT_TRUE(StepUntil([&] { return !sync->isSynchronizationInProgress(); }));
  EXPECT_FALSE(sync->isInConflict());
  EXPECT_EQ(deviceB->files["player.bytes"], beforeB.at("player.bytes"));
}

TEST_F(SnapshotSyncTest, ExplicitExchangesQueueInCallOrder) {
  std::vector<int> order;
  sync->SynchronizeNow([&](auto& request) {
    order.push_back(1);
    sync->HandleSyncRequestResult(request);
  });
  sync->SynchronizeNow([&](auto& request) {
    order.push_back(2);
    sync->HandleSyncRequestResult(request);
  });
  sync->SynchronizeNow([&](auto&) { order.push_back(3); });
  EXPECT_EQ(sync->pendingSyncRequests.size(), 2u);
  ASSERT_TRUE(StepUntil([&] { return order.size() == 3; }));
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

}  // namespace
