#include "core/math/SplineVector3.h"

#include <string>

#include <gtest/gtest.h>

#include "core/math/ZeroMemoryReleaseList.h"

using engine::Vector3;

namespace {

SplineVector3 ThreePoints() {
  SplineVector3 s;
  s.Add({0, 0, 0}, 0.0f);
  s.Add({1, 2, 3}, 1.0f);
  s.Add({4, 4, 4}, 2.0f);
  return s;
}

TEST(SplineVector3Test, ValuesHoldAtTheEndsAndPassThroughPoints) {
  for (bool constantSpacing : {false, true}) {
    SplineVector3 s = ThreePoints();
    s.isDeltaTimeBetweenAllSplinePointsConstant = constantSpacing;
    EXPECT_EQ(s.ValueAtTime(-5.0f), Vector3(0, 0, 0)) << constantSpacing;
    EXPECT_EQ(s.ValueAtTime(9.0f), Vector3(4, 4, 4)) << constantSpacing;
    EXPECT_EQ(s.ValueAtTime(1.0f), Vector3(1, 2, 3)) << constantSpacing;
    EXPECT_EQ(s.ValueAtTime(0.0f), Vector3(0, 0, 0)) << constantSpacing;
    EXPECT_EQ(s.ValueAtTime(2.0f), Vector3(4, 4, 4)) << constantSpacing;
  }
}

TEST(SplineVector3Test, PointBeforeATime) {
  struct Case {
    float time;
    int scan;
    int constant;
  };
  const Case cases[] = {
      {-1.0f, -1, 0}, {0.0f, 0, 0}, {0.5f, 0, 0}, {1.0f, 1, 1}, {1.9f, 1, 1}, {2.0f, 2, 2}, {7.0f, 2, 2},
  };
  SplineVector3 s = ThreePoints();
  for (const auto& c : cases) {
    s.isDeltaTimeBetweenAllSplinePointsConstant = false;
    EXPECT_EQ(s.ClosestIndexBeforeTime(c.time), c.scan) << c.time;
    s.isDeltaTimeBetweenAllSplinePointsConstant = true;
    EXPECT_EQ(s.ClosestIndexBeforeTime(c.time), c.constant) << c.time;
  }
  EXPECT_EQ(s.Bounds(-3), 0);
  EXPECT_EQ(s.Bounds(8), 2);
}

TEST(SplineVector3Test, FewPointsAndHugeTimesStayDefined) {
  SplineVector3 s;
  s.isDeltaTimeBetweenAllSplinePointsConstant = true;
  EXPECT_EQ(s.ValueAtTime(1.0f), Vector3::zero());
  s.Add({1, 2, 3}, 0.5f);
  EXPECT_EQ(s.ValueAtTime(0.0f), Vector3(1, 2, 3));
  EXPECT_EQ(s.ValueAtTime(9.0f), Vector3(1, 2, 3));
  s.Add({2, 2, 3}, 0.5f);  // no spacing to divide by
  EXPECT_EQ(s.ClosestIndexBeforeTime(0.5f), 1);
  s.Clear();
  s.Add({0, 0, 0}, 0.0f);
  s.Add({1, 0, 0}, 1e-30f);
  EXPECT_EQ(s.ClosestIndexBeforeTime(1e30f), 1);
  EXPECT_EQ(s.ClosestIndexBeforeTime(-1e30f), 0);
}

TEST(SplineVector3Test, RefillReusesStorageAndIgnoresStalePoints) {
  SplineVector3 s;
  for (int i = 0; i < 10; ++i) s.Add({static_cast<float>(i) * 10, 0, 0}, static_cast<float>(i));
  const auto* storage = s.points.data();
  s.Clear();
  EXPECT_EQ(s.pointsCount(), 0);
  s.Add({1, 0, 0}, 0.0f);
  s.Add({2, 0, 0}, 1.0f);
  s.Add({3, 0, 0}, 2.0f);
  EXPECT_EQ(s.pointsCount(), 3);
  EXPECT_EQ(s.points.size(), 10u);
  EXPECT_EQ(s.points.data(), storage);
  // The stale points 3..9 (times 3..9) must not take part.
  EXPECT_EQ(s.ValueAtTime(5.0f), Vector3(3, 0, 0));
}

TEST(ZeroMemoryReleaseListTest, ClearKeepsStorageAndSortTouchesOnlyValidItems) {
  ZeroMemoryReleaseList<int> list;
  for (int i = 0; i < 10; ++i) list.Add(100 + i);
  const int* storage = list.list.data();
  list.Clear();
  list.Add(3);
  list.Add(1);
  list.Add(2);
  EXPECT_EQ(list.Count(), 3);
  EXPECT_EQ(list.list.size(), 10u);
  EXPECT_EQ(list.list.data(), storage);
  list.Sort([](int a, int b) { return a > b; });
  EXPECT_EQ(list[0], 3);
  EXPECT_EQ(list[2], 1);
  list.Sort([](const int& a, const int& b) -> int { return a - b; });
  EXPECT_EQ(list[0], 1);
  EXPECT_EQ(list[2], 3);
  // The stale items are still in the storage and left alone.
  EXPECT_EQ(list[3], 103);
  EXPECT_EQ(list[9], 109);
  EXPECT_THROW(list[10], std::out_of_range);
}

}  // namespace
