#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/cutscene/Cutscene.h"
#include "engine/math/Color.h"
#include "screens/navigation/UILayer.h"

namespace ui {
class Label;
class Sprite;
}  // namespace ui

class DSLights;
class PullButton;
class ScrollWheel;
class ZbTweenCount;

// The slot-machine wheel of the daily prize: pulling the lever spins a strip of coin amounts that
// slows down and stops on a random one, paid in coins together with the daily streak prize.
//
// It pays only a prize that is due: showing it while the daily prize is due owes one spin, and
// the spin's result pays that one spin once, however often the wheel is shown again; a spin with
// nothing owed pays nothing. With fewer than two online matches played it cannot be closed before
// a spin; with more, the streak prize is paid when it opens.
class DailySpinLayer : public UILayer {
 public:
  struct SpinPrize {
    int32_t coins = 0;
  };

  engine::Ref<DSLights> lights;
  engine::Ref<PullButton> pullButton;
  engine::Ref<ScrollWheel> scrollWheel;
  float slowFrom = 0.1f;
  float slowTo = 0.5f;
  int32_t repeatTimes = 7;
  engine::Ref<ui::Sprite> spinBck;
  engine::Color normalSpinBckCol = engine::Color::white();
  engine::Color highlightSpinBckCol = engine::Color(1.0f, 0.85f, 0.2f, 1.0f);
  engine::Ref<engine::Cutscene> winAnim;
  std::shared_ptr<ZbTweenCount> countAnim;
  engine::Ref<ui::Label> coinsLabel;
  engine::Ref<engine::GameObject> topPanel;
  engine::Ref<engine::GameObject> confeti;
  engine::Ref<engine::GameObject> doneButton;
  engine::Ref<engine::GameObject> closeButton;
  engine::Ref<engine::GameObject> tomorrowLabel;
  std::vector<SpinPrize> prizes;
  bool spinStarted = false;
  // A uniform draw from [0, n); the wheel's own generator, seeded from the local clock, unless set.
  std::function<int(int)> drawIndex;

  // Builds the wheel (hidden) under parent, named name, with the prizes of "DailySpinPrizes".
  static engine::Ref<DailySpinLayer> Build(const engine::Ref<engine::GameObject>& parent, const std::string& name);

  // prizes[((index mod n) + n) mod n]; with no prizes an error and an empty prize.
  SpinPrize PrizeForIndex(int index) const;
  void SetItemLookDelegate(const engine::Ref<engine::GameObject>& item, int index) const;
  void OnPullButtonPressed(bool pressed);
  void OnStartSpin();
  // `times` colour changes of 0.1 s between the normal and the highlight colour (negative: no end).
  void BlinkSpinBck(int times, std::function<void()> completion);
  void OnDone();
  bool prizeOwed() const { return prizeOwed_; }
  // The prize the last spin stopped on.
  int32_t lastPrize() const { return lastPrize_; }

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void OnSpinEnd();
  void OnWinAnimEnd();
  int Draw(int n);
  std::mt19937 random_;
  bool wheelBuilt_ = false;
  bool prizeOwed_ = false;
  int32_t lastPrize_ = 0;
  int blinkLeft_ = 0;
  bool blinking_ = false;
  bool blinkToHighlight_ = true;
  float blinkT_ = 0.0f;
  std::function<void()> blinkDone_;
  engine::ScopedConnection winAnimEnd_;
};
