#pragma once

#include <array>
#include <optional>

// Normally distributed draws on top of the engine's uniform generator, and yes/no decisions
// with a given success probability. Main thread only.
class GaussDistribution {
 public:
  static constexpr int kTableSize = 310;
  // Entry i: the probability that a standard normal value lies in [0, i * 0.01], to five decimals.
  static const std::array<float, kTableSize> standardNormalTable;
  static constexpr float standardNormalTableCoarsnes = 0.01f;

  // The shared generator (kept in engine::Services; an engine reset drops its cached spare).
  static GaussDistribution& instance();

  // One standard normal value (polar method; every second call hands out the cached spare).
  float Next();
  float Next(float mu, float sigma) { return Next() * sigma + mu; }
  // The z >= 0 with P(-z < X < z) = probability, from the table: 0 for 0 or less, 3.09 at most.
  static float GetStandardDeviationForProbability(float probability);
  // True with probability success (false at once, without a draw, for 0).
  bool getDecissionWithSuccess(float success);

 private:
  std::optional<float> _spareValue;
};
