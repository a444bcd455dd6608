#include "engine/Application.h"

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/CommandLine.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/testing/EngineTest.h"
#include "engine/testing/TempDataDir.h"

namespace {

class ApplicationTest : public engine::testing::EngineTest {};

TEST_F(ApplicationTest, DataPathIsTheDataDirOptionAndIsCreated) {
  TempDataDir dir;
  EXPECT_EQ(engine::Application::persistentDataPath(), dir.path().string());
  std::filesystem::remove_all(dir.path());
  EXPECT_EQ(engine::Application::persistentDataPath(), dir.path().string());
  EXPECT_TRUE(std::filesystem::is_directory(dir.path()));
}

TEST_F(ApplicationTest, AnEmptyDataDirVariableCountsAsUnset) {
  auto saved = [](const char* name) -> std::optional<std::string> {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
  };
  auto restore = [](const char* name, const std::optional<std::string>& value) {
    if (value) {
      ::setenv(name, value->c_str(), 1);
    } else {
      ::unsetenv(name);
    }
  };
  const auto dataDir = saved("TT_DATA_DIR");
  const auto xdg = saved("XDG_DATA_HOME");
  TempDataDir home;
  engine::CommandLine::Set("data-dir", std::nullopt);
  ::setenv("TT_DATA_DIR", "", 1);
  ::setenv("XDG_DATA_HOME", home.path().c_str(), 1);
  const std::string path = engine::Application::persistentDataPath();
  restore("TT_DATA_DIR", dataDir);
  restore("XDG_DATA_HOME", xdg);
  EXPECT_EQ(path, (home.path() / "tabletennis").string());
  EXPECT_TRUE(std::filesystem::is_directory(path));
}

TEST_F(ApplicationTest, FlushStorageCallsTheFlushOfEveryLiveStore) {
  EXPECT_TRUE(engine::Application::FlushStorage());  // no store: nothing happens
  int first = 0;
  int second = 0;
  {
    auto a = engine::Application::AddStorageFlush([&] {
      ++first;
      return true;
    });
    auto b = engine::Application::AddStorageFlush([&] {
      ++second;
      return false;
    });
    EXPECT_FALSE(engine::Application::FlushStorage()) << "one store could not write everything";
    b.Disconnect();
    EXPECT_TRUE(engine::Application::FlushStorage());
  }
  EXPECT_TRUE(engine::Application::FlushStorage());
  EXPECT_EQ(first, 2);
  EXPECT_EQ(second, 1);
}

TEST_F(ApplicationTest, UrlsAreRecordedAndQuitCanBeWithdrawn) {
  engine::LogCapture log;
  engine::Application::OpenURL("https://example.com/a");
  engine::Application::OpenURL("market://details?id=x");
  EXPECT_EQ(engine::Application::openedURLs(),
            (std::vector<std::string>{"https://example.com/a", "market://details?id=x"}));
  EXPECT_TRUE(log.Has("OpenURL https://example.com/a"));

  EXPECT_FALSE(engine::Application::quitRequested());
  engine::Application::Quit();
  EXPECT_TRUE(engine::Application::quitRequested());
  engine::Application::CancelQuit();
  EXPECT_FALSE(engine::Application::quitRequested());
}

TEST_F(ApplicationTest, ScreenSettings) {
  EXPECT_EQ(engine::Screen::sleepTimeout(), engine::SleepTimeout::SystemSetting);
  engine::Screen::SetSleepTimeout(engine::SleepTimeout::NeverSleep);
  EXPECT_EQ(engine::Screen::sleepTimeout(), -1);
  engine::Screen::SetResolution(800, 480);
  EXPECT_EQ(engine::Screen::width(), 800);
  EXPECT_EQ(engine::Screen::height(), 480);
  engine::LogCapture log;
  engine::Screen::SetResolution(0, 480);
  engine::Screen::SetResolution(800, -1);
  EXPECT_EQ(engine::Screen::width(), 800);
  EXPECT_EQ(engine::Screen::height(), 480);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
  engine::Runtime::Reset();
  EXPECT_EQ(engine::Screen::sleepTimeout(), engine::SleepTimeout::SystemSetting);
  EXPECT_EQ(engine::Screen::width(), 1920);
}

}  // namespace
