#include "match/flight/TableIntersectionSearch.h"

#include <gtest/gtest.h>

#include "match/table/Table.h"

namespace {

using engine::Vector3;

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-5f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(TableIntersectionSearchTest, AimLinesAgainstTheOpponentsHalf) {
  const float hw = Table::halfwidth;
  const float hl = Table::halfLength;
  struct Case {
    const char* name;
    Vector3 start, direction;
    float side, minZ;
    bool found;
    Vector3 enter, exit;
  };
  const Case cases[] = {
      {"straight from behind the near end", {0, 1.0f, -1.6f}, {0, -0.2f, 1}, 1, 0.2f, true, {0, 0, 0.2f}, {0, 0, hl}},
      {"the near line's distance is taken as given",
       {0, 1.0f, -1.6f},
       {0, 0, 1},
       1,
       0.5f,
       true,
       {0, 0, 0.5f},
       {0, 0, hl}},
      {"diagonal, leaving by a side line",
       {0, 0, -1.0f},
       {0.5f, 0, 1},
       1,
       0.2f,
       true,
       {0.6f, 0, 0.2f},
       {hw, 0, 0.5105f}},
      {"towards the near half", {0.1f, 0, 1.6f}, {0, 0, -1}, -1, 0.0f, true, {0.1f, 0, -0.0f}, {0.1f, 0, -hl}},
      // Already on the half: only lines ahead count, so entry and exit are the same side line.
      {"start on the half", {0.5f, 0, 0.5f}, {1, 0, 1}, 1, 0.2f, true, {hw, 0, 0.75525f}, {hw, 0, 0.75525f}},
      {"aimed wide", {0, 0, -1.6f}, {1, 0, 0.1f}, 1, 0.2f, false, {}, {}},
      {"aimed away from the half", {0, 0, -1.6f}, {0, 0, -1}, 1, 0.2f, false, {}, {}},
      {"zero direction", {0, 0, -1.6f}, {0, 0, 0}, 1, 0.2f, false, {}, {}},
  };
  TableIntersectionSearch search;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    search.FindIntersectionsWithTable(c.start, c.direction, c.side, c.minZ);
    EXPECT_EQ(search.isIntersectionFound(), c.found);
    EXPECT_EQ(search.minZ, c.minZ);
    EXPECT_EQ(search.opponentTableSide, c.side);
    if (!c.found) continue;
    ExpectNear(search.enter.position, c.enter);
    ExpectNear(search.exit.position, c.exit);
    EXPECT_NEAR(search.onTableLength(), (c.exit - c.enter).magnitude(), 1e-5f);
    EXPECT_LE(search.enter.dz, search.exit.dz);
  }
}

TEST(TableIntersectionSearchTest, ParallelToTheNetFindsOnlySideLinesAtNoDistance) {
  TableIntersectionSearch search;
  search.FindIntersectionsWithTable({-2.0f, 0, 0.5f}, {1, 0, 0}, 1, 0.2f);
  ASSERT_TRUE(search.isIntersectionFound());
  // Both side lines lie at dz 0; the later one wins both ties.
  ExpectNear(search.enter.position, {Table::halfwidth, 0, 0.5f});
  ExpectNear(search.exit.position, {Table::halfwidth, 0, 0.5f});
  EXPECT_FALSE(search.TryAddIntersectionWithZ({0, 0, 0}, {1, 0, 0}, 1.0f));
}

TEST(TableIntersectionSearchTest, NetLineCountsForEitherHalfAndTiesGoToTheLaterCrossing) {
  TableIntersectionSearch search;
  search.FindIntersectionsWithTable({0, 0, -1.0f}, {0, 0, 1}, 1, 0.0f);
  ExpectNear(search.enter.position, {0, 0, 0});
  search.FindIntersectionsWithTable({0, 0, 1.0f}, {0, 0, -1}, -1, 0.0f);
  ExpectNear(search.enter.position, {0, 0, 0});
  EXPECT_TRUE(search.isIntersectionOnTable({0.3f, 0, 0}));
  EXPECT_FALSE(search.isIntersectionOnTable({0.3f, 0, 0.5f}));  // the other half

  search.Clear();
  EXPECT_FALSE(search.isIntersectionFound());
  search.Add({1, 0, 1}, -0.5f);
  search.Add({2, 0, 2}, 0.5f);  // the same distance: the later one wins
  search.Add({3, 0, 3}, 0.2f);
  ExpectNear(search.enter.position, {3, 0, 3});
  ExpectNear(search.exit.position, {2, 0, 2});
  EXPECT_FLOAT_EQ(search.enter.dz, 0.2f);
  EXPECT_FLOAT_EQ(search.exit.dz, 0.5f);
}

TEST(TableIntersectionSearchTest, LineThroughACornerIsFoundByBothLines) {
  TableIntersectionSearch search;
  // Along the diagonal of the far-right corner: the end line and the side line meet it there.
  const Vector3 corner{Table::halfwidth, 0, Table::halfLength};
  search.FindIntersectionsWithTable(corner - Vector3(0.5f, 0, 0.5f), {1, 0, 1}, 1, 0.2f);
  ASSERT_TRUE(search.isIntersectionFound());
  ExpectNear(search.enter.position, corner, 1e-5f);
  ExpectNear(search.exit.position, corner, 1e-5f);
}

TEST(TableIntersectionSearchTest, DirectionRangeSpansTheHalfsCorners) {
  TableIntersectionSearch search;
  const Vector3 from{0.0f, 1.0f, -1.6f};
  const Vector3Range range = search.GetHorizontalDirectionRange(from, 1.0f, 0.2f);
  const float hw = Table::halfwidth;
  const float hl = Table::halfLength;
  // Sorted by x: near-left, far-left, far-right, near-right.
  const Vector3 nearLeft = (Vector3(-hw, 0, 0.2f) - from).normalized();
  const Vector3 farLeft = (Vector3(-hw, 0, hl) - from).normalized();
  const Vector3 farRight = (Vector3(hw, 0, hl) - from).normalized();
  const Vector3 nearRight = (Vector3(hw, 0, 0.2f) - from).normalized();
  ExpectNear(range.min, (nearLeft + farLeft) * 0.5f);
  ExpectNear(range.max, (farRight + nearRight) * 0.5f);
  ASSERT_EQ(search.rangeIntersections.Count(), 4);
  for (int i = 1; i < 4; ++i) {
    EXPECT_LE(search.rangeIntersections[i - 1].direction.x, search.rangeIntersections[i].direction.x);
  }
  // The line to a far corner runs over the whole half's length at least.
  EXPECT_GT(search.rangeIntersections[1].distance, hl - 0.2f);
  // Repeating the search reuses the list.
  search.GetHorizontalDirectionRange(from, 1.0f, 0.2f);
  EXPECT_EQ(search.rangeIntersections.Count(), 4);
  EXPECT_EQ(search.rangeIntersections.list.size(), 4u);
}

}  // namespace
