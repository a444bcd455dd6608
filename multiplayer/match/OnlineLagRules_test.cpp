/*
 * Checks the lag rules through a table that pairs each call with its expected scale, and
 * FrameRateRatio on its own. The calls run while the table is being built; the loop then compares
 * presence first, then the finite and positive promise, then the number. An empty expected value
 * stands for a rule that leaves the scale unchanged.
 */
#include "multiplayer/match/OnlineLagRules.h"

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Every rule, with the numbers of its worked examples and the degenerate inputs, and the scale
// it must give (none: the scale stays as it is).
TEST(OnlineLagRulesTest, EveryRuleGivesAFinitePositiveScale) {
  // The text in what is printed on failure, the only way to tell which row broke.
  struct Row {
    std::string what;
    std::optional<float> scale;
    std::optional<float> expected;
  };
  using R = OnlineLagRules;
  // The letter in each label groups the rows by rule: A RemoteShot, B LocalShot, C
  // RemoteServeToss, D RemoteSwing, E LocalHitPlan. The peer at half frame rate, for example,
  // gives 0.6 x 0.5 / (0.6 + 0.04) = 0.46875, and a local ball behind by 0.1 s gives 0.6 / 0.5 =
  // 1.2.
  const Row rows[] = {
      {"A: ping 80 ms, T 0.5 s", R::RemoteShot(80, 1.0f, 0.5f), 1.1f},
      {"A: ping 30 ms, T 0.5 s", R::RemoteShot(30, 1.0f, 0.5f), 1.06f},
      {"A: no stage on the local side", R::RemoteShot(80, 1.0f, std::nullopt), 1.0f},
      {"A: T 0", R::RemoteShot(80, 1.0f, 0.0f), 1.0f},
      {"A: engine scale 0", R::RemoteShot(80, 0.0f, 0.5f), 1.0f},
      {"A: engine scale NaN", R::RemoteShot(80, kNaN, 0.5f), 1.0f},
      {"A: negative ping", R::RemoteShot(-40, 1.0f, 0.5f), 1.0f},
      {"B: pings 40 and 70 ms, T 0.6 s", R::LocalShot(0.6f, 1.0f, 1.0f, 40, 70, 1.0f), 0.6f / 0.66f},
      {"B: pings 40 and 50 ms, T 0.6 s", R::LocalShot(0.6f, 1.0f, 1.0f, 40, 50, 1.0f), 0.9375f},
      {"B: before the peer's first position (its scale 0)", R::LocalShot(0.6f, 0.0f, 1.0f, 40, 0, 1.0f), 0.9375f},
      {"B: no stage on the opponent's side", R::LocalShot(std::nullopt, 1.0f, 1.0f, 40, 70, 1.0f), std::nullopt},
      {"B: T 0", R::LocalShot(0.0f, 1.0f, 1.0f, 40, 70, 1.0f), std::nullopt},
      {"B: engine scale 0", R::LocalShot(0.6f, 1.0f, 1.0f, 40, 70, 0.0f), 1.0f},
      {"B: local frame-rate scale 0", R::LocalShot(0.6f, 1.0f, 0.0f, 40, 50, 1.0f), 0.9375f},
      {"B: peer frame rate at half", R::LocalShot(0.6f, 0.5f, 1.0f, 40, 50, 1.0f), 0.46875f},
      {"C: fraction 0.1, ping 100 ms", R::RemoteServeToss(0.1f, 100, 1.0f), 1.0f / 1.01f},
      {"C: engine scale 0", R::RemoteServeToss(0.1f, 100, 0.0f), 1.0f},
      {"C: the racket's fraction 0", R::RemoteServeToss(0.0f, 100, 1.0f), 1.0f},
      {"D: equal time left", R::RemoteSwing(1.0f, 0.5f, 1.0f, 0.5f, 1.0f, 1.0f), 1.0f},
      {"D: local ball behind by 0.1 s", R::RemoteSwing(1.0f, 0.5f, 1.0f, 0.4f, 1.0f, 1.0f), 1.2f},
      {"D: remote time left 0: the frame-rate ratio alone", R::RemoteSwing(1.0f, 1.0f, 1.0f, 0.5f, 0.8f, 1.0f), 0.8f},
      {"D: 0 / 0", R::RemoteSwing(1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f), 1.0f},
      {"D: message time scale 0", R::RemoteSwing(1.0f, 0.5f, 0.0f, 0.5f, 1.0f, 1.0f), 1.0f},
      {"D: infinite hit time", R::RemoteSwing(kInf, 0.5f, 1.0f, 0.5f, 1.0f, 1.0f), 1.0f},
      {"D: local ball past the hit", R::RemoteSwing(1.0f, 0.5f, 1.0f, 1.5f, 1.0f, 1.0f), 1.0f},
      {"E: 0.1 s left of 0.2 s", R::LocalHitPlan(0.1f, 0.2f), 0.5f},
      {"E: enough time left", R::LocalHitPlan(0.3f, 0.2f), std::nullopt},
      {"E: minTimeToHit 0", R::LocalHitPlan(0.1f, 0.0f), std::nullopt},
      {"E: the hit moment passed", R::LocalHitPlan(-0.1f, 0.2f), 1.0f},
  };
  for (const Row& r : rows) {
    // This has to be an ASSERT: going on after a mismatch would dereference an empty optional
    // below.
    ASSERT_EQ(r.scale.has_value(), r.expected.has_value()) << r.what;
    if (!r.scale) continue;
    EXPECT_TRUE(std::isfinite(*r.scale) && *r.scale > 0.0f) << r.what << ": " << *r.scale;
    // The tolerance absorbs float rounding, as the expected values are short decimals or quotients
    // worked out separately.
    EXPECT_NEAR(*r.scale, *r.expected, 1e-4f) << r.what;
  }
}

TEST(OnlineLagRulesTest, FrameRateRatioNeedsTwoPositiveScales) {
  EXPECT_FLOAT_EQ(OnlineLagRules::FrameRateRatio(0.5f, 1.0f), 0.5f);
  // A zero peer scale must give 1 and not the plain quotient 0, which would stop the ball.
  EXPECT_FLOAT_EQ(OnlineLagRules::FrameRateRatio(0.0f, 1.0f), 1.0f);
  EXPECT_FLOAT_EQ(OnlineLagRules::FrameRateRatio(1.0f, 0.0f), 1.0f);
  EXPECT_FLOAT_EQ(OnlineLagRules::FrameRateRatio(kNaN, 1.0f), 1.0f);
  EXPECT_FLOAT_EQ(OnlineLagRules::FrameRateRatio(1.0f, -1.0f), 1.0f);
}

}  // namespace
