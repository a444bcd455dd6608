/*
 * Plays timed actions from one clock. Play resets the clock and the per-action states, and Update
 * adds unscaled frame time. Advance moves due actions from waiting to done, then raises the finish
 * signal.
 */
#include "engine/cutscene/Cutscene.h"

#include <algorithm>

#include "engine/Time.h"

namespace engine {

float Cutscene::TotalLength() const {
  float end = length;
  for (const auto& action : actions) {
    if (action) end = std::max(end, action->startTime + std::max(action->duration, 0.0f));
  }
  return end;
}

void Cutscene::Play() {
  playing_ = true;
  time_ = 0.0f;
  state_.assign(actions.size(), 0);
  // A zero step starts actions due at 0 before Play returns.
  Advance(0.0f);
}

void Cutscene::Stop() { playing_ = false; }

void Cutscene::Update() {
  if (playing_) Advance(Time::unscaledDeltaTime());
}

void Cutscene::Advance(float dt) {
  time_ += dt;
  for (size_t i = 0; i < actions.size() && playing_; ++i) {
    CutsceneAction* action = actions[i].get();
    if (!action || state_[i] == 2 || time_ < action->startTime) continue;
    if (state_[i] == 0) {
      state_[i] = 1;
      action->OnStart();
    }
    const float elapsed = std::min(time_ - action->startTime, std::max(action->duration, 0.0f));
    action->OnUpdate(elapsed);
    if (time_ >= action->startTime + action->duration) {
      state_[i] = 2;
      action->OnEnd();
    }
  }
  if (playing_ && time_ >= TotalLength()) {
    // Cleared before the signal, so a Play call from a listener stays in force.
    playing_ = false;
    finished_.Raise();
  }
}

}  // namespace engine
