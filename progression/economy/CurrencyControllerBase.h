#pragma once

#include <climits>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "screens/UITabButton.h"
#include "ui/Label.h"

// A plain counter that polls the saved balance every delayBetweenUpdate seconds of game time and
// rewrites its label only when the number changed (forced when it is shown).
class CurrencyControllerBase : public engine::Component {
 public:
  engine::Ref<ui::Label> label;
  // The shop screen a click opens (its tab controller); without one the currency store opens.
  engine::Ref<UITabController> shop;
  float elapsedTime = 0.0f;
  float delayBetweenUpdate = 0.5f;

  virtual void UpdateCurrency(bool /*force*/) {}

  void OnEnable() override { UpdateCurrency(true); }
  void Update() override;
};

// The coin balance.
class CoinsController : public CurrencyControllerBase {
 public:
  bool clickable = false;
  int lastCoins = INT_MIN;

  void UpdateCurrency(bool force) override;
  // Opens the shop (logging "Click on shop layer") when clickable.
  void OnClick();
};

// The balance of the second currency.
class ZDollarsController : public CurrencyControllerBase {
 public:
  bool clickable = false;
  int lastDollars = INT_MIN;

  void UpdateCurrency(bool force) override;
  void OnClick();
};
