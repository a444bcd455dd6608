#include "services/cloud/ZbWhisperSyncFileIOSync.h"

#include <gtest/gtest.h>

#include "core/config/ConfigBase.h"
#include "engine/Log.h"
#include "engine/Services.h"
#include "engine/testing/EngineTest.h"
#include "save/records/PlayerModel.h"
#include "save/store/ProtoIO.h"
#include "save/testing/MemoryFileStore.h"
#include "services/cloud/ZbAmazonGameCircle.h"

namespace {

using Bytes = std::vector<uint8_t>;

class WhisperSyncTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Services::Put<ZbFileIO>(files);
  }
  std::shared_ptr<MemoryFileStore> files = std::make_shared<MemoryFileStore>();
};

// The configuration's own default is WhisperSync, and it is made as such: no fallback.
TEST_F(WhisperSyncTest, TheDefaultKindIsWhisperSyncAndSavesStayReadableLocally) {
  ConfigBase::SetInstance(std::make_shared<ConfigBase>());
  ASSERT_EQ(ConfigBase::instance().cloudSyncType, ConfigBase::ZbFileIOCloudSyncTypes::WhisperSync);
  engine::LogCapture log;
  auto facade = ZbFileIOCloudSync::instance();
  auto* whisper = dynamic_cast<ZbWhisperSyncFileIOSync*>(facade.get());
  ASSERT_NE(whisper, nullptr);
  EXPECT_FALSE(log.Contains("is not part of this build"));
  EXPECT_EQ(&facade->GetDefaultFileIO(), &whisper->local);

  PlayerModel player;
  player.coins = 77;
  ASSERT_TRUE(ProtoIO::SaveToFileCloudSync("player.bytes", player));
  EXPECT_EQ(files->files["player.bytes"], *ProtoIO::SerializeToByteArray(player)) << "the file holds the record";
  std::optional<PlayerModel> plain;
  ASSERT_TRUE(ProtoIO::LoadFromFile("player.bytes", plain));
  EXPECT_EQ(plain->coins, 77);
  std::optional<PlayerModel> throughSync;
  ASSERT_TRUE(ProtoIO::LoadFromFileCloudSync("player.bytes", throughSync));
  EXPECT_EQ(throughSync->coins, 77);
}

TEST_F(WhisperSyncTest, TheOffDeviceFormKeepsTheCloudValueInASecondFile) {
  ZbWhisperSyncFileIO local(true);
  ZbWhisperSyncFileIO cloud(false);
  auto bridge = ZbAmazonGameCircle::instance();
  ASSERT_TRUE(bridge);

  // Without syncWithServer the cloud sees nothing.
  EXPECT_TRUE(local.Write("rd.bytes", Bytes{4, 5}));
  EXPECT_EQ(local.Read("rd.bytes"), (Bytes{4, 5}));
  EXPECT_EQ(bridge->wsGetString("rd.bytes"), "BAU=");
  EXPECT_FALSE(cloud.FileExists("rd.bytes"));
  EXPECT_EQ(cloud.Read("rd.bytes"), std::nullopt);
  EXPECT_FALSE(bridge->wsIsInConflict("rd.bytes"));

  // An empty write stores the empty text: no file to read, though the name is set.
  EXPECT_TRUE(local.Write("e.bytes", Bytes{}));
  EXPECT_EQ(local.Read("e.bytes"), std::nullopt);
  EXPECT_TRUE(local.FileExists("e.bytes"));
  EXPECT_FALSE(local.FileExists("missing.bytes"));
  EXPECT_EQ(local.ReadText("missing.bytes"), std::nullopt);

  bridge->syncWithServer = true;
  EXPECT_TRUE(local.Write("rd.bytes", std::string("hi")));
  EXPECT_EQ(files->files["rd.bytes.cloud"], (Bytes{'h', 'i'}));
  EXPECT_TRUE(cloud.FileExists("rd.bytes"));
  EXPECT_EQ(cloud.ReadText("rd.bytes"), "hi");
  EXPECT_TRUE(bridge->wsIsInConflict("rd.bytes"));
  EXPECT_FALSE(bridge->wsIsInConflict("e.bytes"));
}

// A store that refuses to write one file name.
class RefusingStore : public MemoryFileStore {
 public:
  std::string refused;
  bool Write(const std::string& path, const std::string& text) override {
    return path != refused && MemoryFileStore::Write(path, text);
  }
  bool Write(const std::string& path, const std::vector<uint8_t>& bytes) override {
    return path != refused && MemoryFileStore::Write(path, bytes);
  }
  using ZbFileIO::Write;
};

// A write the store refuses, the local value's or (while syncing) the cloud value's, is reported
// as failed, up to the save through the facade.
TEST_F(WhisperSyncTest, AWriteTheStoreRefusesIsReportedAsFailed) {
  struct Case {
    const char* refused;
    bool syncWithServer;
    bool written;
  };
  const Case cases[] = {
      {"", false, true},
      {"", true, true},
      {"player.bytes", false, false},
      {"player.bytes", true, false},
      {"player.bytes.cloud", false, true},
      {"player.bytes.cloud", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.refused) + (c.syncWithServer ? " syncing" : ""));
    auto store = std::make_shared<RefusingStore>();
    store->refused = c.refused;
    engine::Services::Put<ZbFileIO>(store);
    auto bridge = ZbAmazonGameCircle::instance();
    ASSERT_TRUE(bridge);
    bridge->syncWithServer = c.syncWithServer;
    ZbWhisperSyncFileIO local(true);
    EXPECT_EQ(local.Write("player.bytes", Bytes{1, 2, 3}), c.written);
    EXPECT_EQ(bridge->wsSetBytes("player.bytes", Bytes{1, 2, 3}, false), c.written);

    ConfigBase::SetInstance(std::make_shared<ConfigBase>());
    PlayerModel player;
    player.coins = 5;
    EXPECT_EQ(ProtoIO::SaveToFileCloudSync("player.bytes", player), c.written);
  }
}

TEST(ZbAmazonGameCircleTest, TextsThatAreNotBase64ReadAsNoBytes) {
  EXPECT_EQ(ZbAmazonGameCircle::getBytes(""), std::nullopt);
  EXPECT_EQ(ZbAmazonGameCircle::getBytes("%%%"), std::nullopt);
  EXPECT_EQ(ZbAmazonGameCircle::getBytes("BAU="), (Bytes{4, 5}));
}

}  // namespace
