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
  using Params = GaussParamsExtended;
  static const engine::json::Fields<Params> fields = engine::json::Fields<Params>()
                                                         .Add("median", &Params::median)
                                                         .Add("sigma2", &Params::sigma2)
                                                         .Add("useScoreAdjustForBest", &Params::useScoreAdjustForBest)
                                                         .Add("bestMedian", &Params::bestMedian)
                                                         .Add("bestSigma2", &Params::bestSigma2)
                                                         .Add("scoreDiffForBest", &Params::scoreDiffForBest)
                                                         .Add("useScoreAdjustForWorst", &Params::useScoreAdjustForWorst)
                                                         .Add("worstMedian", &Params::worstMedian)
                                                         .Add("worstSigma2", &Params::worstSigma2)
                                                         .Add("scoreDiffForWorst", &Params::scoreDiffForWorst);
  fields.Read(j, p);
}
