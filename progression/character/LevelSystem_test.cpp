/*
 * Pins the arithmetic of the level curves and the rank tables on small hand-made data, then checks
 * that the shipped assets load. Most cases fill the public vectors of a local LevelSystem
 * directly; the star curves go through SetSteps, which runs Init so that the cumulative totals
 * exist before a lookup, while the skill and reference curves are used without it. Several checks
 * compare pointers with addresses inside those vectors, so a vector must not grow between the
 * lookup and the comparison. The singletons are used just by the LevelAssets fixture at the end.
 */
#include "progression/character/LevelSystem.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/testing/EngineTest.h"
#include "progression/character/RankConversion.h"

namespace {

using SkillType = LevelSystem::SkillType;
using AttributeType = LevelSystem::AttributeType;

// A level asset with one point per star step, named "L<level>", cumulative totals set.
void SetSteps(LevelSystem& levels, const std::vector<int>& steps) {
  // Levels count from 1 and indices from 0, so the point at index 2 is level 3, named "L3".
  for (size_t i = 0; i < steps.size(); ++i) {
    LevelSystem::DefinedPoints& point = levels.points.emplace_back();
    point.level = static_cast<int>(i) + 1;
    point.levelName = "L" + std::to_string(point.level);
    point.starsNeededToNextLevel = steps[i];
  }
  // Must follow the fill, because the totals are sums over the steps that are present when it
  // runs.
  levels.Init();
}

// A point's total leaves out its own step: 0, then 0 + 3, 3 + 0 and 3 + 4. The final step of 2
// therefore appears in no total. Indices outside the curve are accepted: -1 gives 0 and 99 gives
// the last total, 7.
TEST(LevelSystem, InitSumsTheStarStepsOfTheEarlierPoints) {
  LevelSystem levels;
  SetSteps(levels, {3, 0, 4, 2});
  std::vector<int> totals;
  for (const auto& point : levels.points) totals.push_back(point.totalStars());
  EXPECT_EQ(totals, (std::vector<int>{0, 3, 3, 7}));
  EXPECT_EQ(levels.GetXPForLevel(-1), 0);
  EXPECT_EQ(levels.GetXPForLevel(2), 3);
  EXPECT_EQ(levels.GetXPForLevel(99), 7);
}

// One curve with a star count and the expected place on it. The progress is the share of the
// point's own step that is filled, counted from the point's total.
struct StarCase {
  std::vector<int> steps;
  int stars;
  int index;
  float progress;
};

class LevelForStars : public ::testing::TestWithParam<StarCase> {};

// With steps {3, 0, 4, 2}, 5 stars lie 2 into the step of 4 that starts at 3, which makes index 2
// and progress 2 / 4 = 0.5. At 9 stars the last step of 2, starting at 7, is just full, and more
// stars change nothing.
TEST_P(LevelForStars, GivesIndexPointAndClampedProgress) {
  const StarCase& c = GetParam();
  LevelSystem levels;
  SetSteps(levels, c.steps);
  const auto info = levels.PlayerLevelForXP(c.stars);
  EXPECT_EQ(info.levelIndex, c.index);
  EXPECT_EQ(levels.FindLevelForXP(c.stars), c.index);
  ASSERT_NE(info.definedPoint, nullptr);
  // The info points into the curve itself, not at a copy, so it must not be kept beyond the life
  // of the points vector.
  EXPECT_EQ(info.definedPoint, &levels.points[static_cast<size_t>(c.index)]);
  EXPECT_FLOAT_EQ(info.subProgress, c.progress);
  // The star count comes back unclamped, -2 and 500 included, although index and progress are
  // clamped.
  EXPECT_EQ(info.totalCollectedStars, c.stars);
}

// Points {3, 0, 4, 2} start at 0, 3, 3, 7: the zero step at index 1 is never the result.
INSTANTIATE_TEST_SUITE_P(Totals, LevelForStars,
                         ::testing::Values(StarCase{{3, 0, 4, 2}, 0, 0, 0.0f},      // first point needs stars
                                           StarCase{{3, 0, 4, 2}, -2, 0, 0.0f},     // below 0 clamps
                                           StarCase{{3, 0, 4, 2}, 2, 0, 2.0f / 3},  //
                                           StarCase{{3, 0, 4, 2}, 3, 2, 0.0f},      // upper bound: next real point
                                           StarCase{{3, 0, 4, 2}, 5, 2, 0.5f},      //
                                           StarCase{{3, 0, 4, 2}, 7, 3, 0.0f},      //
                                           StarCase{{3, 0, 4, 2}, 9, 3, 1.0f},      // beyond the last: clamped
                                           StarCase{{3, 0, 4, 2}, 500, 3, 1.0f},    //
                                           StarCase{{3, 0}, 3, 1, 0.0f},            // last point without a step
                                           StarCase{{3, 0}, 40, 1, 0.0f},           //
                                           StarCase{{0}, 0, 0, 0.0f}));

// An empty curve is accepted, so index 0 does not prove that a point exists; definedPoint has to
// be tested for null before it is read.
TEST(LevelSystem, AnAssetWithoutPointsGivesIndexZeroAndNoPoint) {
  LevelSystem levels;
  levels.Init();
  const auto info = levels.PlayerLevelForXP(12);
  EXPECT_EQ(info.levelIndex, 0);
  EXPECT_EQ(info.definedPoint, nullptr);
  EXPECT_EQ(info.subProgress, 0.0f);
  EXPECT_EQ(levels.GetXPForLevel(3), 0);
  EXPECT_EQ(levels.FindLevelName(5), "");
}

// The match is case-sensitive, and of two equal names the earlier point wins. The result counts
// from 1: the first "Pro" sits at index 1 and gives 2. A name that no point carries, such as the
// empty one here, gives -1.
TEST(LevelSystem, LevelForNameIsTheFirstPointCarryingTheExactName) {
  LevelSystem levels;
  SetSteps(levels, {1, 1, 1, 1});
  levels.points[1].levelName = "Pro";
  levels.points[3].levelName = "Pro";
  EXPECT_EQ(levels.GetLevelForName("Pro"), 2);
  EXPECT_EQ(levels.GetLevelForName("L1"), 1);
  EXPECT_EQ(levels.GetLevelForName("pro"), -1);
  EXPECT_EQ(levels.GetLevelForName(""), -1);
}

// The level index counts completed steps and can run past the defined ones, while the step index
// stays on the last of them.
struct SkillCase {
  std::vector<float> steps;
  float points;
  int index;
  float progress;
  size_t step;  // index of the step in the result
};

class SkillLevels : public ::testing::TestWithParam<SkillCase> {};

// For steps {3, 4} and 16 points, the two steps use up 7 and leave 9. Two repeats of the 4 leave
// 1, so the index is 4 and the progress 1 / 4.
TEST_P(SkillLevels, WalkTheStepsThenRepeatTheLast) {
  const SkillCase& c = GetParam();
  LevelSystem levels;
  // This reference holds because no second definition is added; growing the vector could move the
  // element.
  auto& definition = levels.levelDefinitions.emplace_back();
  definition.skillType = SkillType::Defence;
  for (float size : c.steps) definition.levels.push_back({size});

  const auto info = levels.GetSkillLevelInfo(SkillType::Defence, c.points);
  EXPECT_EQ(info.levelIndex, c.index);
  EXPECT_NEAR(info.subLevelProgress, c.progress, 1e-5f);
  EXPECT_EQ(info.definition, &definition.levels[c.step]);
}

// A repeated step of 0 could never use up the remaining points, so {2, 0} with 9 points has to
// stop at index 2 with progress 0.
INSTANTIATE_TEST_SUITE_P(Steps, SkillLevels,
                         ::testing::Values(SkillCase{{5}, 0, 0, 0, 0},          //
                                           SkillCase{{5}, 4.5f, 0, 0.9f, 0},    //
                                           SkillCase{{5}, 5, 1, 0, 0},          // the last step repeats
                                           SkillCase{{5}, 23, 4, 0.6f, 0},      //
                                           SkillCase{{3, 4}, 3, 1, 0, 1},       //
                                           SkillCase{{3, 4}, 6, 1, 0.75f, 1},   //
                                           SkillCase{{3, 4}, 16, 4, 0.25f, 1},  // 2 and 3 repeat the 4
                                           SkillCase{{2, 0}, 9, 2, 0, 1}));     // a zero last step counts no further

// Topspin has no definition at all and Serve has one with an empty list. Both come back with a
// null definition, which a caller must check for.
TEST(LevelSystem, SkillWithoutStepsReadsAsTheZeroRecord) {
  LevelSystem levels;
  levels.levelDefinitions.push_back({SkillType::Attack, {{4}}});
  levels.levelDefinitions.push_back({SkillType::Serve, {}});
  for (SkillType type : {SkillType::Topspin, SkillType::Serve}) {
    const auto info = levels.GetSkillLevelInfo(type, 30);
    EXPECT_EQ(info.levelIndex, 0);
    EXPECT_EQ(info.subLevelProgress, 0.0f);
    EXPECT_EQ(info.definition, nullptr);
  }
  EXPECT_EQ(levels.GetSkillLevelDefinition(SkillType::Attack), &levels.levelDefinitions[0]);
  EXPECT_EQ(levels.GetSkillLevelDefinition(SkillType::Racket), nullptr);
}

// A fractional level is cut to a whole one: 2.9 costs the 3 + 4 = 7 points of level 2. Level 10
// costs 3 + 9 * 4 = 39, and a level of 0 or below costs nothing.
TEST(LevelSystem, PointsToGetToALevelAddTheStepsAndRepeatTheLast) {
  LevelSystem::SkillLevelDefinition definition{SkillType::Attack, {{3}, {4}}};
  const std::vector<std::pair<float, float>> cases = {{-1, 0}, {0, 0}, {1, 3}, {2.9f, 7}, {4, 15}, {10, 39}};
  for (const auto& [level, points] : cases) {
    EXPECT_FLOAT_EQ(definition.GetPointsToGetToLevel(level), points) << "level " << level;
  }
  EXPECT_EQ(LevelSystem::SkillLevelDefinition{}.GetPointsToGetToLevel(3), 0.0f);
}

// A curve through 64 points at level 7 (factor sqrt(64) / 7 in single precision).
void SetCurves(LevelSystem& levels) {
  // The total comes first in the inner pair, then the level reached at that total.
  levels.attributeRefencePoints.push_back({{64, 7}, AttributeType::Strength});
  levels.attributeRefencePoints.push_back({{9, 3}, AttributeType::Strength});  // not the first: unused
  levels.skillReferencePoints.push_back({{64, 7}, SkillType::Serve});
}

// The level is the square root of the points times 7 / 8, cut to a whole number and held between 0
// and 7. For 49 points that is 7 * 7 / 8 = 6.125, so 6.
TEST(LevelSystem, WholeAttributeLevelOnTheCurve) {
  LevelSystem levels;
  SetCurves(levels);
  // 64 sits at the reference level, yet the single-precision quotient gives one less.
  const std::vector<std::pair<float, int>> cases = {{-5, 0}, {0, 0},  {16, 3},   {49, 6},
                                                    {64, 6}, {65, 7}, {1000, 7}, {1e30f, 7}};
  for (const auto& [points, level] : cases) {
    EXPECT_EQ(levels.GetAttributeValue(AttributeType::Strength, points), level) << "points " << points;
  }
  EXPECT_EQ(levels.GetAttributeValue(AttributeType::Speed, 500), 0);
}

// The inverse of the curve, rounded up: level 3 needs (3 * 8 / 7) squared, about 11.76, so 12
// points. Rounding down would give 11, which still reads as level 2.
TEST(LevelSystem, LevelStartsOnTheCurveStopAtTheReferenceTotal) {
  LevelSystem levels;
  SetCurves(levels);
  const std::vector<std::pair<int, int>> cases = {{0, 0}, {1, 2}, {3, 12}, {6, 48}, {7, 64}, {8, 64}, {1000, 64}};
  for (const auto& [level, points] : cases) {
    EXPECT_EQ(levels.GetAttrPointsValForLevel(AttributeType::Strength, level), points) << "level " << level;
    EXPECT_EQ(levels.GetSkillPointsValForLevel(SkillType::Serve, level), points) << "level " << level;
  }
  EXPECT_EQ(levels.GetAttrPointsValForLevel(AttributeType::Popularity, 3), 0);
  EXPECT_EQ(levels.GetSkillPointsValForLevel(SkillType::Attack, 3), 0);
  EXPECT_EQ(levels.GetAttributeReferencePoint(AttributeType::Strength), &levels.attributeRefencePoints[0]);
  EXPECT_EQ(levels.GetSkillReferencePoint(SkillType::Attack), nullptr);
}

// A level of 0 makes the curve's factor infinite, and a total of 0 makes it 0, so the formula can
// run into an infinity or a NaN. Converting either to int is undefined in C++, hence the fixed
// results expected here.
TEST(LevelSystem, CurvesWithoutALevelOrTotalGiveDefinedResults) {
  LevelSystem levels;
  levels.attributeRefencePoints.push_back({{100, 0}, AttributeType::Strength});
  levels.attributeRefencePoints.push_back({{0, 5}, AttributeType::Speed});
  EXPECT_EQ(levels.GetAttributeValue(AttributeType::Strength, 50), 0);
  EXPECT_EQ(levels.GetAttrPointsValForLevel(AttributeType::Strength, 0), 0);
  EXPECT_EQ(levels.GetAttrPointsValForLevel(AttributeType::Strength, 2), 100);
  EXPECT_EQ(levels.GetAttributeValue(AttributeType::Speed, 0), 0);
  EXPECT_EQ(levels.GetAttributeValue(AttributeType::Speed, 10), 5);
  EXPECT_EQ(levels.GetAttrPointsValForLevel(AttributeType::Speed, 4), 0);
}

// For 3 xp the first higher threshold is 4 at index 1, so the result is index 0. At 0 xp there is
// no point below the first threshold and the index stays 0; from 9 on no threshold is higher and
// the last point is named.
TEST(LevelSystem, ExperienceCurveNamesThePointBelowTheFirstHigherThreshold) {
  LevelSystem levels;
  SetSteps(levels, {1, 1, 1});
  levels.maxPlayerLevel = {100, 10};  // factor 1: thresholds 1, 4, 9
  const std::vector<std::pair<int, int>> cases = {{0, 0}, {3, 0}, {4, 1}, {8, 1}, {9, 2}, {50, 2}, {100, 2}};
  for (const auto& [xp, index] : cases) {
    EXPECT_EQ(levels.GetLevelPointDefinitionIndex(xp), index) << "xp " << xp;
    EXPECT_EQ(levels.FindLevelName(xp), "L" + std::to_string(index + 1)) << "xp " << xp;
  }
  EXPECT_FALSE(levels.IsMaxLevelReached(99));
  EXPECT_TRUE(levels.IsMaxLevelReached(100));
}

// Four ranks cut the progress into bands of 0.25, and a boundary belongs to the band above it:
// 0.25 gives 11, 0.24 gives 10. Progress 1.0 would land one past the end and is held at 13. The
// second entry for key 1 is never reached, and an empty list or an absent key gives 0.
TEST(RankConversion, NewRankCutsTheOldProgressIntoEqualBands) {
  RankConversion conversion;
  conversion.map = {{1, {10, 11, 12, 13}}, {2, {}}, {1, {99}}};
  const std::vector<std::pair<float, int>> cases = {{0.5f, 12},  {0.24f, 10}, {1.0f, 13}, {0.25f, 11},
                                                    {0.75f, 13}, {-1.0f, 10}, {0.0f, 10}};
  for (const auto& [progress, rank] : cases) {
    EXPECT_EQ(conversion.FindNewRank(1, progress), rank) << "progress " << progress;
  }
  EXPECT_EQ(conversion.FindNewRank(2, 0.9f), 0);
  EXPECT_EQ(conversion.FindNewRank(7, 0.9f), 0);
  EXPECT_EQ(conversion.FindNewMapping(1), &conversion.map[0]);
  EXPECT_EQ(conversion.FindNewMapping(3), nullptr);
}

// A mapping starts at the first number of its list: 1 starts at 0 and 3 starts at 4, while 2 has
// no list and cannot match. Level 3 is below 4 and so still belongs to rank 1.
TEST(RankConversion, OldRankIsTheLastMappingStartingAtOrBelowTheLevel) {
  RankConversion conversion;
  conversion.map = {{1, {0, 1, 2, 3}}, {2, {}}, {3, {4, 5}}};
  const std::vector<std::pair<int, int>> cases = {{5, 3}, {4, 3}, {3, 1}, {0, 1}, {-1, 0}, {400, 3}};
  for (const auto& [level, rank] : cases) EXPECT_EQ(conversion.FindOldRank(level), rank) << "level " << level;
  EXPECT_EQ(conversion.FindOldMapping(-1), nullptr);
}

class LevelAssets : public engine::testing::EngineTest {};

TEST_F(LevelAssets, ShippedAssetsLoadAndTheLevelCurveIsInitialised) {
  const auto levels = LevelSystem::instance();
  ASSERT_NE(levels, nullptr);
  // Fatal on failure, because the loop below would check nothing on an empty curve.
  ASSERT_GE(levels->points.size(), 2u);
  // Each total is compared before the point's own step is added. No Init call is made here, so
  // loading has to have run it.
  int expected = 0;
  for (const auto& point : levels->points) {
    EXPECT_EQ(point.totalStars(), expected) << point.levelName;
    EXPECT_FALSE(point.levelName.empty());
    expected += point.starsNeededToNextLevel;
  }
  EXPECT_GT(levels->xpPerMatch, 0);
  EXPECT_GT(levels->maxPlayerLevel.totalXPAtLevel, 0);
  // Racket and Speed are absent; PlayerStats::GetProjectedSkillValue takes those two from the
  // equipped gear instead of a step table.
  for (SkillType type :
       {SkillType::Attack, SkillType::Defence, SkillType::Topspin, SkillType::Backspin, SkillType::Serve}) {
    const auto* definition = levels->GetSkillLevelDefinition(type);
    ASSERT_NE(definition, nullptr);
    EXPECT_FALSE(definition->levels.empty());
    EXPECT_NE(levels->GetSkillReferencePoint(type), nullptr);
  }
  for (AttributeType type : {AttributeType::Strength, AttributeType::Speed, AttributeType::Popularity}) {
    EXPECT_NE(levels->GetAttributeReferencePoint(type), nullptr);
  }

  const auto conversion = RankConversion::instance();
  ASSERT_NE(conversion, nullptr);
  EXPECT_FALSE(conversion->map.empty());
}

}  // namespace
