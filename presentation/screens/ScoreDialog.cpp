/*
 * Plays a score or message banner as a queue that advances itself: the show methods fill the
 * labels and pass three cutscenes to Play, and each cutscene's finished event calls
 * ShowNextCutscene. Once the queue is spent, both banners are hidden and the callback runs one
 * frame later. The two kinds share the queue, its index and delayAnimation, so a new show replaces
 * the one in progress.
 */
#include "presentation/screens/ScoreDialog.h"

#include <utility>

#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/cutscene/Cutscene.h"
#include "presentation/hud/UIPlayerScoreBoard.h"
#include "screens/UITools.h"
#include "ui/Label.h"
#include "ui/Sprite.h"

// Runs from Awake and again at the start of each show. The guard keeps one subscription per
// cutscene; a second would advance the queue twice at each end.
void ScoreDialog::Init() {
  if (initialized) return;
  initialized = true;
  UITools::SetActive(uiSceneObject, false);
  UITools::SetActive(msgUiSceneObject, false);
  const engine::Ref<ScoreDialog> me(this);
  for (const auto& cutscene : {showAnimation, delayAnimation, hideAnimation, msgInAnimation, msgOutAnimation}) {
    if (cutscene)
      cutscene->onFinished().Add([me] {
        if (me) me->ShowNextCutscene();
      });
  }
}

void ScoreDialog::Show(const UIPlayerScoreBoard& scoreBoard, const std::string& mainText, const std::string& subText,
                       float duration, OnComplete complete) {
  // Has to come before the banner is activated, because the first Init hides both banners.
  Init();
  UITools::SetActive(uiSceneObject, true);
  if (uiSceneObject) uiSceneObject->transform()->SetLocalScale(engine::Vector3::one());
  UITools::SetActive(msgUiSceneObject, false);
  if (flag && scoreBoard.flag) flag->SetSpriteName(scoreBoard.flag->spriteName());
  if (name && scoreBoard.name) name->SetText(scoreBoard.name->text());
  UITools::ChangeText(centerLabel, mainText);
  UITools::ChangeText(bottomLabel, subText);
  Play({showAnimation, delayAnimation, hideAnimation}, duration, std::move(complete));
}

void ScoreDialog::ShowMsg(const std::string& mainText, const std::string& subText, float duration,
                          OnComplete complete) {
  Init();
  UITools::SetActive(uiSceneObject, false);
  UITools::SetActive(msgUiSceneObject, true);
  UITools::ChangeText(msg1Label, mainText);
  UITools::ChangeText(msg2Label, subText);
  Play({msgInAnimation, delayAnimation, msgOutAnimation}, duration, std::move(complete));
}

void ScoreDialog::Play(std::vector<engine::Ref<engine::Cutscene>> queue, float duration, OnComplete complete) {
  // Stored before the queue starts, since a queue of null cutscenes reaches its end inside the
  // ShowNextCutscene call below.
  onComplete = std::move(complete);
  if (delayAnimation) delayAnimation->length = duration;
  cutscenesToShow = std::move(queue);
  currentCutsceneIndex = 0;
  ShowNextCutscene();
}

void ScoreDialog::ShowNextCutscene() {
  if (currentCutsceneIndex < static_cast<int>(cutscenesToShow.size())) {
    engine::Log::Info("Showing cutscene " + std::to_string(currentCutsceneIndex));
    // The index moves on before Play, so the finished event finds the next entry and not this one
    // again.
    const engine::Ref<engine::Cutscene> next = cutscenesToShow[static_cast<size_t>(currentCutsceneIndex++)];
    if (next) {
      next->Play();
    } else {
      // A null entry raises no finished event, so the queue is moved on by hand.
      ShowNextCutscene();
    }
    return;
  }
  cutscenesToShow.clear();
  currentCutsceneIndex = 0;
  UITools::SetActive(uiSceneObject, false);
  UITools::SetActive(msgUiSceneObject, false);
  // The callback runs only if the dialog is active in the hierarchy when the queue ends.
  if (gameObject()->activeInHierarchy()) StartCoroutine(CompleteNextFrame(onComplete));
}

// Takes the callback by value, so a show that replaces onComplete in the meantime does not change
// the one this routine will call.
engine::Routine ScoreDialog::CompleteNextFrame(OnComplete complete) {
  co_await engine::NextFrame{};
  if (complete) complete();
}

engine::Ref<ScoreDialog> ScoreDialog::Build(const engine::Ref<engine::GameObject>& parent) {
  auto go = engine::GameObject::Create("ScoreDialog", parent->transform());
  // Stays inactive until all fields are filled. An Init that ran earlier would find no cutscenes
  // to subscribe to and, with initialized set, would not try again.
  go->SetActive(false);
  auto dialog = go->AddComponent<ScoreDialog>();
  auto label = [](const engine::Ref<engine::GameObject>& under, const std::string& n) {
    return engine::GameObject::Create(n, under->transform())->AddComponent<ui::Label>();
  };
  dialog->uiSceneObject = engine::GameObject::Create("Score", go->transform());
  dialog->name = label(dialog->uiSceneObject, "Name");
  dialog->flag = engine::GameObject::Create("Flag", dialog->uiSceneObject->transform())->AddComponent<ui::Sprite>();
  dialog->centerLabel = label(dialog->uiSceneObject, "Center");
  dialog->bottomLabel = label(dialog->uiSceneObject, "Bottom");
  dialog->msgUiSceneObject = engine::GameObject::Create("Message", go->transform());
  dialog->msg1Label = label(dialog->msgUiSceneObject, "Msg1");
  dialog->msg2Label = label(dialog->msgUiSceneObject, "Msg2");
  auto cutscene = [&](const std::string& n) {
    auto c = engine::GameObject::Create(n, go->transform())->AddComponent<engine::Cutscene>();
    c->length = 0.3f;
    return c;
  };
  dialog->showAnimation = cutscene("Show");
  dialog->delayAnimation = cutscene("Delay");
  dialog->hideAnimation = cutscene("Hide");
  dialog->msgInAnimation = cutscene("MsgIn");
  dialog->msgOutAnimation = cutscene("MsgOut");
  go->SetActive(true);
  return dialog;
}
