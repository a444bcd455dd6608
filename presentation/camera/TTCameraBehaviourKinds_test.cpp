// The camera behaviour kinds against numbers worked from their pose and easing rules. A rate of
// 60 per second at 60 frames a second puts the camera on its target in one frame.
#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/testing/EngineTest.h"
#include "match/table/Table.h"
#include "presentation/camera/CameraBehavioursDB.h"
#include "presentation/testing/CameraTestKit.h"

namespace {

using Interval = TTCameraBehaviour::GameplayIntervalType;
using camera_testing::FakeMatch;
using engine::Quaternion;
using engine::Vector3;

// Wide enough for float rounding in the sums below, narrow enough to catch a wrong term.
constexpr float kTol = 1e-4f;

void ExpectNear(Vector3 actual, Vector3 expected, float tol = kTol) {
  EXPECT_NEAR(actual.x, expected.x, tol);
  EXPECT_NEAR(actual.y, expected.y, tol);
  EXPECT_NEAR(actual.z, expected.z, tol);
}
// Compares the angle between the two rotations and not their components. The Euler angles are
// printed only when the check fails.
void ExpectSameRotation(Quaternion actual, Quaternion expected) {
  EXPECT_LT(Quaternion::Angle(actual, expected), 0.05f)
      << actual.eulerAngles().ToString() << " vs " << expected.eulerAngles().ToString();
}

template <class Kind>
Kind& Only(std::vector<Kind>& list, Interval interval) {
  // The reference points into the vector, so a second call on the same list could move the
  // elements and leave the first reference dangling. The tests add one behaviour to a list at
  // most.
  Kind& kind = list.emplace_back();
  kind.gameIntervalType = interval;
  return kind;
}

class CameraKindsTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // A new database for each test, because the behaviours keep run-time fields that would
    // otherwise carry over.
    db = std::make_shared<CameraBehavioursDB>();
  }
  // The rig runs the database from its first frame; situations are set by the test.
  camera_testing::CameraRig Rig() {
    auto rig = camera_testing::MakeCameraRig(db, &match);
    // A starting value that differs from the field-of-view targets used below, so both a change
    // and the lack of one can be seen.
    rig.camera->fieldOfView = 60.0f;
    return rig;
  }
  TTCameraOptions For(const engine::Ref<TableTennisHumanPlayer>& human) {
    // Goes through the raw pointer to turn the human player's handle into one of the base type
    // that the options take.
    return TTCameraOptions::ForPlayer(engine::Ref<TableTennisPlayerBase>(human.get()));
  }

  std::shared_ptr<CameraBehavioursDB> db;
  FakeMatch match;
};

TEST_F(CameraKindsTest, StaticCutsToItsPoseAndTheStandardEasingMovesAFractionOfTheWay) {
  auto& s = Only(db->staticCameras, Interval::IntroCamera);
  s.position = {1, 2, -3};
  // Level with the position and straight ahead along +z, which makes the expected rotation the
  // identity.
  s.lookAtPoint = {1, 2, 0};
  s.fov = 35;
  auto& o = Only(db->observeBehaviours, Interval::BallHitNet);
  o.cameraObservePosition = {6, 0, 0};
  o.cameraObserveRotation = {30, 0, 0};
  o.moveSpeed = 4;
  o.rotationSpeed = 3;
  const auto rig = Rig();
  rig.controller->ChangeGameplayInterval(Interval::IntroCamera, {});
  // No frame has run since the change, so the pose and field of view must have been set by the
  // change itself.
  ExpectNear(rig.transform()->position(), {1, 2, -3});
  ExpectSameRotation(rig.transform()->rotation(), Quaternion::identity());
  EXPECT_FLOAT_EQ(rig.camera->fieldOfView, 35);

  rig.transform()->SetPositionAndRotation({0, 0, 0}, Quaternion::identity());
  rig.camera->fieldOfView = 60;
  rig.controller->ChangeGameplayInterval(Interval::BallHitNet, {});
  engine::Runtime::Step(1.0f / 60.0f);
  // p + (target - p) * dt * moveSpeed = 6 * 4 / 60.
  ExpectNear(rig.transform()->position(), {0.4f, 0, 0});
  // The share is 3 / 60 = 0.05, so the camera tilts by roughly 1.5 of the 30 degrees.
  ExpectSameRotation(rig.transform()->rotation(),
                     Quaternion::Lerp(Quaternion::identity(), Quaternion::Euler(30, 0, 0), 3.0f / 60.0f));
  EXPECT_FLOAT_EQ(rig.camera->fieldOfView, 60);  // observing leaves the field of view alone
}

TEST_F(CameraKindsTest, FollowPositionKeepsItsHeightAndAtLeastItsTableHalvesFromTheNet) {
  auto& f = Only(db->followBehaviours, Interval::RegularPlayCamera);
  f.cameraOffset = {0.4f, 2.0f, 2.0f};
  f.rotation = {20, 0, 0};
  f.fov = 45;
  const auto rig = Rig();
  rig.controller->ChangeGameplayInterval(Interval::RegularPlayCamera, {});
  // In the first row x = 0.5 - 0.4 = 0.1, and z = -2.3 is already farther than one table half, so
  // it stays. The hit heights differ between the rows while the expected height stays 2, since
  // only the offset sets it.
  const struct {
    float offsetZ, signX, signZ;
    Vector3 hit;
    Vector3 expected;
  } cases[] = {
      {2.0f, -1, -1, {0.5f, 0.9f, -0.3f}, {0.1f, 2.0f, -2.3f}},              // z1 = -2.3
      {0.5f, 1, -1, {0.5f, 0.9f, -0.3f}, {0.9f, 2.0f, -Table::halfLength}},  // z1 = -0.8: one table half
      {0.5f, 0, 1, {0.0f, 0.0f, -0.3f}, {0.4f, 2.0f, Table::halfLength}},    // z1 = 0.2, sign zero counts +
  };
  for (const auto& c : cases) {
    f.cameraOffset.z = c.offsetZ;
    // Sent through the controller, which has to pass it on to the running behaviour. The
    // behaviour's target is then read directly, so no easing is involved.
    rig.controller->HitPointUpdate(c.hit, c.signX, c.signZ);
    ExpectNear(f.DesiredPosition(), c.expected);
  }
  f.moveSpeed = f.rotationSpeed = 60;
  // The behaviour still holds the last row's hit point, so this frame takes the camera to that
  // row's position.
  engine::Runtime::Step(1.0f / 60.0f);
  ExpectNear(rig.transform()->position(), cases[2].expected);
  ExpectSameRotation(rig.transform()->rotation(), Quaternion::Euler(20, 0, 0));
  EXPECT_NEAR(rig.camera->fieldOfView, 45, kTol);
}

TEST_F(CameraKindsTest, ServeCameraStandsOffTheServerAndRisesWithTheBall) {
  auto& s = Only(db->serveCameras, Interval::ServeCamera);
  s.offsetFromPlayer = {0.5f, 1.5f, 1.8f};
  s.lookAtPosition = {0, 0.6f, 0.8f};
  s.offsetYScale = 0.2f;
  s.lookAtScale = 0.3f;
  s.offsetXScale = 0.5f;
  s.moveSpeed = s.rotationSpeed = 60;
  s.fov = 40;
  match.ball = camera_testing::MakeBall({0.3f, 1.1f, -1.9f});
  // On side -1 the z offset is turned round, which puts the camera 1.8 behind the player at z =
  // -3.8. The player's height of 0.4 and the ball's z of -1.9 appear in neither expected point, so
  // a rule that used them would fail here.
  const auto human = camera_testing::MakeHuman({0.2f, 0.4f, -2.0f}, -1);
  const auto rig = Rig();
  rig.controller->ChangeGameplayInterval(Interval::ServeCamera, For(human));
  engine::Runtime::Step(1.0f / 60.0f);
  // P = (0.5 + 0.2, 1.5 + 1.1 * 0.2, 1.8 * -1 - 2.0); L = (0 + 0.3 * 0.5, 0.6 + 1.1 * 0.3, 0.8).
  const Vector3 p{0.7f, 1.72f, -3.8f};
  ExpectNear(rig.transform()->position(), p);
  ExpectSameRotation(rig.transform()->rotation(), Quaternion::LookRotation(Vector3(0.15f, 0.93f, 0.8f) - p));
  EXPECT_NEAR(rig.camera->fieldOfView, 40, kTol);

  // Without a human player in the options the camera stays.
  rig.controller->ChangeGameplayInterval(Interval::ServeCamera, {});
  // Far from any target the behaviour could have, so even a small easing step would show.
  rig.transform()->SetPosition({9, 9, 9});
  engine::Runtime::Step(1.0f / 60.0f);
  ExpectNear(rig.transform()->position(), {9, 9, 9});
}

TEST_F(CameraKindsTest, PlayCameraFollowsTheHitPointAtLeastMinDistanceFromTheNet) {
  auto& c = Only(db->playCameras, Interval::RegularPlayCamera);
  c.offsetFromHitPoint = {0.3f, 1.2f, 0.5f};
  c.minDistance = 1;
  // The middle of the distance range gives the middle of the height range: one table half lies
  // halfway between 0.5 and 1.5, which adds 0.5 to the offset's height of 1.2 and gives 1.7.
  c.distanceRange = {0.5f, 1.5f};
  c.heightRange = {0.0f, 1.0f};
  c.lookAtPoint = {0, 0.8f, -1};
  c.lookStraightStrength = 0.5f;
  c.moveSpeed = c.rotationSpeed = 60;
  const auto human = camera_testing::MakeHuman({1.0f, 0, 0.5f}, +1);
  // The behaviour follows the hit point only while a ball is coming, so this must be set before
  // the first frame.
  human->ballFlyingTowardsMe = true;
  human->hitPosition = {0.4f, 0.9f, 0.2f};
  const auto rig = Rig();
  rig.controller->ChangeGameplayInterval(Interval::RegularPlayCamera, For(human));
  engine::Runtime::Step(1.0f / 60.0f);
  // a = 0.2 + 0.5 = 0.7 -> z = 1.37; r / H = 1 -> t = 0.5 -> h = 0.5; the player stands at larger x.
  const Vector3 p{0.7f, 1.7f, Table::halfLength};
  ExpectNear(rig.transform()->position(), p);
  // k = 0.5: L = (0 + (0.4 + 0.3) * 0.5, 0.8, -1).
  ExpectSameRotation(rig.transform()->rotation(), Quaternion::LookRotation(Vector3(0.35f, 0.8f, -1) - p));

  // a = -0.6 + 0.5 = -0.1 -> z = -1.37; the player now stands at smaller x: the offset flips.
  human->hitPosition = {1.4f, 0.9f, -0.6f};
  engine::Runtime::Step(1.0f / 60.0f);
  // The hit at x = 1.4 is now beyond the player at x = 1, so the offset is subtracted: 1.4 - 0.3 =
  // 1.1.
  ExpectNear(rig.transform()->position(), {1.1f, 1.7f, -Table::halfLength});

  // No ball coming and no update asked for: the camera stays.
  human->ballFlyingTowardsMe = false;
  rig.transform()->SetPosition({5, 5, 5});
  engine::Runtime::Step(1.0f / 60.0f);
  ExpectNear(rig.transform()->position(), {5, 5, 5});
}

// Delay 0.5 s, slow motion 0.2 for 1 s of real time, completion once 3.5 s have passed in all.
// Frames of 0.125 s of real time add up exactly.
TEST_F(CameraKindsTest, LookAtBallSlowsTimeOnRealTimeThenRestoresItAndCallsItsCompletion) {
  auto& l = Only(db->lookAtCameras, Interval::WinShot);
  l.offsetFromStart = {1, 2, 3};
  l.movePosition = l.moveRotation = l.slowDownTime = true;
  l.delay = 9;                        // replaced by the options' delay
  l.moveSpeed = l.rotationSpeed = 8;  // 8 * 0.125: on target each frame
  // Neither 1 nor the slow motion's 0.2, so the check at the end can tell the match's scale from
  // the engine's normal one.
  match.timeScale = 0.9f;
  engine::Time::SetTimeScale(0.9f);
  const auto ball = camera_testing::MakeBall({0.5f, 1, -1});
  match.ball = ball;
  const auto human = camera_testing::MakeHuman({0, 0, -2}, -1);
  const auto rig = Rig();
  rig.transform()->SetPosition({7, 7, 7});
  TTCameraOptions options = For(human);
  options.useDelay = true;
  options.delay = 0.5f;
  int done = 0;
  options.onDone = [&done] { ++done; };
  rig.controller->ChangeGameplayInterval(Interval::WinShot, options);

  // Three frames make 0.375 s, still short of the 0.5 s delay. The fourth, below, reaches it
  // exactly.
  for (int frame = 1; frame <= 3; ++frame) {
    engine::Runtime::Step(0.125f);
    ExpectNear(rig.transform()->position(), {7, 7, 7});  // waiting: untouched
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.9f);
  }
  // Moves the ball across x = 0 during the wait, so the side sign turns from + to - only if the
  // start is taken again when the delay ends.
  ball->transform()->SetPosition({-0.5f, 1, 1.2f});
  engine::Runtime::Step(0.125f);  // the delay runs out: the start is taken again
  // start.x < 0: sx = -1; P = (-1 - 0.5, 2, 3 * -1 + 1.2).
  const Vector3 p{-1.5f, 2, -1.8f};
  ExpectNear(rig.transform()->position(), p);
  ExpectSameRotation(rig.transform()->rotation(), Quaternion::LookRotation(Vector3(-0.5f, 1, 1.2f) - p));
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.2f);
  // Starts at 1 because the frame above already ran in slow motion.
  int slowFrames = 1;
  for (;;) {
    engine::Runtime::Step(0.125f);
    // The count limit keeps a time scale that is never restored from looping forever.
    if (engine::Time::timeScale() != 0.2f || slowFrames > 100) break;
    ++slowFrames;
  }
  EXPECT_EQ(slowFrames, 8);  // 1 s of real time, though the game ran 0.2 s
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.9f);
  // Time 1.5 now; the completion comes once time - delay > 3, at 3.625.
  for (int frame = 0; frame < 16; ++frame) engine::Runtime::Step(0.125f);
  EXPECT_EQ(done, 0);
  engine::Runtime::Step(0.125f);
  EXPECT_EQ(done, 1);
  engine::Runtime::Step(0.125f);
  EXPECT_EQ(done, 2);  // again each frame until the situation changes
}

TEST_F(CameraKindsTest, LookAtBallWhilePausedHoldsItsClockAndTimeScaleButStillEases) {
  auto& l = Only(db->lookAtCameras, Interval::WinShot);
  l.offsetFromStart = {1, 2, 3};
  l.movePosition = true;
  l.slowDownTime = true;
  l.moveSpeed = 8;
  match.ball = camera_testing::MakeBall({0.5f, 1, -1});
  const auto human = camera_testing::MakeHuman({0, 0, -2}, -1);
  const auto rig = Rig();
  TTCameraOptions options = For(human);
  // Calling the completion at all fails the test.
  options.onDone = [] { ADD_FAILURE() << "completion while paused"; };
  // With no duration to wait for, a clock that ran on during the pause would reach the completion
  // as early as it can.
  l.totalDuration = 0;
  rig.controller->ChangeGameplayInterval(Interval::WinShot, options);
  // Paused only after the change, so the behaviour is started in a running match and then held.
  match.paused = true;
  engine::Time::SetTimeScale(0.0f);
  // At rate 8 one frame of 0.125 s covers the whole way, and it does so although the time scale is
  // 0, because easing runs on real time.
  for (int frame = 0; frame < 4; ++frame) engine::Runtime::Step(0.125f);
  EXPECT_FLOAT_EQ(l.time, 0.0f);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
  // Start x >= 0: P = (1 + 0.5, 2, -3 - 1).
  ExpectNear(rig.transform()->position(), {1.5f, 2, -4});
}

TEST_F(CameraKindsTest, FlyAroundStartsAtTheMirroredAngleAndRaisesDoneOnceItHasSwept) {
  auto& f = Only(db->flyAroundObjectBehaviours, Interval::FlyAroundCourtCamera);
  f.initialPos = {-3, 2.5f, -4};
  f.initialRot = {20, 0, 0};
  f.xSemiAxis = 5;
  f.zSemiAxis = 5;
  f.moveIntoPositionSpeed = 2;
  // With no rotation speed the angle stands still, so the first point of the flight can be checked
  // exactly. The rotation does not ease either, which is why the camera is given the initial
  // rotation below.
  f.baseCircleRotationSpeed = 0;
  // A sweep of 0 makes the final angle equal the starting one, so the first frame of flight
  // already reports done.
  f.sweepAngleBeforeDone = 0;
  const auto rig = Rig();
  int done = 0;
  const engine::ScopedConnection counting = rig.controller->onBehaviourDoneNotify().Connect([&done] { ++done; });
  // Two units off along z and nowhere else, which keeps the expected first step to one number.
  rig.transform()->SetPositionAndRotation({-3, 2.5f, -6}, Quaternion::Euler(20, 0, 0));
  rig.controller->ChangeGameplayInterval(Interval::FlyAroundCourtCamera, {});
  // The initial position lies 5 from the axis, and -4 / 5 = -0.8.
  EXPECT_NEAR(f.currentAngleWrtZ, std::acos(-0.8f), kTol);
  engine::Runtime::Step(1.0f / 60.0f);  // moving into place: 2 / 60 of the way
  ExpectNear(rig.transform()->position(), {-3, 2.5f, -6 + 2 * 2.0f / 60.0f});
  EXPECT_EQ(done, 0);
  // Set into place by hand, as easing would take many frames to come within the tolerance.
  rig.transform()->SetPosition(f.initialPos);
  engine::Runtime::Step(1.0f / 60.0f);
  // In place: the flight begins on the positive-x side, (5 sin a, y, 5 cos a) = (3, 2.5, -4).
  ExpectNear(rig.transform()->position(), {3, 2.5f, -4});
  EXPECT_EQ(done, 1);
}

TEST_F(CameraKindsTest, ZoomCutsNearThePlayerAndAimsAtItsHeadOrTheOrigin) {
  auto& z = Only(db->zoomCameras, Interval::BallHitFloor);
  z.initialPositionOffset = {0, 1, 1};
  z.angle = 90;
  z.horizontalDistance = 2;
  z.height = 1.5f;
  z.lookAtOffset = {0, 0.1f, 0};
  z.moveSpeed = z.rotationSpeed = 60;
  z.fov = 30;
  const auto human = camera_testing::MakeHuman({1, 0, -2}, -1);
  // Placed under the player's first child. The position set next is in world space, so the aim
  // point is 1.7 + 0.1 = 1.8 high.
  const auto head = engine::GameObject::Create("HEAD", human->transform()->GetChild(0));
  head->transform()->SetPosition({1, 1.7f, -2});
  const auto rig = Rig();
  rig.controller->ChangeGameplayInterval(Interval::BallHitFloor, For(human));
  // Player position plus the initial offset, checked before any frame: the start is a cut, not an
  // ease.
  ExpectNear(rig.transform()->position(), {1, 1, -1});
  ExpectSameRotation(rig.transform()->rotation(), Quaternion::LookRotation(Vector3(1, 1.8f, -2) - Vector3(1, 1, -1)));
  engine::Runtime::Step(1.0f / 60.0f);
  const Vector3 p{3, 1.5f, -2};  // (1 + 2 sin 90, 0 + 1.5, -2 + 2 cos 90)
  ExpectNear(rig.transform()->position(), p, 1e-3f);
  ExpectSameRotation(rig.transform()->rotation(), Quaternion::LookRotation(Vector3(1, 1.8f, -2) - p));
  EXPECT_FLOAT_EQ(rig.camera->fieldOfView, 30);
  // Destroyed at once, so that the next frame finds no head. The aim then falls back to the origin
  // plus the look-at offset.
  engine::Object::DestroyImmediate(head);
  engine::Runtime::Step(1.0f / 60.0f);
  ExpectSameRotation(rig.transform()->rotation(), Quaternion::LookRotation(Vector3(0, 0.1f, 0) - p));
}

TEST_F(CameraKindsTest, PrepareForActionLeavesTheCameraAloneWithoutAWaitTransform) {
  auto& w = Only(db->prepareBehaviours, Interval::ServeCamera);
  w.initialPosOffsetFromBallAtStart = {0, 1, -1};
  w.finalPosOffsetFromBallAtStart = {0, 2, -2};
  w.moveSpeed = w.rotationSpeed = 60;
  const auto rig = Rig();
  rig.controller->ChangeGameplayInterval(Interval::ServeCamera, {});
  rig.transform()->SetPosition({4, 4, 4});
  // The behaviour is active but has nothing to wait for, so this frame must not move the camera.
  engine::Runtime::Step(1.0f / 60.0f);
  ExpectNear(rig.transform()->position(), {4, 4, 4});
  const auto ball = camera_testing::MakeBall({1, 1, 1});
  // Given after the start, which shows that the behaviour picks it up while running. The target is
  // then (1, 1, 1) + (0, 1, -1) = (1, 2, 0).
  w.SetWaitTransformAtStart(ball->transform());
  engine::Runtime::Step(1.0f / 60.0f);
  ExpectNear(rig.transform()->position(), {1, 2, 0});
  w.WaitDone();
  // Moving the ball must not matter: the expected point is the old position plus the final offset,
  // (1, 1, 1) + (0, 2, -2). Following the ball would give (3, 5, 1).
  ball->transform()->SetPosition({3, 3, 3});
  engine::Runtime::Step(1.0f / 60.0f);
  ExpectNear(rig.transform()->position(), {1, 3, -1});
}

// Needs no engine fixture, because DesiredPose is asked directly with a view and a current pose
// made up here.
TEST(CameraRacketKindTest, PoseRuleForTheComingBallTheServeAndTheRest) {
  TTCameraBehaviourRacketPlayer r;
  r.xtoz = 0.2f;
  r.racketx = 2;
  r.serveViewDirectionFactor = 0.5f;
  const float H = Table::halfLength;
  const float T = Table::tabletopy;
  const float c = -(3.75f + H);  // behind the near end
  TTCameraBehaviourRacketPlayer::RacketView view;
  view.tableSide = -1;
  // Unlike any pose the rule works out, so a held camera can be told from a computed one.
  const TTCameraBehaviourRacketPlayer::Pose current{{9, 9, 9}, Quaternion::Euler(0, 45, 0)};

  auto pose = r.DesiredPose(view, current);  // nothing going on: straight behind
  ExpectNear(pose.position, {0, 2, c});
  ExpectSameRotation(pose.rotation, Quaternion::LookRotation(Vector3(0, T, 0) - Vector3(0, 2, c)));

  view.ballExists = true;
  view.hasStageFromPlayerSide = true;
  view.focusPoint = {0.2f, 1.0f, -1.0f};
  pose = r.DesiredPose(view, current);
  // zf = 0.75 (-H + 1) / H; X = 0.2 * 1.5; z = c - zf H + 0.2 |X| (-1).
  const float zf = 0.75f * (-H + 1.0f) / H;
  // The look-at point gets the same z shift as the camera, about 0.22 with a table half of 1.37,
  // so camera and aim move forward together.
  const Vector3 p{0.3f, 2, c - zf * H - 0.06f};
  ExpectNear(pose.position, p);
  ExpectSameRotation(pose.rotation, Quaternion::LookRotation(Vector3(0.3f, T, -zf * H - 0.06f) - p));

  // Everything else in the view stays as it was, so this flag alone makes the difference between
  // following and holding.
  view.ballLastHitByPlayer = true;  // its own shot still has a stage on its side: hold
  pose = r.DesiredPose(view, current);
  ExpectNear(pose.position, current.position);

  // Clears the flags of the earlier cases. The side has to be set again afterwards, as the reset
  // drops it too.
  view = {};
  view.tableSide = -1;
  view.ballExists = true;
  view.playerInServe = true;
  view.ballPosition = {0.25f, 1, -1.5f};
  pose = r.DesiredPose(view, current);  // own serve: X = 0.25 * 2
  // In the serve the ball's x is scaled by racketx, and the depth term is 0.2 * 0.5 = 0.1. The
  // aim's x is the camera's x times serveViewDirectionFactor, 0.5 * 0.5 = 0.25.
  const Vector3 serve{0.5f, 2, c - 0.1f};
  ExpectNear(pose.position, serve);
  ExpectSameRotation(pose.rotation, Quaternion::LookRotation(Vector3(0.25f, T, 0) - serve));
}

}  // namespace
