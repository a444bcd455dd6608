#pragma once

#include <array>
#include <optional>

#include "core/Singleton.h"

// Normally distributed draws on top of the engine's uniform generator, and yes/no decisions
// with a given success probability. The shared generator is its Singleton (instance(), kept in
// engine::Services: an engine reset drops its cached spare). Main thread only.
class GaussDistribution : public Singleton<GaussDistribution> {
 public:
  static constexpr int kTableSize = 310;
  // Entry i: the probability that a standard normal value lies in [0, i * 0.01], to five decimals.
  static const std::array<float, kTableSize> standardNormalTable;
  static constexpr float standardNormalTableCoarsnes = 0.01f;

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
