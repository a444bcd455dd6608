/*
 * Holds LanNumberText to the engine's own Text for vectors and quaternions, so a change in either
 * formatter shows up as a mismatch. One test crosses a table of numbers with two fixed components,
 * the other covers the full buffer and decimals out of range.
 */
#include "multiplayer/local/LanNumberText.h"

#include <limits>
#include <string>

#include <gtest/gtest.h>

namespace {

// The link's log lines keep the engine's text of a vector and a quaternion, digit for digit.
TEST(LanNumberText, WritesWhatTheEngineWritesForEveryKindOfNumber) {
  // 0.125 and 0.375 are exact ties at two decimals and go to the even digit, 0.12 and 0.38.
  const float values[] = {0.0f,
                          -0.0f,
                          1.0f,
                          -1.0f,
                          0.125f,
                          0.375f,
                          0.005f,
                          -0.004f,
                          0.000005f,
                          2.675f,
                          123456.78f,
                          -9.875f,
                          1e-30f,
                          1e10f,
                          0.70710678f,
                          std::numeric_limits<float>::max(),
                          std::numeric_limits<float>::lowest(),
                          std::numeric_limits<float>::denorm_min()};
  for (const float a : values) {
    for (const float b : {0.5f, -3.14159f}) {
      const engine::Vector3 v(a, b, -a);
      EXPECT_EQ(LanNumberText(v).view(), v.Text().view()) << a;
      EXPECT_EQ(LanNumberText(v, 0).view(), v.Text(0).view()) << a;
      const engine::Quaternion q(b, a, -a, b);
      EXPECT_EQ(LanNumberText(q).view(), q.Text().view()) << a;
      EXPECT_EQ(LanNumberText(q, 7).view(), q.Text(7).view()) << a;
    }
  }
}

TEST(LanNumberText, CutsAtTheEngineTextsLengthAndClampsTheDecimals) {
  const float big = std::numeric_limits<float>::max();
  const engine::Quaternion q(big, -big, big, -big);
  EXPECT_EQ(LanNumberText(q, 20).view(), q.Text(20).view());
  // Uncut, the components take 60 characters, or 61 with a minus: 242, and 8 for brackets and
  // separators make 250, so the text stops at the 192-byte buffer.
  EXPECT_EQ(LanNumberText(q, 20).view().size(), 192u);
  const engine::Vector3 v(1.5f, 2.25f, -0.75f);
  // -3 is clamped to 0 decimals; 1.5 is a tie and goes to the even 2.
  EXPECT_EQ(LanNumberText(v, -3).view(), "(2, 2, -1)");
  EXPECT_EQ(LanNumberText(v, -3).view(), v.Text(-3).view());
  EXPECT_EQ(LanNumberText(v, 40).view(), v.Text(40).view());
}

}  // namespace
