#include "core/math/GaussDistribution.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/math/GaussParams.h"
#include "core/math/GaussParamsExtended.h"
#include "engine/Random.h"

namespace {

// Feeds chosen uniform draws to the engine's generator and counts how many were taken.
class ForcedDraws {
 public:
  explicit ForcedDraws(std::vector<float> draws) {
    draws_ = std::move(draws);
    taken_ = 0;
    engine::Random::SetRawSourceForTesting(&Next);
  }
  ~ForcedDraws() { engine::Random::SetRawSourceForTesting(nullptr); }
  ForcedDraws(const ForcedDraws&) = delete;
  ForcedDraws& operator=(const ForcedDraws&) = delete;

  static size_t taken() { return taken_; }

 private:
  static std::uint32_t Next() {
    float unit = draws_.empty() ? 0.5f : draws_[taken_ % draws_.size()];
    ++taken_;
    return static_cast<std::uint32_t>(std::lround(unit * 16777215.0)) << 8;
  }
  static inline std::vector<float> draws_;
  static inline size_t taken_ = 0;
};

// A generator state without a cached spare.
GaussDistribution Fresh() { return GaussDistribution(); }

TEST(GaussDistributionTest, TableRowsAndOrder) {
  struct Row {
    int index;
    float value;
  };
  const Row rows[] = {{0, 0.0f},       {1, 0.00399f},   {50, 0.19146f},  {100, 0.34134f}, {196, 0.475f},
                      {200, 0.47725f}, {250, 0.49379f}, {300, 0.49865f}, {309, 0.499f}};
  const auto& table = GaussDistribution::standardNormalTable;
  for (const auto& r : rows) EXPECT_EQ(table[static_cast<size_t>(r.index)], r.value) << r.index;
  for (size_t i = 1; i < table.size(); ++i) EXPECT_LT(table[i - 1], table[i]) << i;
}

TEST(GaussDistributionTest, QuantileFromProbability) {
  struct Case {
    float probability;
    float z;
    float tolerance;
  };
  const Case cases[] = {
      {0.6827f, 1.00f, 0.005f}, {0.95f, 1.96f, 1e-6f},  // an exact table entry
      {0.5f, 0.674f, 0.005f},   {-1.0f, 0.0f, 0.0f},    {0.0f, 0.0f, 0.0f}, {2.0f, 3.09f, 1e-6f},
      {1.0f, 3.09f, 1e-6f},     {0.999f, 3.09f, 1e-6f},  // one-sided 0.4995 lies above the last entry
      {0.998f, 3.09f, 1e-6f},                            // exactly the last entry
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(GaussDistribution::GetStandardDeviationForProbability(c.probability), c.z, c.tolerance)
        << c.probability;
  }
}

TEST(GaussDistributionTest, TwoCallsConsumeOnePair) {
  ForcedDraws draws({0.75f, 0.25f});  // u = 0.5, v = -0.5, s = 0.5
  GaussDistribution g = Fresh();
  float first = g.Next();
  EXPECT_EQ(ForcedDraws::taken(), 2u);
  float second = g.Next();
  EXPECT_EQ(ForcedDraws::taken(), 2u);
  float m = std::sqrt(-2.0f * std::log(0.5f) / 0.5f);
  EXPECT_NEAR(first, -0.5f * m, 1e-5f);
  EXPECT_NEAR(second, 0.5f * m, 1e-5f);
  EXPECT_NEAR(g.Next(3.0f, 2.0f), 3.0f + 2.0f * -0.5f * m, 1e-5f);  // a new pair
}

TEST(GaussDistributionTest, PairsOutsideTheCircleAreRedrawn) {
  // (1, 1) and (-1, 1) lie outside the unit circle, then a usable pair.
  ForcedDraws draws({1.0f, 1.0f, 0.0f, 1.0f, 0.75f, 0.25f});
  GaussDistribution g = Fresh();
  float v = g.Next();
  EXPECT_EQ(ForcedDraws::taken(), 6u);
  EXPECT_TRUE(std::isfinite(v));
}

TEST(GaussDistributionTest, Decisions) {
  {
    ForcedDraws draws({0.75f, 0.25f});
    GaussDistribution g = Fresh();
    EXPECT_FALSE(g.getDecissionWithSuccess(0.0f));
    EXPECT_EQ(ForcedDraws::taken(), 0u);
    EXPECT_FALSE(g.getDecissionWithSuccess(-0.5f));  // clamps to 0: nothing is below a bound of 0
    EXPECT_EQ(ForcedDraws::taken(), 2u);
  }
  {
    // |draw| = 0.5 * 1.665 = 0.83: outside +-0.674 (success 0.5), inside +-1.96 (success 0.95).
    ForcedDraws draws({0.75f, 0.25f});
    GaussDistribution g = Fresh();
    EXPECT_FALSE(g.getDecissionWithSuccess(0.5f));
    EXPECT_TRUE(g.getDecissionWithSuccess(0.95f));
  }
  {
    // A draw beyond 3.09 fails even a certain success: u = v = 0.005 gives |draw| ~ 3.15.
    ForcedDraws draws({0.5025f, 0.5025f});
    GaussDistribution g = Fresh();
    EXPECT_FALSE(g.getDecissionWithSuccess(1.0f));
  }
}

TEST(GaussDistributionTest, DecisionRateFollowsTheSuccess) {
  engine::Random::InitState(1234);
  GaussDistribution g = Fresh();
  for (float success : {0.1f, 0.5f, 0.9f}) {
    int yes = 0;
    const int n = 20000;
    for (int i = 0; i < n; ++i) yes += g.getDecissionWithSuccess(success) ? 1 : 0;
    EXPECT_NEAR(static_cast<float>(yes) / n, success, 0.02f) << success;
  }
}

TEST(GaussParamsTest, Sigma2IsTwiceTheStandardDeviation) {
  engine::Random::InitState(42);
  GaussParams p(3.0f, 2.0f);
  const int n = 40000;
  double sum = 0, sumSq = 0;
  for (int i = 0; i < n; ++i) {
    double v = p.Random();
    sum += v;
    sumSq += v * v;
  }
  double mean = sum / n;
  double sd = std::sqrt(sumSq / n - mean * mean);
  EXPECT_NEAR(mean, 3.0, 0.03);
  EXPECT_NEAR(sd, 1.0, 0.03);
}

TEST(GaussParamsExtendedTest, ScoreDifferenceMovesTheCentre) {
  struct Case {
    const char* what;
    bool best, worst;
    int forBest, forWorst;
    float scoreDiff;
    float expected;
  };
  // median 0, bestMedian 1, worstMedian -2; all spreads 0, so the draw is the centre.
  const Case cases[] = {
      {"half way to the best pair", true, false, 6, 0, -3, 0.5f},
      {"best pair beyond its difference", true, false, 6, 0, -9, 1.0f},
      {"best adjustment off", false, true, 6, 4, -3, 0.0f},
      {"worst pair for a lead", false, true, 0, 4, 2, -1.0f},
      {"positive difference ignores the best pair", true, false, 6, 4, 3, 0.0f},
      {"zero difference reaches the pair at once", true, false, 0, 0, -1, 1.0f},
      {"even score", true, true, 6, 4, 0, 0.0f},
      {"negative full difference never moves", true, false, -4, 0, -3, 0.0f},
  };
  for (const auto& c : cases) {
    GaussParamsExtended p;
    p.bestMedian = 1.0f;
    p.worstMedian = -2.0f;
    p.useScoreAdjustForBest = c.best;
    p.useScoreAdjustForWorst = c.worst;
    p.scoreDiffForBest = c.forBest;
    p.scoreDiffForWorst = c.forWorst;
    EXPECT_FLOAT_EQ(p.Random(c.scoreDiff), c.expected) << c.what;
  }
}

TEST(GaussParamsExtendedTest, SpreadMovesWithTheCentreAndDataFillsFields) {
  auto p = nlohmann::json::parse(R"({"median": 2, "sigma2": 0, "useScoreAdjustForWorst": true,
      "worstMedian": 2, "worstSigma2": 4, "scoreDiffForWorst": 2})")
               .get<GaussParamsExtended>();
  EXPECT_FALSE(p.useScoreAdjustForBest);
  EXPECT_EQ(p.scoreDiffForWorst, 2);
  engine::Random::InitState(99);
  double sumSq = 0;
  const int n = 20000;
  for (int i = 0; i < n; ++i) {
    double d = p.Random(1.0f) - 2.0;  // half way: sigma2 2, standard deviation 1
    sumSq += d * d;
  }
  EXPECT_NEAR(std::sqrt(sumSq / n), 1.0, 0.03);
  EXPECT_FLOAT_EQ(p.visualisableValue(), 0.5f);
  GaussParamsExtended zero;
  EXPECT_FLOAT_EQ(zero.visualisableValue(), 100.0f);
}

}  // namespace
