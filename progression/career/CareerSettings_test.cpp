/*
 * Checks how winning margins become stars, how groups open, what reaches the saved record and what
 * the two career screens show. Each test builds its asset in memory through Settings and lets Init
 * load the record, while Stored reads the file back so that an assertion sees what was persisted
 * and not the live model. The screen tests also publish the asset as the singleton before any
 * layer is activated, and reset it at the end.
 */
#include "progression/career/CareerSettings.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "progression/career/CareerGroupScreens.h"
#include "progression/testing/SavedPlayerTest.h"
#include "save/store/ProtoIO.h"
#include "save/store/ZbFileIO.h"
#include "ui/Label.h"
#include "ui/Sprite.h"

namespace {

// Only the name and the two star thresholds are set; the other fields keep their defaults.
CareerSettings::CareerOpponent Opponent(int for2, int for3) {
  CareerSettings::CareerOpponent opponent;
  opponent.name = "O";
  opponent.scoreDiffFor2Stars = for2;
  opponent.scoreDiffFor3Stars = for3;
  return opponent;
}

class CareerSettingsTest : public SavedPlayerTest {
 protected:
  // One group per entry: {1, 2} gives G0 with one opponent and G1 with two. Every opponent earns
  // two stars from a margin of 3 and three from 6.
  std::shared_ptr<CareerSettings> Settings(std::vector<int> opponentsPerGroup) {
    auto settings = std::make_shared<CareerSettings>();
    for (int count : opponentsPerGroup) {
      CareerSettings::CareerGroup group;
      group.groupName = "G" + std::to_string(settings->groups.size());
      for (int i = 0; i < count; ++i) group.opponents.push_back(Opponent(3, 6));
      settings->groups.push_back(group);
    }
    // Init comes after the last push_back: opponents point back to their group, and a growing
    // vector would move the groups.
    settings->Init();
    return settings;
  }
  // Empty when the file gives no record, which is what the ASSERT_TRUE(Stored()) checks rely on.
  static std::optional<CareerDAO> Stored() {
    std::optional<CareerDAO> stored;
    ProtoIO::LoadFromFileLocal(CareerSettings::kFileName, stored);
    return stored;
  }
};

TEST_F(CareerSettingsTest, StarsFollowTheWinningMargin) {
  const CareerSettings::CareerOpponent opponent = Opponent(3, 6);
  // The thresholds are inclusive: 2 still gives one star and 3 gives two, 5 gives two and 6 gives
  // three. A margin of -1 stands for a loss and gives none.
  const std::vector<std::pair<int, int>> cases = {{-1, 0}, {0, 1}, {2, 1}, {3, 2}, {5, 2}, {6, 3}, {20, 3}};
  for (const auto& [margin, stars] : cases) EXPECT_EQ(opponent.StarCountForScoreDiff(margin), stars) << margin;
}

TEST_F(CareerSettingsTest, AStarOnEveryOpponentOpensTheNextGroupAndStarsOnlyRise) {
  auto settings = Settings({1, 2});
  // Loading alone has already left a record in the store, before any game is played.
  ASSERT_TRUE(Stored());
  EXPECT_TRUE(settings->groups[0].isActive());
  EXPECT_FALSE(settings->groups[1].isActive());
  const auto& first = settings->groups[0].opponents[0];
  first.OnGameDone(true, 5);  // a loss gives 0 stars and changes nothing
  EXPECT_EQ(first.starCount(), 0);
  first.OnGameDone(false, -3);  // a win by 0 or less counts as a margin of 0: one star
  EXPECT_EQ(first.starCount(), 1);
  EXPECT_TRUE(settings->groups[0].isPassed());
  EXPECT_TRUE(settings->groups[1].isActive());
  // A margin of 7 reaches the threshold of 6 and gives three stars; the margin of 0 that follows
  // is worth only one and must not lower them.
  settings->UpdateCareerWithGame(first, 7);
  settings->UpdateCareerWithGame(first, 0);
  EXPECT_EQ(first.starCount(), 3);
  EXPECT_EQ(Stored()->groups[0].stages[0].stars, 3);
  EXPECT_EQ(settings->groups[0].collectedStarCount(), 3);
  EXPECT_EQ(settings->groups[1].totalStarCount(), 6);
  // Inside an open group the second opponent still waits for a star on the first, while the first
  // is playable at once.
  EXPECT_FALSE(settings->groups[1].opponents[1].isActive());
  EXPECT_TRUE(settings->groups[1].opponents[0].isActive());
}

TEST_F(CareerSettingsTest, AnOpponentAddedToTheAssetGetsARecordAndTheRecordsExtrasStay) {
  {
    // The inner scope drops this asset, so the next one can know the three stars only from the
    // file.
    auto settings = Settings({1, 1, 1});
    settings->UpdateCareerWithGame(settings->groups[0].opponents[0], 9);
  }
  auto grown = Settings({2});
  ASSERT_EQ(Stored()->groups.size(), 3u);  // the extra groups stay untouched
  EXPECT_EQ(Stored()->groups[0].stages.size(), 2u);
  EXPECT_EQ(grown->groups[0].opponents[0].starCount(), 3);
  EXPECT_EQ(grown->groups[0].opponents[1].starCount(), 0);
  // The new opponent has no star, so group 0 no longer counts as passed, yet group 1 was opened
  // earlier and keeps its flag.
  EXPECT_FALSE(grown->groups[0].isPassed());
  EXPECT_TRUE(Stored()->groups[1].isActive);  // a group once open stays open
}

TEST_F(CareerSettingsTest, AnUnreadableRecordIsKeptAsideBeforeANewOneIsWritten) {
  ZbFileIO& store = ZbFileIO::instance();
  const std::vector<uint8_t> junk = {0xff, 0xff, 0xff, 0x07};
  ASSERT_TRUE(store.Write(CareerSettings::kFileName, junk));
  engine::LogCapture log;
  // The returned asset is dropped; only what loading does to the store matters here.
  Settings({1});
  EXPECT_EQ(store.Read(std::string(CareerSettings::kFileName) + ".unreadable"), junk);
  ASSERT_TRUE(Stored());
  EXPECT_EQ(Stored()->groups.size(), 1u);
}

TEST_F(CareerSettingsTest, TheOpponentsScreenShowsStarsAndTheHintForTheNextStar) {
  auto settings = Settings({3});
  CareerSettings::SetInstance(settings);
  settings->groups[0].opponents[0].SetStarCount(1);
  settings->groups[0].opponents[1].SetStarCount(3);
  auto root = engine::GameObject::Create("Root");
  const engine::Ref<CareerGroupLayer> layer = CareerGroupLayer::Build(root, "Group");
  // The group is set before the activation, because the buttons are expected right after it.
  layer->group = &settings->groups[0];
  layer->gameObject()->SetActive(true);
  ASSERT_EQ(layer->buttons.size(), 3u);
  // One star is held, so the hint names the margin for two stars, which is 3.
  EXPECT_EQ(layer->buttons[0]->subtitleLabel->text(), "Win with 3 lead for 2 stars!");
  EXPECT_TRUE(layer->buttons[0]->subtitleLabel->gameObject()->activeSelf());
  EXPECT_FALSE(layer->buttons[1]->subtitleLabel->gameObject()->activeSelf());  // three stars
  EXPECT_FALSE(layer->buttons[2]->subtitleLabel->gameObject()->activeSelf());  // none
  EXPECT_EQ(layer->buttons[1]->stars[2]->color().r, 1.0f);
  CareerSettings::ResetInstance();
}

TEST_F(CareerSettingsTest, TheGroupListShowsEachGroupsStarsAndATapOpensOnlyAnOpenGroup) {
  auto settings = Settings({2, 1});
  CareerSettings::SetInstance(settings);
  settings->groups[0].opponents[0].SetStarCount(2);
  auto root = engine::GameObject::Create("Root");
  const engine::Ref<CareerGroupLayer> opponents = CareerGroupLayer::Build(root, "Group");
  ASSERT_EQ(CareerGroupLayer::instance(), opponents);  // reached before it is first shown
  const engine::Ref<CareerLayer> list = CareerLayer::Build(root, "Groups");
  list->gameObject()->SetActive(true);
  ASSERT_EQ(list->buttons.size(), 2u);
  EXPECT_EQ(list->buttons[0]->gameObject()->name(), "00000");
  EXPECT_EQ(list->buttons[0]->titleLabel->text(), "G0");
  // Two stars of a possible 2 * 3 = 6; the fill below is the same ratio.
  EXPECT_EQ(list->buttons[0]->numStarsLabel->text(), "2/6");
  EXPECT_FLOAT_EQ(list->buttons[0]->fillSprite->fillAmount(), 2.0f / 6.0f);
  EXPECT_EQ(list->buttons[1]->numStarsLabel->text(), "0/3");
  // The second group is closed until the first is passed: its tap opens nothing.
  list->buttons[1]->OnClick();
  EXPECT_EQ(opponents->group, nullptr);
  list->buttons[0]->OnClick();
  EXPECT_EQ(opponents->group, &settings->groups[0]);

  // This header is put together by hand, so its two labels must be attached before Init writes to
  // them.
  auto header = engine::GameObject::Create("Header", root->transform())->AddComponent<CareerListGroupHeader>();
  header->titleLabel = engine::GameObject::Create("Title", header->transform())->AddComponent<ui::Label>();
  header->starsCollectedLabel = engine::GameObject::Create("Stars", header->transform())->AddComponent<ui::Label>();
  header->Init(settings->groups[0]);
  EXPECT_EQ(header->titleLabel->text(), "G0");
  EXPECT_EQ(header->starsCollectedLabel->text(), "2/6");
  CareerSettings::ResetInstance();
}

}  // namespace
