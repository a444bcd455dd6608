/*
 * Loads the skill challenges and works out which items are passed or open, what continuing a run
 * costs and which level a group has reached. The from_json functions fill the lists, then Init
 * links the substages back to their items, which isLast relies on. Items store no progress
 * themselves: it lives in PlayerCareer under stageScoreId, so two items with one nameId would
 * share it. Passing an item opens those naming it in prev, and the highest passed rank selects the
 * group's level.
 */
#include "progression/challenges/PlayerSkills.h"

#include <algorithm>
#include <cmath>

#include "engine/Json.h"
#include "match/shot/LoopParams.h"
#include "progression/economy/EnergyControlConfig.h"
#include "progression/economy/EnergyManager.h"

// The result points into the asset's skills vector and does not keep the asset alive, since the
// shared_ptr is released on return.
const PlayerSkills::SkillItem* PlayerSkills::SkillItemId::item() const {
  const std::shared_ptr<PlayerSkills> skills = PlayerSkills::instance();
  return skills ? skills->GetItem(id) : nullptr;
}

// With 3 substages, index 2 is the last. The cast comes before the subtraction, so an empty list
// gives -1 instead of wrapping. A substage not yet linked by Init counts as last.
bool PlayerSkills::SkillItem::SkillItemSubstage::isLast() const {
  return skill == nullptr || index >= static_cast<int>(skill->substages.size()) - 1;
}

CareerScoreDAO::StageScore& PlayerSkills::SkillItem::score() const {
  return PlayerCareer::instance().GetStageScore(stageScoreId());
}

PlayerCareer::StageProgress PlayerSkills::SkillItem::progress() const {
  return PlayerCareer::instance().GetStageProgress(stageScoreId());
}

bool PlayerSkills::SkillItem::isPassed() const {
  const std::string id = stageScoreId();
  // The first record with the name decides; records without a name are skipped, and an item with
  // no record is not passed.
  for (const CareerScoreDAO::StageScore& s : PlayerCareer::instance().scoreDAO.stageScores) {
    if (s.name && *s.name == id) return s.stars > 0;
  }
  return false;
}

// Looks one step back along the chain. A prev id that matches no item leaves this one open from
// the start.
bool PlayerSkills::SkillItem::isActive() const {
  const SkillItem* before = prev.item();
  return before == nullptr || before->isPassed();
}

int PlayerSkills::SkillItem::GetStarsCount() const {
  PlayerCareer::StageProgress run = progress();
  const int n = static_cast<int>(substages.size());
  int sum = 0;
  for (int i = 0; i < n; ++i) sum += run.GetSubStageProgress(i).playerScore;
  // With 3 substages, a sum of 8 or more gives 3 stars, 5 to 7 gives 2, and anything lower gives
  // 1, even a sum of 0.
  if (sum >= 3 * n - 1) return 3;
  return sum < 2 * n - 1 ? 1 : 2;
}

int PlayerSkills::SkillItem::CoinsForContinue(int index) const {
  const EnergyControlConfig& energy = EnergyManager::Config();
  int sum = 0;
  const int last = std::min(index, static_cast<int>(substages.size()) - 1);
  for (int i = 0; i <= last; ++i) {
    const auto& params = *substages[static_cast<size_t>(i)].gameParams;
    sum += params.coinsRequired +
           EnergyControlConfig::CoinsForTime(energy.TimeToGainEnergy(static_cast<float>(params.energyRequired)));
  }
  // The factor is applied once, to the whole sum, so rounding happens a single time: 10 becomes
  // 16.5 and then 16, while 30 becomes 49.5 and then 50.
  return static_cast<int>(std::nearbyint(static_cast<float>(sum) * 1.65f));
}

void PlayerSkills::SkillItem::ContinueFromSubstage(int index) const {
  PlayerCareer::StageProgress run = progress();
  // Read before wonGames is overwritten, because it marks where the skipped substages begin. With
  // 1 won and index 3, substages 1 and 2 get scores: an opponentScore of 0 gives 1, and one of 2
  // gives 2.
  const int won = run.stage().wonGames;
  run.stage().lastPlayedTime = 0;
  run.stage().playedGames = index;
  run.stage().wonGames = index;
  for (int i = won; i < index; ++i) {
    CareerProgressDAO::SubStage& sub = run.GetSubStageProgress(i);
    sub.playerScore = std::max(sub.opponentScore, 1);
  }
  PlayerCareer::instance().Save();
}

// The links are raw pointers into the skills vector, so they hold only while the vector is neither
// resized nor moved to another copy of the asset.
void PlayerSkills::Init() {
  for (SkillItem& item : skills) {
    for (size_t i = 0; i < item.substages.size(); ++i) {
      item.substages[i].index = static_cast<int>(i);
      item.substages[i].skill = &item;
    }
  }
}

const PlayerSkills::SkillItem* PlayerSkills::GetItem(const std::string& nameId) const {
  for (const SkillItem& item : skills) {
    if (item.nameId == nameId) return &item;
  }
  return nullptr;
}

const PlayerSkills::SkillItem* PlayerSkills::MaxPassedSkillItem(SkillGroup skillGroup) const {
  const SkillItem* found = nullptr;
  for (const SkillItem& item : skills) {
    if (item.skillGroup != skillGroup) continue;
    // Lower ranks drop out before isPassed has to scan the career records; equal ranks go on, so a
    // later passed item can replace an earlier one.
    if (found != nullptr && item.skillGroupIndex < found->skillGroupIndex) continue;
    if (item.isPassed()) found = &item;
  }
  return found;
}

const PlayerSkills::SkillGroupLevel* PlayerSkills::GetSkillGroupLevel(const SkillItem* item) const {
  if (item == nullptr) return nullptr;
  const SkillGroupLevel* found = nullptr;
  for (const SkillGroupLevel& level : skillLevels) {
    // Levels may be unsorted and have gaps: with levels 0, 2 and 5, an item of rank 4 gets level
    // 2. Null results when all the group's levels lie above the rank.
    if (level.skillGroup != item->skillGroup || level.index > item->skillGroupIndex) continue;
    if (found == nullptr || level.index >= found->index) found = &level;
  }
  return found;
}

const PlayerSkills::SkillGroupLevel* PlayerSkills::CurrentSkillGroupLevel(SkillGroup skillGroup) const {
  return GetSkillGroupLevel(MaxPassedSkillItem(skillGroup));
}

float PlayerSkills::PercentPassed() const {
  float sum = 0;
  int count = 0;
  for (const SkillItem& item : skills) {
    PlayerCareer::StageProgress run = item.progress();
    // Must come before playedGames is read below. Although the method is const, this step can
    // change the player's career progress.
    if (run.isLost()) run.Reset();
    float fraction = 0;
    const int n = static_cast<int>(item.substages.size());
    // A passed item counts in full whatever its current run. Otherwise 2 games played of 5
    // substages give 2 / 4 = 0.5; the n > 1 test keeps the divisor above zero.
    if (item.isPassed()) {
      fraction = 1;
    } else if (n > 1) {
      fraction = std::clamp(static_cast<float>(run.stage().playedGames) / static_cast<float>(n - 1), 0.0f, 1.0f);
    }
    sum += fraction;
    if (item.isEnabled) ++count;
  }
  return count == 0 ? 1.0f : sum / static_cast<float>(count);
}

// Accepts a bare string as well as an object, so "x" and {"id": "x"} read the same.
void from_json(const nlohmann::json& j, PlayerSkills::SkillItemId& id) {
  if (j.is_string()) {
    id.id = j.get<std::string>();
    return;
  }
  static const engine::json::Fields<PlayerSkills::SkillItemId> fields =
      engine::json::Fields<PlayerSkills::SkillItemId>().Add("id", &PlayerSkills::SkillItemId::id);
  fields.Read(j, id);
}

void from_json(const nlohmann::json& j, PlayerSkills::SkillItem::SkillItemSubstage& substage) {
  using S = PlayerSkills::SkillItem::SkillItemSubstage;
  // The game parameters are read into the object the substage already holds, so that pointer must
  // not be null here.
  static const engine::json::Fields<S> fields =
      engine::json::Fields<S>()
          .Add("name", &S::name)
          .Custom("gameParams", [](const nlohmann::json& v, S& s) { engine::json::ReadValue(v, *s.gameParams); })
          .Add("useSkill", &S::useSkill);
  fields.Read(j, substage);
}

void from_json(const nlohmann::json& j, PlayerSkills::SkillItem& item) {
  using I = PlayerSkills::SkillItem;
  static const engine::json::Fields<I> fields = engine::json::Fields<I>()
                                                    .Add("nameId", &I::nameId)
                                                    .Add("name", &I::name)
                                                    .Add("description", &I::description)
                                                    .Add("skillGroup", &I::skillGroup)
                                                    .Add("skillGroupIndex", &I::skillGroupIndex)
                                                    .Add("row", &I::row)
                                                    .Add("column", &I::column)
                                                    .Add("prev", &I::prev)
                                                    .Add("isEnabled", &I::isEnabled)
                                                    .Add("substages", &I::substages);
  fields.Read(j, item);
}

void from_json(const nlohmann::json& j, PlayerSkills::SkillGroupLevel& level) {
  using Level = PlayerSkills::SkillGroupLevel;
  static const engine::json::Fields<Level> fields = engine::json::Fields<Level>()
                                                        .Add("skillGroup", &Level::skillGroup)
                                                        .Add("index", &Level::index)
                                                        // An object gives the level its own loop parameters (unset keys
                                                        // at the loop defaults); null or no key leaves it without.
                                                        .Custom("loopParams", [](const nlohmann::json& v, Level& l) {
                                                          LoopParams loop;
                                                          engine::json::ReadValue(v, loop);
                                                          l.loopParams = std::make_shared<const LoopParams>(loop);
                                                        });
  fields.Read(j, level);
}

void from_json(const nlohmann::json& j, PlayerSkills& skills) {
  static const engine::json::Fields<PlayerSkills> fields = engine::json::Fields<PlayerSkills>()
                                                               .Add("skills", &PlayerSkills::skills)
                                                               .Add("skillLevels", &PlayerSkills::skillLevels);
  fields.Read(j, skills);
}
