#include "engine/math/Matrix4x4.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

void ExpectNear(const Matrix4x4& a, const Matrix4x4& b, float tol = 1e-4f) {
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(a[i], b[i], tol) << "index " << i;
}

TEST(Matrix4x4Test, TrsAppliesScaleThenRotationThenTranslation) {
  Vector3 pos(1, 2, 3);
  Quaternion rot = Quaternion::Euler(10, 70, -20);
  Vector3 scale(2, 3, 0.5f);
  Matrix4x4 m = Matrix4x4::TRS(pos, rot, scale);
  Vector3 p(0.3f, -1, 4);
  Vector3 expected = pos + rot * Vector3::Scale(p, scale);
  ExpectNear(m.MultiplyPoint(p), expected);
  ExpectNear(m.MultiplyPoint3x4(p), expected);
  ExpectNear(m.MultiplyVector(p), rot * Vector3::Scale(p, scale));
  ExpectNear(m, Matrix4x4::Translate(pos) * Matrix4x4::Rotate(rot) * Matrix4x4::Scale(scale));
  ExpectNear(m.GetPosition(), pos);
  ExpectNear(m.lossyScale(), scale);
  EXPECT_LT(Quaternion::Angle(m.rotation(), rot), 0.01f);
}

TEST(Matrix4x4Test, InverseUndoesAndSingularGivesZero) {
  Matrix4x4 m = Matrix4x4::TRS(Vector3(5, -1, 2), Quaternion::Euler(30, 40, 50), Vector3(1, 2, 3));
  ExpectNear(m * m.inverse(), Matrix4x4::identity());
  ExpectNear(m.inverse() * m, Matrix4x4::identity());
  Vector3 p(1, 2, 3);
  ExpectNear(m.inverse().MultiplyPoint(m.MultiplyPoint(p)), p);
  EXPECT_NEAR(m.determinant(), 6.0f, 1e-4f);
  Matrix4x4 flat = Matrix4x4::Scale(Vector3(1, 0, 1));
  EXPECT_EQ(flat.determinant(), 0.0f);
  EXPECT_EQ(flat.inverse(), Matrix4x4::zero());
}

TEST(Matrix4x4Test, RowsColumnsAndTranspose) {
  Matrix4x4 m;
  m.SetRow(0, {1, 2, 3, 4});
  m.SetRow(1, {5, 6, 7, 8});
  m.SetRow(2, {9, 10, 11, 12});
  m.SetRow(3, {13, 14, 15, 16});
  EXPECT_EQ(m(1, 2), 7.0f);
  EXPECT_EQ(m[1], 5.0f);  // column-major
  EXPECT_EQ(m.GetColumn(3), Vector4(4, 8, 12, 16));
  EXPECT_EQ(m.GetRow(2), Vector4(9, 10, 11, 12));
  EXPECT_EQ(m.transpose().GetRow(3), Vector4(4, 8, 12, 16));
  EXPECT_EQ(m.transpose().transpose(), m);
  EXPECT_EQ(m * Vector4(1, 0, 0, 1), Vector4(5, 13, 21, 29));
  EXPECT_TRUE(Matrix4x4::identity().isIdentity());
  EXPECT_EQ(Matrix4x4::identity() * m, m);
}

TEST(Matrix4x4Test, MultiplyPointDividesByW) {
  Matrix4x4 proj = Matrix4x4::Perspective(90, 1, 1, 10);
  ExpectNear(proj.MultiplyPoint(Vector3(0, 0, -1)), Vector3(0, 0, -1));
  ExpectNear(proj.MultiplyPoint(Vector3(0, 0, -10)), Vector3(0, 0, 1));
  ExpectNear(proj.MultiplyPoint(Vector3(2, 2, -2)), Vector3(1, 1, proj.MultiplyPoint(Vector3(0, 0, -2)).z));
  Matrix4x4 ortho = Matrix4x4::Ortho(0, 10, 0, 20, 0, 1);
  ExpectNear(ortho.MultiplyPoint(Vector3(10, 20, 0)), Vector3(1, 1, -1));
}

TEST(Matrix4x4Test, ToStringListsRows) {
  EXPECT_EQ(Matrix4x4::identity().ToString(1),
            "1.0\t0.0\t0.0\t0.0\n0.0\t1.0\t0.0\t0.0\n0.0\t0.0\t1.0\t0.0\n0.0\t0.0\t0.0\t1.0\n");
}

}  // namespace
}  // namespace engine
