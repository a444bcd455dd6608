/*
 * Tests the timing bar, its dial form and the HUD's floating labels and thumb stick by running the
 * engine for set times and reading the widgets back. PutRules installs small known shot rules
 * before any display is made, because a display reads them as it wakes. One fixture takes the bar
 * from a fully built HUD, and the label and stick tests reuse it; the dial has a fixture that
 * wires its parts by hand. Where effects must run in real time, the tests set the time scale to 0
 * first.
 */
#include "presentation/hud/QualityDisplay.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/Runtime.h"
#include "engine/Services.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/testing/EngineTest.h"
#include "match/shot/HitParamsDB.h"
#include "presentation/hud/MatchHudBuilder.h"
#include "presentation/hud/MatchUI.h"
#include "presentation/hud/PointsLabel.h"
#include "presentation/hud/QualityDisplayRot.h"
#include "presentation/hud/QualityDisplayRotLayer.h"
#include "presentation/hud/QualityLabel.h"
#include "presentation/hud/QualityLayer.h"
#include "presentation/hud/ThumbController.h"
#include "progression/ZbPlayerSettings.h"
#include "save/records/PlayerModel.h"
#include "ui/Label.h"
#include "ui/Sprite.h"
#include "ui/UICamera.h"

namespace {

using Type = HitParamsDB::TimingRangeModifierType;

// Gives the bar's colour and the dial's colour the same value, so one expected colour serves both
// displays. Without a maxType the late end does not change with the skill difference.
HitParamsDB::TimingRange Band(float lo, float hi, engine::Color colour, Type maxType = Type::None) {
  HitParamsDB::TimingRange band;
  band.timingRange = FloatRange(lo, hi);
  band.maxModifierType = maxType;
  band.color = colour;
  band.colorTimer = colour;
  return band;
}

const engine::Color kGreen(0, 1, 0, 1), kYellow(1, 1, 0, 1), kRed(1, 0, 0, 1);

// Shot rules of three bands (the last reaching before the perfect moment) and a window of
// -0.2..0.2 s; the first band's late end widens or narrows with the skill difference.
std::shared_ptr<HitParamsDB> PutRules() {
  // The green modifier multiplies or divides the late end: at +2 the first band ends at 0.1 x (1 +
  // 2 x 0.1) = 0.12, at -2 at 0.1 / (1 + 2 x 0.25), about 0.067.
  auto db = std::make_shared<HitParamsDB>();
  HitParamsDB::TimingRangeModifier green;
  green.type = Type::Green;
  green.bonusPerSkillDifferencePoint = 0.1f;
  green.reductionPerSkillDifferencePoint = 0.25f;
  db->timingModifiers = {green};
  db->timing.timingInSecs = {-0.2f, 0.2f};
  db->timing.ranges = {Band(0, 0.1f, kGreen, Type::Green), Band(0, 0.3f, kYellow), Band(-0.2f, 0.5f, kRed)};
  // The caller gets the same object that the service holds, so a test can change the bands through
  // it and the next SetRanges sees them.
  engine::Services::Put<HitParamsDB>(db);
  return db;
}

// Keeps the rules beside the HUD and its bar, so that tests can swap the bands while the display
// lives on.
class QualityDisplayTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The rules must be in place before the HUD is built: the bar makes its first layers on
    // waking, and several tests read them without calling SetRanges first.
    rules = PutRules();
    hud = MatchHudBuilder::Build(engine::GameObject::Create("Match"));
    engine::Runtime::Step();
    bar = hud->qualityDisplay;
    // A fatal failure in SetUp keeps the test body from running, so the tests use bar without
    // checking it again.
    ASSERT_TRUE(bar);
  }
  // Reads heights in pool order, which is band order, and leaves out the spare layers that
  // SetRanges switched off.
  std::vector<int> ActiveHeights() const {
    std::vector<int> heights;
    for (const auto& layer : bar->layers) {
      if (layer->gameObject()->activeSelf()) heights.push_back(layer->height());
    }
    return heights;
  }
  // Turns PlaceThumb's result back into a share of the container's height: 0 at the bottom corner,
  // 1 at the top.
  float ThumbFraction() const {
    const auto corners = bar->container->worldCorners();
    return (bar->thumb->transform()->position().y - corners[0].y) / (corners[1].y - corners[0].y);
  }

  std::shared_ptr<HitParamsDB> rules;
  engine::Ref<MatchUI> hud;
  engine::Ref<QualityDisplay> bar;
};

TEST_F(QualityDisplayTest, LayersShowTheBandsFromThePerfectMomentForTheSkillDifference) {
  const float h = static_cast<float>(bar->container->height());
  struct Case {
    float skillDifference;
    std::vector<int> heights;
  } cases[] = {
      {0.0f, {static_cast<int>(0.1f * h), static_cast<int>(0.3f * h)}},
      {2.0f, {static_cast<int>(0.1f * 1.2f * h), static_cast<int>(0.3f * h)}},   // the bonus widens
      {-2.0f, {static_cast<int>(0.1f / 1.5f * h), static_cast<int>(0.3f * h)}},  // the reduction narrows
  };
  // The cases go from no difference to a bonus and then a reduction, all on the same two layers,
  // so each one also shows that nothing is left over from the case before.
  for (const Case& c : cases) {
    bar->SetRanges(c.skillDifference, 0, 1, false);
    engine::Runtime::RunFor(0.2f);  // past the layers' easing
    EXPECT_EQ(ActiveHeights(), c.heights) << c.skillDifference;
    ASSERT_EQ(bar->layers.size(), 2u) << "the band before the perfect moment gets no layer";
    EXPECT_GT(bar->layers[0]->depth(), bar->layers[1]->depth()) << "earlier bands lie above";
    // The 3 counts all the bands, including the skipped one, and the 0 is the first layer's index.
    EXPECT_EQ(bar->layers[0]->depth(), bar->container->depth() + 3 - 0 + 10);
    EXPECT_EQ(bar->layers[0]->color(), kGreen);
    EXPECT_EQ(bar->layers[1]->color(), kYellow);
  }
}

TEST_F(QualityDisplayTest, LayersArePooledAndSparesDeactivated) {
  // The two layers come from the bar's own waking; no SetRanges call has been made by the test
  // yet.
  const std::vector<engine::Ref<ui::Sprite>> first = bar->layers;
  rules->timing.ranges = {Band(0, 0.2f, kGreen)};
  bar->SetRanges(0, 0, 1, false);
  ASSERT_EQ(bar->layers.size(), 2u);
  EXPECT_TRUE(bar->layers[0]->gameObject()->activeSelf());
  EXPECT_FALSE(bar->layers[1]->gameObject()->activeSelf());
  // This band starts before the perfect moment, so it is skipped and no layer stays on.
  rules->timing.ranges = {Band(-0.1f, 0.2f, kGreen)};
  bar->SetRanges(0, 0.1f, 1, true);
  EXPECT_TRUE(ActiveHeights().empty()) << "no band at or above the perfect moment draws nothing";
  // In the window of -0.2 to 0.2 s, 0.1 s normalises to 0.5, and (1 - 0.5) / 2 = 0.25.
  EXPECT_NEAR(ThumbFraction(), 0.25f, 1e-3f) << "the thumb is still placed";
  rules->timing.ranges = {Band(0, 0.1f, kGreen), Band(0, 0.3f, kYellow)};
  bar->SetRanges(0, 0, 1, false);
  EXPECT_EQ(bar->layers, first) << "the same layer objects are used again";
}

TEST_F(QualityDisplayTest, ThumbMarksTheTimingAndPopsIn) {
  struct Case {
    float timing;
    float fraction;
  } cases[] = {{0.0f, 0.5f}, {-0.2f, 1.0f}, {0.2f, 0.0f}, {-0.1f, 0.75f}, {5.0f, 0.0f}};
  for (const Case& c : cases) {
    bar->SetRanges(0, c.timing, 1, true);
    EXPECT_NEAR(ThumbFraction(), c.fraction, 1e-3f) << c.timing;
  }
  EXPECT_FLOAT_EQ(bar->thumb->alpha(), bar->endAlpha);
  bar->SetRanges(0, 0, 1, false);
  EXPECT_FLOAT_EQ(bar->thumb->alpha(), 0.0f);

  // The pop-in adds up unscaled frame time, so it must still advance with the time scale at 0.
  engine::Time::SetTimeScale(0);  // real time
  bar->StartThumbAnimation();
  // No frame has run since the start, so the routine's first pass must already have written the
  // start values.
  EXPECT_EQ(bar->thumb->transform()->localScale(), bar->startScale);
  EXPECT_FLOAT_EQ(bar->thumb->alpha(), bar->startAlpha);
  engine::Runtime::RunFor(0.125f);
  // Half of the 0.25 s has passed, so x is half way from 2 to 1; the tolerance leaves room for the
  // frame steps.
  EXPECT_NEAR(bar->thumb->transform()->localScale().x, 1.5f, 0.05f);
  engine::Runtime::RunFor(0.2f);
  EXPECT_EQ(bar->thumb->transform()->localScale(), engine::Vector3::one());
  EXPECT_FLOAT_EQ(bar->thumb->alpha(), bar->endAlpha);
}

TEST_F(QualityDisplayTest, ANewTargetRestartsTheEasingFromTheHeightReached) {
  auto layer = bar->layers[0]->GetComponent<QualityLayer>();
  ASSERT_TRUE(layer);
  // Sets a known starting height of 0; the 80 is the width.
  bar->layers[0]->SetDimensions(80, 0);
  layer->SetDesiredHeight(100);
  engine::Runtime::Step(0.05f);  // half way
  EXPECT_EQ(bar->layers[0]->height(), 50);
  // The new target starts from the 50 reached, not from the old target of 100, so another half way
  // step lands on 25.
  layer->SetDesiredHeight(0);
  EXPECT_FLOAT_EQ(layer->height, 50.0f);
  engine::Runtime::Step(0.05f);
  EXPECT_EQ(bar->layers[0]->height(), 25);
  layer->duration = 0;
  layer->SetDesiredHeight(10);
  engine::Runtime::Step();
  EXPECT_EQ(bar->layers[0]->height(), 10) << "no duration reaches the target at once";
}

TEST_F(QualityDisplayTest, TheBarSitsOnTheEdgeOfThePlayersHand) {
  // Both offsets are measured from the left edge, which makes the bar 100 wide with its middle at
  // (20 + 120) / 2 = 70.
  bar->container->leftAnchor = {0.0f, 20};
  bar->container->rightAnchor = {0.0f, 120};
  bar->PlaceForHandedness(HandednessSettings::LeftHand);
  EXPECT_FLOAT_EQ(bar->container->leftAnchor.relative, 1.0f);
  // The offsets swap places as well as sign, since the left anchor must stay left of the right
  // one; the width therefore remains 100.
  EXPECT_EQ(bar->container->leftAnchor.absolute, -120);
  EXPECT_FLOAT_EQ(bar->container->rightAnchor.relative, 1.0f);
  EXPECT_EQ(bar->container->rightAnchor.absolute, -20);
  EXPECT_EQ(bar->container->width(), 100);
  EXPECT_FLOAT_EQ(bar->container->transform()->position().x, engine::Screen::width() - 70.0f);
  // Going back must restore the first offsets exactly, which shows that the move loses nothing.
  bar->PlaceForHandedness(HandednessSettings::RightHand);
  EXPECT_FLOAT_EQ(bar->container->leftAnchor.relative, 0.0f);
  EXPECT_EQ(bar->container->leftAnchor.absolute, 20);
  EXPECT_EQ(bar->container->rightAnchor.absolute, 120);
  EXPECT_FLOAT_EQ(bar->container->transform()->position().x, 70.0f);
}

// The bar's anchors are the window's edges: a resize moves it to the new edge of the hand.
TEST_F(QualityDisplayTest, AResizeKeepsTheBarOnTheEdgeOfThePlayersHand) {
  ZbPlayerSettings::instance().Model().handedness = HandednessSettings::LeftHand;
  // Switching the component off and on runs OnEnable again, which picks up the hand set after the
  // HUD was built.
  bar->SetEnabled(false);
  bar->SetEnabled(true);
  ui::UICamera::CheckScreenSize();
  const struct {
    int width, height;
    float x;
  } sizes[] = {{2340, 1080, 2130.0f - 70.0f}, {1280, 720, 1920.0f - 70.0f}};
  for (const auto& size : sizes) {
    engine::Screen::SetResolution(size.width, size.height);
    // A resolution change reaches the bar through this check, so it is called by hand after each
    // one.
    ui::UICamera::CheckScreenSize();
    EXPECT_FLOAT_EQ(bar->container->transform()->position().x, size.x) << size.width << "x" << size.height;
  }
  // Disabling drops the resize connection, so the bar must keep the place it had at 1280x720.
  bar->SetEnabled(false);
  engine::Screen::SetResolution(2340, 1080);
  ui::UICamera::CheckScreenSize();
  EXPECT_FLOAT_EQ(bar->container->transform()->position().x, 1920.0f - 70.0f) << "a disabled bar stays";
  // The hand was changed on the settings' shared instance, so it is set back here. Failed EXPECT
  // checks do not end the test, so this line still runs after them.
  ZbPlayerSettings::instance().Model().handedness = HandednessSettings::RightHand;
}

// A dial built by hand: a frame, a layer template with two handles and a needle.
class QualityDialTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    PutRules();
    auto go = engine::GameObject::Create("Dial");
    // The object stays inactive while its parts are wired, because Awake runs SetRanges at once
    // and would find no template, container or needle.
    go->SetActive(false);
    dial = go->AddComponent<QualityDisplayRot>();
    auto frame = engine::GameObject::Create("Frame", go->transform());
    dial->container = frame->AddComponent<ui::Sprite>();
    auto layerGo = engine::GameObject::Create("Layer", frame->transform());
    dial->layerTemplate = layerGo->AddComponent<ui::Sprite>();
    auto model = layerGo->AddComponent<QualityDisplayRotLayer>();
    // The handles sit under the layer template, and each layer made from it gets copies of them.
    model->leftHandle = engine::GameObject::Create("L", layerGo->transform())->AddComponent<ui::Sprite>();
    model->rightHandle = engine::GameObject::Create("R", layerGo->transform())->AddComponent<ui::Sprite>();
    dial->arrowRotator = engine::GameObject::Create("Needle", go->transform())->transform();
    // Waking now makes the two layers that the test finds without calling SetRanges.
    go->SetActive(true);
  }
  // The same rotation can come back as 316 degrees about +z or 44 about -z; both are turned into
  // -44, so that early timings read as negative.
  float NeedleAngle() const {
    float angle = 0;
    engine::Vector3 axis;
    dial->arrowRotator->localRotation().ToAngleAxis(angle, axis);
    if (angle > 180) angle -= 360;
    return axis.z < 0 ? -angle : angle;
  }
  engine::Ref<QualityDisplayRot> dial;
};

TEST_F(QualityDialTest, HandlesFillByTheBandsWidthAndTheNeedleTurnsToTheTiming) {
  // Of the three bands, the one reaching before the perfect moment gets no layer, as on the bar.
  ASSERT_EQ(dial->layers.size(), 2u);
  auto first = dial->layers[0]->GetComponent<QualityDisplayRotLayer>();
  auto second = dial->layers[1]->GetComponent<QualityDisplayRotLayer>();
  // The fill is the band's width times maxRange: 0.1 x 0.25 = 0.025 here and 0.3 x 0.25 = 0.075
  // for the second band.
  EXPECT_FLOAT_EQ(first->leftHandle->fillAmount(), 0.1f * 0.25f);
  EXPECT_FLOAT_EQ(second->rightHandle->fillAmount(), 0.3f * 0.25f);
  EXPECT_EQ(second->leftHandle->color(), kYellow);
  EXPECT_GT(first->leftHandle->depth(), second->leftHandle->depth());
  second->SetRange(0.5f);
  EXPECT_FLOAT_EQ(second->leftHandle->fillAmount(), 0.125f);
  EXPECT_NE(first->leftHandle, dial->layerTemplate->GetComponent<QualityDisplayRotLayer>()->leftHandle)
      << "each layer has handles of its own";

  // The needle's whole swing is 88 degrees: -0.1 s normalises to -0.5, a quarter of the way along,
  // so 22 - 44 = -22.
  struct Case {
    float timing;
    float angle;
  } cases[] = {{0.0f, 0.0f}, {-0.2f, -44.0f}, {0.2f, 44.0f}, {-0.1f, -22.0f}};
  for (const Case& c : cases) {
    dial->SetRanges(0, c.timing, 1, true);
    EXPECT_NEAR(NeedleAngle(), c.angle, 1e-3f) << c.timing;
  }
  // The fixture never sets a thumb, so with the needle gone too, SetRanges must skip both.
  dial->arrowRotator = {};
  dial->SetRanges(0, 0.1f, 1, true);  // a dial without a needle or thumb is fine
}

// Reuses the bar's fixture for the HUD it builds, which also holds the labels and the stick.
class FloatingLabelsTest : public QualityDisplayTest {};

TEST_F(FloatingLabelsTest, TheRatingWordShowsInUpperCaseAndGoesAfterItsTime) {
  auto quality = hud->qualityLabel;
  ASSERT_TRUE(quality);
  EXPECT_FALSE(quality->label->gameObject()->activeSelf()) << "hidden until shown";
  // The label's waits use real time, so its word must still go away while the game's time stands
  // still.
  engine::Time::SetTimeScale(0);  // real time
  quality->SetQuality("Lucky", engine::Color(0, 0, 1, 1), engine::Vector3(0, 1, 0));
  EXPECT_EQ(quality->label->text(), "LUCKY");
  EXPECT_EQ(quality->label->color().b, 1.0f);
  EXPECT_TRUE(quality->label->gameObject()->activeInHierarchy());
  engine::Runtime::RunFor(0.15f);
  EXPECT_FLOAT_EQ(quality->label->alpha(), quality->alphaRange.max);
  engine::Runtime::RunFor(1.0f);
  EXPECT_TRUE(quality->label->gameObject()->activeSelf()) << "still shown at 1.15 s";
  // Brings the time since the show to 1.25 s, just past the 1.2 s after which the label is
  // switched off.
  engine::Runtime::RunFor(0.1f);
  EXPECT_FALSE(quality->label->gameObject()->activeSelf()) << "gone 1.2 s after it was shown";

  quality->SetQuality("Wide", kRed, {});
  engine::Runtime::RunFor(1.0f);
  quality->SetQuality("Perfect", kGreen, {});  // a new show starts the time again
  // 1.5 s after the first show but only 0.5 s after the second; the label would be gone by now if
  // the first routine had not been stopped.
  engine::Runtime::RunFor(0.5f);
  EXPECT_TRUE(quality->label->gameObject()->activeSelf());
  quality->Hide();
  EXPECT_EQ(quality->label->text(), "");
}

TEST_F(FloatingLabelsTest, PointsShowTheNumberAndShrink) {
  ASSERT_EQ(hud->pointsLabels.size(), 2u);
  auto points = hud->GetPointsLabel(1);
  // Two labels exist, so index 2 is the first one out of range and gives an empty reference.
  EXPECT_FALSE(hud->GetPointsLabel(2));
  points->SetPoints(25, engine::Vector3(0, 1, 0), kYellow);
  EXPECT_EQ(points->label->text(), "25");
  EXPECT_EQ(points->label->transform()->localScale(), engine::Vector3(1.5f, 1.5f, 1));
  // The scale has gone from 1.5 to 0.5 by 1.05 s while the label is still held for a moment; 0.1 s
  // later it must be off.
  engine::Runtime::RunFor(1.05f);
  EXPECT_NEAR(points->label->transform()->localScale().x, 0.5f, 1e-3f);
  engine::Runtime::RunFor(0.1f);
  EXPECT_FALSE(points->label->gameObject()->activeSelf());
}

}  // namespace

namespace {

TEST_F(FloatingLabelsTest, TheStickShowsAtTheTouchesAndFadesOut) {
  auto stick = hud->thumbController;
  ASSERT_TRUE(stick);
  EXPECT_TRUE(stick->hidden);
  EXPECT_FALSE(stick->gameObject()->activeSelf());
  engine::Time::SetTimeScale(0);
  // The first position places the base and the second the thumb, which the checks below read on
  // different axes.
  stick->ShowOnPosition({300, 200, 0}, {350, 260, 0});
  EXPECT_TRUE(stick->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(stick->controllerBase->transform()->position().x, 300.0f);
  EXPECT_FLOAT_EQ(stick->thumb->transform()->position().y, 260.0f);
  EXPECT_FLOAT_EQ(stick->controllerBase->alpha(), 0.0f);
  // About half of the fade-in has run at 0.1 s; the next 0.15 s take it past its end.
  engine::Runtime::RunFor(0.1f);
  EXPECT_NEAR(stick->controllerBase->alpha(), 0.5f, 0.05f);
  engine::Runtime::RunFor(0.15f);
  EXPECT_FLOAT_EQ(stick->controllerBase->alpha(), 1.0f);
  // The stick is already shown, so this call must move it without starting the fade from 0 again.
  stick->ShowOnPosition({300, 200, 0}, {400, 200, 0});  // moving the finger fades nothing
  EXPECT_FLOAT_EQ(stick->controllerBase->alpha(), 1.0f);
  stick->Hide();
  engine::Runtime::RunFor(0.1f);
  // The object stays active while it fades, or the fade could not be seen; it goes off only at the
  // end.
  EXPECT_TRUE(stick->gameObject()->activeSelf());
  engine::Runtime::RunFor(0.15f);
  EXPECT_FALSE(stick->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(stick->controllerBase->alpha(), 0.0f);
}

}  // namespace
