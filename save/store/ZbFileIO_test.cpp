#include "save/store/ZbFileIO.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/CommandLine.h"
#include "engine/Log.h"
#include "engine/WallClock.h"
#include "engine/testing/TempDataDir.h"
#include "save/store/DurableWriter.h"
#include "save/store/ZbFileIOMotor.h"
#include "save/testing/RecordingFileCalls.h"

namespace {

std::string FileContent(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class ZbFileIOMotorTest : public ::testing::Test {
 protected:
  TempDataDir dir;
  ZbFileIO& store = ZbFileIO::instance();
};

TEST_F(ZbFileIOMotorTest, TextAndBytesRoundTripInTheDataFolder) {
  EXPECT_FALSE(store.FileExists("zbuid.txt"));
  ASSERT_TRUE(store.Write("zbuid.txt", "6f1c-ü"));
  EXPECT_TRUE(store.FileExists("zbuid.txt"));
  EXPECT_EQ(FileContent(dir.File("zbuid.txt")), "6f1c-ü");
  EXPECT_EQ(store.ReadText("zbuid.txt"), "6f1c-ü");

  std::vector<uint8_t> bytes{0, 1, 0xFF, 0x80, 0};
  ASSERT_TRUE(store.Write("player.bytes", bytes));
  EXPECT_EQ(store.Read("player.bytes"), bytes);
  ASSERT_TRUE(store.Write("player.bytes", std::vector<uint8_t>{}));
  EXPECT_EQ(store.Read("player.bytes"), std::vector<uint8_t>{});

  auto stream = store.FileReadStream("zbuid.txt");
  ASSERT_NE(stream, nullptr);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(*stream), {}), "6f1c-ü");
}

TEST_F(ZbFileIOMotorTest, ReplacingLeavesNoTemporaryFileBehind) {
  ASSERT_TRUE(store.Write("a.bytes", "long old content"));
  ASSERT_TRUE(store.Write("a.bytes", "new"));
  EXPECT_EQ(FileContent(dir.File("a.bytes")), "new");
  size_t files = 0;
  for ([[maybe_unused]] auto& entry : std::filesystem::directory_iterator(dir.path())) ++files;
  EXPECT_EQ(files, 1u);
}

TEST_F(ZbFileIOMotorTest, MissingFileIsAResultWithALoggedError) {
  engine::LogCapture log;
  EXPECT_EQ(store.ReadText("none.txt"), std::nullopt);
  EXPECT_EQ(store.Read("none.bytes"), std::nullopt);
  EXPECT_EQ(store.FileReadStream("none.bytes"), nullptr);
  EXPECT_EQ(store.LastWriteTimeUTC("none.bytes"), 0);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 4u);
  EXPECT_TRUE(log.Contains("none.bytes"));
}

TEST_F(ZbFileIOMotorTest, FailedWriteLogsTheFileName) {
  std::filesystem::create_directory(dir.File("taken"));
  engine::LogCapture log;
  EXPECT_FALSE(store.Write("taken", "x"));
  EXPECT_FALSE(store.Write("missing/sub.bytes", "x"));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
  EXPECT_TRUE(log.Contains("taken"));
  EXPECT_TRUE(log.Contains("missing/sub.bytes"));
  size_t files = 0;
  for ([[maybe_unused]] auto& entry : std::filesystem::directory_iterator(dir.path())) ++files;
  EXPECT_EQ(files, 1u);  // only the folder "taken"

  // The write into the missing folder is kept for the next flush, which writes it once the
  // folder is there, and leaves the shared store with nothing kept for the tests after this one.
  std::filesystem::create_directory(dir.File("missing"));
  EXPECT_TRUE(store.Flush());
  EXPECT_EQ(FileContent(dir.File("missing/sub.bytes")), "x");
}

TEST_F(ZbFileIOMotorTest, ABurstOfWritesEndsWithTheLastOneAndNoTemporaryFiles) {
  for (int i = 0; i < 50; ++i) {
    ASSERT_TRUE(store.Write("burst.bytes", "content " + std::to_string(i)));
    ASSERT_TRUE(store.Write("other.bytes", "other " + std::to_string(i)));
  }
  EXPECT_EQ(store.ReadText("burst.bytes"), "content 49");
  EXPECT_EQ(FileContent(dir.File("other.bytes")), "other 49");
  size_t files = 0;
  for ([[maybe_unused]] auto& entry : std::filesystem::directory_iterator(dir.path())) ++files;
  EXPECT_EQ(files, 2u);
}

TEST_F(ZbFileIOMotorTest, NamesThatLeaveTheFolderAreRefused) {
  std::filesystem::create_directory(dir.File("sub"));
  EXPECT_TRUE(store.Write("sub/key", "x"));
  for (const std::string name : {"", "/tmp/evil", "../evil", "sub/../../evil", "a//b", "./a", "a\\..\\b", "sub/"}) {
    SCOPED_TRACE(name);
    engine::LogCapture log;
    EXPECT_FALSE(store.Write(name, "x"));
    EXPECT_FALSE(store.FileExists(name));
    EXPECT_EQ(store.Read(name), std::nullopt);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 3u);
  }
  EXPECT_FALSE(std::filesystem::exists(dir.path().parent_path() / "evil"));
}

TEST_F(ZbFileIOMotorTest, RenameReplacesTheTargetAndRefusesNamesOutsideTheFolder) {
  ASSERT_TRUE(store.Write("a.bytes", "a"));
  ASSERT_TRUE(store.Write("b.bytes", "b"));
  EXPECT_TRUE(store.Rename("a.bytes", "b.bytes"));
  EXPECT_FALSE(store.FileExists("a.bytes"));
  EXPECT_EQ(store.ReadText("b.bytes"), "a");

  engine::LogCapture log;
  EXPECT_FALSE(store.Rename("missing.bytes", "c.bytes"));
  EXPECT_FALSE(store.Rename("b.bytes", "../b.bytes"));
  EXPECT_FALSE(store.Rename("/etc/hosts", "c.bytes"));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 3u);
  EXPECT_TRUE(store.FileExists("b.bytes"));
  EXPECT_FALSE(std::filesystem::exists(dir.path().parent_path() / "b.bytes"));
}

TEST_F(ZbFileIOMotorTest, LastWriteTimeIsUtcTicks) {
  ASSERT_TRUE(store.Write("t.bytes", "x"));
  int64_t now = engine::WallClock::UtcNowTicks();
  EXPECT_NEAR(static_cast<double>(store.LastWriteTimeUTC("t.bytes")), static_cast<double>(now),
              60.0 * engine::WallClock::kTicksPerSecond);
}

size_t FileCount(const std::filesystem::path& folder) {
  size_t files = 0;
  for ([[maybe_unused]] auto& entry : std::filesystem::recursive_directory_iterator(folder)) ++files;
  return files;
}

struct DiskFault {
  const char* name;
  std::atomic<bool> RecordingFileCalls::*fault;
};

// A write that fails on the worker is kept, the flush says so (and the game's flush with it), and
// the write reaches the disk at the next flush or is replaced by the next save of the file.
TEST(ZbFileIOMotorFaultTest, AFailedWriteIsKeptRetriedAndReported) {
  for (const DiskFault& c : {DiskFault{"fsync fails", &RecordingFileCalls::failFsync},
                             DiskFault{"rename fails", &RecordingFileCalls::failRename}}) {
    SCOPED_TRACE(c.name);
    TempDataDir dir;
    auto calls = std::make_shared<RecordingFileCalls>();
    ZbFileIOMotor store(calls);
    ASSERT_TRUE(store.Write("a.bytes", "old"));
    ASSERT_TRUE(store.Write("b.bytes", "b old"));
    EXPECT_TRUE(store.Flush());

    engine::LogCapture log;
    (*calls).*c.fault = true;
    EXPECT_TRUE(store.Write("a.bytes", "new")) << "the content itself could be written";
    EXPECT_FALSE(store.Flush());
    EXPECT_FALSE(engine::Application::FlushStorage()) << "the game's exit status comes from this";
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "Cannot write a.bytes: Input/output error"));
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "Not on disk after the flush: a.bytes"));
    EXPECT_EQ(store.ReadText("a.bytes"), "old");

    (*calls).*c.fault = false;
    EXPECT_TRUE(store.Flush()) << "the flush tried the kept write again";
    EXPECT_EQ(FileContent(dir.File("a.bytes")), "new");
    EXPECT_TRUE(engine::Application::FlushStorage());

    // Failing again: the next save of the file replaces the kept write; other files go on.
    (*calls).*c.fault = true;
    EXPECT_TRUE(store.Write("a.bytes", "newer"));
    EXPECT_FALSE(store.Flush());
    (*calls).*c.fault = false;
    EXPECT_TRUE(store.Write("a.bytes", "newest"));
    EXPECT_TRUE(store.Write("b.bytes", "b new"));
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(FileContent(dir.File("a.bytes")), "newest");
    EXPECT_EQ(FileContent(dir.File("b.bytes")), "b new");
    EXPECT_EQ(FileCount(dir.path()), 2u) << "no temporary file is left";
    EXPECT_EQ(calls->open(), 0);
  }
}

// A full disk fails the write of the temporary file itself: the save gives false at once, yet
// the content is kept like a failed flush, so the final flush reports it (and the game's exit
// status with it) and a flush once there is room again puts it on disk, also on a fresh folder.
TEST(ZbFileIOMotorFaultTest, AFullDiskKeepsTheWriteForTheFinalFlush) {
  TempDataDir dir;
  auto calls = std::make_shared<RecordingFileCalls>();
  engine::LogCapture log;
  {
    ZbFileIOMotor store(calls);
    calls->diskFull = true;
    EXPECT_FALSE(store.Write("player.bytes", "first"));
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "Cannot write player.bytes: No space left on device"));
    EXPECT_FALSE(store.Write("player.bytes", "second")) << "a newer write replaces the kept one";
    EXPECT_FALSE(store.Flush());
    EXPECT_FALSE(engine::Application::FlushStorage());
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "Not on disk after the flush: player.bytes"));
    EXPECT_FALSE(std::filesystem::exists(dir.File("player.bytes")));
    EXPECT_EQ(FileCount(dir.path()), 0u) << "no half-written temporary file stays";

    calls->diskFull = false;
    EXPECT_TRUE(engine::Application::FlushStorage()) << "the flush at exit got it onto the disk";
    EXPECT_EQ(FileContent(dir.File("player.bytes")), "second");
  }
  EXPECT_FALSE(log.Contains("Lost the last write")) << "a write the last flush saved is not lost";
  EXPECT_EQ(calls->open(), 0);
}

// An older queued write of the file that fails on the worker after a newer one was kept for a
// full disk does not take the newer one's place.
TEST(ZbFileIOMotorFaultTest, AKeptFullDiskWriteStaysNewerThanAnOlderFailedOne) {
  TempDataDir dir;
  auto calls = std::make_shared<RecordingFileCalls>();
  ZbFileIOMotor store(calls);
  calls->failRename = true;
  ASSERT_TRUE(store.Write("a.bytes", "old"));
  calls->diskFull = true;
  EXPECT_FALSE(store.Write("a.bytes", "new"));
  EXPECT_FALSE(store.Flush());
  calls->failRename = false;
  calls->diskFull = false;
  EXPECT_TRUE(store.Flush());
  EXPECT_EQ(FileContent(dir.File("a.bytes")), "new");
}

TEST(ZbFileIOMotorFaultTest, AWriteStillFailingWhenTheStoreGoesIsLoggedAsLost) {
  TempDataDir dir;
  auto calls = std::make_shared<RecordingFileCalls>();
  engine::LogCapture log;
  {
    ZbFileIOMotor store(calls);
    calls->failRename = true;
    EXPECT_TRUE(store.Write("a.bytes", "x"));
    EXPECT_FALSE(store.Flush());
  }
  EXPECT_TRUE(log.Has(engine::LogLevel::Error, "Lost the last write of a.bytes"));
  EXPECT_EQ(FileCount(dir.path()), 0u);
}

TEST_F(ZbFileIOMotorTest, StaleTemporaryFilesAreRemovedAndNothingElse) {
  struct Entry {
    const char* name;
    bool stale;
  };
  const Entry entries[] = {
      {"player.bytes.tmp-4242-7", true},
      {"sub/key.tmp-1-1", true},
      {"player.bytes.tmp12", true},
      {"player.bytes", false},
      {"notes.tmp", false},
      {"a.tmp-12", false},
      {"a.tmp-x-1", false},
      {".tmp-1-2", false},
      {"tabletennis.lock", false},
      {"player.bytes.unreadable", false},
      {"cs.bytes.tmp-1-1.bak", false},
  };
  std::filesystem::create_directory(dir.File("sub"));
  for (const Entry& e : entries) std::ofstream(dir.File(e.name)) << e.name;
  EXPECT_EQ(ZbFileIOMotor::RemoveStaleTemporaries(dir.path().string()), 3u);
  for (const Entry& e : entries) {
    EXPECT_EQ(std::filesystem::exists(dir.File(e.name)), !e.stale) << e.name;
    EXPECT_EQ(DurableWriter::IsTempName(std::filesystem::path(e.name).filename().string()), e.stale) << e.name;
  }
}

TEST(DataFolderTest, DataFolderComesFromTheOptionAndIsCreated) {
  TempDataDir dir;
  auto nested = dir.File("a/b");
  engine::CommandLine::Set("data-dir", nested.string());
  EXPECT_EQ(engine::Application::persistentDataPath(), nested.string());
  EXPECT_TRUE(std::filesystem::is_directory(nested));
  EXPECT_EQ(ZbFileIOMotor::FullPath("player.bytes"), nested.string() + "/player.bytes");
}

TEST(DataFolderTest, DataFolderFallsBackToXdg) {
  TempDataDir dir;
  engine::CommandLine::Set("data-dir", std::nullopt);
  const char* oldXdg = std::getenv("XDG_DATA_HOME");
  std::optional<std::string> saved = oldXdg ? std::optional<std::string>(oldXdg) : std::nullopt;
  const char* oldEnv = std::getenv("TT_DATA_DIR");
  std::optional<std::string> savedEnv = oldEnv ? std::optional<std::string>(oldEnv) : std::nullopt;
  ::unsetenv("TT_DATA_DIR");
  ::setenv("XDG_DATA_HOME", dir.path().c_str(), 1);
  EXPECT_EQ(engine::Application::persistentDataPath(), (dir.path() / "tabletennis").string());
  EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "tabletennis"));
  if (saved)
    ::setenv("XDG_DATA_HOME", saved->c_str(), 1);
  else
    ::unsetenv("XDG_DATA_HOME");
  if (savedEnv) ::setenv("TT_DATA_DIR", savedEnv->c_str(), 1);
}

class ReadOnlyBytes : public ZbFileIO {
 public:
  std::optional<std::vector<uint8_t>> Read(const std::string&) override { return std::vector<uint8_t>{'h', 'i'}; }
};

TEST(ZbFileIOTest, BaseIsInertAndStreamsWhatReadGives) {
  engine::LogCapture log;
  ZbFileIO inert;
  EXPECT_FALSE(inert.Write("a", "x"));
  EXPECT_EQ(inert.ReadText("a"), std::nullopt);
  EXPECT_EQ(inert.Read("b"), std::nullopt);
  EXPECT_FALSE(inert.FileExists("a"));
  EXPECT_EQ(inert.FileReadStream("c"), nullptr);
  EXPECT_TRUE(log.Has("Read Text Path: a"));
  EXPECT_TRUE(log.Has("Read From Path: b"));
  EXPECT_TRUE(log.Has("Read Stream From Path: c"));

  ReadOnlyBytes derived;
  auto stream = derived.FileReadStream("x");
  ASSERT_NE(stream, nullptr);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(*stream), {}), "hi");
}

}  // namespace
