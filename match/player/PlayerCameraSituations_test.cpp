/*
 * Drives a human player through serves, swings and misses, and checks which situations it asks of
 * its camera. A recording camera stands in for the real one and appends each request to a list, so
 * a test acts on the player and then compares the whole list, order included. Requests that end by
 * themselves carry an onDone callback, which the tests call by hand to see the camera go back to
 * regular play. The list grows until a test clears it, so tests clear it before the act they want
 * to look at alone.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "match/ball/PhysicsBall.h"
#include "match/controller/MatchCameraInterface.h"
#include "match/player/SwipedStroke.h"
#include "match/player/TableTennisHumanPlayer.h"
#include "match/player/testing/HumanPlayerKit.h"
#include "match/table/Table.h"

namespace {

using engine::Vector3;
using Interval = GameplayIntervalType;

// A camera that records what the players ask of it.
class RecordingCamera : public engine::Component, public MatchCameraInterface {
 public:
  struct Change {
    Interval situation;
    TTCameraOptions options;
  };
  // Kept in order of arrival. A test that calls an onDone from this list must first copy the
  // entry, because the callback appends here and may move the elements.
  std::vector<Change> changes;
  std::vector<Vector3> hitPoints;
  engine::Ref<engine::Transform> serveBall;
  int waitsDone = 0;
  float timeScale = 1.0f;

  void ChangeGameplayInterval(Interval newInterval, TTCameraOptions options) override {
    changes.push_back({newInterval, std::move(options)});
  }
  void HitPointUpdate(Vector3 hitPosition, float, float) override { hitPoints.push_back(hitPosition); }
  void ServeBallPosition(engine::Ref<engine::Transform> ballTransform) override { serveBall = ballTransform; }
  void OnActionWaitDone() override { ++waitsDone; }
  // Answers with the last recorded request, so clearing changes also puts the reported interval
  // back to regular play.
  Interval gameplayInterval() const override {
    return changes.empty() ? Interval::RegularPlayCamera : changes.back().situation;
  }
  float matchTimeScale() const override { return timeScale; }

  // Strips the options so that a whole sequence can be compared with one assertion.
  std::vector<Interval> Situations() const {
    std::vector<Interval> out;
    for (const Change& c : changes) out.push_back(c.situation);
    return out;
  }
};

class PlayerCameraSituationsTest : public body_testing::HumanPlayerFixture {
 protected:
  // The base fixture must be set up first, since human() is used here. Log echo is switched off
  // for the test's duration and back on in TearDown, so the setting does not leak into other
  // tests.
  void SetUp() override {
    HumanPlayerFixture::SetUp();
    engine::Log::SetEchoToStderr(false);
    camera_ = engine::GameObject::Create("Camera")->AddComponent<RecordingCamera>();
    human().SetCamera(engine::Ref<engine::Component>(camera_.get()));
    engine::Runtime::Step();
  }
  void TearDown() override {
    engine::Log::SetEchoToStderr(true);
    HumanPlayerFixture::TearDown();
  }
  // Compares the identity of the player object, not its values: a request made for another player
  // fails even if that player looks the same.
  bool ForHuman(const RecordingCamera::Change& change) const { return change.options.player.get() == rig_.human.get(); }

  engine::Ref<RecordingCamera> camera_;
};

TEST_F(PlayerCameraSituationsTest, EachPhaseOfARallyMovesTheCameraForThisPlayer) {
  TableTennisHumanPlayer& h = human();
  h.StartServe(*ball_);
  ASSERT_EQ(camera_->Situations(), std::vector<Interval>{Interval::ServeCamera});
  EXPECT_EQ(camera_->serveBall.get(), ball_->transform().get()) << "the serve ball goes with the serve camera";
  h.autoPilot = true;
  // The toss happens some frames after StartServe, so the test steps until the flag is set, and
  // fails if the step limit is reached first.
  ASSERT_TRUE(StepUntil([&] { return h.serveHelper.hasStartedServeToss; }, 10));
  EXPECT_EQ(camera_->waitsDone, 1) << "the toss ends the camera's wait";

  h.AwaitServe();
  Feed(0.0f, -0.9f, 0.5f);
  // The list was not cleared since StartServe, so this also proves that the toss added no
  // situation of its own.
  EXPECT_EQ(camera_->Situations(),
            (std::vector<Interval>{Interval::ServeCamera, Interval::ReceiveServeCamera, Interval::RegularPlayCamera}));
  for (const RecordingCamera::Change& change : camera_->changes) {
    EXPECT_TRUE(ForHuman(change));
    EXPECT_FALSE(change.options.onDone) << "these situations last until the next one";
    EXPECT_FALSE(change.options.useDelay);
  }
  // While the ball comes, the player sends its predicted hit point every frame.
  camera_->hitPoints.clear();
  // Five steps must give exactly five hit points: a skipped frame or a double send in one frame
  // both break the count.
  for (int frame = 0; frame < 5; ++frame) engine::Runtime::Step();
  ASSERT_EQ(camera_->hitPoints.size(), 5u);
  EXPECT_EQ(camera_->hitPoints.back(), h.hitPosition);
}

TEST_F(PlayerCameraSituationsTest, ASwingThatFindsNoPlanForACloseBallShowsTheMissThenRegularPlay) {
  TableTennisHumanPlayer& h = human();
  Feed(0.0f, -0.9f, 0.5f);
  ASSERT_GT(h.perfectHitTime, 0.0f);
  // Far too late: the ball has gone past the racket, but is still in play next to the player.
  ASSERT_TRUE(StepUntil([&] { return ball_->position().z < h.playerPosition().z + 0.3f; }, 200));
  // Height is left out of the distance. This guards the set-up: the ball must be near the player
  // on the floor plane, or the swing below would not be the close miss under test.
  ASSERT_LT(
      Vector3(ball_->position().x - h.playerPosition().x, 0.0f, ball_->position().z - h.playerPosition().z).magnitude(),
      0.75f);
  // Feeding the ball has already recorded requests; without this the exact comparison after the
  // swing would see them too.
  camera_->changes.clear();
  h.GoToHit(true, false);
  ASSERT_FALSE(h.chosenHitPlan) << "a plan still reached the ball";
  ASSERT_EQ(camera_->Situations(), std::vector<Interval>{Interval::BallHitMiss});
  // A copy, not a reference: onDone below pushes onto the same vector, which could reallocate and
  // leave a reference dangling while its callback runs.
  const RecordingCamera::Change miss = camera_->changes.back();
  EXPECT_TRUE(ForHuman(miss));
  EXPECT_FALSE(miss.options.useDelay);
  ASSERT_TRUE(miss.options.onDone);
  miss.options.onDone();
  EXPECT_EQ(camera_->Situations(), (std::vector<Interval>{Interval::BallHitMiss, Interval::RegularPlayCamera}));
  EXPECT_TRUE(ForHuman(camera_->changes.back()));

  // A ball out of play, or no ball coming, leaves the camera alone.
  camera_->changes.clear();
  // The ball has not moved since the swing that showed a miss, so being out of play is what makes
  // the difference here.
  ball_->SetBallInGame(false);
  h.GoToHit(true, false);
  EXPECT_TRUE(camera_->changes.empty());
}

TEST_F(PlayerCameraSituationsTest, AWinShotWaitsHalfTheFlightToTheOpponentsHalf) {
  const auto object = engine::GameObject::Create("Opponent");
  const engine::Ref<TableTennisPlayerBase> opponent = object->AddComponent<TableTennisPlayerBase>();
  // The opponent belongs to the far half, the same side number that the shot below is aimed at.
  opponent->tableSide = 1;
  TableTennisHumanPlayer& h = human();
  // No ball known yet: the behaviour's own delay.
  h.OpponentWillMissShot(*opponent);
  ASSERT_EQ(camera_->Situations(), std::vector<Interval>{Interval::WinShot});
  EXPECT_FALSE(camera_->changes.back().options.useDelay);

  camera_->changes.clear();
  h.ball = ball_;
  // The flight to the landing point on side 1 takes 0.6 s, so half of it is the 0.3 s expected
  // below.
  body_testing::Launch(*ball_, body_testing::ShotTo(1, {0.1f, Table::tabletopy + 0.02f, 0.8f}, 0.6f), model_);
  // If the time scale did enter this delay, it would come out at 0.15 s, well outside the
  // tolerance of 0.02.
  camera_->timeScale = 0.5f;  // not part of this delay
  h.OpponentWillMissShot(*opponent);
  ASSERT_EQ(camera_->Situations(), std::vector<Interval>{Interval::WinShot});
  const RecordingCamera::Change win = camera_->changes.back();
  EXPECT_TRUE(ForHuman(win));
  EXPECT_TRUE(win.options.useDelay);
  EXPECT_NEAR(win.options.delay, 0.3f, 0.02f);
  ASSERT_TRUE(win.options.onDone);
  win.options.onDone();
  EXPECT_EQ(camera_->changes.back().situation, Interval::RegularPlayCamera);
}

// Where a likely miss comes down through table-top height decides whether the camera shows it.
struct MissCase {
  const char* name;
  Vector3 landing;  // where the ball comes down at table-top height, on the far half's side
  bool shown;
};

// Joins the fixture with the parameter interface, so every landing runs with a freshly set up
// player and camera.
class LikelyMiss : public PlayerCameraSituationsTest, public ::testing::WithParamInterface<MissCase> {};

TEST_P(LikelyMiss, TheCameraShowsAMissNearTheTableOrPastItsEnd) {
  const MissCase& c = GetParam();
  TableTennisHumanPlayer& h = human();
  body_testing::Launch(*ball_, body_testing::ShotTo(1, c.landing, 0.7f), model_);
  // Pretends that 0.1 s of the 0.7 s flight has passed, which separates the time left from the
  // total time: 0.5 * 0.6 gives 0.3 s, while the full flight would give 0.35 s.
  ball_->flightSequence.flightTime = 0.1f;
  camera_->timeScale = 0.5f;
  SwipedStroke::ShowLikelyMiss(h, ball_->flightSequence, 0.01f);
  // A miss that is not shown must leave no request at all, not even one for regular play, so there
  // is no callback to go on with.
  if (!c.shown) {
    EXPECT_TRUE(camera_->changes.empty());
    return;
  }
  ASSERT_EQ(camera_->Situations(), std::vector<Interval>{Interval::BallMissTable});
  const RecordingCamera::Change miss = camera_->changes.back();
  EXPECT_TRUE(ForHuman(miss));
  EXPECT_TRUE(miss.options.useDelay);
  // The time scale times the flight left until it crosses the table-top height.
  EXPECT_NEAR(miss.options.delay, 0.5f * (0.7f - 0.1f), 0.02f);
  ASSERT_TRUE(miss.options.onDone);
  miss.options.onDone();
  EXPECT_EQ(camera_->changes.back().situation, Interval::RegularPlayCamera);
}

// The two side cases bracket the limit: 1.1 half widths from the middle is shown, 1.5 is not. The
// name of each case becomes part of the test name, so it must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    Landings, LikelyMiss,
    ::testing::Values(MissCase{"PastTheEnd", {0.1f, Table::tabletopy, 1.9f}, true},
                      MissCase{"JustBesideTheSide", {Table::halfwidth * 1.1f, Table::tabletopy, 0.8f}, true},
                      MissCase{"FarBesideTheSide", {Table::halfwidth * 1.5f, Table::tabletopy, 0.8f}, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
