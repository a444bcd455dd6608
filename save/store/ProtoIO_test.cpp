/*
 * Exercises record loading and saving through real files in a temporary data folder, an in-memory
 * store that counts calls, and a cloud-sync facade that routes to such a store. Tests put raw
 * bytes in place, go through the public templates, then compare file contents, results and
 * captured log lines. Expected bytes are spelled out in protobuf wire form, where a tag is the
 * field number times 8 plus the wire type.
 */
#include "save/store/ProtoIO.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/testing/TempDataDir.h"
#include "save/records/PlayerModel.h"
#include "save/store/ZbFileIO.h"
#include "save/sync/ZbFileIOCloudSync.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A missing file gives empty bytes just as an empty file does, so tests that must tell them apart
// also ask whether the file exists.
Bytes FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

void PutFile(const std::filesystem::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A store in memory that counts what is asked of it.
class MemoryStore : public ZbFileIO {
 public:
  std::map<std::string, Bytes> files;
  // Counts Write, Read and FileExists. The inherited FileReadStream goes through Read, so opening
  // a stream counts as one call too.
  int calls = 0;
  // Makes Write return false without throwing and without touching `files`.
  bool failWrites = false;

  bool Write(const std::string& path, const std::vector<uint8_t>& bytes) override {
    ++calls;
    if (failWrites) return false;
    files[path] = bytes;
    return true;
  }
  std::optional<std::vector<uint8_t>> Read(const std::string& path) override {
    ++calls;
    auto it = files.find(path);
    if (it == files.end()) return std::nullopt;
    return it->second;
  }
  bool FileExists(const std::string& path) override {
    ++calls;
    return files.count(path) > 0;
  }
  using ZbFileIO::Write;
};

// GoogleTest builds a new fixture object for each test, so the folder and the log capture are
// constructed anew every time.
class ProtoIOTest : public ::testing::Test {
 protected:
  TempDataDir dir;
  engine::LogCapture log;
};

TEST_F(ProtoIOTest, AMissingFileGivesFalseAfterOnlyTheExistenceTest) {
  MemoryStore store;
  // Starts with a value so the test shows that a failed load clears it.
  std::optional<PlayerModel> model = PlayerModel{};
  EXPECT_FALSE(ProtoIO::LoadFromFile("player.bytes", store, model));
  EXPECT_FALSE(model.has_value());
  // The one call is FileExists; opening a stream would have reached Read and made it two.
  EXPECT_EQ(store.calls, 1);
}

TEST_F(ProtoIOTest, LoadingDecodesTheFileOrKeepsItAside) {
  struct Case {
    const char* name;
    Bytes content;
    bool loads;
    int coins;
  };
  // The tag 0x48 is 9 * 8 + 0, field 9 as a varint, and 0x19 is 25. 0x80 has its continuation bit
  // set with no byte after it. 0x4D is 9 * 8 + 5, the same field as a 32-bit value, complete but
  // of the wrong type. The bytes 0x98 0x05 give 24 + 5 * 128 = 664 = 83 * 8.
  const std::vector<Case> cases = {
      {"empty file gives a new record", {}, true, 0},
      {"coins", {0x48, 0x19}, true, 25},
      {"truncated varint", {0x48, 0x80}, false, 0},
      {"wrong wire type of a known member", {0x4D, 0, 0, 0, 0}, false, 0},
      // coins 3, then handedness (83) = 2, which the enum does not declare.
      {"undeclared enum value fails the whole file", {0x48, 0x03, 0x98, 0x05, 0x02}, false, 0},
      {"undeclared enum value in a nested list", {0xEA, 0x01, 0x02, 0x08, 0x04}, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PutFile(dir.File("record.bytes"), c.content);
    std::optional<PlayerModel> model;
    EXPECT_EQ(ProtoIO::LoadFromFile("record.bytes", model), c.loads);
    EXPECT_EQ(model.has_value(), c.loads);
    if (model) {
      EXPECT_EQ(model->coins, c.coins);
      // A load that succeeds must leave the file as it was.
      EXPECT_EQ(FileBytes(dir.File("record.bytes")), c.content);
    } else {
      // Kept aside as it was, before any new record can be written over it.
      EXPECT_FALSE(std::filesystem::exists(dir.File("record.bytes")));
      EXPECT_EQ(FileBytes(dir.File("record.bytes.unreadable")), c.content);
      EXPECT_TRUE(log.Contains("record.bytes cannot be read; kept as record.bytes.unreadable"));
      // All cases share one file name; without this removal the next failing case would be kept as
      // "record.bytes.unreadable-2".
      std::filesystem::remove(dir.File("record.bytes.unreadable"));
    }
  }
}

// A file whose records are never saved empty (the player, the tournament career) lost its
// content when it is empty: it does not load and is kept aside. Other empty files are the save of
// a record without values.
TEST_F(ProtoIOTest, AnEmptyFileOfARecordNeverSavedEmptyIsKeptAside) {
  // Nothing in this test registers the two names, so it relies on the start-up registration.
  // PlayerModel serves for both files because the load stops before decoding.
  for (const char* name : {"player.bytes", "tournamentCareerStats.bytes"}) {
    SCOPED_TRACE(name);
    PutFile(dir.File(name), {});
    std::optional<PlayerModel> model;
    EXPECT_FALSE(ProtoIO::LoadFromFile(name, model));
    EXPECT_FALSE(std::filesystem::exists(dir.File(name)));
    EXPECT_TRUE(std::filesystem::exists(dir.File(std::string(name) + ".unreadable")));
  }
  // This name is not registered as never empty, so zero bytes decode to a default record and the
  // file stays.
  PutFile(dir.File("cs.bytes"), {});
  std::optional<PlayerModel> model;
  EXPECT_TRUE(ProtoIO::LoadFromFile("cs.bytes", model));
  EXPECT_TRUE(std::filesystem::exists(dir.File("cs.bytes")));
}

TEST_F(ProtoIOTest, SavingWritesTheEncodingOrNothing) {
  PlayerModel model;
  model.coins = 25;
  ASSERT_TRUE(ProtoIO::SaveToFile("player.bytes", model));
  EXPECT_EQ(FileBytes(dir.File("player.bytes")), Bytes({0x48, 0x19}));

  // The cast is needed for template deduction: a bare nullptr would not tell the compiler which
  // record type to use.
  ASSERT_TRUE(ProtoIO::SaveToFile("player.bytes", ZbFileIO::instance(), static_cast<const PlayerModel*>(nullptr)));
  EXPECT_EQ(FileBytes(dir.File("player.bytes")), Bytes{}) << "none saves a new record";

  // Puts known content back, so the failed save below has something it could have damaged.
  ASSERT_TRUE(ProtoIO::SaveToFile("player.bytes", model));
  PlayerModel bad = model;
  // The undeclared skill type is the only difference from `model`, so it alone makes the encoding
  // fail.
  bad.skills.push_back(SkillLevel{static_cast<SkillType>(7), 0, 0});
  EXPECT_FALSE(ProtoIO::SaveToFile("player.bytes", bad));
  EXPECT_EQ(FileBytes(dir.File("player.bytes")), Bytes({0x48, 0x19})) << "a failed encoding writes nothing";
  EXPECT_TRUE(log.Contains("Cannot save player.bytes"));
}

TEST_F(ProtoIOTest, AFailedWriteIsFalseWithTheFileNameLogged) {
  MemoryStore store;
  store.failWrites = true;
  // A default record encodes without error, so the failure can only come from the store.
  EXPECT_FALSE(ProtoIO::SaveToFile("rd.bytes", store, PlayerModel{}));
  EXPECT_TRUE(log.Has(engine::LogLevel::Error, "Cannot save rd.bytes"));
}

// Keeps only a reference, so the store must outlive the component. In the test below the store is
// declared first and the component is destroyed explicitly.
class RoutingFacade : public ZbFileIOCloudSync {
 public:
  explicit RoutingFacade(ZbFileIO& store) : store_(store) {}
  ZbFileIO& GetDefaultFileIO() override { return store_; }

 private:
  ZbFileIO& store_;
};

TEST_F(ProtoIOTest, CloudMarkedOperationsUseTheFacadesStore) {
  PlayerModel model;
  model.name = "Ana";
  ASSERT_TRUE(ProtoIO::SaveToFile("local.bytes", model));
  ASSERT_TRUE(ProtoIO::SaveToFileCloudSync("cloud.bytes", model));
  EXPECT_EQ(FileBytes(dir.File("cloud.bytes")), FileBytes(dir.File("local.bytes")))
      << "the base facade is the plain local store";

  MemoryStore store;
  auto facade = engine::GameObject::Create("facade")->AddComponent<RoutingFacade>(store);
  ZbFileIOCloudSync::SetInstance(facade);
  ASSERT_TRUE(ProtoIO::SaveToFileCloudSync("player.bytes", model));
  std::optional<PlayerModel> back;
  ASSERT_TRUE(ProtoIO::LoadFromFileCloudSync("player.bytes", back));
  // The shared instance is cleared before its object is destroyed, so no later call can reach a
  // dead facade.
  ZbFileIOCloudSync::SetInstance({});
  engine::Object::DestroyImmediate(facade->gameObject());
  EXPECT_EQ(back->name, "Ana");
  EXPECT_EQ(store.files.at("player.bytes"), FileBytes(dir.File("local.bytes")));
  // The routed save must not also leave a copy in the local folder.
  EXPECT_FALSE(std::filesystem::exists(dir.File("player.bytes")));
}

TEST_F(ProtoIOTest, ByteArraysAndBase64Texts) {
  PlayerModel model;
  model.version = 2;
  // The tag bytes 0xD0 0x02 give 80 + 2 * 128 = 336 = 42 * 8, field 42 as a varint, followed by
  // the value 2. In Base64 these three bytes split into 52, 0, 8 and 2, which are the characters
  // "0AIC".
  EXPECT_EQ(ProtoIO::SerializeToByteArray(model), Bytes({0xD0, 0x02, 0x02}));
  EXPECT_EQ(ProtoIO::SerializeToByte64(&model), "0AIC");
  EXPECT_EQ(ProtoIO::SerializeToByte64(static_cast<const PlayerModel*>(nullptr)), "");
  PlayerModel bad;
  bad.handedness = static_cast<HandednessSettings>(5);
  EXPECT_EQ(ProtoIO::SerializeToByte64(&bad), std::nullopt);
  EXPECT_EQ(ProtoIO::SerializeToByteArray(bad), std::nullopt);

  std::optional<PlayerModel> back;
  EXPECT_TRUE(ProtoIO::LoadFromBase64String("0AIC", back));
  EXPECT_EQ(back->version, 2);
  EXPECT_TRUE(ProtoIO::LoadFromBase64String("", back));
  // The earlier version 2 is gone: the empty text gives a new record and does not merge into the
  // old one.
  EXPECT_EQ(back, PlayerModel{});
  // `back` holds a record at this point, so the next check proves that a failed load clears it.
  EXPECT_FALSE(ProtoIO::LoadFromBase64String("not base64!", back));
  EXPECT_FALSE(back.has_value());
  // The text is valid Base64 for the single byte 0xFF, a varint that promises another byte. The
  // failure therefore comes from the record decoder.
  EXPECT_FALSE(ProtoIO::LoadFromBase64String("/w==", back)) << "Base64 of a broken record";
}

TEST_F(ProtoIOTest, AnUnreadableFileIsKeptAsideUnderAFreeName) {
  // KeepUnreadableFile does not look at the content, so any bytes would do; 0xFF and the later
  // 0xFE tell the two kept files apart.
  PutFile(dir.File("player.bytes"), {0xFF});
  EXPECT_EQ(ProtoIO::KeepUnreadableFile("player.bytes", ZbFileIO::instance()), "player.bytes.unreadable");
  EXPECT_FALSE(std::filesystem::exists(dir.File("player.bytes")));
  EXPECT_EQ(FileBytes(dir.File("player.bytes.unreadable")), Bytes{0xFF});
  EXPECT_TRUE(log.Has(engine::LogLevel::Error,
                      "player.bytes cannot be read; kept as player.bytes.unreadable, a new record replaces it"));

  PutFile(dir.File("player.bytes"), {0xFE});
  EXPECT_EQ(ProtoIO::KeepUnreadableFile("player.bytes", ZbFileIO::instance()), "player.bytes.unreadable-2");
  EXPECT_EQ(FileBytes(dir.File("player.bytes.unreadable")), Bytes{0xFF});
  // The call before has already renamed the file away, so there is nothing left to keep.
  EXPECT_EQ(ProtoIO::KeepUnreadableFile("player.bytes", ZbFileIO::instance()), std::nullopt) << "no file";
}

TEST_F(ProtoIOTest, KeptFilesAreNeverReplacedAndTheNumberingGoesOn) {
  std::vector<std::string> kept = {"player.bytes.unreadable"};
  for (int n = 2; n <= 9; ++n) kept.push_back("player.bytes.unreadable-" + std::to_string(n));
  // Each kept file holds its own index as content, so a replaced one would show in the comparison
  // at the end.
  for (size_t i = 0; i < kept.size(); ++i) PutFile(dir.File(kept[i]), {static_cast<uint8_t>(i)});

  PutFile(dir.File("player.bytes"), {0xF0});
  // The plain name and -2 to -9 are taken, so the search passes nine names and crosses into two
  // digits.
  EXPECT_EQ(ProtoIO::KeepUnreadableFile("player.bytes", ZbFileIO::instance()), "player.bytes.unreadable-10");
  PutFile(dir.File("player.bytes"), {0xF1});
  EXPECT_EQ(ProtoIO::KeepUnreadableFile("player.bytes", ZbFileIO::instance()), "player.bytes.unreadable-11");
  for (size_t i = 0; i < kept.size(); ++i) EXPECT_EQ(FileBytes(dir.File(kept[i])), Bytes{static_cast<uint8_t>(i)});
  EXPECT_EQ(FileBytes(dir.File("player.bytes.unreadable-10")), Bytes{0xF0});
  EXPECT_EQ(FileBytes(dir.File("player.bytes.unreadable-11")), Bytes{0xF1});
  EXPECT_TRUE(log.Has(engine::LogLevel::Error,
                      "player.bytes cannot be read; kept as player.bytes.unreadable-11, a new record replaces it"));
}

}  // namespace
