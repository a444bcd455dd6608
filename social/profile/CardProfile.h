#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/AssetSingleton.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ScriptableObject.h"
#include "engine/math/Vector3.h"
#include "progression/character/PlayerStatsManager.h"
#include "social/profile/SkillLevelDisplay.h"

// The skill card: a row per displayed skill of the player, and a package of skill points shared
// out by play style ("allround", "attack", "defense", "chopper"). The chosen style's gains are
// previewed on the rows every frame; AddSkills grants them, ResetSkills clears every stored skill
// and attribute point.
class CardProfile : public engine::Component {
 public:
  struct SkillGain {
    PlayerStatsManager::SkillType skillType = PlayerStatsManager::SkillType::Attack;
    float percentage = 0.0f;  // share of skillGain
  };
  struct SkillGainDescription {
    std::string type;
    std::vector<SkillGain> gains;
    // The first gain of that skill type; null when none.
    const SkillGain* GetSkillGainValue(int skillType) const;
  };
  // The authored package: its size and the styles' shares ("CardProfileGains").
  class Gains : public engine::ScriptableObject, public LoadedSingleton<Gains> {
   public:
    static constexpr const char* kAssetName = "CardProfileGains";
    float skillGain = 0.0f;
    std::vector<SkillGainDescription> gains;
  };

  // Where the rows are made: under rowParent, from firstRowPosition, one offset per index.
  engine::Ref<engine::GameObject> rowParent;
  engine::Vector3 firstRowPosition{0, 0, 0};
  engine::Vector3 localOffsetButtons{0, 0, 0};
  std::vector<engine::Ref<SkillLevelDisplay>> skillButtons;
  float skillGain = 0.0f;
  std::optional<std::string> type;
  std::vector<SkillGainDescription> gains;
  // Not owned: the menu's stats manager, which outlives the card.
  const PlayerStatsManager* character = nullptr;

  // Takes the package from the asset (nothing without it).
  void Awake() override;
  void OnEnable() override;
  void Update() override;

  // Rows for the displayed skills of the stats, made when missing; rows beyond them switched off.
  void Init(const PlayerStatsManager* stats);
  void SetTypeAllRound() { type = "allround"; }
  void SetTypeAttack() { type = "attack"; }
  void SetTypeDefense() { type = "defense"; }
  void SetTypeChopper() { type = "chopper"; }
  void AddSkills();
  void ResetSkills();
  // The first description of exactly that style; null when none.
  const SkillGainDescription* GetGain(const std::string& style) const;

 private:
  const SkillGainDescription* Chosen() const { return type ? GetGain(*type) : nullptr; }
  size_t shown_ = 0;
};

void from_json(const nlohmann::json& j, CardProfile::Gains& gains);
