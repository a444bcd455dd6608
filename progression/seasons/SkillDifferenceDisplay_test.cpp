/*
 * Checks the skill row against hand-computed numbers: bar targets, colours, growth over time and
 * the online adjustment. Each test sets values on two stub providers, calls Init on a row built by
 * the fixture and reads back targets, fill amounts or colours. The growth test also steps the
 * engine's clock, and the online test installs its own room list and item catalogue, which it
 * removes at the end.
 */
#include "progression/seasons/SkillDifferenceDisplay.h"

#include <algorithm>
#include <map>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/testing/EngineTest.h"
#include "multiplayer/lobby/MultiplayerRooms.h"
#include "progression/character/SkillProvider.h"
#include "progression/store/StoreItemsConfig.h"
#include "ui/Label.h"
#include "ui/Sprite.h"

namespace {

using SkillType = PlayerStatsManager::SkillType;

// A provider whose values a test sets directly. A skill left out reads as 0, which lies inside the
// default range of -0.7 to 3 and so does not widen it.
class FixedSkills : public SkillProvider {
 public:
  std::map<SkillType, float> values;
  float DoGetSkillValue(SkillType type) const override {
    auto it = values.find(type);
    return it == values.end() ? 0.0f : it->second;
  }
};

class SkillDifferenceDisplayTest : public engine::testing::EngineTest {
 protected:
  // The base set-up runs before any object is created. The label and both sprites are attached so
  // that Init's and Update's null checks let every part be tested.
  void SetUp() override {
    EngineTest::SetUp();
    auto go = engine::GameObject::Create("Row");
    row = go->AddComponent<SkillDifferenceDisplay>();
    row->nameLabel = engine::GameObject::Create("Name", go->transform())->AddComponent<ui::Label>();
    row->leftFill = engine::GameObject::Create("Left", go->transform())->AddComponent<ui::Sprite>();
    row->rightFill = engine::GameObject::Create("Right", go->transform())->AddComponent<ui::Sprite>();
  }
  engine::Ref<SkillDifferenceDisplay> row;
  FixedSkills left, right;
};

const engine::Color kGreen{0, 1, 0, 1};
const engine::Color kRed{1, 0, 0, 1};
const engine::Color kYellow{1, 0.92156863f, 0.015686275f, 1};

// One range for every row: at least -0.7 to 3, widened over both sides' display skills; 0 to 1
// for the gear; filled from 0.1 to 0.9.
TEST_F(SkillDifferenceDisplayTest, TargetsShareOneRangeFilledFromATenthToNineTenths) {
  // Expected fills are written as the formula: the distance above -0.7 divided by the range's
  // width of 3.7, scaled into the bar.
  struct Case {
    SkillType type;
    float a, b, fillA, fillB;
  } cases[] = {
      {SkillType::Attack, 2.0f, 1.0f, 0.1f + 0.79999995f * 2.7f / 3.7f, 0.1f + 0.79999995f * 1.7f / 3.7f},
      {SkillType::Racket, 0.25f, 0.75f, 0.3f, 0.7f},
      {SkillType::Speed, 1.5f, -0.5f, 0.9f, 0.1f},  // gear outside 0 .. 1 is clamped
  };
  for (const Case& c : cases) {
    // Assigning a whole map drops the previous case's skills, so they cannot affect this one's
    // range.
    left.values = {{c.type, c.a}};
    right.values = {{c.type, c.b}};
    row->Init(c.type, left, right, false);
    EXPECT_NEAR(row->leftTarget, c.fillA, 1e-5f) << static_cast<int>(c.type);
    EXPECT_NEAR(row->rightTarget, c.fillB, 1e-5f) << static_cast<int>(c.type);
    EXPECT_FLOAT_EQ(row->leftFill->fillAmount(), 0.0f);
    EXPECT_FLOAT_EQ(row->rightFill->fillAmount(), 0.0f);
  }
  // Literal results guard the formula in the table itself: 2.7 / 3.7 is 0.7297, which times 0.8
  // plus 0.1 gives 0.6838.
  EXPECT_NEAR(cases[0].fillA, 0.6838f, 1e-4f);
  EXPECT_NEAR(cases[0].fillB, 0.4676f, 1e-4f);
  // Speed is the last case, so its name is the one left on the label.
  EXPECT_EQ(row->nameLabel->text(), "Speed");

  // Another display skill beyond the range widens it for this row too.
  left.values = {{SkillType::Attack, 2.0f}, {SkillType::Defence, 7.0f}};
  right.values = {{SkillType::Attack, 1.0f}};
  // Init scans the left provider's display skills; without Defence among them the widening
  // expected below could not happen, so the test stops here.
  ASSERT_NE(std::find(left.displaySkills().begin(), left.displaySkills().end(), SkillType::Defence),
            left.displaySkills().end());
  row->Init(SkillType::Attack, left, right, false);
  // Defence 7 raises the top from 3 to 7, so the width becomes 7.7 while Attack stays 2.7 above
  // the bottom.
  EXPECT_NEAR(row->leftTarget, 0.1f + 0.79999995f * 2.7f / 7.7f, 1e-5f);
}

TEST_F(SkillDifferenceDisplayTest, TheLeaderIsGreenTheOtherRedATieYellow) {
  left.values[SkillType::Attack] = 2;
  right.values[SkillType::Attack] = 1;
  row->Init(SkillType::Attack, left, right, false);
  EXPECT_EQ(row->leftFill->color(), kGreen);
  EXPECT_EQ(row->rightFill->color(), kRed);
  // Changing the right value alone swaps the leader, which shows that a second Init recolours bars
  // already coloured.
  right.values[SkillType::Attack] = 5;
  row->Init(SkillType::Attack, left, right, false);
  EXPECT_EQ(row->leftFill->color(), kRed);
  EXPECT_EQ(row->rightFill->color(), kGreen);
  right.values[SkillType::Attack] = 2;
  row->Init(SkillType::Attack, left, right, false);
  EXPECT_EQ(row->leftFill->color(), kYellow);
  EXPECT_EQ(row->rightFill->color(), kYellow);
  EXPECT_FLOAT_EQ(row->leftTarget, row->rightTarget);
}

TEST_F(SkillDifferenceDisplayTest, BarsWaitForStartFillingThenGrowOnRealTime) {
  // The right value of 10 is also the top of the range, so its target is exactly 0.9; the left one
  // lies 5.7 above the bottom of a range 10.7 wide.
  left.values[SkillType::Attack] = 5;
  right.values[SkillType::Attack] = 10;
  row->Init(SkillType::Attack, left, right, false);
  engine::Runtime::RunFor(1.0f);
  EXPECT_FLOAT_EQ(row->leftFill->fillAmount(), 0.0f) << "no fill before StartFilling";
  // With scaled time frozen, growth from here on can come from unscaled time alone.
  engine::Time::SetTimeScale(0.0f);
  row->StartFilling();
  engine::Runtime::Step();
  // A frame of 1/60 second at speed 5 closes 1/12 of the gap, and the gap from an empty bar is the
  // whole target of 0.9.
  EXPECT_NEAR(row->rightFill->fillAmount(), 0.9f / 12.0f, 1e-4f) << "one real frame at rate 5";
  engine::Runtime::RunFor(3.0f);
  // Each frame leaves 11/12 of the gap, so after three seconds the remainder is far below the
  // tolerance.
  EXPECT_NEAR(row->leftFill->fillAmount(), 0.1f + 0.79999995f * 5.7f / 10.7f, 1e-3f);
  EXPECT_NEAR(row->rightFill->fillAmount(), 0.9f, 1e-3f);
}

// Online intro rows: gear blended from the default gear by the room's influence, the other skills
// scaled and offset by the match.
TEST_F(SkillDifferenceDisplayTest, OnlineValuesAreScaledAndGearBlendedByTheRoom) {
  auto rooms = std::make_shared<MultiplayerRooms>();
  MultiplayerRooms::RoomInfo room;
  room.room = MultiplayerRoomType::PeeWee;
  // Zero racket influence and half shoe influence exercise the full replacement and the even blend
  // in one set-up.
  room.racketInfluence = 0.0f;
  room.shoeInfluence = 0.5f;
  rooms->rooms.push_back(room);
  MultiplayerRooms::SetInstance(rooms);
  auto catalogue = std::make_shared<StoreItemsConfig>();
  StoreItemsConfig::StoreItem slow, fast;
  slow.type = fast.type = StoreItemsConfig::ItemType::Shoe;
  slow.previewSpriteName = "slow";
  slow.moveSpeed = {1.0f, 1.0f};
  fast.previewSpriteName = "fast";
  fast.moveSpeed = {3.0f, 3.0f};
  StoreItemsConfig::StoreItem racket;
  racket.type = StoreItemsConfig::ItemType::Racket;
  racket.previewSpriteName = "paddle";
  catalogue->storeItems = {slow, fast, racket};
  StoreItemsConfig::SetInstance(catalogue);
  // The baseline is asked of the catalogue the same way the code does, so the test does not depend
  // on which shoe comes first.
  const float d = catalogue->GetItemsForType(StoreItemsConfig::ItemType::Shoe, true).front()->NormalizedVisualSpeed();

  const SkillDifferenceDisplay::OnlineScaling online{MultiplayerRoomType::PeeWee, 2.0f, 1.0f};
  left.values = {{SkillType::Attack, 2}, {SkillType::Racket, 0.25f}, {SkillType::Speed, 1.0f}};
  right.values = {{SkillType::Attack, 3}, {SkillType::Racket, 0.75f}, {SkillType::Speed, 0.0f}};
  // 2 * 2 + 1 = 5 with the match's scale and offset; without them the next check gets the plain 2.
  EXPECT_FLOAT_EQ(SkillDifferenceDisplay::GetScaledSkillValue(SkillType::Attack, left, &online), 5.0f);
  EXPECT_FLOAT_EQ(SkillDifferenceDisplay::GetScaledSkillValue(SkillType::Attack, left, nullptr), 2.0f);
  EXPECT_FLOAT_EQ(SkillDifferenceDisplay::GetScaledSkillValue(SkillType::Speed, left, &online), d + (1.0f - d) * 0.5f);

  row->Init(SkillType::Attack, left, right, true, &online);
  // The range is built from adjusted values: Attack becomes 5 and 7, and unset skills become 1,
  // giving -0.7 to 7.
  EXPECT_NEAR(row->leftTarget, 0.1f + 0.79999995f * 5.7f / 7.7f, 1e-5f);
  EXPECT_NEAR(row->rightTarget, 0.9f, 1e-5f);
  // No racket influence: both show the default racket, a tie.
  row->Init(SkillType::Racket, left, right, true, &online);
  EXPECT_FLOAT_EQ(row->leftTarget, row->rightTarget);
  EXPECT_EQ(row->rightFill->color(), kYellow);

  // A room the rooms do not list keeps the gear values.
  const SkillDifferenceDisplay::OnlineScaling elsewhere{MultiplayerRoomType::Pro, 1.0f, 0.0f};
  EXPECT_FLOAT_EQ(SkillDifferenceDisplay::GetScaledSkillValue(SkillType::Racket, right, &elsewhere), 0.75f);
  // Both instances are global and would otherwise still be installed when later tests run.
  StoreItemsConfig::ResetInstance();
  MultiplayerRooms::ResetInstance();
}

}  // namespace
