#include "engine/math/Quaternion.h"

#include <gtest/gtest.h>

#include "engine/Random.h"

namespace engine {
namespace {

void ExpectSameRotation(Quaternion a, Quaternion b, float toleranceDegrees = 0.01f) {
  EXPECT_LT(Quaternion::Angle(a, b), toleranceDegrees) << a.ToString() << " vs " << b.ToString();
}

void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-5f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

TEST(QuaternionTest, EulerAppliesZThenXThenY) {
  // x before y: forward pitched down stays down under the yaw.
  ExpectNear(Quaternion::Euler(90, 90, 0) * Vector3::forward(), Vector3::down());
  // z before x: right rolled to up, then pitched to forward.
  ExpectNear(Quaternion::Euler(90, 0, 90) * Vector3::right(), Vector3::forward());
  // z before y: right rolled to up stays up under the yaw.
  ExpectNear(Quaternion::Euler(0, 90, 90) * Vector3::right(), Vector3::up());
  // Single axes in a left-handed frame.
  ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right());
  ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::up(), Vector3::forward());
  ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::right(), Vector3::up());
}

TEST(QuaternionTest, EulerAnglesComeBackInZeroTo360) {
  struct Case {
    Vector3 in;
    Vector3 out;
  };
  const Case cases[] = {
      {{10, 20, 30}, {10, 20, 30}}, {{-10, -20, -30}, {350, 340, 330}}, {{0, 0, 0}, {0, 0, 0}},
      {{0, 360, 0}, {0, 0, 0}},     {{100, 0, 0}, {80, 180, 180}},      {{45, 270, 5}, {45, 270, 5}},
  };
  for (const Case& c : cases) {
    Vector3 e = Quaternion::Euler(c.in).eulerAngles();
    SCOPED_TRACE(c.in.ToString());
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(e[i], 0.0f);
      EXPECT_LT(e[i], 360.0f);
      float d = Mathf::DeltaAngle(e[i], c.out[i]);
      EXPECT_NEAR(d, 0.0f, 1e-3f) << "axis " << i << " got " << e.ToString(4);
    }
  }
}

TEST(QuaternionTest, EulerRoundTripKeepsTheRotation) {
  Random::InitState(1234);
  for (int i = 0; i < 500; ++i) {
    Quaternion q = Random::rotation();
    ExpectSameRotation(Quaternion::Euler(q.eulerAngles()), q, 0.05f);
  }
  // At the poles x is exactly +-90 and the remaining turn goes into y.
  for (float x : {90.0f, -90.0f}) {
    Quaternion q = Quaternion::Euler(x, 30, 20);
    Vector3 e = q.eulerAngles();
    EXPECT_NEAR(Mathf::DeltaAngle(e.x, x), 0.0f, 0.05f);
    EXPECT_EQ(e.z, 0.0f);
    ExpectSameRotation(Quaternion::Euler(e), q, 0.05f);
  }
}

TEST(QuaternionTest, LookRotation) {
  ExpectSameRotation(Quaternion::LookRotation(Vector3::forward()), Quaternion::identity());
  ExpectSameRotation(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());
  Quaternion q = Quaternion::LookRotation(Vector3(1, 0, 1));
  ExpectNear(q * Vector3::forward(), Vector3(1, 0, 1).normalized());
  ExpectNear(q * Vector3::up(), Vector3::up());
  // An up hint off the perpendicular is straightened.
  Quaternion tilted = Quaternion::LookRotation(Vector3::right(), Vector3(0, 1, 1));
  ExpectNear(tilted * Vector3::forward(), Vector3::right());
  ExpectNear(tilted * Vector3::up(),
             Vector3(0, 1, 1).normalized() - Vector3::Project(Vector3(0, 1, 1).normalized(), Vector3::right()));
  // Looking straight along the up hint still looks where asked.
  ExpectNear(Quaternion::LookRotation(Vector3::up()) * Vector3::forward(), Vector3::up());
  ExpectNear(Quaternion::LookRotation(Vector3::down()) * Vector3::forward(), Vector3::down());
}

TEST(QuaternionTest, SlerpAndLerpEnds) {
  Quaternion a = Quaternion::Euler(0, 10, 0);
  Quaternion b = Quaternion::Euler(0, 170, 40);
  for (auto f : {&Quaternion::Slerp, &Quaternion::Lerp}) {
    ExpectSameRotation(f(a, b, 0), a);
    ExpectSameRotation(f(a, b, 1), b);
    ExpectSameRotation(f(a, b, -3), a);
    ExpectSameRotation(f(a, b, 4), b);
    EXPECT_NEAR(f(a, b, 0.3f).normalized().w, f(a, b, 0.3f).w, 1e-6f);
  }
  // Halfway by angle, taking the short way even when b has the opposite sign.
  Quaternion c = Quaternion::AngleAxis(80, Vector3::up());
  Quaternion negC(-c.x, -c.y, -c.z, -c.w);
  ExpectSameRotation(Quaternion::Slerp(Quaternion::identity(), negC, 0.5f), Quaternion::AngleAxis(40, Vector3::up()));
  ExpectSameRotation(Quaternion::SlerpUnclamped(Quaternion::identity(), c, 1.5f),
                     Quaternion::AngleAxis(120, Vector3::up()));
  // Nearly equal rotations.
  Quaternion d = Quaternion::AngleAxis(0.001f, Vector3::up());
  ExpectSameRotation(Quaternion::Slerp(Quaternion::identity(), d, 0.5f), Quaternion::identity());
}

TEST(QuaternionTest, AllZeroQuaternionLeavesVectorUnchanged) {
  Vector3 v(1.5f, -2, 3);
  EXPECT_EQ(Quaternion() * v, v);
  EXPECT_EQ(Quaternion::identity() * v, v);
}

TEST(QuaternionTest, EqualityByDot) {
  Quaternion q = Quaternion::Euler(10, 20, 30);
  EXPECT_TRUE(q == q);
  EXPECT_TRUE(q == Quaternion::Euler(10, 20, 30.01f));
  EXPECT_FALSE(q == Quaternion::Euler(10, 20, 31));
  // The same rotation of opposite sign is not equal, as in the usual engine.
  EXPECT_FALSE(q == Quaternion(-q.x, -q.y, -q.z, -q.w));
  EXPECT_EQ(Quaternion::Angle(q, Quaternion(-q.x, -q.y, -q.z, -q.w)), 0.0f);
}

TEST(QuaternionTest, AngleAxisInverseAndProduct) {
  Quaternion q = Quaternion::AngleAxis(90, Vector3(0, 2, 0));
  ExpectNear(q * Vector3::forward(), Vector3::right());
  ExpectSameRotation(q * Quaternion::Inverse(q), Quaternion::identity());
  ExpectSameRotation(Quaternion::AngleAxis(30, Vector3::zero()), Quaternion::identity());
  EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), q), 90.0f, 1e-3f);
  // Products apply right to left.
  Quaternion yaw = Quaternion::AngleAxis(90, Vector3::up());
  Quaternion pitch = Quaternion::AngleAxis(90, Vector3::right());
  ExpectNear((yaw * pitch) * Vector3::forward(), yaw * (pitch * Vector3::forward()));
  float angle = 0;
  Vector3 axis;
  Quaternion::AngleAxis(70, Vector3(1, 1, 0)).ToAngleAxis(angle, axis);
  EXPECT_NEAR(angle, 70.0f, 1e-3f);
  ExpectNear(axis, Vector3(1, 1, 0).normalized());
}

TEST(QuaternionTest, FromToRotationAndRotateTowards) {
  struct Case {
    Vector3 from;
    Vector3 to;
  };
  const Case cases[] = {{Vector3::forward(), Vector3::right()}, {Vector3(1, 2, 3), Vector3(-3, 0.5f, 2)},
                        {Vector3::up(), Vector3::up()},         {Vector3::up(), Vector3::down()},
                        {Vector3::right(), Vector3::left()},    {Vector3(0, 0, 2), Vector3(0, 0, -5)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from.ToString() + " -> " + c.to.ToString());
    Quaternion q = Quaternion::FromToRotation(c.from, c.to);
    ExpectNear(q * c.from.normalized(), c.to.normalized());
    EXPECT_NEAR(q.normalized().w, q.w, 1e-6f);
  }
  ExpectSameRotation(Quaternion::FromToRotation(Vector3::zero(), Vector3::up()), Quaternion::identity());

  Quaternion target = Quaternion::AngleAxis(90, Vector3::up());
  ExpectSameRotation(Quaternion::RotateTowards(Quaternion::identity(), target, 30),
                     Quaternion::AngleAxis(30, Vector3::up()));
  ExpectSameRotation(Quaternion::RotateTowards(Quaternion::identity(), target, 200), target);
}

TEST(QuaternionTest, NormaliseOfZeroIsIdentity) {
  EXPECT_EQ(Quaternion().normalized(), Quaternion::identity());
  EXPECT_EQ(Quaternion(0, 0, 0, 2).normalized(), Quaternion::identity());
  EXPECT_EQ(Quaternion::identity().ToString(), "(0.00000, 0.00000, 0.00000, 1.00000)");
}

}  // namespace
}  // namespace engine
