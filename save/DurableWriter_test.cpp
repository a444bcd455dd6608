#include "save/DurableWriter.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/testing/TempDataDir.h"

namespace {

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
    writer.Submit(WriteTemp(temp, std::to_string(i)), temp.string(), target.string(), "a.bytes");
  }
  writer.Flush();
  EXPECT_EQ(Content(target), "19");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(DurableWriterTest, AFailedRenameLogsTheNameAndRemovesTheTemporaryFile) {
  TempDataDir dir;
  engine::LogCapture log;
  {
    DurableWriter writer;
    const auto temp = dir.File("b.bytes.tmp1");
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
      if (text.substr(0, kPrefix.size()) != kPrefix) return;
      std::unique_lock lock(mutex_);
      const std::string_view rest = text.substr(kPrefix.size());
      failed_.emplace_back(rest.substr(0, rest.find(':')));
      if (held_) return;
      held_ = true;
      changed_.notify_all();
      changed_.wait(lock, [this] { return released_; });
    });
  }
  ~WorkerGate() { engine::Log::RemoveSink(sink_); }

  bool WaitUntilHeld() {
    std::unique_lock lock(mutex_);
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
  WorkerGate gate;
  DurableWriter writer;
  // Every target lies in a missing folder, so each job that is worked logs its name in order.
  const auto submit = [&](const std::string& name, const std::string& target) {
    const auto temp = dir.File(name + ".tmp");
    writer.Submit(WriteTemp(temp, name), temp.string(), (dir.path() / "gone" / target).string(), name);
  };
  submit("first", "first.bytes");
  EXPECT_TRUE(gate.WaitUntilHeld());
  submit("a1", "a.bytes");
  submit("b1", "b.bytes");
  submit("a2", "a.bytes");  // a1 stays: b1 came between
  submit("a3", "a.bytes");  // replaces a2
  gate.Release();
  writer.Flush();
  EXPECT_EQ(gate.failed(), (std::vector<std::string>{"first", "a1", "b1", "a3"}));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 0);
}

}  // namespace
