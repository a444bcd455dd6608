#pragma once

#include <functional>
#include <string>

#include "core/BehaviourSingleton.h"
#include "core/CurrencyType.h"
#include "core/Seam.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace ui {
class Label;
}

// The app-wide ok and yes/no dialog of a scene, pushed modally on the scene's navigation. With a
// callback the dialog stays up until the callback takes it down; without one a button pops it.
class TableTennisDialog : public engine::Component, public SceneInstance<TableTennisDialog> {
 public:
  // True for the yes or ok button, false for the no button.
  using OnDialogComplete = std::function<void(bool)>;
  // The seam that opens the menu's currency store (the main navigation fills it); false outside
  // the main menu.
  struct CurrencyStoreOpener : SeamCall<bool(CurrencyType, std::function<void(bool)>)> {
    using SeamCall::SeamCall;
  };

  // The one of the loaded scene is its SceneInstance (instance(), empty when none).

  OnDialogComplete onDialogComplete;
  engine::Ref<ui::Label> yesLabel;
  engine::Ref<ui::Label> noLabel;
  engine::Ref<ui::Label> okLabel;
  engine::Ref<ui::Label> textLabel;
  engine::Ref<ui::Label> headerLabel;
  engine::Ref<engine::GameObject> YesNoObject;
  engine::Ref<engine::GameObject> okObject;
  engine::Ref<engine::GameObject> forceCancel;
  engine::Ref<engine::GameObject> dialogSceneObject;

  void ShowOk(const std::string& header, const std::string& text, const std::string& ok, OnDialogComplete onComplete,
              bool showForceCancel = false);
  void ShowYesNo(const std::string& header, const std::string& text, const std::string& yes, const std::string& no,
                 OnDialogComplete onComplete, bool showForceCancel = false);
  // The yes and ok buttons: the stored callback once with true, else the dialog pops itself.
  void OnOk();
  // The no button: the same with false.
  void OnCancel();
  // Opens the main menu's currency store for the missing currency; elsewhere nothing.
  static void ShowNotEnoughCoins(int coinsNeeded, CurrencyType currency);
  void OnShowNotEnoughCoinsComplete(bool success);

  void Awake() override;
  void OnDestroy() override;

 private:
  void Answer(bool result);
  void Show(const std::string& header, const std::string& text, bool yesNo, bool showForceCancel,
            OnDialogComplete onComplete);
};
