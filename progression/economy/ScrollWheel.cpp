/*
 * Builds a short strip of items around the middle of a clipping panel and makes it look endless by
 * sliding the table less than one item and relabelling. Init must succeed first, since it measures
 * the item height and the table's rest position that the spins use. StartSpin and SlowDownSpin set
 * a phase and its timing; Update then turns elapsed time into a distance, Step turns that into an
 * index and a remaining shift, and Finish puts the table back and runs the completion.
 */
#include "progression/economy/ScrollWheel.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "ui/Panel.h"
#include "ui/Widget.h"

namespace {

float Height(const std::array<engine::Vector3, 4>& corners) { return std::fabs(corners[1].y - corners[0].y); }

}  // namespace

void ScrollWheel::Init(LookDelegate delegate, int startIndex) {
  lookDelegate = std::move(delegate);
  index = startIndex;
  if (!container) container = GetComponent<ui::Panel>();
  const engine::Ref<ui::Widget> widget = itemTemplate ? itemTemplate->GetComponent<ui::Widget>() : nullptr;
  if (!widget || !container || !table) {
    engine::Log::Error("The spin wheel lacks its item template, container or table");
    return;
  }
  // The measuring happens while the table is at rest; a later call skips it and keeps the strip
  // and tableZeroPos.
  if (items.empty()) {
    widgetHeight = Height(widget->worldCorners());
    const auto box = container->worldCorners();
    containerHeight = Height(box);
    containerMiddleY = (box[0].y + box[1].y) * 0.5f;
    // Items needed on each side to fill the panel: with a height of 500 and items of 100, (500 -
    // 100) / 2 / 100 gives k_ = 2, so five items.
    k_ = widgetHeight > 0.0f
             ? std::max(0, static_cast<int>(std::ceil(((containerHeight - widgetHeight) / 2.0f) / widgetHeight)))
             : 0;
    items.push_back(itemTemplate);
    for (int j = 1; j <= 2 * k_; ++j) {
      const engine::Ref<engine::GameObject> copy = engine::Instantiate(itemTemplate, table->transform());
      copy->SetName(itemTemplate->name() + " " + std::to_string(j));
      items.push_back(copy);
    }
    for (int j = 0; j < static_cast<int>(items.size()); ++j) {
      const engine::Ref<engine::Transform> t = items[static_cast<size_t>(j)]->transform();
      items[static_cast<size_t>(j)]->SetActive(true);
      engine::Vector3 p = t->position();
      p.y = containerMiddleY + static_cast<float>(j - k_) * widgetHeight;
      t->SetPosition(p);
    }
    tableZeroPos = table->transform()->position();
  }
  UpdateItemLooks(index);
  AdjustItemsForDistance();
}

// Item j shows prize centre - k_ + j, so item k_ sits in the middle. The numbers can be negative
// or run past the prize count; they reach the delegate unwrapped.
void ScrollWheel::UpdateItemLooks(int centre) {
  if (!lookDelegate) return;
  for (size_t j = 0; j < items.size(); ++j) {
    if (items[j]) lookDelegate(items[j], centre - k_ + static_cast<int>(j));
  }
}

// Reads world positions, so it has to run after the table has moved. With a panel height of 500,
// an item 200 from the middle has d = 0.8, giving alpha 0.4 and a vertical scale of 0.92 at the
// default limits.
void ScrollWheel::AdjustItemsForDistance() {
  if (containerHeight <= 0.0f) return;
  for (const engine::Ref<engine::GameObject>& item : items) {
    if (!item) continue;
    const engine::Ref<engine::Transform> t = item->transform();
    const float d = std::clamp(std::fabs(t->position().y - containerMiddleY) * 2.0f / containerHeight, 0.0f, 1.0f);
    if (const engine::Ref<ui::Widget> widget = item->GetComponent<ui::Widget>()) {
      widget->SetAlpha(1.0f + (lowAlpha - 1.0f) * d);
    }
    t->SetLocalScale(engine::Vector3(1.0f, 1.0f + (lowScale - 1.0f) * d, 1.0f));
  }
}

void ScrollWheel::StartSpin(float duration, int repeatTimes, Completion completion) {
  completion_ = std::move(completion);
  phase_ = Phase::Constant;
  t_ = 0.0f;
  lastOffset_ = 0.0f;
  duration_ = std::max(duration, 1e-4f);
  totalTime_ = duration_ * static_cast<float>(std::max(repeatTimes, 0));
}

void ScrollWheel::SlowDownSpin(float fromDuration, float toDuration, int times, Completion completion) {
  completion_ = std::move(completion);
  phase_ = Phase::Slowing;
  t_ = 0.0f;
  lastOffset_ = 0.0f;
  const float h = widgetHeight;
  vStart_ = h / std::max(fromDuration, 1e-4f);
  const float vEnd = h / std::max(toDuration, 1e-4f);
  // Distance divided by mean speed. For h = 100, durations 0.1 and 0.5 and times = 4, speed falls
  // from 1000 to 200, so 300 units take 0.5 s and accel_ is -1600.
  totalTime_ = 2.0f * h * static_cast<float>(std::max(times - 1, 0)) / (vStart_ + vEnd);
  accel_ = totalTime_ > 0.0f ? (vEnd - vStart_) / totalTime_ : 0.0f;
  lastItemTime_ = std::max(toDuration, 1e-4f);
  // In parts, so that the line costs no allocation while the wheel moves.
  engine::Log::Info({"Total duration ", std::to_string(totalTime_), " a ", std::to_string(accel_)});
}

void ScrollWheel::StopSpin() {
  phase_ = Phase::Idle;
  completion_ = nullptr;
  if (table) table->transform()->SetPosition(tableZeroPos);
}

void ScrollWheel::Step(float offset) {
  float r = offset - lastOffset_;
  // A long frame can pass several items: at height 100 and offset 250, index grows by 2,
  // lastOffset_ becomes 200 and the table is shifted by the remaining 50.
  if (widgetHeight > 0.0f && r >= widgetHeight) {
    index += static_cast<int>(std::floor(r / widgetHeight));
    lastOffset_ = widgetHeight * std::floor(offset / widgetHeight);
    UpdateItemLooks(index);
    r = offset - lastOffset_;
  }
  if (table) table->transform()->SetPosition(tableZeroPos - engine::Vector3(0, r, 0));
  AdjustItemsForDistance();
}

void ScrollWheel::Finish() {
  phase_ = Phase::Idle;
  if (table) table->transform()->SetPosition(tableZeroPos);
  AdjustItemsForDistance();
  // The completion may start the next phase.
  Completion done = std::move(completion_);
  // Cleared before the call, because the completion may start a spin that stores its own
  // completion here.
  completion_ = nullptr;
  if (done) done();
}

void ScrollWheel::Update() {
  const float dt = engine::Time::deltaTime();
  switch (phase_) {
    case Phase::Idle: return;
    case Phase::Constant:
      // The end is tested before time is added, so the step that crosses totalTime_ is still drawn
      // and the phase ends a frame later.
      if (t_ > totalTime_) return Finish();
      t_ += dt;
      Step(t_ * widgetHeight / duration_);
      return;
    case Phase::Slowing:
      if (t_ > totalTime_) {
        phase_ = Phase::LastItem;
        t_ = 0.0f;
        if (table) table->transform()->SetPosition(tableZeroPos);
        return;
      }
      t_ += dt;
      Step(accel_ * t_ * t_ / 2.0f + vStart_ * t_);
      return;
    case Phase::LastItem: {
      t_ += dt;
      const float p = std::min(t_ / lastItemTime_, 1.0f);
      if (table) table->transform()->SetPosition(tableZeroPos - engine::Vector3(0, widgetHeight * p, 0));
      AdjustItemsForDistance();
      if (p < 1.0f) return;
      // The table is now a full item down; relabelling by one while Finish moves it back leaves
      // the picture unchanged.
      index += 1;
      UpdateItemLooks(index);
      return Finish();
    }
  }
}
