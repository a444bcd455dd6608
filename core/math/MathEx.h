#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <vector>

// Scalar helpers of the match and the screens.
class MathEx {
 public:
  // An interval as a reference-like holder; unlike FloatRange its Lerp does not clamp.
  class Range {
   public:
    float min = 0.0f;
    float max = 0.0f;

    Range() = default;
    Range(float min_, float max_) : min(min_), max(max_) {}

    float avg() const { return (min + max) * 0.5f; }
    float Lerp(float value) const { return min + (max - min) * value; }
    float InverseLerp(float value) const;
    float Random() const;
    Range Clone() const { return Range(min, max); }
  };

  // At most two roots, held in place (finding them allocates nothing).
  class Roots {
   public:
    void push_back(float value) {
      if (size_ < values_.size()) values_[size_++] = value;
    }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    float operator[](size_t i) const { return values_[i]; }
    const float* begin() const { return values_.data(); }
    const float* end() const { return values_.data() + size_; }
    std::vector<float> ToVector() const { return {begin(), end()}; }

   private:
    std::array<float, 2> values_{};
    size_t size_ = 0;
  };

  // The real roots of a parabola, in the order found.
  class NullPoints {
   public:
    Roots nullPts;

    // The only root, the smaller of two, or 0 with none.
    float Min() const;
    // The only root, the larger of two, or 0 with none.
    float Max() const;
    // The roots >= 0, in order.
    NullPoints onlyPositive() const;
    // The roots within [min, max], in order.
    NullPoints Clamp(float min, float max) const;
  };

  static float Min(float a, float b) { return a < b ? a : b; }
  static int Min(int a, int b) { return a < b ? a : b; }
  static float Max(float a, float b) { return a > b ? a : b; }
  static int Max(int a, int b) { return b < a ? a : b; }
  static float Min(float a, float b, float c) { return a < b ? (a < c ? a : c) : (b < c ? b : c); }
  static float Max(float a, float b, float c) { return a > b ? (a > c ? a : c) : (b > c ? b : c); }
  // The signed value of smaller magnitude; a tie gives b.
  static float AbsMin(float a, float b);
  static float AbsMin(float a, float b, float c);
  // Sum of n terms of a, a + d, a + 2d, ... in integer arithmetic.
  static int ArithmeticSum(int a, int d, int n) { return n * (2 * a + d * (n - 1)) / 2; }
  // value's place in [fromRangeFrom, fromRangeTo], clamped, carried to [toRangeFrom, toRangeTo].
  static float MapFromRangeToRange(float fromRangeFrom, float fromRangeTo, float toRangeFrom, float toRangeTo,
                                   float value);
  // angle1 - angle2 in degrees, taken the shortest way (one turn at most either side).
  static float SubstractAngle(float angle1, float angle2);
  static int SignZeroPositive(float value) { return value < 0.0f ? -1 : 1; }
  static int SignWithZero(float value) { return value == 0.0f ? 0 : (value < 0.0f ? -1 : 1); }
  // Smooth step t^2 (3 - 2t) of moveTime clamped to [0, 1].
  static float Hermite(float moveTime);
  // 2f for a fraction f <= 0.5, else 1 - 2f (negative in the second half of each unit).
  static float PingPong(float val);
  // 0 for no values.
  static float Avg(std::span<const float> values);
  // Uniform Catmull-Rom segment from p2 to p3; t is not clamped.
  static float CatmullRomLerp(float p1, float p2, float p3, float p4, float t);
  static float CatmullRomLerpDerivative(float p1, float p2, float p3, float p4, float t);
  // The t in [0, 1] where the segment reaches searchedValue: up to seven Newton steps from guess,
  // stopping once a step leaves t unchanged.
  static float CatmullRomInverseLerp(float p1, float p2, float p3, float p4, float searchedValue, float guess);
  // Roots of a x^2 + b x + c: (sqrt(D) - b) / 2a first, then (-b - sqrt(D)) / 2a; -c / b when a is 0.
  static NullPoints FindParabolaNullPoints(float a, float b, float c);
  static void Swap(float& a, float& b) {
    float t = a;
    a = b;
    b = t;
  }
};
