/*
 * Builds and runs a screen that shows a change of level as a chain of cutscenes. A show call
 * stores its parameters, Prepare resets the texts, bar and queue, and the queue is then filled.
 * From there the end of each cutscene calls PlayNextAnim, which starts the next one or, when the
 * queue is used up, brings up the touch control. OnContinue then hides the screen and reports to
 * the caller. The chain moves on only through the connections made by BindCutscenes.
 */
#include "presentation/screens/LevelUpDisplayControl.h"

#include <cmath>
#include <utility>

#include "presentation/screens/CutsceneActions.h"
#include "screens/ScreenParts.h"
#include "screens/UITools.h"
#include "ui/Button.h"
#include "ui/EventSystem.h"
#include "ui/Label.h"
#include "ui/Panel.h"
#include "ui/Sprite.h"

namespace {

using screen_parts::AddLabel;
using screen_parts::AddSprite;

engine::Ref<engine::Cutscene> AddCutscene(const engine::Ref<engine::GameObject>& parent, const std::string& name,
                                          float length) {
  auto cutscene = UITools::Child(parent, name)->AddComponent<engine::Cutscene>();
  cutscene->length = length;
  return cutscene;
}

// Rounds down for negative values too: 2.6 gives 2 and -0.4 gives -1, where a bare cast would give
// 0.
int Whole(float level) { return static_cast<int>(std::floor(level)); }

}  // namespace

// Compares whole levels only: 2.6 to 2.9 is 2 against 2 and false, 2.6 to 3.2 is 2 against 3 and
// true.
bool LevelUpDisplayControl::GameParams::isNextLevelReached() const { return Whole(prevLevel) < Whole(currentLevel); }

engine::Ref<LevelUpDisplayControl> LevelUpDisplayControl::Build(const engine::Ref<engine::GameObject>& parent,
                                                                const std::string& name) {
  auto go = UITools::Child(parent, name);
  go->AddComponent<ui::Panel>()->SetDepth(300);
  auto control = go->AddComponent<LevelUpDisplayControl>();
  AddSprite(go, "Background", "white", {960, 540, 0}, 1000, 600, 300);
  control->levelTitle = AddLabel(go, "Title", "", {960, 760, 0}, 301, {700, 60});
  control->levelSubtitle = AddLabel(go, "Subtitle", "", {960, 680, 0}, 301, {700, 60});
  control->levelSlider = AddSprite(go, "Bar", "bar-fill", {960, 560, 0}, 700, 50, 301);
  auto nextLevel = AddLabel(go, "NextLevel", "", {960, 460, 0}, 301, {700, 60});
  auto levelName = AddLabel(go, "LevelName", "", {960, 400, 0}, 301, {700, 60});
  auto touch = AddSprite(go, "TouchToContinue", "white", {960, 300, 0}, 600, 90, 302);
  touch->gameObject()->AddComponent<ui::Collider>();
  const engine::Ref<LevelUpDisplayControl> self = control;
  touch->gameObject()->AddComponent<ui::Button>()->onClick.push_back([self] {
    if (self) self->OnContinue();
  });
  AddLabel(touch->gameObject(), "Caption", "", {}, 303, {700, 60})->SetText("Touch to continue");
  control->touchToContinue = touch->gameObject();

  // The bar fills during the first 1.0 of these 1.2 seconds, and the "Level N" text is set at 1.0,
  // just as the fill ends.
  control->addSkill = AddCutscene(go, "AddSkill", 1.2f);
  control->tweenFill = std::make_shared<ZbTweenFill>();
  control->tweenFill->widget = control->levelSlider;
  control->tweenFill->duration = 1.0f;
  control->addSkill->actions.push_back(control->tweenFill);
  control->nextLevelTextTitle = std::make_shared<ZbActionSetTextEvent>();
  control->nextLevelTextTitle->to = control->levelTitle;
  control->nextLevelTextTitle->text = "Level up!";
  control->nextLevelTextLevel = std::make_shared<ZbActionSetTextEvent>();
  control->nextLevelTextLevel->to = nextLevel;
  control->nextLevelTextLevel->startTime = 1.0f;
  control->addSkill->actions.push_back(control->nextLevelTextLevel);
  control->newSkillLevel = AddCutscene(go, "NewSkillLevel", 1.0f);
  // The title change belongs to this cutscene and not to addSkill, so "Level up!" appears only
  // when a whole level was passed.
  control->newSkillLevel->actions.push_back(control->nextLevelTextTitle);
  control->setLevelText = std::make_shared<ZbActionSetTextEvent>();
  control->setLevelText->to = levelName;
  control->setLevelText->startTime = 0.2f;
  control->newSkillLevel->actions.push_back(control->setLevelText);
  control->exitSkillLevel = AddCutscene(go, "ExitSkillLevel", 0.5f);
  // Has to come after the cutscenes are created, because empty refs are skipped when binding.
  control->BindCutscenes();
  go->SetActive(false);
  return control;
}

// Clearing ends_ drops the earlier scoped connections, so binding again does not make one cutscene
// end advance the chain twice.
void LevelUpDisplayControl::BindCutscenes() {
  cutscenes.clear();
  ends_.clear();
  const engine::Ref<LevelUpDisplayControl> self(this);
  for (const engine::Ref<engine::Cutscene>& cutscene : {addSkill, newSkillLevel, exitSkillLevel}) {
    if (!cutscene) continue;
    cutscenes.push_back(cutscene);
    ends_.push_back(cutscene->onFinished().Connect([self] {
      if (self) self->PlayNextAnim();
    }));
  }
}

// Works from p, so the show methods store their parameters before calling it.
void LevelUpDisplayControl::Prepare() {
  UITools::ChangeText(levelTitle, p.prevLevelName);
  gameObject()->SetActive(true);
  animFinished = false;
  UITools::SetActive(touchToContinue, false);
  if (levelSlider) levelSlider->SetFillAmount(p.prevLevel - std::floor(p.prevLevel));
  if (tweenFill) {
    tweenFill->from = levelSlider ? levelSlider->fillAmount() : 0.0f;
    // Measured from the old whole level, so passing a level gives a target above 1: 2.6 to 3.2
    // runs from 0.6 to 1.2. Using the new level's fraction would run the bar backwards to 0.2.
    tweenFill->to = p.currentLevel - std::floor(p.prevLevel);
  }
  if (nextLevelTextLevel) nextLevelTextLevel->text = "Level " + std::to_string(Whole(p.currentLevel));
  UITools::ChangeText(levelSubtitle, "Level " + std::to_string(Whole(p.prevLevel)));
  // The old queue is needed to find what may still be playing, so the stops come before it is
  // cleared.
  for (const engine::Ref<engine::Cutscene>& playing : cutscenesToPlay) {
    if (playing) playing->Stop();
  }
  cutscenesToPlay.clear();
  currentPlayingCutscene = 0;
}

void LevelUpDisplayControl::ShowAnim(GameParams params) {
  p = std::move(params);
  // An equal or lower level leaves the screen as it was and does not call onDone, although p
  // already holds the new values.
  if (!p.isSkillIncrease()) return;
  Prepare();
  cutscenesToPlay.push_back(addSkill);
  if (p.isNextLevelReached()) {
    if (setLevelText) setLevelText->text = p.newLevelName;
    cutscenesToPlay.push_back(newSkillLevel);
  }
  PlayNextAnim();
}

// Queues nothing, so PlayNextAnim brings up the touch control at once.
void LevelUpDisplayControl::ShowDrawAnim(GameParams params) {
  p = std::move(params);
  Prepare();
  PlayNextAnim();
}

void LevelUpDisplayControl::PlayNextAnim() {
  if (currentPlayingCutscene >= static_cast<int>(cutscenesToPlay.size())) {
    animFinished = true;
    UITools::SetActive(touchToContinue, true);
    return;
  }
  // The index moves on before Play, so an end signal always finds the following entry. An empty
  // entry is passed over by calling this method again.
  const engine::Ref<engine::Cutscene> next = cutscenesToPlay[static_cast<size_t>(currentPlayingCutscene++)];
  if (next) {
    next->Play();
  } else {
    PlayNextAnim();
  }
}

// The screen is hidden before the callback runs, so the callback already finds it closed.
void LevelUpDisplayControl::OnContinue() {
  if (!animFinished) return;
  gameObject()->SetActive(false);
  if (p.onDone) p.onDone();
}
