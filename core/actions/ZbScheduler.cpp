#include "core/actions/ZbScheduler.h"

#include "engine/WallClock.h"

void ZbScheduler::AddListener(ActionTrigger actionTrigger, int64_t triggerTime) {
  listeners.push_back({triggerTime, std::move(actionTrigger)});
}

void ZbScheduler::Update() {
  for (size_t i = listeners.size(); i-- > 0;) {
    if (i >= listeners.size()) continue;
    if (engine::WallClock::LocalNowTicks() < listeners[i].triggerTime) continue;
    // Taken out before the call: a callback may add listeners (they go behind the walk).
    ActionTrigger trigger = std::move(listeners[i].actionTrigger);
    listeners.erase(listeners.begin() + static_cast<std::ptrdiff_t>(i));
    if (trigger) trigger();
  }
}
