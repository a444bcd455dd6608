/*
 * Tests the career result dialog inside a real match display by advancing the engine's clock and
 * looking at labels, styles and poses between steps. The fixture sets the slide time to zero, so
 * the expected moments are sums of the later waits and pops; the slide has its own test with its
 * own duration. Checks are placed slightly before or after an expected moment, because time moves
 * in whole frames.
 */
#include "presentation/screens/CareerWinDialog.h"

#include <gtest/gtest.h>

#include "core/Seam.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/testing/EngineTest.h"
#include "presentation/hud/MatchHudBuilder.h"
#include "presentation/hud/MatchUI.h"
#include "screens/UIStyledItem.h"
#include "ui/Label.h"
#include "ui/Sprite.h"

namespace {

using ShowScreen = CareerWinDialog::ShowScreen;

class CareerWinDialogTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    hud = MatchHudBuilder::Build(engine::GameObject::Create("Match"));
    engine::Runtime::Step();
    dialog = hud->careerWinDialog;
    dialog->slideInDuration = 0;
  }
  void TearDown() override {
    // The loader is global and one test installs a lambda that refers to its own local variables,
    // so it must not outlive that test.
    Seam<CareerWinDialog::MenuLoader>::Reset();
    EngineTest::TearDown();
  }
  std::string Style(size_t star) const { return dialog->stars[star]->GetComponent<UIStyledItem>()->styleId.styleName; }
  bool Shown(const engine::Ref<ui::Label>& label) const { return label->gameObject()->activeSelf(); }
  // The slide (none), 0.25 s, the text's 0.2 s pop and 0.25 s: the first star pops at 0.7 s.
  static constexpr float kFirstStar = 0.7f;

  engine::Ref<MatchUI> hud;
  engine::Ref<CareerWinDialog> dialog;
};

TEST_F(CareerWinDialogTest, HiddenUntilShownThenTextsAndHiddenCounts) {
  EXPECT_FALSE(dialog->gameObject()->activeSelf());
  dialog->Show("Won", "Stage 3", "Well played", 1, 40, 0, ShowScreen::Career);
  EXPECT_TRUE(dialog->gameObject()->activeSelf());
  EXPECT_EQ(dialog->titleLabel->text(), "Won");
  EXPECT_EQ(dialog->subtitleLabel->text(), "Stage 3");
  EXPECT_TRUE(Shown(dialog->textLabel)) << "no new stars: the text shows";
  EXPECT_FALSE(Shown(dialog->coinsLabel));
  EXPECT_FALSE(Shown(dialog->starsLabel));
  EXPECT_EQ(dialog->panel->transform()->localPosition(), engine::Vector3()) << "no slide: the end position at once";
  // The stage has one active star, but Show clears them all first and the animation lights them
  // later.
  for (size_t i = 0; i < dialog->stars.size(); ++i) EXPECT_EQ(Style(i), "Star.NotActive");
}

TEST_F(CareerWinDialogTest, StarsPopHalfASecondApartAndThreeStarsBringTheExtraLabel) {
  struct Case {
    int active;
    bool dominated;
  } cases[] = {{3, true}, {2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.active);
    // The second case calls Show on a dialog that is still open with three lit stars and the extra
    // label, so it also checks that a new showing resets them.
    dialog->Show("t", "s", "x", c.active, 0, 0, ShowScreen::None);
    // The checks fall at about 0.65, 0.75, 1.25, 1.75 and 2.25 s. The stars are due at 0.7, 1.2
    // and 1.7 s, and the extra label at 2.2 s.
    engine::Runtime::RunFor(kFirstStar - 0.05f);
    EXPECT_EQ(Style(0), "Star.NotActive") << "not yet";
    engine::Runtime::RunFor(0.1f);
    EXPECT_EQ(Style(0), "Star.Active");
    EXPECT_EQ(Style(1), "Star.NotActive");
    engine::Runtime::RunFor(0.5f);
    EXPECT_EQ(Style(1), "Star.Active");
    engine::Runtime::RunFor(0.5f);
    EXPECT_EQ(Style(2), c.active >= 3 ? "Star.Active" : "Star.NotActive");
    EXPECT_FALSE(Shown(dialog->dominatedLabel)) << "the last star's wait runs";
    engine::Runtime::RunFor(0.5f);
    EXPECT_EQ(Shown(dialog->dominatedLabel), c.dominated);
  }
}

TEST_F(CareerWinDialogTest, NewStarsCountUpThenTheCoins) {
  dialog->Show("t", "s", "x", 2, 150, 2, ShowScreen::None);
  EXPECT_FALSE(Shown(dialog->textLabel)) << "hidden until its pop when stars were won";
  engine::Runtime::RunFor(0.3f);
  EXPECT_TRUE(Shown(dialog->textLabel));
  // Stars end at 0.7 + 1.5, then 0.25 s before the stars label counts.
  engine::Runtime::RunFor(2.45f - 0.3f + 0.05f);
  ASSERT_TRUE(Shown(dialog->starsLabel));
  EXPECT_NE(dialog->starsLabel->text(), "+2") << "still counting";
  // The count started near 2.45 s and lasts 0.2 s, so it is over by 2.7 s. After the 0.5 s pause
  // the coins are due near 3.15 s.
  engine::Runtime::RunFor(0.2f);
  EXPECT_EQ(dialog->starsLabel->text(), "+2");
  EXPECT_FALSE(Shown(dialog->coinsLabel)) << "the coins wait 0.5 s";
  engine::Runtime::RunFor(0.45f);
  ASSERT_TRUE(Shown(dialog->coinsLabel));
  // This stops halfway through the 0.2 s count, where the label must already have its sign but not
  // yet the full amount.
  engine::Runtime::RunFor(0.1f);
  const std::string counting = dialog->coinsLabel->text();
  EXPECT_NE(counting, "+150");
  EXPECT_EQ(counting[0], '+');
  engine::Runtime::RunFor(0.3f);
  EXPECT_EQ(dialog->coinsLabel->text(), "+150");
  EXPECT_FLOAT_EQ(dialog->coinsLabel->alpha(), 1.0f);
}

TEST_F(CareerWinDialogTest, NoPrizesLeaveBothCountsHidden) {
  dialog->Show("t", "s", "x", 1, 0, 0, ShowScreen::None);
  // Five seconds is well past the whole sequence, which reaches the prize step at about 2.45 s
  // with three stars.
  engine::Runtime::RunFor(5.0f);
  EXPECT_FALSE(Shown(dialog->coinsLabel));
  EXPECT_FALSE(Shown(dialog->starsLabel));
}

TEST_F(CareerWinDialogTest, ContinueGoesToTheMenuScreenTheCallerChose) {
  ShowScreen opened = ShowScreen::None;
  int loads = 0;
  Seam<CareerWinDialog::MenuLoader>::Emplace([&](ShowScreen screen) {
    opened = screen;
    ++loads;
  });
  dialog->Show("t", "s", "x", 1, 0, 0, ShowScreen::Career);
  dialog->OnContinue();  // not locked during the animation
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(opened, ShowScreen::Career);
}

TEST_F(CareerWinDialogTest, TheSlideFollowsTheCurveAndEndsExactly) {
  dialog->slideInDuration = 0.5f;
  dialog->initialPanelOffset = engine::Vector3(0, -1000, 0);
  dialog->initialScale = 0.5f;
  // With these keys and slopes of 1 the curve is a straight line, so half the time should give
  // half the distance.
  dialog->easeCurve = engine::AnimationCurve({{0, 0, 1, 1}, {1, 1, 1, 1}});
  dialog->Show("t", "s", "x", 0, 0, 0, ShowScreen::None);
  // Show takes the first step of the slide itself. One frame of 1/60 s is 1/30 of the 0.5 s slide,
  // so the panel has already covered 1/30 of its 1000 units.
  EXPECT_FLOAT_EQ(dialog->panel->transform()->localPosition().y, -1000.0f + 1000.0f / 30.0f);
  engine::Runtime::RunFor(0.25f);
  // One frame moves the panel about 33 units, so the tolerance of 40 allows for being a single
  // frame off.
  EXPECT_NEAR(dialog->panel->transform()->localPosition().y, -500.0f, 40.0f);
  engine::Runtime::RunFor(0.3f);
  EXPECT_EQ(dialog->panel->transform()->localPosition(), engine::Vector3());
  EXPECT_EQ(dialog->panel->transform()->localScale(), engine::Vector3::one());
}

}  // namespace
