/*
 * Tests the follower with a ball whose state of play is set by hand. The fixture puts a trail and
 * a follower on one object and steps once, so that the follower has started before a test begins.
 * One test switches the trail off and on under different time scales; the other covers colours and
 * the change from a single trail to a list.
 */
#include "presentation/hud/PositionFollower.h"

#include <gtest/gtest.h>

#include "core/ZbGameTime.h"
#include "engine/Renderer.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/TrailRenderer.h"
#include "engine/Transform.h"
#include "engine/testing/EngineTest.h"
#include "match/ball/MatchBall.h"

namespace {

// The flag is the only state here; the other overrides do nothing or give empty answers, just
// enough to make the class concrete.
class StillBall : public MatchBall {
 public:
  bool inGame = false;
  void BindMatch(engine::Ref<MatchControllerInterface>, std::shared_ptr<RallyContext>, OnContactsQueued,
                 OnMissedServe) override {}
  std::span<const Contact> contacts() const override { return {}; }
  bool isBallInGame() const override { return inGame; }
  void SetBallInGame(bool value) override { inGame = value; }
  bool isServeBall() const override { return false; }
  engine::Ref<TableTennisPlayerBase> playerThatHitBall() const override { return {}; }
  float hitQuality() const override { return 0; }
  bool HasStageFromTableSide(int) const override { return false; }
};

class FollowerTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ball = engine::GameObject::Create("Ball")->AddComponent<StillBall>();
    auto go = engine::GameObject::Create("Follower");
    trail = go->AddComponent<engine::TrailRenderer>();
    // Set before the first step, because the follower takes its base time from the trail when it
    // starts.
    trail->time = 0.3f;
    follower = go->AddComponent<PositionFollower>();
    follower->Init(ball);
    engine::Runtime::Step();
  }
  void TearDown() override {
    // The game's time scale is static, so it is put back to 1 for the next test.
    ZbGameTime::SetGameTimescale(1.0f);
    EngineTest::TearDown();
  }
  engine::Ref<StillBall> ball;
  engine::Ref<engine::TrailRenderer> trail;
  engine::Ref<PositionFollower> follower;
};

TEST_F(FollowerTest, TheTrailGoesOutWithTheBallAndComesBackStretchedBySlowMotion) {
  ball->transform()->SetPosition(engine::Vector3(1, 2, 3));
  engine::Runtime::Step();
  EXPECT_EQ(follower->transform()->position(), engine::Vector3(1, 2, 3));
  EXPECT_FALSE(trail->enabled()) << "out of play";
  EXPECT_FLOAT_EQ(trail->time, 0.0f);
  // The expected time is 0.3 divided by the product of both scales: 0.3 / 0.5 = 0.6 and 0.3 / 0.25
  // = 1.2.
  struct Case {
    float timeScale, gameScale, trailTime;
  } cases[] = {{1, 1, 0.3f}, {0.5f, 1, 0.6f}, {0.5f, 0.5f, 1.2f}};
  for (const Case& c : cases) {
    engine::Time::SetTimeScale(c.timeScale);
    ZbGameTime::SetGameTimescale(c.gameScale);
    ball->inGame = true;
    engine::Runtime::Step();
    EXPECT_TRUE(trail->enabled());
    EXPECT_FLOAT_EQ(trail->time, c.trailTime) << c.timeScale << " " << c.gameScale;
    // Ends each case out of play, since the follower works out a new time only when the trail
    // comes back on.
    ball->inGame = false;
    engine::Runtime::Step();
    EXPECT_FALSE(trail->enabled());
  }
}

TEST_F(FollowerTest, ColoursKeepTheirAlphaAndSeveralTrailsTakeTurns) {
  // The trail is also the object's only renderer, so SetColor reaches it as the own renderer while
  // the list is empty.
  trail->material.color = engine::Color(1, 1, 1, 0.4f);
  follower->SetColor(engine::Color(1, 0, 0, 1), 0);
  EXPECT_EQ(trail->material.color, engine::Color(1, 0, 0, 0.4f));
  auto a = engine::GameObject::Create("A")->AddComponent<engine::TrailRenderer>();
  auto b = engine::GameObject::Create("B")->AddComponent<engine::TrailRenderer>();
  b->material.color = engine::Color(0, 0, 0, 0.5f);
  // Two entries are enough to make the follower use the list in place of its own trail.
  follower->trailRenderers = {a, b};
  follower->SetColor(engine::Color(0, 1, 0, 1), 1);
  EXPECT_EQ(b->material.color, engine::Color(0, 1, 0, 0.5f));
  follower->SetRendererEnabled(true, 1);
  EXPECT_FALSE(a->enabled());
  EXPECT_TRUE(follower->IsRendererEnabled(1));
  // An index past the end of the list counts as switched off.
  EXPECT_FALSE(follower->IsRendererEnabled(5));
  // The time goes to both trails, including the one that is switched off.
  follower->SetTrailTime(0.7f);
  EXPECT_FLOAT_EQ(a->time, 0.7f);
  EXPECT_FLOAT_EQ(b->time, 0.7f);
}

}  // namespace
