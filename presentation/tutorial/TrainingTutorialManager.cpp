/*
 * Runs the menu's training lesson as one coroutine that steps through texts, highlights and waits.
 * Activation starts it. Between steps it either polls the screens each frame until the needed
 * button is there, or waits for the single shared flag shouldAdvanceTutorial, which the dialog's
 * OK or an outside call sets and the wait clears. Missing dialogs, highlights or navigation are
 * passed over without ending the coroutine. Both its normal end and an early switch-off leave the
 * lesson no longer due.
 */
#include "presentation/tutorial/TrainingTutorialManager.h"

#include "engine/Log.h"
#include "match/setup/MenuParameters.h"
#include "presentation/tutorial/HighlightLayer.h"
#include "progression/ZbPlayerSettings.h"
#include "progression/character/SkillTrainingLayer.h"
#include "progression/character/TrainingButton.h"
#include "progression/economy/EnergyManager.h"
#include "save/records/PlayerModel.h"
#include "screens/dialogs/TrainerDialogLayer.h"
#include "screens/navigation/NavigationManager.h"
#include "social/profile/ProfileLayer.h"
#include "social/profile/SkillDisplayButton.h"
#include "ui/Sprite.h"
#include "ui/Widget.h"

using Skill = PlayerStatsManager::SkillType;

void TrainingTutorialManager::OnEnable() {
  // Cleared before the coroutine starts, so an advance left from earlier can't end the new
  // lesson's first wait.
  shouldAdvanceTutorial = false;
  lessonParams_ = MenuParameters::InitParameters();
  StartCoroutine(DoShowTrainingTutorial());
}

void TrainingTutorialManager::OnDisable() {
  // The parameters the lesson ran under: ones put in force since are not this lesson's.
  const std::shared_ptr<MenuParameters::MenuParams> params = lessonParams_.lock();
  lessonParams_.reset();
  // Nothing to do when the parameters are already gone or the flag is down. The second is the
  // normal end: the coroutine clears the flag before it switches the object off.
  if (!params || !params->showTrainingTutorial) return;
  params->showTrainingTutorial = false;
  engine::Log::Info("Training lesson left before its end");
}

engine::Ref<SkillDisplayButton> TrainingTutorialManager::GetButtonForSkill(Skill skillType) const {
  if (!profileLayer) return {};
  for (const engine::Ref<SkillDisplayButton>& button : profileLayer->skillButtons) {
    if (button && button->skillType == skillType) return button;
  }
  return {};
}

engine::Ref<TrainingButton> TrainingTutorialManager::GetTrainingForSkill(Skill skillType) const {
  // A training screen open on another skill counts as none, so WaitForTraining holds the lesson
  // until the right skill is shown.
  if (!trainingLayer || !trainingLayer->gameObject()->activeSelf() || trainingLayer->skillType != skillType ||
      trainingLayer->buttons.empty()) {
    return {};
  }
  return trainingLayer->buttons.front();
}

engine::Routine TrainingTutorialManager::WaitOnAdvanceTutorial() {
  while (!shouldAdvanceTutorial) co_await engine::NextFrame{};
  // Each advance is used up by one wait; otherwise the next step would end as soon as it began.
  shouldAdvanceTutorial = false;
}

engine::Routine TrainingTutorialManager::Say(std::string text) {
  const engine::Ref<TrainerDialogLayer> dialog = TrainerDialogLayer::instance();
  if (dialog) {
    const engine::Ref<TrainingTutorialManager> me(this);
    // The answer itself is ignored: whichever way the dialog closes, the lesson goes on. The
    // dialog is popped first, so the next step finds the screen beneath it on top.
    dialog->ShowOk(text, "OK", [me](bool /*success*/) {
      if (const engine::Ref<NavigationManager> navigation = NavigationManager::instance()) navigation->Pop(false, true);
      if (me) me->shouldAdvanceTutorial = true;
    });
  } else {
    engine::Log::Warning("No trainer dialog for the training lesson: \"" + text + "\"");
    // With nobody to press OK, the flag is raised here and the wait below ends at once, instead of
    // holding the lesson forever.
    shouldAdvanceTutorial = true;
  }
  co_await WaitOnAdvanceTutorial();
}

engine::Routine TrainingTutorialManager::WaitForSkillButton(Skill skillType) {
  while (true) {
    // Looked up again each frame, because the navigation, the screen and its button may turn up or
    // change while the lesson waits.
    const engine::Ref<NavigationManager> navigation = NavigationManager::instance();
    const engine::Ref<SkillDisplayButton> button = GetButtonForSkill(skillType);
    if (navigation && navigation->loadingOver && button && button->enabled() &&
        button->gameObject()->activeInHierarchy()) {
      co_return;
    }
    co_await engine::NextFrame{};
  }
}

engine::Routine TrainingTutorialManager::WaitForTraining(Skill skillType) {
  while (!GetTrainingForSkill(skillType)) co_await engine::NextFrame{};
}

engine::Routine TrainingTutorialManager::HighlightSkillButton(Skill skillType) {
  const engine::Ref<SkillDisplayButton> button = GetButtonForSkill(skillType);
  const engine::Ref<HighlightLayer> layer = HighlightLayer::instance();
  if (button && layer) {
    layer->ShowHighlight(button->gameObject()->GetComponent<ui::Widget>(), button->plusSprite);
  }
  // Waits even when nothing could be highlighted, as the advance comes from outside this method.
  co_await WaitOnAdvanceTutorial();
}

engine::Routine TrainingTutorialManager::HighlightTraining(Skill skillType) {
  const engine::Ref<TrainingButton> button = GetTrainingForSkill(skillType);
  if (button) {
    const float cost = button->training.energyCost;
    if (const engine::Ref<EnergyManager> energy = EnergyManager::instance()) {
      // Raises the energy to the cost when it is short and never lowers it: with a cost of 5, 2
      // becomes 5; with a cost of 3, 5 stays.
      if (energy->GetCurrentEnergyValue() < cost) energy->SetEnergy(cost);
    }
    if (const engine::Ref<HighlightLayer> layer = HighlightLayer::instance()) {
      layer->ShowHighlight(button->gameObject()->GetComponent<ui::Widget>(), button->plusButtonSprite);
    }
  }
  co_await WaitOnAdvanceTutorial();
}

engine::Routine TrainingTutorialManager::DoShowTrainingTutorial() {
  engine::Log::Info("DoShowTrainingTutorial");
  co_await WaitForSkillButton(Skill::Attack);
  co_await Say("To be successful, you must dedicate yourself 100% to your training!");
  co_await HighlightSkillButton(Skill::Attack);
  co_await WaitForTraining(Skill::Attack);
  co_await Say("Where do you begin? The possibility of victory lies in your Attack!");
  co_await HighlightTraining(Skill::Attack);
  // The Defence half can't start until the player is back on the profile screen, since its button
  // must be active in the hierarchy.
  co_await WaitForSkillButton(Skill::Defence);
  co_await Say("Great Training! Time to train your Defense Now!");
  co_await HighlightSkillButton(Skill::Defence);
  co_await WaitForTraining(Skill::Defence);
  co_await Say("If possibility of victory is in the attack, than Invincibility lies in the Defence!");
  co_await HighlightTraining(Skill::Defence);
  co_await Say("Training has made you stronger! Now go and face your opponent!");
  const engine::Ref<NavigationManager> navigation = NavigationManager::instance();
  // Say has already popped its dialog, so this takes off the screen the player was on before the
  // career screen goes on.
  if (navigation) navigation->Pop(false, true);
  MenuParameters::InitParameters()->showTrainingTutorial = false;
  if (navigation && careerLayer) navigation->Push(careerLayer, true);
  ZbPlayerSettings& settings = ZbPlayerSettings::instance();
  settings.Model().hasShownTrainingTutorial = true;
  settings.Save();
  engine::Log::Info("Training lesson done");
  // Comes last because it triggers OnDisable, which must find the flag already cleared, or it
  // would log the finished lesson as left early.
  gameObject()->SetActive(false);
}
