#include "match/input/GestureTracker.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/testing/EngineTest.h"
#include "match/table/Table.h"

namespace {

using engine::Vector3;

FingerPos At(Vector3 pos, float time, Vector3 screen = {}) {
  FingerPos p;
  p.pos = pos;
  p.screenPos = screen;
  p.realTime = time;
  return p;
}

// The human player's settings: only the very same point or pixel merges.
GestureTracker HumanTracker() {
  GestureTracker t;
  t.minDistance = 0.0f;
  t.minDistanceScreen = 0.0f;
  t.MaxQueueSize = 200;
  return t;
}

TEST(GestureTrackerTest, SamplesMergeWithinTheDistancesAndTheQueueKeepsTheNewest) {
  GestureTracker human = HumanTracker();
  human.AddPos(At({0, 0, 0}, 1.0f, {10, 10, 0}));
  human.AddPos(At({0.2f, 0, 0}, 1.5f, {10, 10, 0}));  // same pixel
  ASSERT_EQ(human.Count(), 1);
  EXPECT_FLOAT_EQ(human.GetQueue().back().realTime, 1.5f);
  EXPECT_EQ(human.GetQueue().back().pos, Vector3(0, 0, 0));

  GestureTracker defaults;  // minDistance 0.05
  defaults.minDistanceScreen = -1.0f;
  defaults.AddPos(At({0, 0, 0}, 0, {0, 0, 0}));
  defaults.AddPos(At({0.04f, 0, 0}, 1, {1, 0, 0}));
  EXPECT_EQ(defaults.Count(), 1);
  defaults.AddPos(At({0.06f, 0, 0}, 2, {2, 0, 0}));
  EXPECT_EQ(defaults.Count(), 2);

  for (int i = 0; i < 201; ++i) human.AddPos(At({0, 0, 0.01f * static_cast<float>(i + 1)}, 0, {0, float(i + 20), 0}));
  ASSERT_EQ(human.Count(), 200);
  EXPECT_FLOAT_EQ(human.GetQueue().front().pos.z, 0.02f);  // the first sample and the first swipe point left
}

TEST(GestureTrackerTest, MeasuresAnswerZeroOnTooFewSamples) {
  GestureTracker t = HumanTracker();
  EXPECT_EQ(t.CalculateFirstToLastPoint(), Vector3::zero());
  EXPECT_FLOAT_EQ(t.FirstToLastSpeed(), 0.0f);
  t.AddPos(At({0, 0, 0}, 0.0f, {0, 0, 0}));
  t.AddPos(At({0.3f, 0, 0.4f}, 0.0f, {5, 7, 0}));
  EXPECT_EQ(t.CalculateFirstToLastPoint(), Vector3(0.3f, 0, 0.4f));
  EXPECT_EQ(t.FirstToLastScreen(), Vector3(5, 7, 0));
  EXPECT_FLOAT_EQ(t.CalculateMaxOrtogonalDistanceXZPlane().distance, 0.0f);
  // Same time stamps: the speed divides by 1 ms, never by 0.
  EXPECT_FLOAT_EQ(t.FirstToLastSpeed(), 0.5f / 0.001f);
}

TEST(GestureTrackerTest, TheCurveIsTheSineOfTheWidestSampleOnItsSide) {
  GestureTracker straight = HumanTracker();
  for (float z : {0.0f, 0.5f, 1.0f}) straight.AddPos(At({0, 0, z}, z, {0, z * 100, 0}));
  EXPECT_FLOAT_EQ(straight.CalculateMaxOrtogonalDistanceXZPlane().distance, 0.0f);

  // Swipe along +z; the normal (-c.z, 0, c.x) points to -x.
  for (float side : {1.0f, -1.0f}) {
    GestureTracker bent = HumanTracker();
    bent.AddPos(At({0, 0, 0}, 0, {0, 0, 0}));
    bent.AddPos(At({-0.3f * side, 0, 0.4f}, 1, {1, 1, 0}));
    bent.AddPos(At({0, 0, 1}, 2, {2, 2, 0}));
    const GestureTracker::OrtogonalDistance d = bent.CalculateMaxOrtogonalDistanceXZPlane();
    EXPECT_NEAR(d.distance, side * 0.6f, 1e-5f);  // sine of the angle of (0.3, 0.4)
    EXPECT_FLOAT_EQ(d.pos.realTime, 1.0f);
  }
}

TEST(GestureTrackerTest, AverageVelocitySkipsSamplesWithoutATimeStep) {
  GestureTracker t = HumanTracker();
  FingerPos a = At({0, 0, 0}, 0);
  FingerPos b = At({1, 0, 0}, 0.5f, {1, 0, 0});
  b.deltaTime = 0.5f;
  FingerPos c = At({2, 0, 0}, 0.6f, {2, 0, 0});  // deltaTime 0
  t.AddPos(a);
  t.AddPos(b);
  t.AddPos(c);
  const Vector3 v = t.CalculateAverageVelocity();
  EXPECT_TRUE(std::isfinite(v.x));
  EXPECT_FLOAT_EQ(v.x, 1.0f);  // (1 / 0.5) / 2 pairs
}

class GestureTrackerCameraTest : public engine::testing::EngineTest {};

TEST_F(GestureTrackerCameraTest, ScreenPointsLandOnThePlaneOrAreDropped) {
  engine::Screen::SetResolution(1280, 720);
  auto object = engine::GameObject::Create("Main Camera");
  object->transform()->SetPosition({0, 2.4f, -3.8f});
  object->transform()->SetRotation(engine::Quaternion::AngleAxis(28.0f, Vector3::right()));
  auto camera = object->AddComponent<engine::Camera>();
  GestureTracker t = HumanTracker();
  const Vector3 onTable(0.3f, Table::tabletopy, -0.5f);
  t.AddScreenPos(camera->WorldToScreenPoint(onTable), *camera, Table::tablePlane, 0.25f);
  ASSERT_EQ(t.Count(), 1);
  EXPECT_LT((t.GetQueue().back().pos - onTable).magnitude(), 1e-3f);
  EXPECT_FLOAT_EQ(t.GetQueue().back().realTime, 0.25f);
  // The top of the screen looks above the horizon: the ray never meets the table plane.
  t.AddScreenPos({640, 719, 0}, *camera, Table::tablePlane, 0.5f);
  EXPECT_EQ(t.Count(), 1);
  // A plane behind the camera.
  t.AddScreenPos({640, 300, 0}, *camera, engine::Plane(Vector3::forward(), Vector3(0, 0, -6)), 0.5f);
  EXPECT_EQ(t.Count(), 1);
}

}  // namespace
