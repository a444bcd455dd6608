/*
 * Pins the table's geometry and the boundary behaviour of its two position tests, so a changed
 * dimension or a swapped < and <= shows up here.
 */
#include "match/table/Table.h"

#include <cmath>

#include <gtest/gtest.h>

namespace {

TEST(TableTest, DerivedGeometryFollowsTheStoredSizes) {
  EXPECT_FLOAT_EQ(Table::halfLength, Table::length * 0.5f);
  EXPECT_FLOAT_EQ(Table::halfwidth, Table::width * 0.5f);
  // Literals catch a change to the stored sizes, which the two ratio checks above would let
  // through.
  EXPECT_FLOAT_EQ(Table::halfLength, 1.37f);
  EXPECT_FLOAT_EQ(Table::halfwidth, 0.75525f);
  EXPECT_NEAR(Table::tabletopy + Table::netHeight, 0.904365f, 1e-6f);
  // The table plane holds every point at table-top height.
  EXPECT_FLOAT_EQ(Table::tablePlane.GetDistanceToPoint({0.3f, Table::tabletopy, -1.0f}), 0.0f);
  // The normal points up, so height 1.0 lies about 0.238 on the positive side.
  EXPECT_GT(Table::tablePlane.GetDistanceToPoint({0.0f, 1.0f, 0.0f}), 0.0f);
}

TEST(TableTest, PositionOnTableCountsEdgesAndIgnoresHeight) {
  struct Case {
    engine::Vector3 pos;
    bool onTable;
  };
  // Halving a float is exact, so the corner literals equal the limits and test the inclusive
  // comparison itself.
  const Case cases[] = {
      {{0.75525f, 5.0f, -1.37f}, true},                                    // corner, far above
      {{-0.75525f, -3.0f, 1.37f}, true},                                   // opposite corner, below the floor
      {{0.0f, 0.76f, 0.0f}, true},       {{0.7553f, 0.76f, 0.0f}, false},  // just past a side line
      {{0.0f, 0.76f, 1.3701f}, false},                                     // just past an end line
      {{-0.8f, 0.76f, -1.5f}, false},
  };
  for (const auto& c : cases) EXPECT_EQ(Table::IsPosOnTable(c.pos), c.onTable) << c.pos.ToString(5);
}

TEST(TableTest, NetHitOnlyBelowTheTopOfTheNet) {
  const float netTop = Table::tabletopy + Table::netHeight;
  EXPECT_FALSE(Table::IsNetHit(netTop));
  EXPECT_FALSE(Table::IsNetHit(1.2f));
  // The nearest float below the net's top must already be a hit, which leaves no tolerance around
  // the limit.
  EXPECT_TRUE(Table::IsNetHit(std::nextafter(netTop, 0.0f)));
  EXPECT_TRUE(Table::IsNetHit(0.8f));
}

}  // namespace
