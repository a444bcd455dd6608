#pragma once

#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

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
  engine::Event<> onFinish;

  // Each call with onFin adds one more subscriber to onFinish.
  static engine::Ref<WinDialogUI> Build(const engine::Ref<engine::GameObject>& parent);

  void showWinDialog(const std::string& text, int scoreVal, int coinsVal, float startValue, float endValue,
                     OnFinishDelegate onFin);
  void hideWinDialog();
  void OnOk();
  void OnCancel() {}
};
