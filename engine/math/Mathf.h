#pragma once

#include <cmath>
#include <limits>

namespace engine {

// Scalar helpers in single precision.
struct Mathf {
  static constexpr float PI = 3.14159274f;
  static constexpr float Deg2Rad = PI * 2.0f / 360.0f;
  static constexpr float Rad2Deg = 1.0f / Deg2Rad;
  static constexpr float Infinity = std::numeric_limits<float>::infinity();
  static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();
  // The smallest positive float (a denormal).
  static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();

  static float Abs(float f) { return std::fabs(f); }
  static int Abs(int v) { return v < 0 ? -v : v; }
  static float Min(float a, float b) { return a < b ? a : b; }
  static int Min(int a, int b) { return a < b ? a : b; }
  static float Max(float a, float b) { return a > b ? a : b; }
  static int Max(int a, int b) { return a > b ? a : b; }
  static float Sqrt(float f) { return std::sqrt(f); }
  static float Pow(float f, float p) { return std::pow(f, p); }
  static float Exp(float f) { return std::exp(f); }
  static float Log(float f) { return std::log(f); }
  static float Log(float f, float base) { return std::log(f) / std::log(base); }
  static float Log10(float f) { return std::log10(f); }
  static float Sin(float f) { return std::sin(f); }
  static float Cos(float f) { return std::cos(f); }
  static float Tan(float f) { return std::tan(f); }
  static float Asin(float f) { return std::asin(f); }
  static float Acos(float f) { return std::acos(f); }
  static float Atan(float f) { return std::atan(f); }
  static float Atan2(float y, float x) { return std::atan2(y, x); }
  static float Floor(float f) { return std::floor(f); }
  static float Ceil(float f) { return std::ceil(f); }
  static int FloorToInt(float f) { return static_cast<int>(std::floor(f)); }
  static int CeilToInt(float f) { return static_cast<int>(std::ceil(f)); }

  // Rounds to the nearest integer; a value halfway between two integers goes to the even one.
  static float Round(float f) {
    float r = std::round(f);  // halves away from zero
    if (std::fabs(f - std::trunc(f)) == 0.5f) r = 2.0f * std::round(f * 0.5f);
    return r;
  }
  static int RoundToInt(float f) { return static_cast<int>(Round(f)); }

  // 1 for zero and positive values, -1 for negative ones.
  static float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

  static float Clamp(float value, float min, float max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
  }
  static int Clamp(int value, int min, int max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
  }
  static float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

  static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
  static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
  // Lerp for angles in degrees, along the shorter way round.
  static float LerpAngle(float a, float b, float t) {
    float delta = Repeat(b - a, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return a + delta * Clamp01(t);
  }
  // Where value lies between a and b, clamped to [0, 1]; 0 when a == b.
  static float InverseLerp(float a, float b, float value) {
    if (a != b) return Clamp01((value - a) / (b - a));
    return 0.0f;
  }

  // Equality within a tolerance relative to the larger magnitude.
  static bool Approximately(float a, float b) {
    return std::fabs(b - a) < Max(1e-6f * Max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
  }

  // t wrapped into [0, length).
  static float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
  // t bouncing between 0 and length.
  static float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
  }
  // Shortest difference between two angles in degrees, in (-180, 180].
  static float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
  }

  static float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
  }
  static float MoveTowardsAngle(float current, float target, float maxDelta) {
    float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    target = current + delta;
    return MoveTowards(current, target, maxDelta);
  }

  // Hermite interpolation between from and to over t in [0, 1].
  static float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
  }

  // Critically damped spring toward target; currentVelocity is kept between calls.
  static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                          float deltaTime) {
    smoothTime = Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float originalTo = target;
    float maxChange = maxSpeed * smoothTime;
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;
    float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    if ((originalTo - current > 0.0f) == (output > originalTo)) {
      output = originalTo;
      currentVelocity = deltaTime > 0.0f ? (output - originalTo) / deltaTime : 0.0f;
    }
    return output;
  }
};

}  // namespace engine
