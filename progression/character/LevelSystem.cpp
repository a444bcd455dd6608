/*
 * Turns points into levels and back, in two ways. Player and skill levels use authored step lists,
 * where each entry gives the size of one step; attributes and skills also have quadratic curves
 * fixed by a single reference point. Init must run after loading and before player level queries,
 * since it derives the cumulative star totals that these compare against. Float results pass
 * through saturating conversions, so extreme or degenerate data ends in a defined int. The
 * from_json functions at the end read the data.
 */
#include "progression/character/LevelSystem.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include "engine/Json.h"
#include "progression/career/PlayerCareer.h"

namespace {

// Float to int without undefined results: NaN gives 0, values beyond the range give its ends.
int SaturatingInt(float value) {
  if (std::isnan(value)) return 0;
  // The bound is 2 to the power 31, which a float holds exactly; INT_MAX itself has no exact
  // float.
  if (value >= 2147483648.0f) return INT_MAX;
  if (value <= -2147483648.0f) return INT_MIN;
  return static_cast<int>(value);
}

int SaturatingAdd(int a, int b) {
  // Added in 64 bits, as the int sum could overflow before it is clamped.
  const int64_t sum = static_cast<int64_t>(a) + b;
  return static_cast<int>(std::clamp<int64_t>(sum, INT_MIN, INT_MAX));
}

// Points at which level n starts on the curve, never above the curve's total.
int PointsForLevel(const LevelSystem::QuadraticReferencePoint& reference, int level) {
  const float scaled = LevelSystem::GetQuadraticParametrisationFactor(reference) * static_cast<float>(level);
  return std::min(SaturatingInt(std::ceil(scaled * scaled)), reference.totalXPAtLevel);
}

// Whole level reached by the points on the curve, never above the curve's level.
int LevelForPoints(const LevelSystem::QuadraticReferencePoint& reference, float points) {
  if (points < 0) return 0;
  const float factor = LevelSystem::GetQuadraticParametrisationFactor(reference);
  return std::min(SaturatingInt(std::floor(std::sqrt(points) / factor)), reference.level);
}

}  // namespace

// Walks the steps while adding up their sizes. With steps of 5 and 10, 8 points lie in index 1 at
// (8 - 5) / 10 = 0.3, and exactly 5 points already belong to index 1. The returned definition
// points into levels, so it is valid only while that list is unchanged.
LevelSystem::LevelInfo LevelSystem::SkillLevelDefinition::GetLevelForSkillPoints(float skillPoints) const {
  if (levels.empty()) return {};
  float start = 0;
  for (size_t i = 0; i < levels.size(); ++i) {
    const float size = levels[i].skillPointsToNextLevel;
    if (skillPoints < start + size) {
      const float progress = size > 0 ? (skillPoints - start) / size : 0.0f;
      return {static_cast<int>(i), progress, &levels[i]};
    }
    start += size;
  }
  const LevelDefinition& last = levels.back();
  const int count = static_cast<int>(levels.size());
  const float size = last.skillPointsToNextLevel;
  // A last step without size cannot count further levels.
  if (!(size > 0)) return {count, 0.0f, &last};
  // Beyond the list the last size repeats: with steps 5 and 10, 40 points leave 25 after the list,
  // or 2.5 steps, which gives level 2 + 2 = 4 at 0.5.
  const float steps = (skillPoints - start) / size;
  const float whole = std::floor(steps);
  return {SaturatingAdd(count, SaturatingInt(whole)), steps - whole, &last};
}

// Counterpart of GetLevelForSkillPoints. With steps 5 and 10, a level of 4.7 is floored to 4: 15
// points for the list plus 2 * 10 beyond it make 35.
float LevelSystem::SkillLevelDefinition::GetPointsToGetToLevel(float levelCount) const {
  const float wanted = std::floor(levelCount);
  // Written as a negated comparison so that NaN also returns 0.
  if (levels.empty() || !(wanted > 0)) return 0;
  float points = 0;
  const float listedCount = static_cast<float>(levels.size());
  // The cast happens only for values below the list's length, so it cannot leave the range of
  // size_t.
  const size_t listed = wanted >= listedCount ? levels.size() : static_cast<size_t>(wanted);
  for (size_t i = 0; i < listed; ++i) points += levels[i].skillPointsToNextLevel;
  // Levels beyond the list take the last step's size.
  const float beyond = wanted - listedCount;
  if (beyond > 0) points += beyond * levels.back().skillPointsToNextLevel;
  return points;
}

// Each point gets the sum of the needs before it: needs of 3, 5 and 7 give totals 0, 3 and 8. The
// sum is kept in 64 bits and clamped only when stored. Running it again gives the same totals.
void LevelSystem::Init() {
  int64_t sum = 0;
  for (DefinedPoints& point : points) {
    point.Init(static_cast<int>(std::clamp<int64_t>(sum, INT_MIN, INT_MAX)));
    sum += point.starsNeededToNextLevel;
  }
}

LevelSystem::CurrentDefinedPointLevelInfo LevelSystem::CurrentPlayerLevel() const {
  return PlayerLevelForXP(PlayerCareer::instance().TotalNumberOfStars());
}

// With totals 0, 3, 8 and needs 3, 5, 7, 5 stars lie in index 1 at (5 - 3) / 5 = 0.4. Without
// points the result has a null definedPoint, which callers must check.
LevelSystem::CurrentDefinedPointLevelInfo LevelSystem::PlayerLevelForXP(int totalStars) const {
  CurrentDefinedPointLevelInfo info;
  info.totalCollectedStars = totalStars;
  if (points.empty()) return info;
  info.levelIndex = FindLevelForXP(totalStars);
  const DefinedPoints& point = points[static_cast<size_t>(info.levelIndex)];
  info.definedPoint = &point;
  const float lower = static_cast<float>(point.totalStars());
  const float upper = lower + static_cast<float>(point.starsNeededToNextLevel);
  // A level that needs no stars would divide by zero, so its progress stays 0. The clamp holds the
  // last level at 1 when the stars exceed its end.
  if (lower != upper) {
    info.subProgress = std::clamp((static_cast<float>(totalStars) - lower) / (upper - lower), 0.0f, 1.0f);
  }
  return info;
}

// Takes the first point whose end lies above xp, so a total equal to an end belongs to the next
// point: with needs 3, 5, 7, 3 stars give index 1. Past the last end the last index is returned.
int LevelSystem::FindLevelForXP(int xp) const {
  if (points.empty()) return 0;
  const int count = static_cast<int>(points.size());
  int index = count;
  for (int i = 0; i < count; ++i) {
    const DefinedPoints& point = points[static_cast<size_t>(i)];
    // Widened because a total clamped to INT_MAX plus the need would overflow an int.
    if (static_cast<int64_t>(xp) < static_cast<int64_t>(point.totalStars()) + point.starsNeededToNextLevel) {
      index = i;
      break;
    }
  }
  return std::min(index, count - 1);
}

int LevelSystem::GetLevelForName(std::string_view levelName) const {
  for (const DefinedPoints& point : points) {
    if (point.levelName == levelName) return point.level;
  }
  return -1;
}

// Measured against the total of the maxPlayerLevel curve, not against the star totals set by Init.
bool LevelSystem::IsMaxLevelReached(int xp) const { return xp >= maxPlayerLevel.totalXPAtLevel; }

// The level is a position in the list here, not the authored number that GetLevelForName returns.
int LevelSystem::GetXPForLevel(int level) const {
  if (points.empty()) return 0;
  const int index = std::clamp(level, 0, static_cast<int>(points.size()) - 1);
  return points[static_cast<size_t>(index)].totalStars();
}

LevelSystem::LevelInfo LevelSystem::GetSkillLevelInfo(SkillType skillType, float currentSkillPoints) const {
  const SkillLevelDefinition* definition = GetSkillLevelDefinition(skillType);
  return definition != nullptr ? definition->GetLevelForSkillPoints(currentSkillPoints) : LevelInfo{};
}

// The first entry of that type wins. The pointer leads into levelDefinitions, so changing that
// list invalidates it.
const LevelSystem::SkillLevelDefinition* LevelSystem::GetSkillLevelDefinition(SkillType skillType) const {
  for (const SkillLevelDefinition& definition : levelDefinitions) {
    if (definition.skillType == skillType) return &definition;
  }
  return nullptr;
}

int LevelSystem::GetAttributeValue(AttributeType attrType, float currentAttrPoints) const {
  const AttributeLevelReferenceInfo* info = GetAttributeReferencePoint(attrType);
  return info != nullptr ? LevelForPoints(info->referencePoint, currentAttrPoints) : 0;
}

int LevelSystem::GetAttrPointsValForLevel(AttributeType attrType, int level) const {
  const AttributeLevelReferenceInfo* info = GetAttributeReferencePoint(attrType);
  return info != nullptr ? PointsForLevel(info->referencePoint, level) : 0;
}

int LevelSystem::GetSkillPointsValForLevel(SkillType skillType, int level) const {
  const SkillLevelReferenceInfo* info = GetSkillReferencePoint(skillType);
  return info != nullptr ? PointsForLevel(info->referencePoint, level) : 0;
}

const LevelSystem::AttributeLevelReferenceInfo* LevelSystem::GetAttributeReferencePoint(AttributeType attrType) const {
  for (const AttributeLevelReferenceInfo& info : attributeRefencePoints) {
    if (info.attrType == attrType) return &info;
  }
  return nullptr;
}

const LevelSystem::SkillLevelReferenceInfo* LevelSystem::GetSkillReferencePoint(SkillType skillType) const {
  for (const SkillLevelReferenceInfo& info : skillReferencePoints) {
    if (info.skillType == skillType) return &info;
  }
  return nullptr;
}

// Chosen so that (factor * level) squared equals totalXPAtLevel at the reference level. Level 0
// gives infinity or NaN by float division, which PointsForLevel and LevelForPoints pass through
// SaturatingInt.
float LevelSystem::GetQuadraticParametrisationFactor(const QuadraticReferencePoint& referencePoint) {
  return std::sqrt(static_cast<float>(referencePoint.totalXPAtLevel)) / static_cast<float>(referencePoint.level);
}

// Finds the first point whose curve start exceeds xp and returns the one before it, so the points
// must ascend by authored level. With a factor of 2, levels 1, 2 and 3 start at 4, 16 and 36: 20
// xp gives index 1, and 2 xp stays at index 0. Unlike FindLevelForXP it ignores the star totals.
int LevelSystem::GetLevelPointDefinitionIndex(int xp) const {
  if (points.empty()) return 0;
  const int last = static_cast<int>(points.size()) - 1;
  if (xp >= maxPlayerLevel.totalXPAtLevel) return last;
  const float factor = GetQuadraticParametrisationFactor(maxPlayerLevel);
  for (int i = 0; i <= last; ++i) {
    const float scaled = factor * static_cast<float>(points[static_cast<size_t>(i)].level);
    if (SaturatingInt(std::ceil(scaled * scaled)) > xp) return i == 0 ? 0 : i - 1;
  }
  return last;
}

std::string LevelSystem::FindLevelName(int xp) const {
  if (points.empty()) return {};
  // The index is within the list, as the empty case has returned above.
  return points[static_cast<size_t>(GetLevelPointDefinitionIndex(xp))].levelName;
}

// The cumulative total is not among the fields; Init derives it. nlohmann/json finds these
// functions by argument-dependent lookup, so they stay in the namespace of their types.
void from_json(const nlohmann::json& j, LevelSystem::DefinedPoints& point) {
  using Point = LevelSystem::DefinedPoints;
  static const engine::json::Fields<Point> fields = engine::json::Fields<Point>()
                                                        .Add("level", &Point::level)
                                                        .Add("levelName", &Point::levelName)
                                                        .Add("starsNeededToNextLevel", &Point::starsNeededToNextLevel);
  fields.Read(j, point);
}

void from_json(const nlohmann::json& j, LevelSystem::QuadraticReferencePoint& point) {
  using Point = LevelSystem::QuadraticReferencePoint;
  static const engine::json::Fields<Point> fields =
      engine::json::Fields<Point>().Add("totalXPAtLevel", &Point::totalXPAtLevel).Add("level", &Point::level);
  fields.Read(j, point);
}

void from_json(const nlohmann::json& j, LevelSystem::LevelDefinition& step) {
  using Step = LevelSystem::LevelDefinition;
  static const engine::json::Fields<Step> fields =
      engine::json::Fields<Step>().Add("skillPointsToNextLevel", &Step::skillPointsToNextLevel);
  fields.Read(j, step);
}

void from_json(const nlohmann::json& j, LevelSystem::SkillLevelDefinition& definition) {
  using Definition = LevelSystem::SkillLevelDefinition;
  static const engine::json::Fields<Definition> fields =
      engine::json::Fields<Definition>().Add("skillType", &Definition::skillType).Add("levels", &Definition::levels);
  fields.Read(j, definition);
}

void from_json(const nlohmann::json& j, LevelSystem::AttributeLevelReferenceInfo& info) {
  using Info = LevelSystem::AttributeLevelReferenceInfo;
  static const engine::json::Fields<Info> fields =
      engine::json::Fields<Info>().Add("referencePoint", &Info::referencePoint).Add("attrType", &Info::attrType);
  fields.Read(j, info);
}

void from_json(const nlohmann::json& j, LevelSystem::SkillLevelReferenceInfo& info) {
  using Info = LevelSystem::SkillLevelReferenceInfo;
  static const engine::json::Fields<Info> fields =
      engine::json::Fields<Info>().Add("referencePoint", &Info::referencePoint).Add("skillType", &Info::skillType);
  fields.Read(j, info);
}

void from_json(const nlohmann::json& j, LevelSystem& levels) {
  // The table is built once, on the first call. Its keys are the names in the data, including the
  // spelling "attributeRefencePoints"; changing one here without the data would leave that field
  // unread.
  static const engine::json::Fields<LevelSystem> fields =
      engine::json::Fields<LevelSystem>()
          .Add("points", &LevelSystem::points)
          .Add("maxPlayerLevel", &LevelSystem::maxPlayerLevel)
          .Add("levelDefinitions", &LevelSystem::levelDefinitions)
          .Add("xpPerMatch", &LevelSystem::xpPerMatch)
          .Add("xpPerAttributeTraining", &LevelSystem::xpPerAttributeTraining)
          .Add("xpPerMinigame", &LevelSystem::xpPerMinigame)
          .Add("xpPerSocial", &LevelSystem::xpPerSocial)
          .Add("attributeRefencePoints", &LevelSystem::attributeRefencePoints)
          .Add("skillReferencePoints", &LevelSystem::skillReferencePoints);
  fields.Read(j, levels);
}
