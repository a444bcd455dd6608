/*
 * Checks how the three point thresholds turn a point difference into stars, a fractional progress
 * and coins, including equal bounds and star counts outside 0 to 3.
 */
#include "progression/career/PlayerCareerStageDefinition.h"

#include <gtest/gtest.h>

namespace {

TEST(GameParametersTest, StarsFollowTheThreeThresholds) {
  PlayerCareerStageDefinition::GameParameters p;
  p.pointDifferenceOneStars = 2;
  p.pointDifferenceTwoStars = 4;
  p.pointDifferenceTreeStars = 8;
  // Progress adds the covered part of a span to its base: 3 lies halfway from 2 to 4, so 1 + 1/2 =
  // 1.5.
  const struct {
    int d;
    int stars, withZero;
    float progress;
  } cases[] = {
      {-3, 1, 0, 0.0f}, {0, 1, 0, 0.0f}, {1, 1, 0, 0.5f}, {2, 1, 1, 1.0f},  {3, 1, 1, 1.5f},
      {4, 2, 2, 2.0f},  {6, 2, 2, 2.5f}, {8, 3, 3, 3.0f}, {20, 3, 3, 3.0f},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(p.GetStarCount(c.d), c.stars) << c.d;
    EXPECT_EQ(p.GetStarCountWithZero(c.d), c.withZero) << c.d;
    EXPECT_FLOAT_EQ(p.GetStarCountProgress(c.d), c.progress) << c.d;
  }
  // Equal bounds give the bare base.
  p.pointDifferenceOneStars = 0;
  EXPECT_FLOAT_EQ(p.GetStarCountProgress(-1), 0.0f);
  p.pointDifferenceTwoStars = 2;
  p.pointDifferenceOneStars = 2;
  EXPECT_FLOAT_EQ(p.GetStarCountProgress(2), 2.0f);

  // Four stars pay like three, and a negative count pays nothing.
  const int coins[] = {0, 10, 15, 20, 20};
  for (int s = 0; s < 5; ++s) EXPECT_EQ(p.GetCoinsForStars(s), coins[s]) << s;
  EXPECT_EQ(p.GetCoinsForStars(-1), 0);
}

}  // namespace
