#pragma once

#include <array>
#include <functional>
#include <string>

#include "core/BehaviourSingleton.h"
#include "core/Seam.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Transform.h"

namespace ui {
class Label;
}

// The menus' older modal dialog: ok, yes/no, sign-in and the rating request. With a callback the
// dialog stays up until the callback takes it down; every answer reaches the callback once.
class UIDialog : public engine::Component, public SceneInstance<UIDialog> {
 public:
  using OnDialogComplete = std::function<void(bool)>;
  // The seam that opens the store's rating page (the screens' registration fills it).
  struct RatePageOpener : SeamCall<void(const std::string& rateProvider)> {
    using SeamCall::SeamCall;
  };

  static constexpr std::array<const char*, 4> rateTexts = {
      "If you like this game, please Rate It! More ratings means more New Features!",
      "By rating this game you are helping us to keep adding new stuff to make it better!",
      "Like this Game? Give your support by Rating!",
      "We hope you enjoy this game! Please support us by Rating!",
  };

  // The one of the loaded scene is its SceneInstance (instance(), empty when none).

  engine::Ref<engine::Transform> mTransform;
  OnDialogComplete onDialogComplete;
  engine::Ref<ui::Label> yesLabel;
  engine::Ref<ui::Label> noLabel;
  engine::Ref<ui::Label> okLabel;
  engine::Ref<ui::Label> headerLabel;
  engine::Ref<ui::Label> textLabel;
  engine::Ref<engine::GameObject> yesObject;
  engine::Ref<engine::GameObject> noObject;
  engine::Ref<engine::GameObject> okObject;
  engine::Ref<engine::GameObject> dialogSceneObject;
  engine::Ref<engine::GameObject> signInObject;

  void ShowOk(const std::string& header, const std::string& text, const std::string& ok, OnDialogComplete onComplete);
  void ShowYesNo(const std::string& header, const std::string& text, const std::string& yes, const std::string& no,
                 OnDialogComplete onComplete);
  void ShowSignIn(const std::string& header, const std::string& text, const std::string& no,
                  OnDialogComplete onComplete);
  // "Your Support Counts!" with one of the four pitches; "Rate" opens the rating page.
  void ShowRate(OnDialogComplete onComplete);
  // The callback once with true and forgotten; without one the dialog pops itself.
  void OnOk();
  // The same with false.
  void OnCancel();
  void OnRateDone(bool success);

  void Awake() override;
  void OnDestroy() override;

 private:
  void Answer(bool result);
  void Show(const std::string& header, const std::string& text, bool yes, bool no, bool ok, bool signIn,
            OnDialogComplete onComplete);
};
