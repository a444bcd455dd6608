#include "match/player/SwipedStroke.h"

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/math/Vector3Ex.h"
#include "engine/Random.h"
#include "match/ball/PhysicsBall.h"
#include "match/ball/RallyContext.h"
#include "match/controller/MatchDisplay.h"
#include "match/flight/FlightSimulator.h"
#include "match/player/TableTennisBehaviourModelOriginal.h"
#include "match/player/testing/HumanPlayerKit.h"
#include "match/shot/FlightInitialConditionsSearch.h"
#include "match/table/Table.h"

namespace {

using engine::Vector3;
using Policy = SwipedStroke::Policy;

// A racket that changes nothing.
class PlainRacket : public RacketAdapter {
 public:
  bool isNull() const override { return false; }
  float heightMult() const override { return 1.0f; }
  float topspinMult() const override { return 1.0f; }
  float xTableRangeMult() const override { return 1.0f; }
};

// A display that keeps what it was asked to show, and whether the ball had been struck then.
class RecordingDisplay : public MatchDisplay {
 public:
  struct Shown {
    std::string what;
    bool struck;
  };
  std::function<bool()> struck;
  std::vector<Shown> shown;
  bool pointsLabel = false;

  void Add(std::string what) { shown.push_back({std::move(what), struck()}); }
  void SetQualityRanges(float, float, float, bool) override { Add("ranges"); }
  void StartQualityThumbAnimation() override {}
  void ShowQualityLabel(const std::string& text, engine::Color, Vector3) override { Add("label " + text); }
  void HideQualityLabel() override {}
  bool HasPointsLabel(int) const override { return pointsLabel; }
  void ShowPoints(int, int, Vector3, engine::Color) override { Add("points"); }
  void SetArrowVisible(bool) override {}
  void PlaceArrow(Vector3) override {}
  Vector3 ArrowPosition() const override { return {}; }
  void TurnArrow(engine::Quaternion) override {}
  void SetArrowHeight(float) override {}
  void ShowHitPointMarker(Vector3) override {}
  void HideHitPointMarker() override { Add("hide mark"); }
  void ShowTapMarker(Vector3) override {}
  void HideTapMarker() override {}
  void SetFingerTrail(Vector3, bool, float) override {}
  void HideFingerTrail() override {}
  void ShowBallMarker(const PhysicsBall&, const FlightSequence::FlightPlanStage&) override {}
  void HideBallMarker() override {}
  void SetBallFollowerColor(engine::Color, int trail) override { Add("trail " + std::to_string(trail)); }
  void SetBallFollowerFire(bool) override {}
  void SetDebugLabel(int, std::string_view) override {}
  void SetRacketButtonVisible(bool) override {}
};

// Where the stroke meets the ball.
Vector3 StrokePoint() { return {0.1f, Table::tabletopy + 0.25f, -1.6f}; }

// A rally stroke of the human player on a ball in play: a perfectly timed topspin from the
// player's half, one great stroke already counted and a loop due after one.
class SwipedStrokeTest : public body_testing::HumanPlayerFixture {
 protected:
  void SetUp() override {
    HumanPlayerFixture::SetUp();
    human().SetRacket(std::make_unique<PlainRacket>());
    human().loopParams.greatShotsTillLoop = 1;
    plan_.hitParams.type = HitParamsDB::HitType::TopspinHit;
    plan_.hitFlightTime = 0.5f;
  }

  // A fresh ball in play and a fresh player state; the stroke's input.
  SwipedStroke::Input Prepare() {
    body_testing::Launch(*ball_, body_testing::ShotTo(-1, {0.0f, Table::tabletopy + 0.02f, -0.9f}, 0.5f), model_);
    ball_->SetBallInGame(true);
    ball_->SetPlayerThatHitBall({});
    TableTennisHumanPlayer& h = human();
    h.ball = ball_;
    h.movePlan.isActive = false;
    h.ballFlyingTowardsMe = true;
    h.lastTimingMessage = "before";
    h.lastHitQuality = -1.0f;
    h.luckShotPercent = 0.0f;
    h.gestureTracker.Clear();
    FingerPos first;
    first.pos = {0.0f, Table::tabletopy, -1.1f};
    FingerPos last;
    last.pos = {0.0f, Table::tabletopy, -0.4f};
    h.gestureTracker.AddPos(first);
    h.gestureTracker.AddPos(last);
    streak_ = 1;
    SwipedStroke::Input in;
    in.search = &h.rally().search;
    in.simulator = &h.rally().simulator;
    in.plan = &plan_;
    in.ballPosition = StrokePoint();
    in.maxTiming = plan_.hitFlightTime;
    in.swipeDirection = {0.0f, 0.0f, 1.0f};
    return in;
  }

  PlayerAnimationsController::HitPlan plan_;
  int streak_ = 0;
};

// The launch of a shot that may not miss to the side heads for its aim.
bool HeadsFor(const SwipedStrokeResult& r, Vector3 from) {
  const Vector3 heading = Vector3Ex::Flat(r.launch.velocity).normalized();
  const Vector3 toAim = Vector3Ex::Flat(r.aim - from).normalized();
  return Vector3::Dot(heading, toAim) > 1.0f - 1e-4f;
}

// Each point of the policy turns off one way the player's own stroke differs from the second
// packaging's, and the second packaging's policy turns off all of them.
TEST_F(SwipedStrokeTest, EachPointOfThePolicyTurnsOffOneDifference) {
  const float hw = Table::halfwidth;
  const Vector3 aimPoint{0.3f, 0.0f, 0.9f};
  const Vector3 wideAim{2.0f * hw, 0.0f, 0.9f};
  struct Case {
    const char* what;
    std::function<void(Policy&, SwipedStroke::Input&, TableTennisHumanPlayer&)> change;
    std::function<void(const SwipedStrokeResult&, TableTennisHumanPlayer&, const PhysicsBall&, int streak)> expect;
  };
  const Vector3 from = StrokePoint();
  PlainRacket plain;
  const Case cases[] = {
      {"the player's own", [](Policy&, SwipedStroke::Input&, TableTennisHumanPlayer&) {},
       [&](const SwipedStrokeResult& r, TableTennisHumanPlayer& h, const PhysicsBall& b, int streak) {
         EXPECT_EQ(b.hitQuality(), r.quality);
         EXPECT_TRUE(r.loop);
         EXPECT_EQ(streak, 0) << "the loop spends the count";
         EXPECT_GT(r.aim.z, 0.0f);
         EXPECT_TRUE(HeadsFor(r, from));
         EXPECT_GT(r.moveBack.timeToGetToPosition, 0.0f);
         EXPECT_TRUE(h.movePlan.isActive);
         EXPECT_EQ(h.lastTimingMessage, r.band->message);
         EXPECT_EQ(h.lastHitQuality, r.quality);
         EXPECT_FALSE(h.ballFlyingTowardsMe);
         EXPECT_EQ(h.gestureTracker.Count(), 0);
       }},
      {"the shot at quality 0",
       [](Policy& p, SwipedStroke::Input&, TableTennisHumanPlayer&) { p.qualityShapesShot = false; },
       [](const SwipedStrokeResult& r, TableTennisHumanPlayer&, const PhysicsBall& b, int) {
         EXPECT_EQ(b.hitQuality(), 0.0f);
         EXPECT_GE(r.record.opponentDefensePoints, 1.0f) << "the poor band's shot";
       }},
      {"no count towards a loop",
       [](Policy& p, SwipedStroke::Input&, TableTennisHumanPlayer&) { p.countsGreatShots = false; },
       [](const SwipedStrokeResult& r, TableTennisHumanPlayer&, const PhysicsBall&, int streak) {
         EXPECT_FALSE(r.loop);
         EXPECT_EQ(streak, 0);
       }},
      {"the input's aim",
       [&](Policy& p, SwipedStroke::Input& in, TableTennisHumanPlayer&) {
         p.aimsBySwipe = false;
         in.aimPoint = aimPoint;
       },
       [&](const SwipedStrokeResult& r, TableTennisHumanPlayer&, const PhysicsBall&, int) {
         EXPECT_EQ(r.aim.z, aimPoint.z);
         EXPECT_NEAR(r.aim.x, aimPoint.x, 0.1f * hw) << "the aim point with its random side offset";
         EXPECT_TRUE(HeadsFor(r, from));
       }},
      {"a wide aim pulled back by luck",
       [&](Policy& p, SwipedStroke::Input& in, TableTennisHumanPlayer& h) {
         p.aimsBySwipe = false;
         in.aimPoint = wideAim;
         h.luckShotPercent = 100.0f;
       },
       [&](const SwipedStrokeResult& r, TableTennisHumanPlayer&, const PhysicsBall&, int) {
         EXPECT_TRUE(r.lucky);
         EXPECT_FALSE(r.missWide);
         EXPECT_LE(std::fabs(r.aim.x), hw);
       }},
      {"no luck",
       [&](Policy& p, SwipedStroke::Input& in, TableTennisHumanPlayer& h) {
         p.aimsBySwipe = false;
         p.luckyReturns = false;
         in.aimPoint = wideAim;
         h.luckShotPercent = 100.0f;
       },
       [&](const SwipedStrokeResult& r, TableTennisHumanPlayer&, const PhysicsBall&, int) {
         EXPECT_FALSE(r.lucky);
         EXPECT_TRUE(r.missWide);
         EXPECT_GT(std::fabs(r.aim.x), hw);
       }},
      {"the input's equipment: no racket, no walking speed",
       [](Policy& p, SwipedStroke::Input&, TableTennisHumanPlayer&) { p.playersEquipment = false; },
       [](const SwipedStrokeResult& r, TableTennisHumanPlayer& h, const PhysicsBall&, int) {
         EXPECT_FALSE(r.loop) << "a loop needs a racket";
         EXPECT_EQ(r.moveBack.timeToGetToPosition, 0.0f);
         EXPECT_FALSE(h.movePlan.isActive);
       }},
      {"the input's equipment: a racket and a walking speed",
       [&](Policy& p, SwipedStroke::Input& in, TableTennisHumanPlayer&) {
         p.playersEquipment = false;
         in.racket = &plain;
         in.walkSpeed = 2.0f;
       },
       [](const SwipedStrokeResult& r, TableTennisHumanPlayer& h, const PhysicsBall&, int) {
         EXPECT_TRUE(r.loop);
         EXPECT_GT(r.moveBack.timeToGetToPosition, 0.0f);
         EXPECT_TRUE(h.movePlan.isActive);
       }},
      {"the player's state left to the caller",
       [](Policy& p, SwipedStroke::Input&, TableTennisHumanPlayer&) { p.keepsPlayerState = false; },
       [](const SwipedStrokeResult& r, TableTennisHumanPlayer& h, const PhysicsBall&, int) {
         ASSERT_NE(r.band, nullptr);
         EXPECT_EQ(h.lastTimingMessage, "before");
         EXPECT_EQ(h.lastHitQuality, -1.0f);
         EXPECT_TRUE(h.ballFlyingTowardsMe);
         EXPECT_GT(h.gestureTracker.Count(), 0) << "the swipe is kept";
       }},
      {"the second packaging",
       [&](Policy& p, SwipedStroke::Input& in, TableTennisHumanPlayer&) {
         p = TableTennisBehaviourModelOriginal::Policy();
         in.aimPoint = aimPoint;
       },
       [&](const SwipedStrokeResult& r, TableTennisHumanPlayer& h, const PhysicsBall& b, int streak) {
         EXPECT_EQ(b.hitQuality(), 0.0f);
         EXPECT_EQ(streak, 0);
         EXPECT_EQ(r.aim.z, aimPoint.z);
         EXPECT_FALSE(h.movePlan.isActive);
         EXPECT_EQ(h.lastTimingMessage, "before");
         EXPECT_TRUE(h.ballFlyingTowardsMe);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Random::InitState(5);
    SwipedStroke::Input in = Prepare();
    Policy policy = Policy::Swiped();
    c.change(policy, in, human());
    const size_t reported = rig_.match->strokes.size();
    const SwipedStrokeResult r = SwipedStroke::Play(human(), ball_, in, policy, streak_);
    ASSERT_TRUE(r.struck);
    EXPECT_GT(r.quality, 2.9f) << "a perfect timing";
    EXPECT_TRUE(ball_->playerThatHitBall() == engine::Ref<TableTennisPlayerBase>(&human()));
    ASSERT_EQ(rig_.match->strokes.size(), reported + 1);
    const HitBallParamsPhysicsFlight& told = rig_.match->strokes.back().params;
    EXPECT_EQ(told.missWide, r.missWide);
    EXPECT_EQ(told.movePlan.timeToGetToPosition, r.moveBack.timeToGetToPosition);
    EXPECT_EQ(told.hitParams.quality, ball_->hitQuality());
    c.expect(r, human(), *ball_, streak_);
  }
}

// Everything the stroke shows follows from its result once the ball is struck, in one order:
// the rating, then the wide label or the points; a stroke without a ball in play shows and
// reports nothing.
TEST_F(SwipedStrokeTest, WhatTheDisplayShowsFollowsTheResult) {
  RecordingDisplay display;
  display.struck = [this] { return ball_->playerThatHitBall() == engine::Ref<TableTennisPlayerBase>(&human()); };
  using Shown = std::vector<std::string>;
  auto names = [&](bool struck) {
    Shown out;
    for (const RecordingDisplay::Shown& s : display.shown) {
      if (s.struck == struck) out.push_back(s.what);
    }
    return out;
  };
  struct Case {
    const char* what;
    bool wide;
    Shown shown;
  };
  const Case cases[] = {
      {"a loop that lands", false, {"hide mark", "trail 0", "ranges", "label LOOP", "trail 1", "points"}},
      {"a wide ball", true, {"hide mark", "trail 0", "ranges", "label LOOP", "trail 1", "label Wide", "trail 0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SwipedStroke::Input in = Prepare();
    in.display = &display;
    display.shown.clear();
    display.pointsLabel = true;
    human().showPoints = true;
    Policy policy = Policy::Swiped();
    if (c.wide) {
      policy.aimsBySwipe = false;
      in.aimPoint = {2.0f * Table::halfwidth, 0.0f, 0.9f};
    }
    const SwipedStrokeResult r = SwipedStroke::Play(human(), ball_, in, policy, streak_);
    ASSERT_TRUE(r.struck);
    EXPECT_EQ(r.missWide, c.wide);
    EXPECT_EQ(names(false), Shown{}) << "nothing shows before the ball is struck";
    EXPECT_EQ(names(true), c.shown);
  }

  SwipedStroke::Input in = Prepare();
  in.display = &display;
  display.shown.clear();
  ball_->flightSequence.ClearStages();
  ball_->SetBallInGame(false);
  const size_t reported = rig_.match->strokes.size();
  EXPECT_FALSE(SwipedStroke::Play(human(), ball_, in, Policy::Swiped(), streak_).struck);
  in.plan = nullptr;
  ball_->SetBallInGame(true);
  EXPECT_FALSE(SwipedStroke::Play(human(), ball_, in, Policy::Swiped(), streak_).struck) << "no chosen swing";
  EXPECT_TRUE(display.shown.empty());
  EXPECT_EQ(rig_.match->strokes.size(), reported);
  EXPECT_TRUE(human().ball == ball_) << "the player keeps a ball it did not strike";
}

}  // namespace
