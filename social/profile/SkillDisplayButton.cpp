/*
 * Builds and fills a skill's button and decides what its press opens. Build makes the parts with
 * empty texts, so one of the Init methods has to follow before the button shows anything useful.
 * Racket and speed are drawn from the equipped store item, the other skills from the player's
 * stats. The flag specialSkills, set by InitForSpecialSkill and cleared by Init, switches the
 * press between the two kinds of screen.
 */
#include "social/profile/SkillDisplayButton.h"

#include <cmath>

#include "engine/Log.h"
#include "progression/ZbPlayerSettings.h"
#include "progression/character/PlayerStats.h"
#include "progression/character/SkillTrainingLayer.h"
#include "progression/store/StoreItemsConfig.h"
#include "screens/ScreenParts.h"
#include "screens/StarsTable.h"
#include "screens/UITools.h"
#include "social/profile/StatTraining.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/Sprite.h"

namespace {

// The names are indexed by the enum's number, so their order must follow SkillType. A number
// outside 0..6 gives an empty text.
const char* UpperName(PlayerStatsManager::SkillType type) {
  static const char* const kNames[] = {"ATTACK", "DEFENCE", "RACKET", "SPEED", "TOPSPIN", "BACKSPIN", "SERVE"};
  const int index = static_cast<int>(type);
  return index >= 0 && index < 7 ? kNames[index] : "";
}

}  // namespace

engine::Ref<SkillDisplayButton> SkillDisplayButton::Build(const engine::Ref<engine::GameObject>& parent,
                                                          const std::string& name) {
  using engine::Vector3;
  using namespace screen_parts;
  auto button = AddButton(parent, name, "", {}, nullptr);
  button->GetComponent<ui::Sprite>()->SetDimensions(500, 140);
  auto skill = button->gameObject()->AddComponent<SkillDisplayButton>();
  const engine::Ref<SkillDisplayButton> self = skill;
  button->onClick.push_back([self] {
    if (self) self->OnClick();
  });
  // The name over the level, at the left of the stars.
  skill->nameLabel = AddLabel(button->gameObject(), "Name", "", Vector3(-110, 38, 0), 12);
  skill->nameLabel->SetDimensions(240, 34);
  skill->nameLabel->overflowMethod = ui::Label::Overflow::ShrinkContent;
  skill->levelLabel = AddLabel(button->gameObject(), "Level", "", Vector3(-110, 2, 0), 12);
  skill->levelLabel->SetDimensions(240, 30);
  skill->levelLabel->overflowMethod = ui::Label::Overflow::ShrinkContent;
  skill->skillSprite = AddSprite(button->gameObject(), "Bar", "bar", Vector3(0, -40, 0), 400, 16, 12);
  skill->starsTable = UITools::Child(button->gameObject(), "Stars", Vector3(100, 40, 0))->AddComponent<StarsTable>();
  return skill;
}

void SkillDisplayButton::Init(PlayerStatsManager::SkillType type) {
  const PlayerStatsManager* manager = ZbPlayerSettings::instance().statsManager();
  // Without a manager the null goes on to the other Init, which shows value 0.
  Init(type, manager != nullptr ? manager->playerStats() : nullptr);
}

void SkillDisplayButton::Init(PlayerStatsManager::SkillType type, const SkillProvider* stats) {
  using SkillType = PlayerStatsManager::SkillType;
  skillType = type;
  // A button that stood for the special skills opens its own skill's training again.
  specialSkills = false;
  UITools::ChangeText(nameLabel, UpperName(type));
  // These two have no level to show, so the branch returns before the stars are touched.
  if (type == SkillType::Racket || type == SkillType::Speed) {
    const auto catalogue = StoreItemsConfig::instance();
    const auto* item = catalogue ? catalogue->GetUsedItem(type == SkillType::Racket ? StoreItemsConfig::ItemType::Racket
                                                                                    : StoreItemsConfig::ItemType::Shoe)
                                 : nullptr;
    UITools::ChangeText(levelLabel, item != nullptr ? item->name : std::string());
    // With no equipped item the name is empty and the speed 0, which Fill turns into a bar of 0.1.
    if (skillSprite) skillSprite->SetFillAmount(Fill(item != nullptr ? item->NormalizedVisualSpeed() : 0.0f, 0.1f));
    return;
  }
  const float value = stats != nullptr ? stats->GetSkillValue(type) : 0.0f;
  // The whole part is the level and the rest fills the bar: 3.5 gives three stars, "Level: 3" and
  // a fill of 0.1 + 0.9 * 0.5 = 0.55.
  const float whole = std::floor(value);
  if (skillSprite) skillSprite->SetFillAmount(Fill(value - whole, 0.1f));
  // The numeric form needs stats to format it; without them the label falls back to "Level: 0".
  UITools::ChangeText(levelLabel, useNumbersForLevel && stats != nullptr
                                      ? stats->GetSkillValueCountString(type, 0)
                                      : "Level: " + std::to_string(static_cast<int>(whole)));
  if (starsTable) starsTable->InitWithStars(static_cast<int>(whole));
}

void SkillDisplayButton::InitForSpecialSkill() {
  UITools::ChangeText(nameLabel, "");
  // A fixed fill, since there is no single skill whose progress could be shown.
  if (skillSprite) skillSprite->SetFillAmount(0.55f);
  UITools::ChangeText(levelLabel, "Unlock Special Skills");
  specialSkills = true;
}

void SkillDisplayButton::OnClick() {
  // Tested first because skillType still holds an earlier or default skill in this mode. The
  // lesson hook is not called on this path.
  if (specialSkills) {
    StatTraining::OpenSpecialSkills();
    return;
  }
  // The hook runs before any screen opens, and also when the button has its own trainingLayer.
  if (const LessonHook* hook = Seam<LessonHook>::Find()) (*hook)();
  if (trainingLayer) {
    trainingLayer->Show(skillType);
    return;
  }
  StatTraining::OpenSkill(skillType);
}
