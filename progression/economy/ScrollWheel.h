#pragma once

#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/math/Vector3.h"

namespace ui {
class Panel;
}

// The spin wheel's strip: 2k + 1 items stacked around the clipping panel's middle (the template
// the lowest), labelled by the look delegate with the prize index each shows, fainter and flatter
// away from the middle. A spin moves the table down item by item and relabels the items as it
// passes one, so the strip looks endless; `index` is the prize index in the middle.
class ScrollWheel : public engine::Component {
 public:
  using LookDelegate = std::function<void(const engine::Ref<engine::GameObject>& item, int index)>;
  using Completion = std::function<void()>;

  // The item template, which is also the lowest item.
  engine::Ref<engine::GameObject> itemTemplate;
  // The clipping panel (this object's panel when not set).
  engine::Ref<ui::Panel> container;
  // Holds and moves the items.
  engine::Ref<engine::GameObject> table;
  float lowAlpha = 0.25f;
  float lowScale = 0.9f;
  std::vector<engine::Ref<engine::GameObject>> items;
  LookDelegate lookDelegate;
  float widgetHeight = 0.0f;
  float containerHeight = 0.0f;
  float containerMiddleY = 0.0f;
  int index = 0;
  engine::Vector3 tableZeroPos;

  // Builds the strip (once; a second call relabels it from the new index).
  void Init(LookDelegate delegate, int startIndex);
  // One item per `duration` seconds for `repeatTimes` items, then the completion.
  void StartSpin(float duration, int repeatTimes, Completion completion);
  // Slows evenly from one item per fromDuration to one per toDuration over times - 1 items, then
  // moves the last item over toDuration, then the completion.
  void SlowDownSpin(float fromDuration, float toDuration, int times, Completion completion);
  bool isSpinning() const { return phase_ != Phase::Idle; }
  void StopSpin();

  void Update() override;

 private:
  enum class Phase { Idle, Constant, Slowing, LastItem };

  void UpdateItemLooks(int centre);
  void AdjustItemsForDistance();
  // Advances the stepping offset; relabels when an item has passed.
  void Step(float offset);
  void Finish();
  int k_ = 0;
  Phase phase_ = Phase::Idle;
  float t_ = 0.0f;
  float lastOffset_ = 0.0f;
  float duration_ = 0.0f;
  float totalTime_ = 0.0f;
  float vStart_ = 0.0f;
  float accel_ = 0.0f;
  float lastItemTime_ = 0.0f;
  Completion completion_;
};
