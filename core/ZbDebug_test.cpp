#include "core/ZbDebug.h"

#include <memory>

#include <gtest/gtest.h>

#include "core/config/ConfigBase.h"
#include "engine/Log.h"
#include "engine/WallClock.h"

namespace {

class ZbDebugTest : public ::testing::Test {
 protected:
  void Use(bool debug) {
    auto config = std::make_shared<ConfigBase>();
    config->debug = debug;
    ConfigBase::SetInstance(config);
  }
  void TearDown() override { ConfigBase::ResetInstance(); }
};

void WriteAll() {
  ZbDebug::Log("plain");
  ZbDebug::DebugLog("text");
  ZbDebug::DebugLog(42);
  ZbDebug::DebugLog(0.5f);
  ZbDebug::DebugLog(engine::Vector3(1, 2, 3));
  ZbDebug::DebugLogError("bad");
  ZbDebug::DebugBreak();
}

TEST_F(ZbDebugTest, WritesOnlyWithTheDebugSwitch) {
  Use(false);
  {
    engine::LogCapture log;
    WriteAll();
    EXPECT_TRUE(log.lines().empty());
  }
  Use(true);
  engine::LogCapture log;
  WriteAll();
  EXPECT_TRUE(log.Has(engine::LogLevel::Info, "plain"));
  EXPECT_TRUE(log.Has(engine::LogLevel::Info, "text"));
  EXPECT_TRUE(log.Has(engine::LogLevel::Info, "42"));
  EXPECT_TRUE(log.Has(engine::LogLevel::Info, "0.5"));
  EXPECT_TRUE(log.Has(engine::LogLevel::Info, "(1.00, 2.00, 3.00)"));
  EXPECT_TRUE(log.Has(engine::LogLevel::Error, "bad"));
  EXPECT_EQ(log.lines().size(), 6u);
}

TEST_F(ZbDebugTest, DurationsAreAlwaysWrittenInTenthsOfAMillisecond) {
  Use(false);
  engine::ScopedWallClock clock(engine::WallClock::kUnixEpochTicks);
  auto timer = ZbDebug::StartTime("load");
  EXPECT_EQ(timer.ticks, engine::WallClock::kUnixEpochTicks);
  EXPECT_EQ(timer.name, "load");
  engine::WallClock::Advance(12'345);  // 1.2345 ms
  engine::LogCapture log;
  timer.Report();
  ZbDebug::EndTime(engine::WallClock::kUnixEpochTicks + 12'345, "none");
  EXPECT_TRUE(log.Has(engine::LogLevel::Info, "Duration load = 12"));
  EXPECT_TRUE(log.Has(engine::LogLevel::Info, "Duration none = 0"));
}

}  // namespace
