#include "progression/economy/DailyPrizesConfig.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/testing/EngineTest.h"
#include "progression/economy/WalletManager.h"
#include "save/records/PlayerModel.h"

namespace {

namespace fs = std::filesystem;

class DailyPrizesConfigTest : public engine::testing::EngineTest {
 protected:
  void TearDown() override {
    DailyPrizesConfig::ResetInstance();
    EngineTest::TearDown();
  }
};

TEST_F(DailyPrizesConfigTest, TheAuthoredTablePaysRisingPrizesAboutOnceADay) {
  engine::LogCapture log;
  auto config = DailyPrizesConfig::instance();
  ASSERT_NE(config, nullptr);
  EXPECT_EQ(DailyPrizesConfig::instance(), config);
  EXPECT_GE(config->minTimeHours, 12);
  EXPECT_LT(config->minTimeHours, 24);
  ASSERT_GE(config->prizes.size(), 2u);
  for (size_t i = 0; i < config->prizes.size(); ++i) {
    EXPECT_FALSE(config->prizes[i].spriteName.empty()) << i;
    EXPECT_GT(config->prizes[i].prize, 0) << i;
    if (i > 0) {
      EXPECT_GT(config->prizes[i].prize, config->prizes[i - 1].prize) << i;
    }
  }
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(DailyPrizesConfigTest, StreaksOutsideTheTableTakeItsEnds) {
  DailyPrizesConfig config;
  config.prizes = {{"a", 10}, {"b", 20}, {"c", 30}};
  const struct {
    int32_t days;
    int32_t prize;
  } cases[] = {{-3, 10}, {0, 10}, {1, 20}, {2, 30}, {3, 30}, {10, 30}, {INT32_MAX, 30}};
  for (const auto& c : cases) EXPECT_EQ(config.PrizeForConsecutiveDays(c.days).prize, c.prize) << c.days;
  EXPECT_EQ(config.PrizeForConsecutiveDays(1).spriteName, "b");

  engine::LogCapture log;
  config.prizes.clear();
  const auto none = config.PrizeForConsecutiveDays(0);
  EXPECT_EQ(none.prize, 0);
  EXPECT_TRUE(none.spriteName.empty());
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

// A folder of assets of the test's own.
class DailyPrizesAssetTest : public DailyPrizesConfigTest {
 protected:
  void SetUp() override {
    DailyPrizesConfigTest::SetUp();
    root_ = fs::temp_directory_path() / ("tt-daily-prizes-" + std::to_string(::getpid()));
    fs::create_directories(root_);
    engine::Resources::SetRoot(root_.string());
  }
  void TearDown() override {
    DailyPrizesConfigTest::TearDown();
    engine::Resources::SetRoot("");
    std::error_code error;
    fs::remove_all(root_, error);
  }
  void WriteAsset(const std::string& text) { std::ofstream(root_ / "DailyPrizesConfig.json") << text; }
  fs::path root_;
};

TEST_F(DailyPrizesAssetTest, AMissingOrUnreadableAssetIsLookedForAgainOnTheNextCall) {
  engine::LogCapture log;
  EXPECT_EQ(DailyPrizesConfig::instance(), nullptr);
  WriteAsset(R"({"minTimeHours": "soon"})");
  EXPECT_EQ(DailyPrizesConfig::instance(), nullptr);
  EXPECT_GE(log.Count(engine::LogLevel::Error), 2u);

  // The wallet then has no prize to offer.
  PlayerModel model;
  WalletManager wallet(model, {});
  log.Clear();
  EXPECT_EQ(wallet.CurrentPrize().prize, 0);
  EXPECT_TRUE(log.Contains("DailyPrizesConfig is missing"));

  WriteAsset(R"({"prizes": [{"spriteName": "coin", "prize": 40}, {"prize": 80}]})");
  auto config = DailyPrizesConfig::instance();
  ASSERT_NE(config, nullptr);
  // Keys the file leaves out keep their defaults.
  EXPECT_EQ(config->minTimeHours, 0);
  ASSERT_EQ(config->prizes.size(), 2u);
  EXPECT_EQ(config->prizes[0].spriteName, "coin");
  EXPECT_EQ(config->prizes[0].prize, 40);
  EXPECT_TRUE(config->prizes[1].spriteName.empty());
  EXPECT_EQ(config->prizes[1].prize, 80);
}

TEST_F(DailyPrizesAssetTest, AMisspeltKeyRefusesTheAssetNamingTheAssetAndTheKeysPath) {
  engine::LogCapture log;
  WriteAsset(R"({"minTimeHours": 20, "prizes": [{"spriteName": "coin", "prize": 40}, {"sprite": "x", "prize": 80}]})");
  EXPECT_EQ(DailyPrizesConfig::instance(), nullptr);
  ASSERT_EQ(log.Count(engine::LogLevel::Error), 1u);
  EXPECT_TRUE(log.Contains("asset \"DailyPrizesConfig\"")) << log.lines().back().text;
  EXPECT_TRUE(log.Contains("could not be read: prizes[1].sprite: unknown key")) << log.lines().back().text;
}

}  // namespace
