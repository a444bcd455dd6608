#include <cmath>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/math/FloatRange.h"
#include "core/math/MathEx.h"
#include "core/math/Matrix4x4Ex.h"
#include "core/math/QuaternionHelpers.h"
#include "core/math/RandomEx.h"
#include "core/math/Vector3Ex.h"
#include "core/math/Vector3Range.h"
#include "engine/JsonFields.h"
#include "engine/Random.h"

using engine::Vector3;
using engine::Vector4;

namespace {

TEST(FloatRangeTest, InterpolationFollowsItsFormulas) {
  struct Case {
    const char* what;
    float got;
    float expected;
  };
  const Case cases[] = {
      {"Lerp clamps the factor above", FloatRange(2, 4).Lerp(1.5f), 4.0f},
      {"Lerp clamps the factor below", FloatRange(2, 4).Lerp(-1.0f), 2.0f},
      {"Lerp inside", FloatRange(2, 4).Lerp(0.25f), 2.5f},
      {"Range.Lerp does not clamp above", MathEx::Range(2, 4).Lerp(1.5f), 5.0f},
      {"Range.Lerp does not clamp below", MathEx::Range(2, 4).Lerp(-1.0f), 0.0f},
      {"InverseLerp of an empty range", FloatRange(3, 3).InverseLerp(7.0f), 0.0f},
      {"InverseLerp clamps", FloatRange(2, 4).InverseLerp(9.0f), 1.0f},
      {"InverseLerp below", FloatRange(2, 4).InverseLerp(0.0f), 0.0f},
      {"InverseLerp of a reversed range", FloatRange(4, 2).InverseLerp(3.5f), 0.25f},
      {"Range.InverseLerp of an empty range", MathEx::Range(3, 3).InverseLerp(7.0f), 0.0f},
      {"LerpMinMax negative side", FloatRange(-2, 4).LerpMinMax(-0.5f), -1.0f},
      {"LerpMinMax positive side", FloatRange(-2, 4).LerpMinMax(0.5f), 2.0f},
      {"LerpMinMax clamps", FloatRange(-2, 4).LerpMinMax(-3.0f), -2.0f},
      {"LerpMinMax of zero", FloatRange(-2, 4).LerpMinMax(0.0f), 0.0f},
      {"InverseLerpZeroCenter negative", FloatRange(-2, 4).InverseLerpZeroCenter(-1.0f), -0.5f},
      {"InverseLerpZeroCenter positive clamps", FloatRange(-2, 4).InverseLerpZeroCenter(8.0f), 1.0f},
      {"InverseLerpZeroCenter with both ends above zero", FloatRange(1, 4).InverseLerpZeroCenter(-2.0f), 0.0f},
      {"InverseLerpZeroCenter with a zero end", FloatRange(0, 4).InverseLerpZeroCenter(-2.0f), 0.0f},
      {"Clamp below", FloatRange(2, 4).Clamp(1.0f), 2.0f},
      {"Clamp above", FloatRange(2, 4).Clamp(5.0f), 4.0f},
      {"avg", FloatRange(2, 5).avg(), 3.5f},
  };
  for (const auto& c : cases) EXPECT_FLOAT_EQ(c.got, c.expected) << c.what;
}

TEST(FloatRangeTest, IntersectionCountsTouchingEnds) {
  struct Case {
    FloatRange a, b;
    bool expected;
  };
  const Case cases[] = {
      {{0, 1}, {1, 2}, true},  {{1, 2}, {0, 1}, true},  {{0, 1}, {1.01f, 2}, false},
      {{0, 10}, {2, 3}, true}, {{2, 3}, {0, 10}, true}, {{5, 6}, {0, 1}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.a.IsIntersecting(c.b), c.expected) << c.a.ToString() << " " << c.b.ToString();
  }
}

TEST(FloatRangeTest, AddSubIncludingAndRandom) {
  FloatRange r(1, 2);
  r.Add({0.5f, 1});
  EXPECT_EQ(r, FloatRange(1.5f, 3));
  r.Sub({1, 1});
  EXPECT_EQ(r, FloatRange(0.5f, 2));
  EXPECT_TRUE(r.isIncluding(0.5f));
  EXPECT_TRUE(r.isIncluding(2.0f));
  EXPECT_FALSE(r.isIncluding(2.01f));
  EXPECT_FALSE(FloatRange(2, 1).isIncluding(1.5f));

  engine::Random::InitState(7);
  for (int i = 0; i < 200; ++i) {
    float v = FloatRange(-1, 3).Random();
    ASSERT_GE(v, -1.0f);
    ASSERT_LE(v, 3.0f);
  }
}

TEST(FloatRangeTest, TextUsesShortestFloats) {
  EXPECT_EQ(FloatRange(2, 4.5f).ToString(), "[2,4.5]");
  EXPECT_EQ(FloatRange(-0.1f, 1e-3f).ToString(), "[-0.1,0.001]");
}

TEST(FloatRangeTest, ReadsObjectsAndPairsKeepingMissingEnds) {
  FloatRange r(1, 9);
  nlohmann::json::parse(R"({"min": 3})").get_to(r);
  EXPECT_EQ(r, FloatRange(3, 9));
  nlohmann::json::parse("[-1, 2.5]").get_to(r);
  EXPECT_EQ(r, FloatRange(-1, 2.5f));
  EXPECT_THROW(nlohmann::json::parse(R"({"min": "low"})").get_to(r), engine::json::SchemaError);
  EXPECT_THROW(nlohmann::json::parse("[1, 2, 3]").get_to(r), engine::json::SchemaError);
}

TEST(FloatRangeTest, BothShapesAreReadStrictlyWithTheirPath) {
  struct Holder {
    FloatRange range{1, 9};
  };
  static const auto fields = engine::json::Fields<Holder>().Add("range", &Holder::range);
  Holder pair;
  fields.Read(nlohmann::json::parse(R"({"range": [-2, 3.5]})"), pair);
  EXPECT_EQ(pair.range, FloatRange(-2, 3.5f));
  Holder object;
  fields.Read(nlohmann::json::parse(R"({"range": {"max": 4}})"), object);
  EXPECT_EQ(object.range, FloatRange(1, 4));

  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {R"({"range": {"min": 0, "mx": 2}})", "range.mx: unknown key"},
      {R"({"range": {"min": true}})", "range.min: expected a number, got boolean true"},
      {R"({"range": [0, "2"]})", "range[1]: expected a number, got string \"2\""},
      {R"({"range": [0]})", "range: a range needs two numbers, got 1"},
      {R"({"range": [0, 1e300]})", "range[1]: out of range: number 1e+300"},
      {R"({"range": 3})", "range: expected an object, got number 3"},
  };
  for (const auto& c : cases) {
    Holder h;
    try {
      fields.Read(nlohmann::json::parse(c.text), h);
      ADD_FAILURE() << c.text << " was accepted";
    } catch (const engine::json::SchemaError& e) {
      EXPECT_EQ(std::string(e.what()), c.error) << c.text;
    }
  }
}

TEST(MathExTest, ScalarHelpers) {
  struct Case {
    const char* what;
    float got;
    float expected;
  };
  const Case cases[] = {
      {"PingPong first half", MathEx::PingPong(0.25f), 0.5f},
      {"PingPong second half is negative", MathEx::PingPong(0.75f), -0.5f},
      {"PingPong wraps", MathEx::PingPong(2.25f), 0.5f},
      {"PingPong of a negative value", MathEx::PingPong(-0.25f), -0.5f},
      {"SubstractAngle across zero", MathEx::SubstractAngle(350, 10), -20.0f},
      {"SubstractAngle the other way", MathEx::SubstractAngle(10, 350), 20.0f},
      {"SubstractAngle plain", MathEx::SubstractAngle(90, 30), 60.0f},
      {"AbsMin keeps the sign", MathEx::AbsMin(-1.0f, 2.0f), -1.0f},
      {"AbsMin tie gives b", MathEx::AbsMin(-2.0f, 2.0f), 2.0f},
      {"AbsMin of three", MathEx::AbsMin(3.0f, -4.0f, -0.5f), -0.5f},
      {"Min of three", MathEx::Min(3.0f, 1.0f, 2.0f), 1.0f},
      {"Max of three", MathEx::Max(3.0f, 1.0f, 4.0f), 4.0f},
      {"Hermite clamps", MathEx::Hermite(2.0f), 1.0f},
      {"Hermite middle", MathEx::Hermite(0.5f), 0.5f},
      {"Map clamps", MathEx::MapFromRangeToRange(0, 10, 100, 200, 20), 200.0f},
      {"Map inside", MathEx::MapFromRangeToRange(0, 10, 100, 200, 2.5f), 125.0f},
      {"Map of an empty range", MathEx::MapFromRangeToRange(5, 5, 100, 200, 9), 100.0f},
      {"Catmull-Rom passes its inner points", MathEx::CatmullRomLerp(0, 1, 5, 2, 1.0f), 5.0f},
  };
  for (const auto& c : cases) EXPECT_FLOAT_EQ(c.got, c.expected) << c.what;

  EXPECT_EQ(MathEx::ArithmeticSum(1, 1, 4), 10);
  EXPECT_EQ(MathEx::ArithmeticSum(1, 2, 3), 9);
  EXPECT_EQ(MathEx::ArithmeticSum(0, 1, 2), 1);
  EXPECT_EQ(MathEx::Max(3, 7), 7);
  EXPECT_EQ(MathEx::Min(3, 7), 3);
  EXPECT_EQ(MathEx::SignZeroPositive(0.0f), 1);
  EXPECT_EQ(MathEx::SignZeroPositive(-0.1f), -1);
  EXPECT_EQ(MathEx::SignWithZero(0.0f), 0);
  EXPECT_EQ(MathEx::SignWithZero(-3.0f), -1);
  EXPECT_EQ(MathEx::SignWithZero(3.0f), 1);
  EXPECT_FLOAT_EQ(MathEx::Avg(std::vector<float>{}), 0.0f);
  EXPECT_FLOAT_EQ(MathEx::Avg(std::vector<float>{1, 2, 6}), 3.0f);
}

TEST(MathExTest, CatmullRomInverseFindsTheParameter) {
  // Points on a straight line: the curve between 1 and 2 is linear in t.
  EXPECT_NEAR(MathEx::CatmullRomInverseLerp(0, 1, 2, 3, 1.3f, 0.5f), 0.3f, 1e-5f);
  // A bent segment: the found t reproduces the value.
  float t = MathEx::CatmullRomInverseLerp(0, 1, 4, 5, 2.0f, 0.5f);
  EXPECT_NEAR(MathEx::CatmullRomLerp(0, 1, 4, 5, t), 2.0f, 1e-4f);
  // Values beyond the segment's end clamp the parameter.
  EXPECT_FLOAT_EQ(MathEx::CatmullRomInverseLerp(0, 1, 2, 3, 7.0f, 0.5f), 1.0f);
  // The derivative agrees with a finite difference.
  float h = 1e-3f;
  float numeric =
      (MathEx::CatmullRomLerp(0, 1, 4, 5, 0.4f + h) - MathEx::CatmullRomLerp(0, 1, 4, 5, 0.4f - h)) / (2 * h);
  EXPECT_NEAR(MathEx::CatmullRomLerpDerivative(0, 1, 4, 5, 0.4f), numeric, 1e-2f);
}

TEST(MathExTest, ParabolaRoots) {
  struct Case {
    float a, b, c;
    std::vector<float> roots;
    float min, max;
  };
  const Case cases[] = {
      {1, -2, 1, {1, 1}, 1, 1},   {1, 0, 1, {}, 0, 0},
      {0, 2, -4, {2}, 2, 2},      {1, -1, -2, {2, -1}, -1, 2},  // the (sqrt(D) - b) / 2a root comes first
      {-1, 1, 2, {-1, 2}, -1, 2},
  };
  for (const auto& c : cases) {
    auto r = MathEx::FindParabolaNullPoints(c.a, c.b, c.c);
    ASSERT_EQ(r.nullPts.size(), c.roots.size()) << c.a << " " << c.b << " " << c.c;
    for (size_t i = 0; i < c.roots.size(); ++i) EXPECT_FLOAT_EQ(r.nullPts[i], c.roots[i]);
    EXPECT_FLOAT_EQ(r.Min(), c.min);
    EXPECT_FLOAT_EQ(r.Max(), c.max);
  }
  auto r = MathEx::FindParabolaNullPoints(1, -1, -2);
  EXPECT_EQ(r.onlyPositive().nullPts.ToVector(), std::vector<float>{2});
  EXPECT_EQ(r.Clamp(-1, 1).nullPts.ToVector(), std::vector<float>{-1});
  EXPECT_TRUE(r.Clamp(3, 4).nullPts.empty());
  EXPECT_FLOAT_EQ(r.Clamp(3, 4).Min(), 0.0f);
}

TEST(Vector3ExTest, PerAxisHelpers) {
  Vector3 a(1, -2, 3);
  Vector3 b(-4, 2, 0.5f);
  EXPECT_EQ(Vector3Ex::OnGround(a, 7), Vector3(1, 7, 3));
  EXPECT_FLOAT_EQ(Vector3Ex::HorizontalDistance({0, 5, 0}, {3, -9, 4}), 5.0f);
  EXPECT_EQ(Vector3Ex::LerpNotClamped({0, 0, 0}, {1, 2, 3}, 2.0f), Vector3(2, 4, 6));
  EXPECT_EQ(Vector3Ex::Abs(a), Vector3(1, 2, 3));
  EXPECT_EQ(Vector3Ex::Sign({0, -0.5f, 2}), Vector3(1, -1, 1));
  EXPECT_EQ(Vector3Ex::Min(a, b), Vector3(-4, -2, 0.5f));
  EXPECT_EQ(Vector3Ex::AbsMin(a, b), Vector3(1, 2, 0.5f));
  EXPECT_EQ(Vector3Ex::Mirror(a), Vector3(-1, -2, -3));
  EXPECT_EQ(Vector3Ex::GetReverseHandedVector(a), Vector3(1, -2, -3));
  Vector3 cross = Vector3::Cross(a, b);
  EXPECT_EQ(Vector3Ex::LeftHandCross(a, b), Vector3(cross.x, cross.y, -cross.z));
  // The vector Catmull-Rom clamps t.
  Vector3 p1(0, 0, 0), p2(1, 1, 1), p3(2, 4, 8), p4(3, 9, 27);
  EXPECT_EQ(Vector3Ex::CatmullRomLerp(p1, p2, p3, p4, 5.0f), p3);
  EXPECT_EQ(Vector3Ex::CatmullRomLerp(p1, p2, p3, p4, -5.0f), p2);
}

TEST(Vector3RangeTest, ClampAndLerpFromCentre) {
  Vector3Range box({-1, 0, -2}, {1, 2, 2});
  EXPECT_EQ(box.Clamp({5, -1, 0.5f}), Vector3(1, 0, 0.5f));
  Vector3 centre(0, 1, 0);
  EXPECT_EQ(box.LerpZeroCenter(-0.5f, centre), Vector3(-0.5f, 0.5f, -1));
  EXPECT_EQ(box.LerpZeroCenter(3.0f, centre), Vector3(1, 2, 2));
  EXPECT_EQ(box.LerpZeroCenter(0.0f, centre), centre);

  Vector3Range read;
  nlohmann::json::parse(R"({"min": {"x": -3}, "max": {"x": 1, "y": 2, "z": 3}})").get_to(read);
  EXPECT_EQ(read.min, Vector3(-3, 0, 0));
  EXPECT_EQ(read.max, Vector3(1, 2, 3));
}

TEST(Matrix4x4ExTest, RowsAndRowVectorProduct) {
  auto m = Matrix4x4Ex::GetNewMatrix4x4({1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16});
  EXPECT_EQ(m.GetRow(1), Vector4(5, 6, 7, 8));
  EXPECT_FLOAT_EQ(m(2, 3), 12.0f);
  // (1, 0, 0, 1) * M = row 0 + row 3.
  EXPECT_EQ(Matrix4x4Ex::MultiplyByVector({1, 0, 0, 1}, m), Vector4(14, 16, 18, 20));
  EXPECT_EQ(Matrix4x4Ex::MultiplyByVector({0, 2, 0, 0}, m), Vector4(10, 12, 14, 16));
}

TEST(QuaternionHelpersTest, HandednessAndRotationFix) {
  auto q = QuaternionHelpers::ConvertOrientationBetweenHandedSystems({0.1f, 0.2f, 0.3f, 0.9f});
  EXPECT_FLOAT_EQ(q.x, 0.1f);
  EXPECT_FLOAT_EQ(q.y, 0.2f);
  EXPECT_FLOAT_EQ(q.z, -0.3f);
  EXPECT_FLOAT_EQ(q.w, -0.9f);
  for (int orientation : {0, 1, 2, 3}) {
    auto fix = QuaternionHelpers::GetRotFix(orientation);
    EXPECT_EQ(fix.w, 1.0f) << orientation;
    EXPECT_EQ(fix.x + fix.y + fix.z, 0.0f) << orientation;
  }
}

std::uint32_t RawFor(float unit) { return static_cast<std::uint32_t>(std::lround(unit * 16777215.0)) << 8; }

TEST(RandomExTest, SignSplitsAtOneHalf) {
  struct Case {
    float draw;
    int sign;
  };
  static float forced = 0.0f;
  const Case cases[] = {{0.0f, -1}, {0.49f, -1}, {0.5f, 1}, {1.0f, 1}};
  for (const auto& c : cases) {
    forced = c.draw;
    engine::Random::SetRawSourceForTesting([] { return RawFor(forced); });
    EXPECT_EQ(RandomEx::Sign(), c.sign) << c.draw;
  }
  engine::Random::SetRawSourceForTesting(nullptr);
}

}  // namespace
