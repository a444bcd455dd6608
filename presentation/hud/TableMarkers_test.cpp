// The markers on the ball and the table as the HUD builds them.
#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Services.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/testing/EngineTest.h"
#include "match/ball/PhysicsBall.h"
#include "match/flight/BallFlightAnalytic.h"
#include "match/shot/HitParamsDB.h"
#include "match/table/Table.h"
#include "presentation/hud/Arrow.h"
#include "presentation/hud/BallMarker.h"
#include "presentation/hud/FireShotUI.h"
#include "presentation/hud/MatchHudBuilder.h"
#include "presentation/hud/MatchUI.h"
#include "presentation/hud/ServeDisplay.h"
#include "presentation/hud/TabletopHighlight.h"
#include "ui/Label.h"
#include "ui/Sprite.h"

namespace {

using engine::Color;
using engine::Vector3;
using Definition = TabletopHighlight::HighlightDefinition;

const Color kYellow(1, 0.92156863f, 0.015686275f, 1), kRed(1, 0, 0, 1), kGreen(0, 1, 0, 1);

// Forces alpha to 1, so that a comparison looks at red, green and blue only.
Color Rgb(Color c) { return {c.r, c.g, c.b, 1}; }

class TableMarkersTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    hud = MatchHudBuilder::Build(engine::GameObject::Create("Match"));
    // One frame lets the new components go through their start-up before a test reads them.
    engine::Runtime::Step();
    marker = hud->ballMarker;
    target = hud->tabletopHighlight;
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can dereference
    // both without checking.
    ASSERT_TRUE(marker);
    ASSERT_TRUE(target);
  }
  // Leaves useTableDimensions alone, so the numbers count as metres and not as shares of the
  // table.
  static Definition Metres(engine::Vector2 centre, float width, float height) {
    Definition d;
    d.positionOnTable = centre;
    d.width = width;
    d.height = height;
    return d;
  }
  engine::Ref<MatchUI> hud;
  engine::Ref<BallMarker> marker;
  engine::Ref<TabletopHighlight> target;
};

TEST_F(TableMarkersTest, ARectangleInTableUnitsCoversItsShareOfTheTable) {
  Definition d;
  d.useTableDimensions = true;
  d.positionOnTable = {0.5f, 0.5f};
  d.width = 0.5f;
  d.height = 0.5f;
  // Width and height are shares here: 0.5 becomes 0.377625 m across and 0.685 m along.
  EXPECT_FLOAT_EQ(d.realWidth(), 0.377625f);
  EXPECT_FLOAT_EQ(d.realHeight(), 0.685f);
  EXPECT_FLOAT_EQ(d.realPositionOnTable().x, 0.5f * Table::halfwidth);
  // The allowed range is for the centre, so it stops half a rectangle before the side. Along the
  // table the centre stays at least 0.3425 m from z = 0, which keeps the whole rectangle in one
  // half.
  EXPECT_FLOAT_EQ(d.GetOnTableXRange().max, Table::halfwidth - 0.377625f / 2);
  EXPECT_FLOAT_EQ(d.GetOnTableYRange().min, 0.685f / 2);
  d.text = "Aim here";
  target->ShowHighlight(d, kYellow);

  // The corners run bottom-left, top-left, top-right, bottom-right: 1 to 2 is the edge across the
  // table and 0 to 1 the edge along it. Widget sizes are whole units of 1 mm, so 0.377625 m is cut
  // to 377 units, hence the tolerance of 2 mm.
  const auto corners = target->highlight->worldCorners();
  EXPECT_NEAR(std::fabs(corners[2].x - corners[1].x), 0.377625f, 0.002f) << "across the table";
  EXPECT_NEAR(std::fabs(corners[1].z - corners[0].z), 0.685f, 0.002f) << "along the table";
  const Vector3 middle = (corners[0] + corners[2]) * 0.5f;
  EXPECT_NEAR(middle.x, 0.5f * Table::halfwidth, 1e-3f);
  EXPECT_NEAR(middle.z, 0.5f * Table::halfLength, 1e-3f);
  // The tolerance of 1 cm takes in the 2 mm by which the frame is raised.
  EXPECT_NEAR(middle.y, Table::tabletopy, 0.01f) << "lies on the table top";
  EXPECT_EQ(target->highlight->color(), Color(kYellow.r, kYellow.g, kYellow.b, 0.5f));
  EXPECT_TRUE(target->highlight->gameObject()->activeSelf());
  EXPECT_EQ(target->label->text(), "Aim here");
  EXPECT_TRUE(target->label->gameObject()->activeSelf());
  EXPECT_GT(target->label->transform()->position().y, middle.y) << "the caption stands above the rectangle";

  d.text.clear();
  // The second call measures the widget at its new size, so the scale factor is close to 1 and the
  // growth does not compound.
  target->ShowHighlight(d, kYellow);  // showing again keeps the size
  EXPECT_NEAR(std::fabs(target->highlight->worldCorners()[2].x - target->highlight->worldCorners()[1].x), 0.377625f,
              0.002f);
  EXPECT_FALSE(target->label->gameObject()->activeSelf()) << "no text, no caption";
}

TEST_F(TableMarkersTest, ABounceOnTheEdgeCountsAndHidingKeepsTheDefinition) {
  // Even the origin is no hit, because IsHighlightHit returns false until a definition has been
  // set.
  EXPECT_FALSE(target->IsHighlightHit({0, 0, 0})) << "nothing shown yet";
  // Covers x from 0 to 0.5 and z from 0.375 to 0.625. The cases take points on the borders, which
  // count, points just past them, and the mirrored point in the other half. These borders are
  // exact in binary, so the comparison on the edge is reliable.
  target->ShowHighlight(Metres({0.25f, 0.5f}, 0.5f, 0.25f), kYellow);
  const float y = Table::tabletopy;
  struct Case {
    Vector3 at;
    bool hit;
  } cases[] = {
      {{0.25f, y, 0.5f}, true},  {{0.5f, y, 0.5f}, true},    {{0.0f, y, 0.625f}, true},
      {{0.51f, y, 0.5f}, false}, {{0.25f, y, 0.64f}, false}, {{0.25f, y, -0.5f}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(target->IsHighlightHit(c.at), c.hit) << c.at.ToString();
    // The rectangle is not moving, so the test at its shown position and the one at its defined
    // position must agree.
    EXPECT_EQ(target->currentHighlightDefinition.isPositionInside(c.at), c.hit);
  }
  target->HideHighlight();
  EXPECT_FALSE(target->highlight->gameObject()->activeSelf());
  // Hiding switches off the sprite and empties the caption; definition and position remain for the
  // hit test.
  EXPECT_TRUE(target->IsHighlightHit({0.25f, y, 0.5f})) << "a hidden rectangle still answers";
}

TEST_F(TableMarkersTest, AMovingRectangleStaysOnTheTableAndTurnsAtItsEdge) {
  Definition d = Metres({0.0f, 0.6f}, 0.3f, 0.2f);
  d.shouldMove = true;
  d.speed = {1.0f, 0.0f};
  d.xMoveRange = {-5.0f, 5.0f};  // wider than the table
  // These limits are multiplied by Table::halfLength. The speed along y is 0, so the rectangle
  // keeps its 0.6 m.
  d.yMoveRange = {0.2f, 0.8f};
  target->ShowHighlight(d, kYellow);
  // The centre can get no nearer to the side than half the width of 0.3 m.
  const float edge = Table::halfwidth - 0.15f;
  float highest = -1;
  bool turned = false;
  for (int i = 0; i < 90; ++i) {
    engine::Runtime::Step();
    highest = std::max(highest, target->highlightPosition.x);
    if (target->moveDirection.x < 0) turned = true;
  }
  // Equality holds because the position is clamped to the limit, however far the last step would
  // have gone.
  EXPECT_FLOAT_EQ(highest, edge);
  EXPECT_TRUE(turned);
  EXPECT_LT(target->highlightPosition.x, edge) << "on its way back";
  EXPECT_TRUE(target->IsHighlightHit({target->highlightPosition.x, 0, 0.6f})) << "the hit test follows it";
  // The definition still describes the starting place around x = 0, so the two tests differ once
  // the rectangle has moved more than 0.15 m.
  EXPECT_FALSE(target->currentHighlightDefinition.isPositionInside({target->highlightPosition.x, 0, 0.6f}));

  target->SetHighlightHit(kGreen);
  const float x = target->highlightPosition.x;
  engine::Runtime::RunFor(0.2f);
  EXPECT_FLOAT_EQ(target->highlightPosition.x, x) << "a hit rectangle stops";
  EXPECT_EQ(target->highlight->color(), Color(0, 1, 0, 0.5f));
}

TEST_F(TableMarkersTest, AFlashShowsItsColourForItsRealTimeThenGoesBack) {
  target->ShowHighlight(Metres({0, 0.5f}, 0.3f, 0.3f), kYellow);
  // With scaled time stopped, the flash can only end if it waits in real time.
  engine::Time::SetTimeScale(0);
  target->FlashColor(kYellow, kRed, 0.5f);
  EXPECT_EQ(target->highlight->color(), Color(1, 0, 0, 0.5f));
  // At 0.45 s the 0.5 s flash is still on; the next run takes it to 0.55 s, past its end.
  engine::Runtime::RunFor(0.45f);
  EXPECT_EQ(Rgb(target->highlight->color()), kRed);
  engine::Runtime::RunFor(0.1f);
  EXPECT_EQ(target->highlight->color(), Color(kYellow.r, kYellow.g, kYellow.b, 0.5f));

  target->gameObject()->SetActive(false);
  target->FlashColor(kYellow, kGreen, 0.5f);
  // FlashColor returns before it touches the colour, so the yellow from the last flash is still
  // there.
  EXPECT_EQ(Rgb(target->highlight->color()), kYellow) << "an inactive rectangle does not flash";
}

TEST_F(TableMarkersTest, APointMarkFadesInThenOutOverItsDuration) {
  ASSERT_FALSE(marker->gameObject()->activeSelf());
  const Vector3 scale = marker->initialScale;
  ASSERT_GT(scale.x, 0.0f);
  marker->ShowOnPos({0.2f, Table::tabletopy + 0.02f, 0.5f}, kGreen, 0.5f);
  EXPECT_TRUE(marker->gameObject()->activeSelf());
  EXPECT_FALSE(marker->secondRebound->gameObject()->activeSelf());
  EXPECT_EQ(Rgb(marker->sprite->color()), kGreen);
  // The 0.6 comes from the HUD builder.
  EXPECT_EQ(marker->sprite0->color(), Color(0, 1, 0, 0.6f)) << "the second mark keeps its alpha";
  EXPECT_FLOAT_EQ(marker->sprite->alpha(), marker->alphaFrom);
  // The mark starts at twice its size and shrinks to normal while it fades in.
  EXPECT_EQ(marker->sprite->transform()->localScale(), scale * 2.0f);
  // The checks fall at 0.25 s (the peak), 0.45 s (almost faded) and 0.51 s (past the full 0.5 s).
  engine::Runtime::RunFor(0.25f);
  EXPECT_NEAR(marker->sprite->alpha(), marker->alphaTo, 1e-4f) << "full alpha at half the time";
  EXPECT_NEAR(marker->sprite->transform()->localScale().x, scale.x, 1e-6f);
  engine::Runtime::RunFor(0.2f);
  EXPECT_TRUE(marker->gameObject()->activeSelf());
  EXPECT_LT(marker->sprite->alpha(), 0.2f);
  engine::Runtime::RunFor(0.06f);
  EXPECT_FALSE(marker->gameObject()->activeSelf()) << "gone after the whole time";
}

TEST_F(TableMarkersTest, TheLandingMarkGrowsInUntilTheBallLandsAndMarksTheSecondBounce) {
  engine::Ref<PhysicsBall> ball = engine::GameObject::Create("Ball")->AddComponent<PhysicsBall>();
  BallFlightAnalytic incoming;
  BallFlightAnalytic rebound;
  const Vector3 landing(0.1f, Table::tabletopy, -0.6f);
  FlightParams in;
  in.position = {0.0f, 1.0f, 1.0f};
  FlightParams out;
  out.position = landing;
  struct Case {
    float vz;
    bool secondOnTable;
  } cases[] = {{-1.0f, true}, {-5.0f, false}};
  // Both rebounds leave with 2 m/s upwards, about 0.4 s in the air under gravity alone. At 1 m/s
  // the ball comes down near z = -1.0, still on the table; at 5 m/s near z = -2.6, beyond its end.
  for (const Case& c : cases) {
    out.velocity = {0.0f, 2.0f, c.vz};
    // Must be repeated for each case, since the velocity has just changed, and done before the
    // stage is added and shown.
    rebound.SetInitialConditions(out, ball.get());
    // Drops the previous case's stages, so the sequence again holds one incoming flight and one
    // rebound.
    ball->flightSequence.ClearStages();
    ball->flightSequence.AddStage(&incoming, in, 0.5f, false, HitObjectTag::Table);
    auto& after = ball->flightSequence.AddStage(&rebound, out, 1.0f, false, HitObjectTag::Floor);
    ball->flightSequence.landingPos = landing;
    marker->Show(*ball, after);
    EXPECT_TRUE(marker->gameObject()->activeSelf());
    EXPECT_NEAR(marker->sprite->transform()->position().y, Table::tabletopy + 0.01f, 1e-5f);
    EXPECT_NEAR(marker->sprite->transform()->position().z, landing.z, 1e-5f);
    EXPECT_EQ(marker->secondRebound->gameObject()->activeSelf(), c.secondOnTable) << c.vz;
    if (c.secondOnTable) {
      // A flight returns to its starting height after twice the time to its apex, which here is
      // the table top.
      const Vector3 second = rebound.PositionAt(2.0f * rebound.apexTime());
      EXPECT_NEAR(marker->secondRebound->transform()->position().z, second.z, 1e-4f);
    }
    // Half of the incoming stage's 0.5 s: alpha is midway, and the scale has come from 2 to 1.5
    // times the initial one.
    engine::Runtime::RunFor(0.25f);
    EXPECT_NEAR(marker->sprite->alpha(), marker->alphaFrom + 0.5f * (marker->alphaTo - marker->alphaFrom), 0.02f);
    EXPECT_NEAR(marker->sprite->transform()->localScale().x, marker->initialScale.x * 1.5f,
                marker->initialScale.x * 0.05f);
    engine::Runtime::RunFor(0.5f);
    EXPECT_FLOAT_EQ(marker->sprite->alpha(), marker->alphaTo);
    EXPECT_TRUE(marker->gameObject()->activeSelf()) << "stays until hidden";
  }
  int completed = 0;
  // The callback must run inside the call itself, as no frame is stepped before the count is
  // checked.
  marker->AnimIn(0.0f, [&] { ++completed; });
  EXPECT_EQ(completed, 1) << "no time to grow: the end at once";
  EXPECT_FLOAT_EQ(marker->sprite->alpha(), marker->alphaTo);
  marker->Hide();
  EXPECT_FALSE(marker->gameObject()->activeSelf());
  ball->flightSequence.ClearStages();  // the flights live on this stack
  engine::Object::DestroyImmediate(ball->gameObject());
}

TEST(FireShotUITest, AFullMeterBlinksUntilItIsLowered) {
  // This test has no fixture, so it resets the runtime itself, before and after.
  engine::Runtime::Reset();
  auto go = engine::GameObject::Create("Fire");
  // Inactive while it is put together, so the component wakes with its slider already assigned.
  go->SetActive(false);
  auto fire = go->AddComponent<FireShotUI>();
  fire->slider = go->AddComponent<ui::Sprite>();
  go->SetActive(true);
  EXPECT_FLOAT_EQ(fire->slider->fillAmount(), 0.0f);
  fire->SetFireAmount(1.0f);
  EXPECT_EQ(fire->slider->color(), fire->shineColor);
  // The colour has switched by 0.11 s and switched back by 0.21 s; after the meter is lowered it
  // must hold the normal colour.
  engine::Runtime::RunFor(0.11f);
  EXPECT_EQ(fire->slider->color(), fire->normalColor);
  engine::Runtime::RunFor(0.1f);
  EXPECT_EQ(fire->slider->color(), fire->shineColor);
  fire->SetFireAmount(0.5f);
  engine::Runtime::RunFor(0.5f);
  EXPECT_EQ(fire->slider->color(), fire->normalColor);
  engine::Runtime::Reset();
}

}  // namespace

namespace {

TEST_F(TableMarkersTest, TheServeBarTakesTheColourOfTheBandItsFillFallsIn) {
  auto db = std::make_shared<HitParamsDB>();
  HitParamsDB::TimingRange perfect;
  perfect.timingRange = {-0.2f, 0.2f};
  perfect.color = kGreen;
  HitParamsDB::TimingRange good;
  good.timingRange = {-0.6f, 0.6f};
  good.color = kYellow;
  // The order matters: the bands overlap, and the first one that accepts the timing wins.
  db->timing.ranges = {perfect, good};
  // Registered as the service, so that ServeDisplay gets these bands from HitParamsDB::instance().
  engine::Services::Put<HitParamsDB>(db);
  ServeDisplay& serve = *hud->serveDisplay;
  struct Case {
    float fill;
    Color colour;
  } cases[] = {{0.5f, kGreen}, {0.55f, kGreen}, {0.75f, kYellow}, {0.21f, kYellow}, {1.0f, kGreen}, {0.0f, kGreen}};
  for (const Case& c : cases) {
    serve.Show(c.fill);
    EXPECT_EQ(serve.fillSprite->color(), c.colour) << c.fill << " (none holding it takes the first band's)";
    EXPECT_FLOAT_EQ(serve.fillSprite->fillAmount(), c.fill);
  }
  EXPECT_TRUE(serve.gameObject()->activeSelf());
  serve.Hide();
  EXPECT_FALSE(serve.gameObject()->activeSelf());
}

TEST_F(TableMarkersTest, TheArrowsPartsTakeAColourKeepingTheirAlphaAndPulse) {
  Arrow& arrow = *hud->arrow;
  arrow.colorableParts[0]->SetAlpha(0.3f);
  arrow.SetColor(kRed);
  EXPECT_EQ(arrow.colorableParts[0]->color(), Color(1, 0, 0, 0.3f));
  // The HUD builds the arrow inactive, so it has to be switched on before it can animate.
  arrow.gameObject()->SetActive(true);
  arrow.minScale = 1.0f;
  arrow.AnimateSelection();
  EXPECT_EQ(arrow.widgetToAnimate->localScale(), Vector3::one());
  engine::Runtime::RunFor(0.2f);
  EXPECT_EQ(arrow.widgetToAnimate->localScale(), Vector3(2, 2, 2));
}

}  // namespace
