#pragma once

#include <nlohmann/json_fwd.hpp>

// A normal draw whose centre and spread move toward a best-case pair when the drawing side
// trails (negative score difference) or a worst-case pair when it leads, fully at the set
// differences. sigma2 is twice the standard deviation, as in GaussParams.
class GaussParamsExtended {
 public:
  float median = 0.0f;
  float sigma2 = 0.0f;
  bool useScoreAdjustForBest = false;
  float bestMedian = 0.0f;
  float bestSigma2 = 0.0f;
  int scoreDiffForBest = 0;
  bool useScoreAdjustForWorst = false;
  float worstMedian = 0.0f;
  float worstSigma2 = 0.0f;
  int scoreDiffForWorst = 0;

  // scoreDiff: the drawing side's points minus its opponent's in the current game.
  float Random(float scoreDiff) const;
  float visualisableValue() const;
};

void from_json(const nlohmann::json& j, GaussParamsExtended& p);
