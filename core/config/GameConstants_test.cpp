#include "core/config/GameConstants.h"

#include <gtest/gtest.h>

namespace {

TEST(GameConstantsTest, CountryTableFollowsTheFlagNumbering) {
  const auto& countries = GameConstants::Instance().Countries();
  ASSERT_EQ(countries.size(), 57u);
  for (size_t i = 0; i < countries.size(); ++i) EXPECT_EQ(static_cast<size_t>(countries[i].flag), i);

  struct Case {
    GameConstants::Flags flag;
    const char* sprite;
    const char* name;
  };
  const Case cases[] = {
      {GameConstants::Flags::Czech, "czech-flag", "Czech"},
      {GameConstants::Flags::UK, "uk-flag", "UK"},
      {GameConstants::Flags::US, "us-flag", "US"},
      {GameConstants::Flags::NewZealand, "new-zeland-flag", "New Zealand"},
      {GameConstants::Flags::Netherlands, "netherlands-flag", "Netherlands"},
      {GameConstants::Flags::Switzerland, "switzerland-flag", "Switzerland"},
      {GameConstants::Flags::Venezuela, "venezuela-flag", "Venezuela"},
  };
  for (const auto& c : cases) {
    const auto& country = countries[static_cast<size_t>(c.flag)];
    EXPECT_EQ(country.spriteName, c.sprite);
    EXPECT_EQ(country.countryName, c.name);
  }
}

TEST(GameConstantsTest, CountryForFlagFallsBackToTheFirstCountry) {
  const auto& constants = GameConstants::Instance();
  EXPECT_EQ(constants.CountryForFlag(3).countryName, "UK");
  EXPECT_EQ(constants.CountryForFlag(56).countryName, "Venezuela");
  for (int outside : {-1, 57, 1000}) EXPECT_EQ(constants.CountryForFlag(outside).countryName, "Czech") << outside;
}

TEST(GameConstantsTest, CountryForNameIgnoresCase) {
  const auto& constants = GameConstants::Instance();
  struct Case {
    const char* name;
    const char* expected;  // nullptr: no country
  };
  const Case cases[] = {
      {"new zealand", "New Zealand"},
      {"UK", "UK"},
      {"uk", "UK"},
      {"GERMANY", "Germany"},
      {"United Kingdom", nullptr},
      {"", nullptr},
      {"NewZealand", nullptr},
  };
  for (const auto& c : cases) {
    const auto* country = constants.CountryForName(c.name);
    if (c.expected == nullptr) {
      EXPECT_EQ(country, nullptr) << c.name;
    } else {
      ASSERT_NE(country, nullptr) << c.name;
      EXPECT_EQ(country->countryName, c.expected);
    }
  }
}

}  // namespace

#include "engine/GameObject.h"
#include "engine/testing/EngineTest.h"
#include "ui/Sprite.h"

namespace {

class GameConstantsFlagTest : public engine::testing::EngineTest {};

TEST_F(GameConstantsFlagTest, SetFlagPutsTheCountrysSpriteOnTheWidget) {
  auto sprite = engine::GameObject::Create("Flag")->AddComponent<ui::Sprite>();
  const auto& constants = GameConstants::Instance();
  constants.SetFlag(sprite, GameConstants::Flags::NewZealand);
  EXPECT_EQ(sprite->spriteName(), "new-zeland-flag");
  constants.SetFlag(sprite, 999);
  EXPECT_EQ(sprite->spriteName(), "czech-flag");
  constants.SetFlag(sprite, "uk");
  EXPECT_EQ(sprite->spriteName(), "uk-flag");
  constants.SetFlag(sprite, "United Kingdom");
  EXPECT_EQ(sprite->spriteName(), "uk-flag");
  constants.SetFlag(engine::Ref<ui::Sprite>(), 3);  // a missing widget is ignored
}

}  // namespace
