/*
 * Checks the marker inside a fully built scene, with real strokes and simulated time. The fixture
 * builds the scene at 60 frames a second, steps it once and then picks up the match, the human
 * player and the marker. HumanShot writes a flight plan and passes it to the marker, and the tests
 * run the clock past landing and bonus to watch the state, the hit count and the meter.
 */
#include "tools/firstgen/AreaMarker.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/CommandLine.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/testing/TempDataDir.h"
#include "match/player/RacketSettings.h"
#include "match/setup/MatchParameters.h"
#include "match/table/Table.h"
#include "presentation/hud/FireShotUI.h"
#include "progression/ZbPlayerSettings.h"
#include "tools/firstgen/Ball.h"
#include "tools/firstgen/FirstGenerationScene.h"
#include "tools/firstgen/GameStartScript.h"
#include "tools/firstgen/HumanPlayer.h"
#include "tools/firstgen/MatchController.h"
#include "ui/Sprite.h"

namespace firstgen {
namespace {

using engine::Vector3;

class AreaMarkerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Runtime, time scale, player settings and match parameters are global, so they are cleared
    // before a test as well as after it.
    Reset();
    engine::Runtime::SetFrameRate(60);
    // A fixed seed makes the random areas the same on every run.
    engine::Random::InitState(9);
    engine::CommandLine::Set("autopilot", std::string("1"));
    MatchParameters::InitParameters(MatchParameters::MatchParams::CreateDefault());
    starter_ = FirstGenerationScene::Build();
    // One frame runs before the references below are read from the scene.
    engine::Runtime::Step();
    match_ = starter_->match;
    human_ = match_->players[0].As<HumanPlayer>();
    marker_ = human_->areaMarker;
    // The human's own serve stays out of these shots.
    human_->StopAllCoroutines();
    human_->BallRemovedFromGame();
  }
  void TearDown() override {
    Reset();
    engine::CommandLine::Clear();
  }
  static void Reset() {
    engine::Runtime::Reset();
    engine::Time::SetTimeScale(1.0f);
    ZbPlayerSettings::ResetInstance();
    MatchParameters::InitParameters(nullptr);
  }
  // A human shot aimed at `landing`, judged by the marker.
  void HumanShot(Vector3 landing) {
    Ball& ball = *match_->ball;
    ball.SetPosition({0.0f, Table::tabletopy + 0.2f, -1.2f});
    // useNormalTime is false, so the ball lands after exactly the 0.5 s given here; the waits in
    // the tests are built on that.
    ball.HitBall(landing, Table::netHeight + 0.1f, 0.5f, 0.0f, 0.0f, human_, false, 0.0f, 1.0f, 1.0f);
    // Has to follow HitBall, since the marker judges the plan that HitBall has just written.
    marker_->BallHit(ball);
  }
  engine::Ref<GameStartScript> starter_;
  engine::Ref<MatchController> match_;
  engine::Ref<HumanPlayer> human_;
  engine::Ref<AreaMarker> marker_;
  TempDataDir dir;
};

TEST_F(AreaMarkerTest, ARandomAreaIsTheFarHalfsDepthAndStaysWithinTheSideLines) {
  ASSERT_TRUE(marker_);
  for (int i = 0; i < 200; ++i) {
    marker_->ShowOnRandomPos();
    ASSERT_EQ(marker_->state.type, AreaMarkerStateType::Displaying);
    ASSERT_FLOAT_EQ(marker_->length, Table::halfLength);
    ASSERT_GE(marker_->width, 0.2f * Table::halfwidth - 1e-5f);
    ASSERT_LE(marker_->width, 0.5f * Table::halfwidth + 1e-5f);
    const Vector3 c = marker_->transform()->position();
    ASSERT_LE(std::fabs(c.x) + marker_->width * 0.5f, Table::halfwidth + 1e-5f);
    ASSERT_NEAR(c.z, 0.5f * Table::halfLength, 1e-4f);  // the middle of the computer's half
  }
  // Edges count as inside.
  marker_->Show({0.25f, Table::tabletopy, 0.5f}, 0.5f, 1.0f);
  EXPECT_TRUE(marker_->isPositionInAreaMarker({0.5f, 0.0f, 1.0f}));
  // The area spans 0 to 0.5 in x and 0 to 1 in z, so this is a corner; the height of 5 shows that
  // y plays no part.
  EXPECT_TRUE(marker_->isPositionInAreaMarker({0.0f, 5.0f, 0.0f}));
  EXPECT_FALSE(marker_->isPositionInAreaMarker({0.51f, 0.0f, 0.5f}));
}

TEST_F(AreaMarkerTest, HitsInsideFillTheFireMeterStepByStepAndTheBonusHidesTheArea) {
  ASSERT_TRUE(marker_->fireUI);
  // The racket is changed in place to need 3 hits. Only EXPECT checks follow the change, so a
  // failed one still reaches the line that puts the authored value back.
  RacketSettings::Racket& racket = const_cast<RacketSettings::Racket&>(human_->racketDef());
  const int authored = racket.areaMarkerHits;
  racket.areaMarkerHits = 3;
  human_->markerHits = 0;
  const float expected[] = {1.0f / 3.0f, 2.0f / 3.0f, 1.0f};
  for (float fill : expected) {
    marker_->Show({0.0f, Table::tabletopy, 0.7f}, 0.5f, 1.37f);
    HumanShot({0.1f, Table::tabletopy, 0.7f});
    // The hit counts once the ball reaches the table; the bonus lasts 0.2 s.
    engine::Runtime::RunFor(0.45f);
    // At 0.45 s the ball is still in the air. The next check, at 0.55 s, falls between the landing
    // at 0.5 s and the end of the bonus near 0.7 s; the last, at 0.85 s, comes after both.
    EXPECT_EQ(marker_->state.type, AreaMarkerStateType::Displaying);
    engine::Runtime::RunFor(0.1f);
    EXPECT_EQ(marker_->state.type, AreaMarkerStateType::Transitioning);
    engine::Runtime::RunFor(0.3f);
    EXPECT_EQ(marker_->state.type, AreaMarkerStateType::NotDisplaying);
    EXPECT_FALSE(marker_->marker->gameObject()->activeSelf());
    EXPECT_NEAR(marker_->fireUI->slider->fillAmount(), fill, 1e-5f);
  }
  EXPECT_EQ(human_->markerHits, 3);
  // A shot outside the shown area earns nothing; the meter keeps its fill.
  marker_->Show({0.5f, Table::tabletopy, 0.7f}, 0.2f, 1.37f);
  // The area covers x from 0.4 to 0.6, so a landing at -0.5 is far outside it.
  HumanShot({-0.5f, Table::tabletopy, 0.7f});
  engine::Runtime::RunFor(1.0f);
  EXPECT_EQ(human_->markerHits, 3);
  EXPECT_EQ(marker_->state.type, AreaMarkerStateType::Displaying);
  // A racket with nothing to hit shows an empty meter.
  racket.areaMarkerHits = 0;
  // The meter stood at full. This shot misses too, but BallHit refreshes the meter at the stroke
  // itself, so no time has to pass before the check.
  HumanShot({-0.5f, Table::tabletopy, 0.7f});
  EXPECT_EQ(marker_->fireUI->slider->fillAmount(), 0.0f);
  racket.areaMarkerHits = authored;
}

}  // namespace
}  // namespace firstgen
