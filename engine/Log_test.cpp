/*
 * Writes lines through the static Log functions and checks what a LogCapture and the redirected
 * stdout and stderr received. The echo level is shared by the whole process, so the test that
 * changes it also puts it back.
 */
#include "engine/Log.h"

#include <string>

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(LogTest, CaptureSeesLinesByLevelAndStopsAfterScope) {
  std::vector<LogLine> outer;
  {
    LogCapture capture;
    Log::Info("hello");
    Log::Warning("careful");
    Log::Error("broken thing");
    EXPECT_TRUE(capture.Has("hello"));
    EXPECT_TRUE(capture.Has(LogLevel::Warning, "careful"));
    EXPECT_FALSE(capture.Has(LogLevel::Info, "careful"));
    EXPECT_TRUE(capture.Contains("broken"));
    EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
  }
  // A capture holds only what is written during its own life, so the three lines above are not in
  // this one.
  LogCapture later;
  EXPECT_TRUE(later.lines().empty());
}

TEST(LogTest, StderrGetsLinesFromTheEchoLevelUpAndTheReportGoesToStdout) {
  struct Case {
    LogLevel level;
    const char* stderrText;
  } cases[] = {
      {LogLevel::Info, "[info] hello\n[warning] careful\n[error] broken\n"},
      {LogLevel::Warning, "[warning] careful\n[error] broken\n"},
      {LogLevel::Error, "[error] broken\n"},
  };
  for (const Case& c : cases) {
    LogCapture capture;
    Log::SetEchoLevel(c.level);
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    Log::Info("hello");
    Log::Warning("careful");
    Log::Report("Point 1: to You");
    Log::Error("broken");
    // Both streams are read back before the checks, so a failure message goes to the real output.
    const std::string err = ::testing::internal::GetCapturedStderr();
    const std::string out = ::testing::internal::GetCapturedStdout();
    // Left at Error, the level would mute the echo of later tests.
    Log::SetEchoLevel(LogLevel::Info);
    EXPECT_EQ(err, c.stderrText);
    EXPECT_EQ(out, "Point 1: to You\n");
    // The sinks get every line, the report as an info line.
    EXPECT_EQ(capture.lines().size(), 4u);
    EXPECT_TRUE(capture.Has(LogLevel::Info, "Point 1: to You"));
  }
}

}  // namespace
}  // namespace engine
