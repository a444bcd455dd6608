#pragma once

#include <climits>
#include <functional>
#include <string>

#include "core/CurrencyType.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "progression/economy/PanelLayerControl.h"
#include "ui/Label.h"
#include "ui/Sprite.h"
#include "ui/Widget.h"

// The header's counter of one currency: the balance ("1500/100M" with a fill bar of the cap,
// "1500" without one), redrawn from the wallet every frame while it follows, and the spend and
// gain animations the screens run after they changed the balance. The label and fill are written
// only when what they show changes.
class TableTennisCoinController : public engine::Component {
 public:
  using Completion = std::function<void()>;

  static constexpr float kAnimationDuration = 0.5f;

  engine::Ref<ui::Label> coins;
  CurrencyType currency = CurrencyType::coins;
  engine::Ref<ui::Sprite> currencySprite;
  // Optional; with it the counter shows the cap.
  engine::Ref<ui::Sprite> fillSprite;
  bool canUpdate = true;
  engine::Ref<PanelLayerControl> panelControl;

  // "{0}/" and the cap in short form with a fill bar, else "{0}".
  std::string TextTemplate() const;
  void UpdateCoins();
  void AnimateChangeMoney(engine::Ref<ui::Widget> widget, int previous, int amount, Completion completion);
  // After the debit: from the balance plus the amount down to the balance.
  void AnimateSpendMoney(engine::Ref<ui::Widget> widget, int amount, Completion completion);
  // After the credit: from the balance less the amount up to the balance.
  void AnimateGetMoney(engine::Ref<ui::Widget> widget, int amount, Completion completion);
  // Opens the currency store on this counter's currency.
  void OnClickToAddCoins();

  void OnEnable() override;
  void Update() override;

 private:
  int Balance() const;
  float Cap() const;

  std::string template_;
  int shown_ = INT_MIN;
};
