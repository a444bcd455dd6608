/*
 * Checks the training counter on a HUD built by MatchHudBuilder, so the builder's wiring of bar,
 * labels and stars is exercised too. The fixture shows a full count of 10 balls and fills the bar.
 * The tests then change the numbers, step the engine and read back fills, colours, texts and
 * positions.
 */
#include "presentation/hud/HitsDisplay.h"

#include <gtest/gtest.h>

#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/testing/EngineTest.h"
#include "presentation/hud/MatchHudBuilder.h"
#include "presentation/hud/MatchUI.h"
#include "ui/Label.h"
#include "ui/Sprite.h"

namespace {

class HitsTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    hud = MatchHudBuilder::Build(engine::GameObject::Create("Match"));
    engine::Runtime::Step();
    hits = hud->hitsDisplay;
    hits->Show(0, 10, 10);
    // Show only sets the bar's target, so the fill is put at 1 directly instead of waiting for it
    // to ease there.
    hits->fillSprite->SetFillAmount(1.0f);
  }
  engine::Ref<MatchUI> hud;
  engine::Ref<HitsDisplay> hits;
};

TEST_F(HitsTest, TheBallsBarEasesOnRealTimeAtItsRate) {
  engine::Time::SetTimeScale(0.25f);  // slow motion does not slow the bar
  hits->UpdateBalls(3, 10);
  EXPECT_EQ(hits->ballsLabel->text(), "3/10");
  engine::Runtime::Step();
  // One frame of 1/60 s at rate 5 moves 1/12 of the way.
  EXPECT_NEAR(hits->fillSprite->fillAmount(), 1.0f - 0.7f / 12.0f, 1e-4f);
  engine::Runtime::RunFor(2.0f);
  EXPECT_NEAR(hits->fillSprite->fillAmount(), 0.3f, 1e-3f);
  hits->moveTotalBallsDown = true;
  hits->UpdateBalls(4, 0);
  EXPECT_EQ(hits->ballsLabel->text(), "4");
  EXPECT_FLOAT_EQ(hits->desiredFillAmmount, 0.0f) << "a total of 0 gives an empty bar";
}

TEST_F(HitsTest, TheBarsColourIsTheFirstWhoseMaximumLiesAboveTheFill) {
  const engine::Color c0(1, 0, 0, 1), c1(0, 1, 0, 1), c2(0, 0, 1, 1);
  hits->colors = {{0.3f, c0}, {0.6f, c1}, {1.0f, c2}};
  // The limits matter here: a fill of 0.3 does not lie below the maximum 0.3 and takes the second
  // colour, while 1.0 lies below none and takes the last.
  struct Case {
    float fill;
    engine::Color colour;
  } cases[] = {{0.1f, c0}, {0.3f, c1}, {0.59f, c1}, {0.6f, c2}, {1.0f, c2}};
  for (const Case& c : cases) {
    hits->fillSprite->SetFillAmount(c.fill);
    hits->SetColorForFill();
    EXPECT_EQ(hits->fillSprite->color(), c.colour) << c.fill;
  }
}

TEST_F(HitsTest, StarsFillWithProgressAndTheMarkFliesToTheStarReached) {
  hits->SetStarProgression(1.5f);
  EXPECT_FLOAT_EQ(hits->stars[0]->fillAmount(), 1.0f);
  EXPECT_FLOAT_EQ(hits->stars[1]->fillAmount(), 0.5f);
  EXPECT_FLOAT_EQ(hits->stars[2]->fillAmount(), 0.0f);
  // Progress 2.0 has completed the star at index 1; 0.5 has completed none and still aims at star
  // 0.
  struct Case {
    float progression;
    int star;
  } cases[] = {{2.0f, 1}, {0.5f, 0}};
  for (const Case& c : cases) {
    hits->UpdateScore(7, engine::Vector3(100, 100, 0), true, c.progression);
    EXPECT_EQ(hits->scoreLabel->text(), "7");
    EXPECT_EQ(hits->countingLabel->text(), "7");
    EXPECT_TRUE(hits->labelContainer->gameObject()->activeSelf());
    // Stops inside the 0.4 s flight, when the mark must already be nearer to the star than its
    // start was.
    engine::Runtime::RunFor(0.3f);
    const engine::Vector3 mark = hits->labelContainer->transform()->position();
    const engine::Vector3 star = hits->stars[static_cast<size_t>(c.star)]->transform()->position();
    EXPECT_LT(engine::Vector3::Distance(mark, star), engine::Vector3::Distance(engine::Vector3(100, 100, 0), star))
        << c.progression;
    // Runs past the end of the 0.45 s fade, after which FlyMark hides the mark.
    engine::Runtime::RunFor(0.5f);
    EXPECT_FALSE(hits->labelContainer->gameObject()->activeSelf()) << "hidden once it has flown";
    // The hidden mark keeps the position it landed on, so its end point can still be read.
    EXPECT_NEAR(hits->labelContainer->transform()->position().x, star.x, 1e-3f) << c.progression;
  }
}

}  // namespace
