#include "engine/math/Mathf.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(MathfTest, RoundToIntGoesHalfToEven) {
  struct Case {
    float in;
    int out;
  };
  const Case cases[] = {{0.5f, 0},   {1.5f, 2},  {2.5f, 2},  {3.5f, 4},    {-0.5f, 0}, {-1.5f, -2},
                        {-2.5f, -2}, {2.49f, 2}, {2.51f, 3}, {-2.51f, -3}, {7.0f, 7},  {0.0f, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(Mathf::RoundToInt(c.in), c.out) << c.in;
    EXPECT_EQ(Mathf::Round(c.in), static_cast<float>(c.out)) << c.in;
  }
}

TEST(MathfTest, SignCountsZeroAsPositive) {
  EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
  EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
  EXPECT_EQ(Mathf::Sign(-1e-30f), -1.0f);
}

TEST(MathfTest, LerpClampsAndInverseLerpHandlesEqualEnds) {
  EXPECT_EQ(Mathf::Lerp(2, 4, 1.5f), 4.0f);
  EXPECT_EQ(Mathf::Lerp(2, 4, -1), 2.0f);
  EXPECT_EQ(Mathf::LerpUnclamped(2, 4, 1.5f), 5.0f);
  EXPECT_EQ(Mathf::InverseLerp(3, 3, 7), 0.0f);
  EXPECT_EQ(Mathf::InverseLerp(2, 4, 3), 0.5f);
  EXPECT_EQ(Mathf::InverseLerp(4, 2, 5), 0.0f);
  EXPECT_EQ(Mathf::InverseLerp(2, 4, 9), 1.0f);
}

TEST(MathfTest, ApproximatelyIsRelative) {
  EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 5e-7f));
  EXPECT_FALSE(Mathf::Approximately(1.0f, 1.00001f));
  EXPECT_TRUE(Mathf::Approximately(1000000.0f, 1000000.5f));
  EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
  EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-30f));
}

TEST(MathfTest, RepeatPingPongAndDeltaAngle) {
  EXPECT_FLOAT_EQ(Mathf::Repeat(5.5f, 2.0f), 1.5f);
  EXPECT_FLOAT_EQ(Mathf::Repeat(-0.5f, 2.0f), 1.5f);
  EXPECT_FLOAT_EQ(Mathf::PingPong(3.0f, 2.0f), 1.0f);
  EXPECT_FLOAT_EQ(Mathf::PingPong(4.0f, 2.0f), 0.0f);
  EXPECT_FLOAT_EQ(Mathf::PingPong(1.5f, 2.0f), 1.5f);
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350.0f, 10.0f), 20.0f);
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10.0f, 350.0f), -20.0f);
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0.0f, 180.0f), 180.0f);
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0.0f, 540.0f), 180.0f);
}

TEST(MathfTest, MoveTowardsStopsAtTarget) {
  EXPECT_EQ(Mathf::MoveTowards(0, 10, 3), 3.0f);
  EXPECT_EQ(Mathf::MoveTowards(9, 10, 3), 10.0f);
  EXPECT_EQ(Mathf::MoveTowards(0, -10, 3), -3.0f);
  EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 5), 355.0f);
  EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 50), 10.0f);
}

TEST(MathfTest, SmoothDampConvergesWithoutOvershoot) {
  float v = 0.0f;
  float x = 0.0f;
  for (int i = 0; i < 200; ++i) {
    x = Mathf::SmoothDamp(x, 1.0f, v, 0.3f, Mathf::Infinity, 1.0f / 60.0f);
    ASSERT_LE(x, 1.0f);
  }
  EXPECT_NEAR(x, 1.0f, 1e-3f);
  // The speed limit holds.
  v = 0.0f;
  float y = Mathf::SmoothDamp(0.0f, 100.0f, v, 0.1f, 2.0f, 0.1f);
  EXPECT_LE(y, 0.2f + 1e-4f);
}

TEST(MathfTest, Constants) {
  EXPECT_FLOAT_EQ(Mathf::Deg2Rad * 180.0f, Mathf::PI);
  EXPECT_FLOAT_EQ(Mathf::Rad2Deg * Mathf::PI, 180.0f);
  EXPECT_GT(Mathf::Epsilon, 0.0f);
  EXPECT_EQ(Mathf::Epsilon / 2.0f, 0.0f);
}

}  // namespace
}  // namespace engine
