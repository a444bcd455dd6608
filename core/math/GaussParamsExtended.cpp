#include "core/math/GaussParamsExtended.h"

#include <cmath>

#include "core/math/GaussDistribution.h"
#include "engine/Json.h"

namespace {

float Fraction(float scoreDiff, int fullAt) {
  // A fullAt of 0 gives an infinite quotient, which clamps to the whole way.
  float f = std::fabs(scoreDiff) / static_cast<float>(fullAt);
  if (f < 0.0f) return 0.0f;
  return f < 1.0f ? f : 1.0f;
}

}  // namespace

float GaussParamsExtended::Random(float scoreDiff) const {
  float m = median;
  float s = sigma2;
  if (scoreDiff < 0.0f && useScoreAdjustForBest) {
    float f = Fraction(scoreDiff, scoreDiffForBest);
    m += (bestMedian - m) * f;
    s += (bestSigma2 - s) * f;
  } else if (scoreDiff > 0.0f && useScoreAdjustForWorst) {
    float f = Fraction(scoreDiff, scoreDiffForWorst);
    m += (worstMedian - m) * f;
    s += (worstSigma2 - s) * f;
  }
  return m + 0.5f * s * GaussDistribution::instance().Next();
}

float GaussParamsExtended::visualisableValue() const {
  float a = std::fabs(median);
  return 1.0f / (a > 0.01f ? a : 0.01f);
}

void from_json(const nlohmann::json& j, GaussParamsExtended& p) {
  engine::json::Get(j, "median", p.median);
  engine::json::Get(j, "sigma2", p.sigma2);
  engine::json::Get(j, "useScoreAdjustForBest", p.useScoreAdjustForBest);
  engine::json::Get(j, "bestMedian", p.bestMedian);
  engine::json::Get(j, "bestSigma2", p.bestSigma2);
  engine::json::Get(j, "scoreDiffForBest", p.scoreDiffForBest);
  engine::json::Get(j, "useScoreAdjustForWorst", p.useScoreAdjustForWorst);
  engine::json::Get(j, "worstMedian", p.worstMedian);
  engine::json::Get(j, "worstSigma2", p.worstSigma2);
  engine::json::Get(j, "scoreDiffForWorst", p.scoreDiffForWorst);
}
