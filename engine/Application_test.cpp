#include "engine/Application.h"

#include <filesystem>

#include <gtest/gtest.h>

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

TEST_F(ApplicationTest, FlushStorageCallsTheFlushOfEveryLiveStore) {
  engine::Application::FlushStorage();  // no store: nothing happens
  int first = 0;
  int second = 0;
  {
    auto a = engine::Application::AddStorageFlush([&] { ++first; });
    auto b = engine::Application::AddStorageFlush([&] { ++second; });
    engine::Application::FlushStorage();
    b.Disconnect();
    engine::Application::FlushStorage();
  }
  engine::Application::FlushStorage();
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
