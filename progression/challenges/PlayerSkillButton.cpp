/*
 * Draws one skill item as a button and decides what a tap on it does. Build makes the widgets and
 * the three styles, Init binds an item and paints its state, and OnEnable runs Init again for the
 * item already bound. OnClick asks the item for its state afresh, so a tap follows current
 * progress even when the painted style is older.
 */
#include "progression/challenges/PlayerSkillButton.h"

#include <algorithm>

#include "engine/math/Vector3.h"
#include "progression/career/PlayerCareer.h"
#include "progression/career/PlayerCareerDialog.h"
#include "progression/challenges/PlayerSkillTrainLayer.h"
#include "screens/ScreenParts.h"
#include "screens/UITools.h"
#include "screens/dialogs/TableTennisDialog.h"
#include "screens/navigation/NavigationManager.h"
#include "ui/Button.h"
#include "ui/EventSystem.h"
#include "ui/Label.h"
#include "ui/Sprite.h"

namespace {

using screen_parts::AddSprite;

}  // namespace

engine::Ref<PlayerSkillButton> PlayerSkillButton::Build(const engine::Ref<engine::GameObject>& parent,
                                                        const std::string& name) {
  auto background = AddSprite(parent, name, "panel", {}, 320, 200, 10);
  const engine::Ref<engine::GameObject> go = background->gameObject();
  go->AddComponent<ui::Collider>();
  auto button = go->AddComponent<PlayerSkillButton>();
  const engine::Ref<PlayerSkillButton> self = button;
  go->AddComponent<ui::Button>()->onClick.push_back([self] {
    if (self) self->OnClick();
  });
  button->nameLabel = UITools::Child(go, "Name", {0, 60, 0})->AddComponent<ui::Label>();
  button->nameLabel->SetDimensions(300, 40);
  button->nameLabel->SetDepth(11);
  button->fill = AddSprite(go, "Fill", "bar", {0, -10, 0}, 260, 14, 11);
  // The three stars stand 60 apart around the centre, at x = -60, 0 and 60.
  for (int i = 0; i < 3; ++i)
    button->stars.push_back(
        AddSprite(go, "Star" + std::to_string(i), "star", {-60.0f + 60.0f * i, -60, 0}, 44, 44, 11));
  // Passed: green; the next to play: plain; locked: grey with the lock shown.
  auto styled = go->AddComponent<UIStyledItem>();
  auto lock = AddSprite(go, "Lock", "lock", {110, 60, 0}, 48, 48, 12)->gameObject();
  // The last value of a setting reads as "hide": true takes the lock away, false shows it.
  button->passedStyle.setting = {{styled, "SkillPassed", lock, true}};
  button->activeStyle.setting = {{styled, "SkillActive", lock, true}};
  button->lockedStyle.setting = {{styled, "SkillLocked", lock, false}};
  return button;
}

void PlayerSkillButton::Init(const PlayerSkills::SkillItem& item) {
  // Only the address is kept, for OnEnable and OnClick, so a temporary item must not be passed in.
  skillItem = &item;
  UITools::ChangeText(nameLabel, item.name);
  PlayerCareer::StageProgress run = item.progress();
  // A lost run is cleared before its counts are read, so the fill is hidden instead of showing the
  // wins of a run that is over. The reset acts on the stored progress, not on a copy.
  if (run.isLost()) run.Reset();
  if (item.isPassed()) {
    passedStyle.Apply();
  } else if (item.isActive()) {
    activeStyle.Apply();
  } else {
    lockedStyle.Apply();
  }
  const int played = run.stage().playedGames;
  const int won = run.stage().wonGames;
  if (fill) {
    fill->gameObject()->SetActive(played > 0);
    const float count = static_cast<float>(item.substages.size());
    // With 1 win in 3 substages the bar is a third full. An item without substages gives 0 instead
    // of a division by zero.
    fill->SetFillAmount(count > 0 ? std::clamp(static_cast<float>(won) / count, 0.0f, 1.0f) : 0.0f);
  }
  PlayerCareerDialog::SetStarCount(stars, item.score().stars);
}

void PlayerSkillButton::OnEnable() {
  if (skillItem != nullptr) Init(*skillItem);
}

void PlayerSkillButton::Message(const std::string& header, const std::string& text) {
  lastMessage = text;
  if (const engine::Ref<TableTennisDialog> dialog = TableTennisDialog::instance())
    dialog->ShowOk(header, text, "Ok", nullptr);
}

void PlayerSkillButton::OpenChallenge() {
  lastMessage.clear();
  if (trainLayer && skillItem != nullptr) trainLayer->Show(*skillItem);
}

void PlayerSkillButton::OnClick() {
  if (skillItem == nullptr) return;
  const PlayerSkills::SkillItem& item = *skillItem;
  if (item.isPassed()) {
    // A run already begun skips the replay question.
    if (item.progress().stage().playedGames > 0) {
      OpenChallenge();
      return;
    }
    lastMessage = "You already unlocked this skill. Do you want to play it again for more stars?";
    const engine::Ref<TableTennisDialog> dialog = TableTennisDialog::instance();
    if (!dialog) return;
    const engine::Ref<PlayerSkillButton> self(this);
    dialog->ShowYesNo("Already Unlocked", lastMessage, "Yes", "No", [self](bool yes) {
      // The question is popped before OpenChallenge pushes its screen; the other way round, the
      // pop would take the new screen off.
      if (const engine::Ref<NavigationManager> navigation = NavigationManager::instance()) navigation->Pop(false, true);
      if (yes && self) self->OpenChallenge();
    });
    return;
  }
  if (item.isActive()) {
    // Tested for active items only: a passed item has returned above, enabled or not.
    if (item.isEnabled) {
      OpenChallenge();
    } else {
      Message("Comming Soon", "Comming Soon! This Skill going to be available Soon!");
    }
    return;
  }
  Message("Locked", "Unlock other challenges to play this one");
}
