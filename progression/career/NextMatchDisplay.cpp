/*
 * Builds the next-match panel, fills it from the career's current stage and keeps its countdown
 * text up to date. Enabling the panel runs Init, which picks the stage and the game parameters
 * that the countdown coroutine then reads on every tick. Build returns the panel inactive, so
 * careerLayer has to be set before it is activated.
 */
#include "progression/career/NextMatchDisplay.h"

#include "core/ZbFormat.h"
#include "core/config/GameConstants.h"
#include "progression/ZbPlayerSettings.h"
#include "progression/career/PlayerCareerLayer.h"
#include "progression/career/PlayerCareerStages.h"
#include "save/records/PlayerModel.h"
#include "screens/UITools.h"
#include "ui/Label.h"
#include "ui/Sprite.h"

engine::Ref<NextMatchDisplay> NextMatchDisplay::Build(const engine::Ref<engine::GameObject>& parent,
                                                      engine::Vector3 position) {
  auto go = UITools::Child(parent, "NextMatchDisplay", position);
  // Deactivated before the component is added, so that OnEnable does not run Init while the labels
  // and careerLayer are still unset.
  go->SetActive(false);
  auto panel = go->AddComponent<NextMatchDisplay>();
  auto background = go->AddComponent<ui::Sprite>();
  background->SetSpriteName("row");
  background->SetDimensions(420, 160);
  panel->title = UITools::Child(go, "Title", {0, 50, 0})->AddComponent<ui::Label>();
  panel->title->SetDimensions(400, 40);
  panel->flag1Sprite = UITools::Child(go, "Flag1", {-60, 0, 0})->AddComponent<ui::Sprite>();
  panel->flag1Sprite->SetDimensions(60, 40);
  panel->flag2Sprite = UITools::Child(go, "Flag2", {60, 0, 0})->AddComponent<ui::Sprite>();
  panel->flag2Sprite->SetDimensions(60, 40);
  panel->timeRemaining = UITools::Child(go, "TimeRemaining", {0, -50, 0})->AddComponent<ui::Label>();
  panel->timeRemaining->SetDimensions(400, 40);
  return panel;
}

void NextMatchDisplay::Init() {
  const std::shared_ptr<PlayerCareerStages> asset =
      careerLayer ? careerLayer->stageDefinition() : std::shared_ptr<PlayerCareerStages>();
  // Without a layer, an asset or a current stage, Init stops here and leaves the texts and flags
  // as they were.
  currentStage = asset ? asset->CurrentStage() : nullptr;
  if (!currentStage) return;
  // A sub-stage brings its own game parameters, so the opponent and the start time are taken from
  // it and not from the stage.
  if (const auto* next = currentStage->GetActiveSubstage()) {
    UITools::ChangeText(title, next->name);
    activeGameParameters = next->gameParams;
  } else {
    UITools::ChangeText(title, "Match Showdown");
    activeGameParameters = currentStage->gameParams;
  }
  const GameConstants& constants = GameConstants::instance();
  if (flag1Sprite) constants.SetFlag(flag1Sprite, ZbPlayerSettings::instance().Model().flag);
  // Any link to the opponent may be missing; the second flag then keeps its sprite.
  const auto* opponent =
      activeGameParameters && activeGameParameters->opponent ? activeGameParameters->opponent->player() : nullptr;
  if (flag2Sprite && opponent) constants.SetFlag(flag2Sprite, opponent->flag);
  StartUpdatingTimeDisplay();
}

void NextMatchDisplay::StartUpdatingTimeDisplay() {
  // A repeated Init would otherwise leave two countdowns writing to the same label.
  StopAllCoroutines();
  StartCoroutine(DoUpdateTimeDisplay());
}

engine::Routine NextMatchDisplay::DoUpdateTimeDisplay() {
  while (currentStage && activeGameParameters) {
    // The time is asked for anew on each tick and not counted down, so late ticks add no drift.
    const auto t = activeGameParameters->GetTimeTillNextMatch(*currentStage);
    if (t.count() <= 0) {
      UITools::ChangeText(timeRemaining, "Starts Now!");
      co_return;
    }
    // One text kept across the ticks, so a running countdown reuses its storage.
    text_.assign("Starts in: ");
    text_ += ZbFormat::FormatTimeSpan(t);
    UITools::ChangeText(timeRemaining, text_);
    co_await engine::WaitForSecondsRealtime{1.0f};
  }
}
