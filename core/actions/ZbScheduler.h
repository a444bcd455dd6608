#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "core/BehaviourSingleton.h"

// Fires callbacks once the local wall clock reaches their time. Listeners that fall due in the
// same frame fire newest first; a listener added by a callback is looked at from the next frame.
class ZbScheduler : public BehaviourSingleton<ZbScheduler> {
 public:
  using ActionTrigger = std::function<void()>;

  struct ScheduleListener {
    int64_t triggerTime = 0;  // local wall-clock ticks (engine::WallClock::LocalNowTicks)
    ActionTrigger actionTrigger;
  };

  std::vector<ScheduleListener> listeners;

  void AddListener(ActionTrigger actionTrigger, int64_t triggerTime);

  void Update() override;
};
