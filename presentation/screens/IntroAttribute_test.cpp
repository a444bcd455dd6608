/*
 * Runs the widget in a live engine scene and checks its label, colours and fills. The fixture
 * wires the widget by hand and activates it last, and each test then shows a pair of values and
 * lets engine time pass. Values come either from in-memory skill tables or straight from the float
 * entry point.
 */
#include "presentation/screens/IntroAttribute.h"

#include <map>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/testing/EngineTest.h"
#include "progression/character/SkillProvider.h"
#include "ui/Label.h"
#include "ui/Sprite.h"

namespace {

using SkillType = PlayerStatsManager::SkillType;

// Serves skills from a map the test fills; a skill absent from it reads as 0.
class FixedSkills : public SkillProvider {
 public:
  std::map<SkillType, float> values;
  float DoGetSkillValue(SkillType type) const override {
    auto it = values.find(type);
    return it == values.end() ? 0.0f : it->second;
  }
};

class IntroAttributeTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    auto go = engine::GameObject::Create("Attribute");
    // Kept inactive while the references are set, so that Awake finds the label and sprites once
    // the object is activated below.
    go->SetActive(false);
    attribute = go->AddComponent<IntroAttribute>();
    attribute->nameLabel = engine::GameObject::Create("Name", go->transform())->AddComponent<ui::Label>();
    attribute->nameLabel->SetText("Authored");
    attribute->leftFill = engine::GameObject::Create("Left", go->transform())->AddComponent<ui::Sprite>();
    attribute->rightFill = engine::GameObject::Create("Right", go->transform())->AddComponent<ui::Sprite>();
    // Starts full so that the first test can tell Awake really emptied the bar.
    attribute->leftFill->SetFillAmount(1);
    go->SetActive(true);
  }
  // Grows the bars to their targets.
  void Settle() { engine::Runtime::RunFor(5.0f); }

  engine::Ref<IntroAttribute> attribute;
  FixedSkills left, right;
};

TEST_F(IntroAttributeTest, StartsEmptyAndFillsToSharesWithAFloorPerSkill) {
  EXPECT_EQ(attribute->nameLabel->text(), "");
  EXPECT_FLOAT_EQ(attribute->leftFill->fillAmount(), 0.0f);

  // The first two rows stay under the floors of 2 and 10, so 4 and 6 give 0.4 and 0.6. The last
  // exceeds its floor: 20 becomes the maximum, and 5 / 20 gives 0.25.
  const struct {
    SkillType type;
    float a, b, fillA, fillB;
  } cases[] = {{SkillType::Speed, 1, 1.5f, 0.5f, 0.75f},
               {SkillType::Attack, 4, 6, 0.4f, 0.6f},
               {SkillType::Serve, 20, 5, 1.0f, 0.25f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    left.values.clear();
    right.values.clear();
    left.values[c.type] = c.a;
    right.values[c.type] = c.b;
    attribute->ShowForSkill(c.type, left, right, 0.2f);
    Settle();
    // The easing closes a fraction of the gap per frame and need not land exactly, hence the
    // tolerance.
    EXPECT_NEAR(attribute->leftFill->fillAmount(), c.fillA, 1e-3f);
    EXPECT_NEAR(attribute->rightFill->fillAmount(), c.fillB, 1e-3f);
  }
  EXPECT_EQ(attribute->nameLabel->text(), "Serve");
}

TEST_F(IntroAttributeTest, NameFadesInAndTheSmallerBarTakesTheMinColour) {
  attribute->ShowForFloat("Wins", 3, 3, 0, 0.5f);
  // No frame has run since the call, so these are the starting values of the tweens.
  EXPECT_FLOAT_EQ(attribute->nameLabel->color().a, 0.0f);
  EXPECT_FLOAT_EQ(attribute->nameLabel->transform()->localScale().y, 2.0f);
  EXPECT_EQ(attribute->rightFill->color(), attribute->minColor);  // a tie: the right bar
  EXPECT_EQ(attribute->leftFill->color(), attribute->maxColor);
  Settle();
  EXPECT_FLOAT_EQ(attribute->nameLabel->color().a, 1.0f);
  EXPECT_FLOAT_EQ(attribute->nameLabel->transform()->localScale().y, 1.0f);
  EXPECT_NEAR(attribute->leftFill->fillAmount(), 1.0f, 1e-3f);

  // Here minMaxValue is the largest of the three, so the shares are 2 / 10 and 8 / 10.
  attribute->ShowForFloat("Loses", 2, 8, 10, 0.5f);
  EXPECT_EQ(attribute->leftFill->color(), attribute->minColor);
  Settle();
  EXPECT_NEAR(attribute->leftFill->fillAmount(), 0.2f, 1e-3f);
  EXPECT_NEAR(attribute->rightFill->fillAmount(), 0.8f, 1e-3f);
}

TEST_F(IntroAttributeTest, AllZeroValuesGiveEmptyBarsNotNaN) {
  // With a minimum of 0 as well, the common maximum is 0, and the shares must come out as 0
  // instead of 0 / 0.
  attribute->ShowForFloat("None", 0, 0, 0, 0.1f);
  Settle();
  EXPECT_FLOAT_EQ(attribute->leftFill->fillAmount(), 0.0f);
  EXPECT_FLOAT_EQ(attribute->rightFill->fillAmount(), 0.0f);
}

TEST_F(IntroAttributeTest, BarsGrowOnRealTimeWhilePaused) {
  left.values[SkillType::Attack] = 10;
  attribute->ShowForSkill(SkillType::Attack, left, right, 0.1f);
  engine::Time::SetTimeScale(0.0f);
  engine::Runtime::Step();
  // One step of 1/60 s at speed 5 covers 5/60 = 1/12 of the way from 0 to the full target.
  EXPECT_NEAR(attribute->leftFill->fillAmount(), 1.0f / 12.0f, 1e-4f);
}

}  // namespace
