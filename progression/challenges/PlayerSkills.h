#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/AssetSingleton.h"
#include "progression/career/PlayerCareer.h"
#include "progression/career/PlayerCareerStageDefinition.h"

struct LoopParams;

// The skill-challenge asset "PlayerSkills": the skill items, each a chain of hit-targets
// substages whose run and best stars the career store keeps under "SI-" + the item's id, and the
// levels of each skill group with what they unlock (the loop shot's parameters).
class PlayerSkills : public AssetSingleton<PlayerSkills> {
 public:
  static constexpr const char* kTypeName = "PlayerSkills";

  enum class SkillGroup { SidespinServe = 0, LoopShot = 1 };

  struct SkillItem;

  // The nameId of another item.
  struct SkillItemId {
    std::string id;
    // The item of the loaded asset with that id, or null.
    const SkillItem* item() const;
  };

  struct SkillItem {
    struct SkillItemSubstage {
      std::string name;
      std::shared_ptr<PlayerCareerStageDefinition::GameParameters> gameParams =
          std::make_shared<PlayerCareerStageDefinition::GameParameters>();
      bool useSkill = false;
      // Set at load: the position in the item, and the item.
      int index = 0;
      const SkillItem* skill = nullptr;

      bool isLast() const;
    };

    std::string nameId;
    std::string name;
    std::string description;
    SkillGroup skillGroup = SkillGroup::SidespinServe;
    int skillGroupIndex = 0;
    int row = 0;
    int column = 0;
    SkillItemId prev;
    bool isEnabled = true;
    std::vector<SkillItemSubstage> substages;

    // "SI-" + nameId: the item's name in the career store.
    std::string stageScoreId() const { return "SI-" + nameId; }
    CareerScoreDAO::StageScore& score() const;
    PlayerCareer::StageProgress progress() const;
    // Reads the store without adding a record.
    bool isPassed() const;
    bool isActive() const;
    // Stars of the current run: from the sum S of its substages' stars over n substages, 3 when
    // S >= 3n - 1, 1 when S < 2n - 1, else 2.
    int GetStarsCount() const;
    // Coins to continue the run at substage index: each substage up to it (at most the last)
    // adds its coin price and the coins for the time its energy takes to come back; the sum
    // times 1.65, to the nearest coin (halves to even).
    int CoinsForContinue(int index) const;
    // Moves the run to substage index, the skipped substages scored with their best (at least 1
    // star); saves the career store.
    void ContinueFromSubstage(int index) const;
  };

  struct SkillGroupLevel {
    SkillGroup skillGroup = SkillGroup::SidespinServe;
    // Rank of the level within its group.
    int index = 0;
    // Loop-shot parameters of the level; null when it has none.
    std::shared_ptr<const LoopParams> loopParams;
  };

  std::vector<SkillItem> skills;
  std::vector<SkillGroupLevel> skillLevels;

  // Gives every substage its index and item.
  void Init() override;
  const SkillItem* GetItem(const std::string& nameId) const;
  // The passed item of the group with the highest rank (the later one among equals).
  const SkillItem* MaxPassedSkillItem(SkillGroup skillGroup) const;
  // The level of the item's group with the highest index not above the item's rank.
  const SkillGroupLevel* GetSkillGroupLevel(const SkillItem* item) const;
  // The level reached through the highest passed skill item of the group, or null when no item
  // of the group is passed.
  const SkillGroupLevel* CurrentSkillGroupLevel(SkillGroup skillGroup) const;
  // The share 0..1 of the enabled items completed (lost runs are reset on the way).
  float PercentPassed() const;
};

void from_json(const nlohmann::json& j, PlayerSkills::SkillItemId& id);
void from_json(const nlohmann::json& j, PlayerSkills::SkillItem::SkillItemSubstage& substage);
void from_json(const nlohmann::json& j, PlayerSkills::SkillItem& item);

void from_json(const nlohmann::json& j, PlayerSkills::SkillGroupLevel& level);
void from_json(const nlohmann::json& j, PlayerSkills& skills);
