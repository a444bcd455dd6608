#include <gtest/gtest.h>

#include "engine/math/Bounds.h"
#include "engine/math/Plane.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"

namespace engine {
namespace {

TEST(PlaneTest, DistanceSideAndClosestPoint) {
  Plane p(Vector3(0, 2, 0), Vector3(0, 1, 0));  // y = 1, facing up
  EXPECT_EQ(p.normal, Vector3::up());
  EXPECT_FLOAT_EQ(p.distance, -1.0f);
  EXPECT_FLOAT_EQ(p.GetDistanceToPoint(Vector3(5, 3, 5)), 2.0f);
  EXPECT_FLOAT_EQ(p.GetDistanceToPoint(Vector3(5, 0, 5)), -1.0f);
  EXPECT_TRUE(p.GetSide(Vector3(0, 1.5f, 0)));
  EXPECT_FALSE(p.GetSide(Vector3(0, 1, 0)));  // on the plane is not the positive side
  EXPECT_FALSE(p.SameSide(Vector3(0, 2, 0), Vector3(0, 0, 0)));
  EXPECT_EQ(p.ClosestPointOnPlane(Vector3(3, -4, 2)), Vector3(3, 1, 2));
  EXPECT_FLOAT_EQ(p.flipped().GetDistanceToPoint(Vector3(5, 3, 5)), -2.0f);
  Plane q(Vector3::zero(), Vector3(0, 0, 1), Vector3(1, 0, 0));
  EXPECT_EQ(q.normal, Vector3::up());
}

TEST(PlaneTest, Raycast) {
  Plane p(Vector3::up(), Vector3(0, 1, 0));
  float enter = -1;
  EXPECT_TRUE(p.Raycast(Ray(Vector3(0, 5, 0), Vector3(0, -2, 0)), enter));
  EXPECT_FLOAT_EQ(enter, 4.0f);
  EXPECT_TRUE(p.Raycast(Ray(Vector3(0, 4, -3), Vector3(0, -3, 3)), enter));
  EXPECT_NEAR(enter, std::sqrt(18.0f), 1e-5f);
  // Parallel: no hit, enter 0.
  EXPECT_FALSE(p.Raycast(Ray(Vector3(0, 5, 0), Vector3::right()), enter));
  EXPECT_EQ(enter, 0.0f);
  // Plane behind the origin: no hit, negative distance reported.
  EXPECT_FALSE(p.Raycast(Ray(Vector3(0, 5, 0), Vector3::up()), enter));
  EXPECT_FLOAT_EQ(enter, -4.0f);
}

TEST(RayTest, DirectionIsNormalised) {
  Ray r(Vector3(1, 1, 1), Vector3(0, 0, 10));
  EXPECT_EQ(r.direction, Vector3::forward());
  EXPECT_EQ(r.GetPoint(2), Vector3(1, 1, 3));
}

TEST(RectTest, ContainsIncludesMinExcludesMax) {
  Rect r(0, 0, 10, 5);
  struct Case {
    Vector2 p;
    bool in;
  };
  const Case cases[] = {
      {{0, 0}, true}, {{9.99f, 4.99f}, true}, {{10, 2}, false}, {{5, 5}, false}, {{-0.01f, 2}, false}};
  for (const Case& c : cases) EXPECT_EQ(r.Contains(c.p), c.in) << c.p.ToString();
  Rect inverse(10, 5, -10, -5);
  EXPECT_FALSE(inverse.Contains(Vector2(5, 2)));
  EXPECT_TRUE(inverse.Contains(Vector2(5, 2), true));
}

TEST(RectTest, EdgesCentreAndOverlap) {
  Rect r = Rect::MinMaxRect(1, 2, 4, 8);
  EXPECT_EQ(r.width, 3.0f);
  EXPECT_EQ(r.center(), Vector2(2.5f, 5));
  r.SetXMin(0);
  EXPECT_EQ(r.xMax(), 4.0f);
  EXPECT_EQ(r.width, 4.0f);
  EXPECT_TRUE(Rect(0, 0, 2, 2).Overlaps(Rect(1, 1, 2, 2)));
  EXPECT_FALSE(Rect(0, 0, 2, 2).Overlaps(Rect(2, 0, 2, 2)));  // touching edges do not overlap
  EXPECT_TRUE(Rect(0, 0, 2, 2).Overlaps(Rect(3, 3, -2, -2), true));
  EXPECT_EQ(Rect::NormalizedToPoint(Rect(0, 0, 10, 20), Vector2(0.5f, 2)), Vector2(5, 20));
  EXPECT_EQ(Rect::PointToNormalized(Rect(0, 0, 10, 20), Vector2(5, -3)), Vector2(0.5f, 0));
  EXPECT_EQ(Rect(1, 2, 3, 4).ToString(), "(x:1.00, y:2.00, width:3.00, height:4.00)");
}

TEST(BoundsTest, ContainsEncapsulateAndClosestPoint) {
  Bounds b(Vector3::zero(), Vector3(2, 2, 2));
  EXPECT_EQ(b.min(), Vector3(-1, -1, -1));
  EXPECT_TRUE(b.Contains(Vector3(1, 1, 1)));
  EXPECT_FALSE(b.Contains(Vector3(1.01f, 0, 0)));
  b.Encapsulate(Vector3(3, 0, 0));
  EXPECT_EQ(b.max(), Vector3(3, 1, 1));
  EXPECT_EQ(b.center, Vector3(1, 0, 0));
  EXPECT_EQ(b.ClosestPoint(Vector3(10, 0.5f, -7)), Vector3(3, 0.5f, -1));
  EXPECT_FLOAT_EQ(b.SqrDistance(Vector3(5, 0, 0)), 4.0f);
  EXPECT_TRUE(b.Intersects(Bounds(Vector3(4, 0, 0), Vector3(2, 2, 2))));  // touching
  EXPECT_FALSE(b.Intersects(Bounds(Vector3(4.1f, 0, 0), Vector3(2, 2, 2))));
  b.Expand(2);
  EXPECT_EQ(b.size(), Vector3(6, 4, 4));
}

TEST(BoundsTest, IntersectRay) {
  Bounds b(Vector3::zero(), Vector3(2, 2, 2));
  float d = -1;
  EXPECT_TRUE(b.IntersectRay(Ray(Vector3(0, 0, -5), Vector3::forward()), d));
  EXPECT_FLOAT_EQ(d, 4.0f);
  EXPECT_TRUE(b.IntersectRay(Ray(Vector3::zero(), Vector3::up()), d));
  EXPECT_EQ(d, 0.0f);
  EXPECT_FALSE(b.IntersectRay(Ray(Vector3(0, 0, -5), Vector3::back()), d));
  EXPECT_FALSE(b.IntersectRay(Ray(Vector3(0, 3, -5), Vector3::forward()), d));
}

}  // namespace
}  // namespace engine
