/*
 * Sets engine options, by parsing a built argument list or one at a time, and checks how MainLoop
 * judges them and which exit code a run gives. The options live in the process-wide CommandLine,
 * so the fixture clears those used here after each test.
 */
#include "engine/MainLoop.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/CommandLine.h"
#include "engine/Log.h"
#include "engine/testing/EngineTest.h"
#include "engine/testing/TempDataDir.h"

namespace {

class MainLoopTest : public engine::testing::EngineTest {
 protected:
  void TearDown() override {
    ClearOptions();
    EngineTest::TearDown();
  }
  static void ClearOptions() {
    for (const char* name : {"data-dir", "assets-dir", "frames", "fps", "window-size"}) {
      engine::CommandLine::Set(name, std::nullopt);
    }
  }
};

// Shows whether a run got as far as registerGame. It is a global because that parameter is a plain
// function pointer, which a capturing lambda cannot convert to.
bool registered = false;

TEST_F(MainLoopTest, BadOptionsEndTheRunWithAnErrorNamingTheOption) {
  struct Case {
    const char* arguments;
    const char* error;
  };
  const Case cases[] = {
      {"--data-dir=", "Invalid --data-dir: the option needs a folder"},
      {"--data-dir", "Invalid --data-dir: the option needs a folder"},
      {"--data-dir --frames=1", "Invalid --data-dir: the option needs a folder"},
      {"--assets-dir=", "Invalid --assets-dir: the option needs a folder"},
      {"--frames=ten", "Invalid --frames value 'ten'"},
      {"--fps=0", "Invalid --fps value '0'"},
      {"--window-size=1280", "Invalid --window-size '1280': give WxH in pixels, each from 64 to 8192 (1280x720)"},
      {"--window-size=1280x", "Invalid --window-size '1280x': give WxH in pixels, each from 64 to 8192 (1280x720)"},
      {"--window-size=32x32", "Invalid --window-size '32x32': give WxH in pixels, each from 64 to 8192 (1280x720)"},
      {"--window-size=1280x720x3",
       "Invalid --window-size '1280x720x3': give WxH in pixels, each from 64 to 8192 (1280x720)"},
  };
  for (const auto& c : cases) {
    // Keeps a bad value of one case from failing the next one for the wrong reason.
    ClearOptions();
    std::string text = c.arguments;
    std::vector<std::string> words{"game"};
    // Splits at single spaces: "--data-dir --frames=1" gives two words. The last word sets start
    // to size + 1, which ends the loop.
    for (size_t start = 0; start <= text.size();) {
      size_t end = text.find(' ', start);
      if (end == std::string::npos) end = text.size();
      words.push_back(text.substr(start, end - start));
      start = end + 1;
    }
    std::vector<const char*> argv;
    // The pointers are taken once words is complete, since a growing vector moves its strings and
    // could leave them dangling.
    for (const auto& w : words) argv.push_back(w.c_str());
    engine::CommandLine::Parse(static_cast<int>(argv.size()), argv.data());
    {
      engine::LogCapture log;
      EXPECT_FALSE(engine::MainLoop::CheckOptions()) << c.arguments;
      EXPECT_TRUE(log.Has(engine::LogLevel::Error, c.error)) << c.arguments;
    }
    // A fresh capture, so the error found below must come from Run itself.
    engine::LogCapture log;
    registered = false;
    EXPECT_EQ(engine::MainLoop::Run([] { registered = true; }), 2) << c.arguments;
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, c.error)) << c.arguments;
    EXPECT_FALSE(registered) << c.arguments;
  }
}

TEST_F(MainLoopTest, TheWindowSizeIsTwoWholeNumbersOfPixels) {
  // Starts false, so the true expected below must have been written by the call: no option given
  // is valid, just without a size.
  bool valid = false;
  EXPECT_FALSE(engine::MainLoop::WindowSize(valid)) << "none given";
  EXPECT_TRUE(valid);
  engine::CommandLine::Set("window-size", std::string("2340x1080"));
  const auto size = engine::MainLoop::WindowSize(valid);
  ASSERT_TRUE(size);
  EXPECT_TRUE(valid);
  EXPECT_EQ(size->first, 2340);
  EXPECT_EQ(size->second, 1080);
  EXPECT_TRUE(engine::MainLoop::CheckOptions());
}

TEST_F(MainLoopTest, ANamedDataFolderRuns) {
  TempDataDir dir;
  // Three frames are over long before the demo's one-second wait, so the frame limit ends this
  // run.
  engine::CommandLine::Set("frames", std::string("3"));
  EXPECT_TRUE(engine::MainLoop::CheckOptions());
  registered = false;
  EXPECT_EQ(engine::MainLoop::Run([] {
              registered = true;
              engine::MainLoop::RegisterDemo();
            }),
            0);
  EXPECT_TRUE(registered);
}

}  // namespace
