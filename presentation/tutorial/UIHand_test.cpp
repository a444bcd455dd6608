#include "presentation/tutorial/UIHand.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/TrailRenderer.h"
#include "engine/Transform.h"
#include "engine/testing/EngineTest.h"
#include "presentation/hud/MatchHudBuilder.h"
#include "presentation/hud/MatchUI.h"
#include "presentation/hud/SwipeTrail.h"
#include "ui/Sprite.h"

namespace {

using engine::Vector3;

// Without cameras the hand's world points are HUD points. Sweeps of 1 s from (100, 100) to
// (500, 100); frames of 1/60 s.
class UIHandTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    hud = MatchHudBuilder::Build(engine::GameObject::Create("Match"));
    engine::Runtime::Step();
    hand = hud->swipePointer;
    ASSERT_TRUE(hand);
    hand->duration = 1.0f;
    hand->useHermite = false;
    hand->pingPongAlpha = false;
    engine::Time::SetTimeScale(0);  // real time
  }
  Vector3 At() const { return hand->transform()->position(); }
  void Sweep(float ortoRadius = 0.0f) { hand->PointFromTo({100, 100, 0}, {500, 100, 0}, ortoRadius); }

  engine::Ref<MatchUI> hud;
  engine::Ref<UIHand> hand;
};

TEST_F(UIHandTest, TheHandSweepsFromStartToEndAndTheLineGrowsBehindIt) {
  EXPECT_FALSE(hand->gameObject()->activeSelf()) << "hidden until shown";
  Sweep();
  EXPECT_TRUE(hand->gameObject()->activeSelf());
  EXPECT_TRUE(hand->trail->gameObject()->activeSelf());
  EXPECT_TRUE(hand->trailRend->enabled());
  EXPECT_EQ(hand->direction, Vector3(400, 0, 0));
  EXPECT_NEAR(At().x, 100.0f, 1e-3f);
  EXPECT_NEAR(hand->endSprite->transform()->position().x, 500.0f, 1e-3f);
  EXPECT_NEAR(hand->startSprite->transform()->position().x, 100.0f, 1e-3f);
  engine::Runtime::RunFor(0.5f);
  EXPECT_NEAR(At().x, 300.0f, 2.0f);
  EXPECT_NEAR(hand->trail->height(), 200, 2) << "the line reaches the hand";
  EXPECT_NEAR(hand->trail->transform()->position().x, 100.0f, 1e-3f);
  // The line points along the path: its up axis turned onto +x.
  const Vector3 up = hand->trail->transform()->up();
  EXPECT_NEAR(up.x, 1.0f, 1e-4f);

  hand->Hide(true);
  EXPECT_FALSE(hand->gameObject()->activeSelf());
  EXPECT_FALSE(hand->trail->gameObject()->activeSelf());
  EXPECT_FALSE(hand->startSprite->gameObject()->activeSelf());
  EXPECT_FALSE(hand->trailRend->enabled());
  const float t = hand->time;
  engine::Runtime::RunFor(0.3f);
  EXPECT_FLOAT_EQ(hand->time, t) << "a hidden hand stands still";
}

TEST_F(UIHandTest, EasedSweepsStartAndEndSlowlyAndArcsBulgeMostInTheMiddle) {
  hand->useHermite = true;
  Sweep();
  hand->time = 0.25f;
  hand->UpdatePosition();
  EXPECT_NEAR(At().x, 100.0f + 400.0f * 0.15625f, 1e-3f);
  hand->time = 0.5f;
  hand->UpdatePosition();
  EXPECT_NEAR(At().x, 300.0f, 1e-3f);

  hand->useHermite = false;
  Sweep(0.25f);
  struct Case {
    float time;
    float y;
  } cases[] = {{0.0f, 100.0f}, {0.25f, 100.0f - 100.0f * std::sin(3.14159265f / 4)}, {0.5f, 0.0f}, {1.0f, 100.0f}};
  for (const Case& c : cases) {
    hand->time = c.time;
    hand->UpdatePosition();
    EXPECT_NEAR(At().y, c.y, 1e-2f) << c.time;
  }
}

TEST_F(UIHandTest, PingPongRunsUpAndBackAndDrivesTheFade) {
  struct Case {
    float x, n, value;
  } cases[] = {{0.0f, 0.5f, 0.0f}, {0.25f, 0.5f, 0.25f}, {0.5f, 0.5f, 0.5f}, {0.75f, 0.5f, 0.25f},
               {1.0f, 0.5f, 0.0f}, {1.25f, 0.5f, 0.25f}, {0.3f, 0.0f, 0.0f}};
  for (const Case& c : cases) EXPECT_NEAR(UIHand::PingPong(c.x, c.n), c.value, 1e-5f) << c.x << " " << c.n;

  hand->pingPongAlpha = true;
  hand->pingPongHeight = true;
  hand->alphaRange = {0.0f, 1.0f};
  Sweep();
  hand->time = 0.5f;
  hand->UpdatePosition();
  EXPECT_FLOAT_EQ(hand->handSprite->alpha(), 0.5f);
  EXPECT_FLOAT_EQ(hand->swipeTrail->head->alpha(), 0.5f);
  EXPECT_EQ(hand->swipeTrail->tail->height(), static_cast<int>(400 * 0.4f + 0.5f * 400 * 0.75f));
  hand->time = 1.0f;
  hand->UpdatePosition();
  EXPECT_FLOAT_EQ(hand->handSprite->alpha(), 0.0f) << "faded out at the end";
}

TEST_F(UIHandTest, EachSweepCallsBackAndClearsTheTrailForItsFirstFrame) {
  int sweeps = 0;
  hand->onComplete = [&] { ++sweeps; };
  hand->trailRend->time = 0.3f;
  Sweep();
  int frames = 0;
  while (sweeps == 0 && frames < 120) {
    engine::Runtime::Step();
    ++frames;
  }
  ASSERT_EQ(sweeps, 1);
  EXPECT_NEAR(frames, 61, 1);
  EXPECT_FLOAT_EQ(hand->trailRend->time, -1.0f) << "cleared as the hand jumps back";
  EXPECT_NEAR(At().x, 100.0f, 1e-3f);
  EXPECT_EQ(hand->setTimeAfter, 1);
  engine::Runtime::Step();
  EXPECT_FLOAT_EQ(hand->trailRend->time, 0.3f) << "restored in the second frame of the new sweep";
  EXPECT_EQ(hand->setTimeAfter, 0);
  engine::Runtime::Step();
  EXPECT_EQ(hand->setTimeAfter, -1) << "idle again";
  EXPECT_FLOAT_EQ(hand->trailRend->time, 0.3f);
  engine::Runtime::RunFor(1.0f);
  EXPECT_EQ(sweeps, 2) << "sweeps go on";
}

TEST_F(UIHandTest, ASweepWithoutADurationIsAnErrorAndTheHandStandsStill) {
  for (float duration : {0.0f, -1.0f}) {
    engine::LogCapture log;
    hand->duration = duration;
    Sweep();
    engine::Runtime::RunFor(0.5f);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u) << duration;
    EXPECT_FLOAT_EQ(hand->time, 0.0f);
    EXPECT_TRUE(std::isfinite(At().x));
    EXPECT_NEAR(At().x, 100.0f, 1e-3f);
  }
  hand->duration = 1.0f;
  engine::Runtime::RunFor(0.5f);
  EXPECT_NEAR(At().x, 300.0f, 2.0f) << "a positive duration moves it again";
}

}  // namespace
