/*
 * Tests the writer's queue from outside, through the files it leaves, the lines it logs and the
 * calls it makes. Submit is fed files prepared by WriteTemp, while Write makes its own temporary
 * files. Where the order of jobs matters, WorkerGate stops the worker inside a log call so that
 * the queue can be filled in a known state. Where limits matter, RecordingFileCalls takes the
 * place of the system calls and reports open descriptors and creation flags.
 */
#include "save/store/DurableWriter.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/testing/TempDataDir.h"
#include "save/testing/RecordingFileCalls.h"

namespace {

// Returns the descriptor still open: Submit takes ownership of it, and the writer closes it.
int WriteTemp(const std::filesystem::path& path, const std::string& text) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  EXPECT_GE(fd, 0);
  EXPECT_EQ(::write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
  return fd;
}

std::string Content(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(DurableWriterTest, JobsReplaceTheirTargetsInOrder) {
  TempDataDir dir;
  DurableWriter writer;
  const auto target = dir.File("a.bytes");
  for (int i = 0; i < 20; ++i) {
    const auto temp = dir.File("a.bytes.tmp" + std::to_string(i));
    // A job still waiting is replaced by the next one, and a job already taken by the worker is
    // finished first. How many renames happen depends on timing, but "19" comes last either way.
    writer.Submit(WriteTemp(temp, std::to_string(i)), temp.string(), target.string(), "a.bytes");
  }
  writer.Flush();
  EXPECT_EQ(Content(target), "19");
  // The one entry is the target itself: the temporary files were renamed over it or unlinked when
  // their job was dropped.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(DurableWriterTest, AFailedRenameLogsTheNameAndRemovesTheTemporaryFile) {
  TempDataDir dir;
  // Declared outside the writer's scope, so it still captures the line logged while the destructor
  // drains the queue.
  engine::LogCapture log;
  {
    DurableWriter writer;
    const auto temp = dir.File("b.bytes.tmp1");
    // The folder "gone" is never created, so the rename fails although the temporary file itself
    // is fine.
    writer.Submit(WriteTemp(temp, "x"), temp.string(), (dir.path() / "gone" / "b.bytes").string(), "gone/b.bytes");
  }  // the destructor finishes the job
  EXPECT_TRUE(log.Contains("Cannot write gone/b.bytes: "));
  EXPECT_FALSE(std::filesystem::exists(dir.File("b.bytes.tmp1")));
}

// Holds the worker inside the log line of its first failed job until released, so that the
// test can queue jobs behind it; records the names of failed jobs in the worker's order.
class WorkerGate {
 public:
  WorkerGate() {
    sink_ = engine::Log::AddSink([this](engine::LogLevel, std::string_view text) {
      constexpr std::string_view kPrefix = "Cannot write ";
      // Other lines pass untouched, such as "Lost the last write of ..." from the writer's
      // destructor, so a name is not recorded twice.
      if (text.substr(0, kPrefix.size()) != kPrefix) return;
      std::unique_lock lock(mutex_);
      const std::string_view rest = text.substr(kPrefix.size());
      // Keeps the text up to the first colon: "Cannot write a1: <reason>" gives "a1". A job name
      // with a colon in it would be cut short.
      failed_.emplace_back(rest.substr(0, rest.find(':')));
      // Only the first failure blocks. held_ stays true, so later ones are recorded and return at
      // once.
      if (held_) return;
      held_ = true;
      changed_.notify_all();
      // The wait gives up mutex_ while it blocks, so the test thread can still call WaitUntilHeld
      // and Release.
      changed_.wait(lock, [this] { return released_; });
    });
  }
  ~WorkerGate() { engine::Log::RemoveSink(sink_); }

  bool WaitUntilHeld() {
    std::unique_lock lock(mutex_);
    // The time limit turns a worker that never fails a job into a failed expectation instead of a
    // hang.
    return changed_.wait_for(lock, std::chrono::seconds(30), [this] { return held_; });
  }
  void Release() {
    std::lock_guard lock(mutex_);
    released_ = true;
    changed_.notify_all();
  }
  std::vector<std::string> failed() {
    std::lock_guard lock(mutex_);
    return failed_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool held_ = false;
  bool released_ = false;
  std::vector<std::string> failed_;
  int sink_ = 0;
};

TEST(DurableWriterTest, OnlyADirectlyFollowingWriteOfTheSameFileReplacesAQueuedJob) {
  TempDataDir dir;
  // Must be declared before the writer: locals are destroyed in reverse order, so the worker is
  // joined before the sink and the gate's mutex go away.
  WorkerGate gate;
  DurableWriter writer;
  // Every target lies in a missing folder, so each job that is worked logs its name in order.
  const auto submit = [&](const std::string& name, const std::string& target) {
    const auto temp = dir.File(name + ".tmp");
    writer.Submit(WriteTemp(temp, name), temp.string(), (dir.path() / "gone" / target).string(), name);
  };
  submit("first", "first.bytes");
  // From here the worker has taken "first" and is stuck, so the queue is empty and the next four
  // jobs meet a fixed state.
  EXPECT_TRUE(gate.WaitUntilHeld());
  submit("a1", "a.bytes");
  submit("b1", "b.bytes");
  submit("a2", "a.bytes");  // a1 stays: b1 came between
  // The queue is a1, b1, a2, with two jobs for a.bytes, which is the limit per file. This call
  // does not block because replacing the last job is tried before the limits are checked.
  submit("a3", "a.bytes");  // replaces a2
  gate.Release();
  writer.Flush();
  EXPECT_EQ(gate.failed(), (std::vector<std::string>{"first", "a1", "b1", "a3"}));
  // Failed jobs and the dropped a2 alike have their temporary files unlinked.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 0);
}

struct RotationCase {
  const char* name;
  int files;
  int rounds;
};

// Saves far faster than the disk: the queue, the open descriptors and what the final flush has
// left stay bounded, and every file ends with its last save.
TEST(DurableWriterTest, SavesInRotationKeepTheQueueAndTheDescriptorsBounded) {
  for (const RotationCase& c :
       {RotationCase{"three files in rotation", 3, 1000}, RotationCase{"many files saved a few times", 200, 5}}) {
    SCOPED_TRACE(c.name);
    TempDataDir dir;
    auto calls = std::make_shared<RecordingFileCalls>();
    calls->fakeFsync = true;
    // Three files give min(32, 2 * 3) = 6, so the limit per file decides; 200 files give min(32,
    // 400) = 32, so the total decides. The descriptor limits checked below are then 9 and 35.
    const size_t queueBound =
        std::min(DurableWriter::kMaxQueued, DurableWriter::kMaxQueuedPerFile * static_cast<size_t>(c.files));
    size_t maxQueued = 0;
    {
      DurableWriter writer(calls);
      for (int round = 0; round < c.rounds; ++round) {
        for (int file = 0; file < c.files; ++file) {
          const std::string name = "f" + std::to_string(file) + ".bytes";
          const std::string text = name + " " + std::to_string(round);
          std::string error;
          // Blocks while the queue has no room for this file, which is what holds the loop to the
          // worker's pace.
          ASSERT_TRUE(writer.Write(dir.File(name).string(), name,
                                   std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()), error))
              << error;
          maxQueued = std::max(maxQueued, writer.queued());
        }
      }
      EXPECT_LE(writer.queued(), queueBound) << "the final flush has at most this much to do";
      EXPECT_TRUE(writer.Flush());
      // The worker closes a job's file and folder before it clears busy_, so nothing may be open
      // once Flush has returned.
      EXPECT_EQ(calls->open(), 0);
    }
    EXPECT_LE(maxQueued, queueBound);
    // The queued temporary files, the worker's file and folder, and the one being written.
    EXPECT_LE(calls->maxOpen(), static_cast<int>(queueBound) + 3);
    for (int file = 0; file < c.files; ++file) {
      const std::string name = "f" + std::to_string(file) + ".bytes";
      // Rounds count from 0, so with 1000 of them f0.bytes must end as "f0.bytes 999".
      EXPECT_EQ(Content(dir.File(name)), name + " " + std::to_string(c.rounds - 1));
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), c.files) << "no temporary file";
  }
}

TEST(DurableWriterTest, TemporaryNamesAreUniqueToTheProcessAndCreatedExclusively) {
  TempDataDir dir;
  const std::string target = dir.File("a.bytes").string();
  const std::string first = DurableWriter::TempPathFor(target);
  const std::string second = DurableWriter::TempPathFor(target);
  EXPECT_NE(first, second);
  EXPECT_EQ(first.rfind(target + ".tmp-" + std::to_string(::getpid()) + "-", 0), 0u) << first;
  // IsTempName expects a bare file name, hence the filename() step.
  EXPECT_TRUE(DurableWriter::IsTempName(std::filesystem::path(first).filename().string()));

  auto calls = std::make_shared<RecordingFileCalls>();
  {
    DurableWriter writer(calls);
    std::string error;
    const uint8_t byte = 7;
    ASSERT_TRUE(writer.Write(target, "a.bytes", std::span(&byte, 1), error));
    EXPECT_TRUE(writer.Flush());
  }
  const std::vector<int> flags = calls->createFlags();
  // One entry is expected although the writer also opens the folder, without O_CREAT, to flush it.
  ASSERT_EQ(flags.size(), 1u);
  EXPECT_EQ(flags[0] & (O_CREAT | O_EXCL), O_CREAT | O_EXCL);
  // Truncation would have no place here: an existing name makes the exclusive open fail, and the
  // writer moves on to the next number.
  EXPECT_EQ(flags[0] & O_TRUNC, 0);
  EXPECT_EQ(Content(target), "\x07");
}

}  // namespace
