#include "save/sync/CloudSnapshotFiles.h"

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "save/store/Base64.h"
#include "save/store/ZbFileIOMotor.h"
#include "save/testing/MemoryFileStore.h"

namespace {

using Bytes = std::vector<uint8_t>;

CloudSyncData::CloudSyncFile Entry(std::string key, std::string data) {
  CloudSyncData::CloudSyncFile file;
  file.key = std::move(key);
  file.data = std::move(data);
  file.guid = std::string();
  return file;
}

std::string B64(const Bytes& bytes) { return base64::Encode(bytes); }

class CloudSnapshotFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    store.files["a.bytes"] = {1, 2, 3};
    store.files["b.bytes"] = {4, 5};
  }
  MemoryFileStore store;
  const std::vector<std::string> allowed{"a.bytes", "b.bytes", "c.bytes"};
};

TEST_F(CloudSnapshotFilesTest, ThePayloadCarriesEveryNamedFileInOrderAndKeepsOwnerOnlyFilesHome) {
  ZbFileIOMotor::SetOwnerOnly("secret.byte");
  store.files["secret.byte"] = {9};
  engine::LogCapture log;
  const CloudSyncData payload =
      CloudSnapshotFiles::BuildPayload({"b.bytes", "missing.bytes", "secret.byte", "a.bytes"}, store, -1, "g-1");
  EXPECT_EQ(payload.snapshotId, -1);
  EXPECT_EQ(payload.snapshotGUID, "g-1");
  ASSERT_EQ(payload.files.size(), 3u);
  EXPECT_EQ(payload.files[0].key, "b.bytes");
  EXPECT_EQ(payload.files[0].data, B64({4, 5}));
  EXPECT_EQ(payload.files[1].key, "missing.bytes");
  EXPECT_EQ(payload.files[1].data, "");
  EXPECT_EQ(payload.files[2].key, "a.bytes");
  for (const auto& file : payload.files) {
    EXPECT_EQ(file.revision, 0);
    EXPECT_EQ(file.guid, "");
  }
  EXPECT_TRUE(log.Contains("secret.byte"));
}

TEST_F(CloudSnapshotFilesTest, KeysOutsideTheSyncedFilesAreRefusedAndTheRestIsTaken) {
  CloudSyncData cloud;
  for (const char* key : {"../a.bytes", "/etc/passwd", "sub/a.bytes", "..", "snapshotSync.bytes", ""}) {
    cloud.files.push_back(Entry(key, B64({7, 7})));
  }
  cloud.files.push_back(Entry("a.bytes", B64({10, 11})));
  engine::LogCapture log;
  EXPECT_TRUE(CloudSnapshotFiles::TakeCloudFiles(cloud, allowed, store));
  EXPECT_EQ(store.files.size(), 2u) << "no other file was made";
  EXPECT_EQ(store.files["a.bytes"], (Bytes{10, 11}));
  EXPECT_EQ(store.files["b.bytes"], (Bytes{4, 5}));
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 6u);
  EXPECT_TRUE(log.Contains("refused the cloud file '..'"));
}

TEST_F(CloudSnapshotFilesTest, OneBadEntryLeavesEveryLocalFileAsItWas) {
  const auto before = store.files;
  const struct {
    const char* label;
    std::string badData;
  } cases[] = {{"not Base64", "@@@"}, {"bad padding", "AQI"}, {"fails the file check", B64({0xFF})}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    CloudSyncData cloud;
    cloud.files.push_back(Entry("a.bytes", B64({20})));
    cloud.files.push_back(Entry("c.bytes", B64({21})));
    cloud.files.push_back(Entry("b.bytes", c.badData));
    const auto check = [](const std::string&, std::span<const uint8_t> bytes) {
      return bytes.empty() || bytes[0] != 0xFF;
    };
    EXPECT_FALSE(CloudSnapshotFiles::TakeCloudFiles(cloud, allowed, store, check));
    EXPECT_EQ(store.files, before);
  }
}

TEST_F(CloudSnapshotFilesTest, AnEmptyCloudFileNeverReplacesALocalFile) {
  CloudSyncData cloud;
  cloud.files.push_back(Entry("a.bytes", ""));
  cloud.files.push_back(Entry("c.bytes", ""));
  cloud.files.push_back(Entry("b.bytes", B64({30, 31, 32})));
  EXPECT_TRUE(CloudSnapshotFiles::TakeCloudFiles(cloud, allowed, store));
  EXPECT_EQ(store.files["a.bytes"], (Bytes{1, 2, 3}));
  EXPECT_EQ(store.files["b.bytes"], (Bytes{30, 31, 32}));
  EXPECT_EQ(store.files.count("c.bytes"), 0u);
}

// A store whose writes of one name fail.
class FailingStore : public MemoryFileStore {
 public:
  std::string failing;
  bool Write(const std::string& path, const std::vector<uint8_t>& bytes) override {
    if (path == failing) return false;
    return MemoryFileStore::Write(path, bytes);
  }
  using MemoryFileStore::Write;
};

TEST(CloudSnapshotFilesWrite, AWriteThatFailsPutsTheFilesWrittenBeforeItBack) {
  FailingStore store;
  store.files["a.bytes"] = {1};
  store.files["b.bytes"] = {2};
  store.failing = "b.bytes";
  CloudSyncData cloud;
  cloud.files.push_back(Entry("a.bytes", B64({40})));
  cloud.files.push_back(Entry("b.bytes", B64({41})));
  EXPECT_FALSE(CloudSnapshotFiles::TakeCloudFiles(cloud, {"a.bytes", "b.bytes"}, store));
  EXPECT_EQ(store.files["a.bytes"], (Bytes{1}));
  EXPECT_EQ(store.files["b.bytes"], (Bytes{2}));
}

}  // namespace
