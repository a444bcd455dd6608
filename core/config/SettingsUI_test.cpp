#include "core/config/SettingsUI.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/ZbFormat.h"
#include "core/testing/SeamOverride.h"

namespace {

class SettingsUITest : public ::testing::Test {
 protected:
  void SetUp() override {
    Seam<ZbFormat::PlayerNameSource>::Emplace([] { return std::string("anna maria"); });
  }
  SeamOverride<ZbFormat::PlayerNameSource> keepNameSource_;
};

TEST_F(SettingsUITest, LookupsFillTheCacheAndTheFirstSettingOfAKeyWins) {
  SettingsUI settings;
  settings.settings = {{"greet", "Hello [name]"}, {"greet", "Second"}, {"other", "x"}};
  EXPECT_TRUE(settings.settingsMap.empty());
  EXPECT_EQ(settings.GetString("greet"), "Hello Anna maria");
  ASSERT_EQ(settings.settingsMap.count("greet"), 1u);
  // Answered from the cache from now on.
  settings.settings.clear();
  EXPECT_EQ(settings.GetString("greet"), "Hello Anna maria");
  EXPECT_EQ(settings.GetString("other"), std::nullopt);
  EXPECT_EQ(settings.GetString("missing"), std::nullopt);
}

TEST_F(SettingsUITest, PrizeColoursAreClampedToTheList) {
  SettingsUI settings;
  const auto empty = settings.GetColorForPrize(0);
  EXPECT_EQ(empty.colorBck, engine::Color::white());
  EXPECT_EQ(empty.colorFront, engine::Color::white());
  EXPECT_TRUE(empty.spriteName.empty());
  settings.colorsForPrizes.resize(3);
  for (int i = 0; i < 3; ++i) settings.colorsForPrizes[static_cast<size_t>(i)].spriteName = "s" + std::to_string(i);
  const struct {
    int index;
    const char* sprite;
  } cases[] = {{-1, "s0"}, {0, "s0"}, {1, "s1"}, {2, "s2"}, {99, "s2"}};
  for (const auto& c : cases) EXPECT_EQ(settings.GetColorForPrize(c.index).spriteName, c.sprite) << c.index;
}

TEST_F(SettingsUITest, AssetValuesAreReadWithColourTexts) {
  const auto j = nlohmann::json::parse(
      R"({"settings": [{"key": "a", "value": "b"}], "colorsForPrizes": [{"colorBck": "FF0000", "spriteName": "gold"}]})");
  SettingsUI settings;
  from_json(j, settings);
  ASSERT_EQ(settings.settings.size(), 1u);
  EXPECT_EQ(settings.settings[0].key, "a");
  ASSERT_EQ(settings.colorsForPrizes.size(), 1u);
  EXPECT_EQ(settings.colorsForPrizes[0].colorBck, engine::Color(1, 0, 0, 1));
  EXPECT_EQ(settings.colorsForPrizes[0].colorFront, engine::Color::white());
}

}  // namespace
