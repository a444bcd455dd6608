#pragma once

#include <optional>
#include <string>

#include "core/BehaviourSingleton.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "progression/economy/EnergyControl.h"
#include "screens/UIAnimationElement.h"
#include "ui/Label.h"
#include "ui/Sprite.h"

// Tops the energy up: with an energy drink owned, the drink fills the bar; without one, a full
// refill costs EnergyRefillPrice() coins (asked first). A drink is refused at 90 % of the maximum
// or more ("Energy already almost full!"), and a purchase made then is kept as a drink, so the bar
// is never overfilled. Without the coins the currency store opens on coins.
class EnergyDialog : public engine::Component, public SceneInstance<EnergyDialog> {
 public:
  static constexpr float kAlmostFull = 0.9f;

  engine::Ref<engine::GameObject> dialog;
  engine::Ref<ui::Label> titleLabel;
  engine::Ref<ui::Label> numberOfDrinksLabel;
  engine::Ref<ui::Label> okLabel;
  engine::Ref<ui::Label> buyLabel;
  engine::Ref<ui::Sprite> buyBck;
  engine::Ref<ui::Sprite> can;
  engine::Ref<UIAnimationElement> animation;
  // The header's energy bar the filling is shown on.
  engine::Ref<EnergyControl> energyControl;

  // "Top Up Energy?" without a title.
  void Show(const std::optional<std::string>& title);
  void Init();
  void OnOk();
  void OnTopupDialogComplete(bool yes);
  void OnBuy();
  void OnCancel();

  void Awake() override { SetInstance(engine::Ref<EnergyDialog>(this)); }
  void OnDestroy() override { ReleaseInstance(this); }

 private:
  void AnimateEnergy(float from);
  void Close();
  static float Drinks();
};
