#pragma once

#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Signal.h"

namespace ui {
class Label;
}

// The older plain result window: score, coins, level progress and a text. Nothing opens it;
// the match HUD only holds it.
class WinDialogUI : public engine::Component {
 public:
  using OnFinishDelegate = std::function<void()>;

  engine::Ref<ui::Label> scoreText;
  engine::Ref<ui::Label> coinsText;
  engine::Ref<ui::Label> ranksText;
  engine::Ref<ui::Label> bodyText;
  engine::Ref<engine::GameObject> window;
  // Raised by the ok button.
  engine::Sink<> onFinish() { return onFinish_.sink(); }

  static engine::Ref<WinDialogUI> Build(const engine::Ref<engine::GameObject>& parent);

  // Each call with onFin connects one more handler to onFinish, for as long as the dialog lives.
  void showWinDialog(const std::string& text, int scoreVal, int coinsVal, float startValue, float endValue,
                     OnFinishDelegate onFin);
  void hideWinDialog();
  void OnOk();
  void OnCancel() {}

 private:
  engine::Signal<> onFinish_;
};
