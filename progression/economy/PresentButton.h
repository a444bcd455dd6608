#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "ui/Label.h"

// The free gift's button: "+" and the amount while the gift can be collected, else the time left
// (hh:mm:ss, days first when a day or more is left, hours only when an hour or more is left),
// redrawn when the shown second changes. A tap collects the gift, or says when it comes.
class PresentButton : public engine::Component {
 public:
  engine::Ref<ui::Label> coinText;
  bool isButtonActive = false;

  void UpdateButton();
  void OnClick();

  void OnEnable() override { UpdateButton(); }
  void Update() override;

  // "(Coin)", "(Cash)" or "(Token)".
  static const char* CurrencyWord(int currency);

 private:
  void ShowTimeLeft();
  int64_t shownSeconds_ = -1;
};

// Makes the gift button pulse: a swell and shrink over tweenCycleTime seconds, then a random pause
// of 0.5 to 3 s.
class PresentTween : public engine::Component {
 public:
  float minSize = 1.0f;
  float maxSize = 1.25f;
  float tweenCycleTime = 1.0f;
  float timeBetweenCycles = 0.0f;
  float timer = 0.0f;
  engine::Ref<engine::Transform> target;

  void OnEnable() override;
  void Update() override;
};
