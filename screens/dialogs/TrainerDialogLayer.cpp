/*
 * Shows a modal dialog with one ok button over a background that fades in. The shorter ShowOk
 * overloads end in the last one, supplying an empty title or the alpha that Awake recorded.
 */
#include "screens/dialogs/TrainerDialogLayer.h"

#include "screens/UITools.h"
#include "screens/navigation/NavigationManager.h"
#include "ui/Label.h"
#include "ui/Sprite.h"
#include "ui/Tween.h"

void TrainerDialogLayer::Awake() {
  SetInstance(engine::Ref<TrainerDialogLayer>(this));
  // Must be read before the first ShowOk, which drops the sprite's alpha to 0.01 and would hide
  // the value to fade back to.
  if (background) backgroundAlpha = background->alpha();
}

void TrainerDialogLayer::OnDestroy() { ReleaseInstance(this); }

void TrainerDialogLayer::ShowOk(const std::string& text, const std::string& ok, OnDialogComplete onComplete) {
  ShowOk(std::string(), text, ok, std::move(onComplete), backgroundAlpha);
}

void TrainerDialogLayer::ShowOk(const std::string& title, const std::string& text, const std::string& ok,
                                OnDialogComplete onComplete) {
  ShowOk(title, text, ok, std::move(onComplete), backgroundAlpha);
}

void TrainerDialogLayer::ShowOk(const std::string& title, const std::string& text, const std::string& ok,
                                OnDialogComplete onComplete, float bgAlpha) {
  onDialogComplete = std::move(onComplete);
  UITools::ChangeText(textLabel, text);
  UITools::ChangeText(titleLabel, title);
  UITools::ChangeText(okLabel, ok);
  if (background) {
    background->SetAlpha(0.01f);
    ui::TweenAlpha::Begin(background->gameObject(), 0.5f, bgAlpha);
  }
  if (auto navigation = NavigationManager::instance()) navigation->PushModal(dialogSceneObject);
  if (display) {
    display->ResetToBeginning();
    display->SetEnabled(true);
  }
}

void TrainerDialogLayer::OnOk() {
  // Taken out and cleared before the call, because a callback may call ShowOk for the next
  // message; clearing afterwards would wipe the callback just stored.
  OnDialogComplete callback = std::move(onDialogComplete);
  onDialogComplete = nullptr;
  if (callback) {
    callback(true);
  } else if (auto navigation = NavigationManager::instance()) {
    navigation->Pop(true, true);
  }
}
