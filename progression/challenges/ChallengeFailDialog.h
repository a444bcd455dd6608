#pragma once

#include <functional>
#include <string>

#include "core/CurrencyType.h"
#include "core/Seam.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace ui {
class Label;
class Sprite;
class Widget;
}  // namespace ui
class UIAnimationElement;

// The offer of more balls after a failed substage: a price, a countdown ring of one second, a buy
// button and an ok button. Buying pays from the wallet (or opens the currency store first);
// letting the countdown run out or pressing ok declines. The dialog is built and works, but no
// flow of the game opens it.
class ChallengeFailDialog : public engine::Component {
 public:
  using Done = std::function<void(bool bought)>;
  // The seam of what the dialog needs of the menu: the currency store (answering whether it
  // opened), the currency header and its spend animation. Filled by the shell; empty, the store
  // never opens and the header is left as it is.
  struct Menu {
    std::function<bool(CurrencyType, std::function<void(bool)>)> openStore;
    std::function<void(bool shown)> showHeader;
    std::function<void(CurrencyType, engine::Ref<ui::Widget>, int, std::function<void()>)> animateSpend;
  };

  engine::Ref<UIAnimationElement> inAnimation;
  engine::Ref<UIAnimationElement> outAnimation;
  engine::Ref<UIAnimationElement> switchScreenAnimation;
  engine::Ref<UIAnimationElement> successAnimation;
  engine::Ref<engine::GameObject> priceObject;
  engine::Ref<engine::GameObject> freeObject;
  engine::Ref<engine::GameObject> okButton;
  engine::Ref<ui::Widget> buttonWidget;
  engine::Ref<ui::Label> priceLabel;
  engine::Ref<ui::Label> titleLabel;
  engine::Ref<ui::Sprite> fillSprite;
  // The panel shown and hidden; this component sits on an always-active holder.
  engine::Ref<engine::GameObject> dialog;
  bool animationPlaying = false;
  float time = 0.0f;
  float allowedDurationToPress = 1.0f;
  int priceForBalls = 2;
  CurrencyType currencyForBalls = CurrencyType::zbdollars;
  bool canUpdateTime = false;
  Done onDone;

  static engine::Ref<ChallengeFailDialog> Build(const engine::Ref<engine::GameObject>& parent, const std::string& name);

  void Show(const std::string& title, Done done);
  void OnBuy();
  void OnOk();
  // Plays the switch-screen animation, then hides the dialog.
  void SwitchScreen();
  void Update() override;

 private:
  void ResetCountdown();
  void Buy();
  void Finish(bool bought);
  engine::Routine Play(engine::Ref<UIAnimationElement> animation, std::function<void()> then);
};
