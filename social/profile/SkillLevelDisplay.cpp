/*
 * Shows one skill as a row with a value bar and a preview bar on the same scale. Init remembers
 * the stats and the skill, and SetGainFill later uses them to redraw the count and the preview, so
 * Init has to come first.
 */
#include "social/profile/SkillLevelDisplay.h"

#include "engine/math/Vector3.h"
#include "progression/character/PlayerStats.h"
#include "screens/ScreenParts.h"
#include "screens/UITools.h"
#include "social/profile/SkillDisplayButton.h"
#include "ui/Label.h"
#include "ui/Sprite.h"

namespace {

constexpr float kLowestFill = 0.05f;

const PlayerStats* StatsOf(const PlayerStatsManager* manager) {
  return manager != nullptr ? manager->playerStats() : nullptr;
}

}  // namespace

engine::Ref<SkillLevelDisplay> SkillLevelDisplay::Build(const engine::Ref<engine::GameObject>& parent,
                                                        const std::string& name) {
  using engine::Vector3;
  using namespace screen_parts;
  auto row = UITools::Child(parent, name);
  auto display = row->AddComponent<SkillLevelDisplay>();
  display->nameLabel = AddLabel(row, "Name", "", Vector3(-200, 20, 0), 12);
  display->countLabel = AddLabel(row, "Count", "", Vector3(250, 20, 0), 12);
  // Same position and width as the value bar, so the two fills can be compared directly.
  display->gainFillSprite = AddSprite(row, "GainBar", "bar-gain", Vector3(0, -20, 0), 600, 16, 12);
  display->fillSprite = AddSprite(row, "Bar", "bar", Vector3(0, -20, 0), 600, 16, 13);
  return display;
}

void SkillLevelDisplay::Init(const PlayerStatsManager* stats, PlayerStatsManager::SkillType type) {
  character = stats;
  skillTypeIndex = static_cast<int>(type);
  const PlayerStats* player = StatsOf(character);
  const SkillDescription* description = player != nullptr ? player->skillConfig.GetSkillDescrption(type) : nullptr;
  UITools::ChangeText(nameLabel, description != nullptr ? description->name : std::string());
  const float progress = player != nullptr ? player->GetFillProgress(type, 0) : 0.0f;
  if (fillSprite) fillSprite->SetFillAmount(SkillDisplayButton::Fill(progress, kLowestFill));
  // Set directly, not through Fill, which would leave 0.05 visible with no gain previewed.
  if (gainFillSprite) gainFillSprite->SetFillAmount(0.0f);
  UITools::ChangeText(countLabel, player != nullptr ? player->GetSkillValueCountString(type, 0) : std::string());
}

void SkillLevelDisplay::SetGainFill(float gain) {
  const PlayerStats* player = StatsOf(character);
  // Before Init, or without player stats, the row stays as it is.
  if (player == nullptr) return;
  UITools::ChangeText(countLabel, player->GetSkillValueCountString(skillType(), gain));
  // The progress is that of the value with the gain included, not of the gain alone.
  if (gainFillSprite)
    gainFillSprite->SetFillAmount(SkillDisplayButton::Fill(player->GetFillProgress(skillType(), gain), kLowestFill));
}
