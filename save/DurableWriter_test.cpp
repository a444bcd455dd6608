#include "save/DurableWriter.h"

#include <fcntl.h>
#include <unistd.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/Log.h"
#include "save/testing/TempDataDir.h"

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

}  // namespace
