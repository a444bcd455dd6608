/*
 * Shows the player's skills as a column of rows, previews what a play style would add and grants
 * it on request. Awake copies the authored package, and OnEnable builds the rows through Init.
 * Update and AddSkills then walk the same rows and multiply the same numbers, so the preview
 * matches what is granted. The JSON reader at the end checks the package while loading it.
 */
#include "social/profile/CardProfile.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "core/ZbFormat.h"
#include "engine/JsonFields.h"
#include "engine/Transform.h"
#include "progression/ZbPlayerSettings.h"
#include "progression/character/PlayerStats.h"

const CardProfile::SkillGain* CardProfile::SkillGainDescription::GetSkillGainValue(int skillType) const {
  for (const SkillGain& gain : gains) {
    if (static_cast<int>(gain.skillType) == skillType) return &gain;
  }
  return nullptr;
}

void CardProfile::Awake() {
  // Without the asset the gains stay as they were, by default empty, so no style is found and both
  // preview and grant do nothing.
  if (const auto authored = Gains::instance()) {
    skillGain = authored->skillGain;
    gains = authored->gains;
  }
}

void CardProfile::OnEnable() { Init(ZbPlayerSettings::instance().statsManager()); }

void CardProfile::Init(const PlayerStatsManager* stats) {
  character = stats;
  const PlayerStats* player = character != nullptr ? character->playerStats() : nullptr;
  // Stands in for the skill list when there are no stats. It is a named local so that it outlives
  // the reference bound to it, and being empty it leads to every row being hidden.
  const std::vector<PlayerStatsManager::SkillType> none;
  const auto& skills = player != nullptr ? player->displaySkills() : none;
  const engine::Ref<engine::GameObject> parent = rowParent ? rowParent : gameObject();
  for (size_t i = 0; i < skills.size(); ++i) {
    const std::string name = ZbFormat::IndexName(static_cast<int>(i));
    // Rows are reused between calls and built when the index passes the end. As i rises by one
    // from 0, the row for skill i lands at index i.
    if (i >= skillButtons.size()) skillButtons.push_back(SkillLevelDisplay::Build(parent, name));
    const engine::Ref<SkillLevelDisplay>& row = skillButtons[i];
    if (!row) continue;
    // With an offset of (0, -40, 0), row 2 sits 80 below the first.
    row->transform()->SetLocalPosition(firstRowPosition + localOffsetButtons * static_cast<float>(i));
    row->gameObject()->SetName(name);
    row->gameObject()->SetActive(true);
    row->Init(character, skills[i]);
  }
  // Going from five skills to three switches rows 3 and 4 off but keeps them for a later call.
  for (size_t i = skills.size(); i < skillButtons.size(); ++i) {
    if (skillButtons[i]) skillButtons[i]->gameObject()->SetActive(false);
  }
  shown_ = skills.size();
}

const CardProfile::SkillGainDescription* CardProfile::GetGain(const std::string& style) const {
  for (const SkillGainDescription& description : gains) {
    if (description.type == style) return &description;
  }
  return nullptr;
}

void CardProfile::Update() {
  const SkillGainDescription* chosen = Chosen();
  if (chosen == nullptr) return;
  for (size_t i = 0; i < shown_ && i < skillButtons.size(); ++i) {
    const engine::Ref<SkillLevelDisplay>& row = skillButtons[i];
    if (!row) continue;
    // A share of 0.25 with a skillGain of 8 previews 2. A skill the style does not mention keeps
    // its fill untouched.
    if (const SkillGain* gain = chosen->GetSkillGainValue(row->skillTypeIndex))
      row->SetGainFill(gain->percentage * skillGain);
  }
}

void CardProfile::AddSkills() {
  const SkillGainDescription* chosen = Chosen();
  PlayerStats* player = character != nullptr ? character->playerStats() : nullptr;
  if (chosen == nullptr || player == nullptr) return;
  for (size_t i = 0; i < shown_ && i < skillButtons.size(); ++i) {
    const engine::Ref<SkillLevelDisplay>& row = skillButtons[i];
    if (!row) continue;
    if (const SkillGain* gain = chosen->GetSkillGainValue(row->skillTypeIndex))
      player->UpdateSkill(gain->percentage * skillGain, row->skillType());
  }
  // Clearing the style means a second call grants nothing until a style is chosen again. Init then
  // shows the new values.
  type.reset();
  Init(character);
}

void CardProfile::ResetSkills() {
  if (PlayerStats* player = character != nullptr ? character->playerStats() : nullptr) player->ResetAllStats();
  Init(character);
}

void from_json(const nlohmann::json& j, CardProfile::Gains& gains) {
  using engine::json::SchemaError;
  if (!j.is_object()) throw SchemaError("", "the card's gains must be an object");
  const float size = j.value("skillGain", 0.0f);
  // The finite test is needed beside the sign test, because neither infinity nor NaN is below 0.
  if (!std::isfinite(size) || size < 0.0f) throw SchemaError("skillGain", "must be a number of 0 or more");
  gains.skillGain = size;
  // Reading into an object that already holds styles replaces them instead of adding to them.
  gains.gains.clear();
  const auto styles = j.find("gains");
  if (styles == j.end()) return;
  if (!styles->is_array()) throw SchemaError("gains", "must be a list");
  for (size_t s = 0; s < styles->size(); ++s) {
    const nlohmann::json& style = (*styles)[s];
    const std::string at = "gains[" + std::to_string(s) + "]";
    if (!style.is_object() || !style.contains("type") || !style["type"].is_string())
      throw SchemaError(at, "needs a style name in type");
    CardProfile::SkillGainDescription description;
    description.type = style["type"].get<std::string>();
    for (const nlohmann::json& share : style.value("gains", nlohmann::json::array())) {
      // The defaults of -1 turn a missing field into a value that the checks below reject.
      const int skill = share.value("skillType", -1);
      const float percentage = share.value("percentage", -1.0f);
      // Serve is the highest value accepted, so a skill type placed after it would be refused
      // here.
      if (skill < 0 || skill > static_cast<int>(PlayerStatsManager::SkillType::Serve))
        throw SchemaError(at, "a gain names no skill type");
      if (!std::isfinite(percentage) || percentage < 0.0f) throw SchemaError(at, "a gain's percentage is negative");
      description.gains.push_back({static_cast<PlayerStatsManager::SkillType>(skill), percentage});
    }
    gains.gains.push_back(std::move(description));
  }
}
