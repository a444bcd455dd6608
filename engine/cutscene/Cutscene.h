#pragma once

#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Signal.h"

namespace engine {

// One timed step of a cutscene: it starts at `startTime` seconds into the cutscene and runs for
// `duration` (an event has duration 0 and is only triggered).
class CutsceneAction {
 public:
  virtual ~CutsceneAction() = default;
  float startTime = 0.0f;
  float duration = 0.0f;

  virtual void OnStart() {}
  // elapsed: seconds since the action's start, 0 .. duration.
  virtual void OnUpdate(float /*elapsed*/) {}
  virtual void OnEnd() {}
};

// An action that happens at one moment.
class CutsceneEvent : public CutsceneAction {
 public:
  virtual void Trigger() = 0;
  void OnStart() final { Trigger(); }
};

// Stand-in for an engine's cutscene sequencer: a list of timed actions played on unscaled real
// time, with an end event. It has no tracks, shots, audio or skipping; `length` is the time of its
// last action's end unless set longer.
class Cutscene : public Component {
 public:
  std::vector<std::shared_ptr<CutsceneAction>> actions;
  float length = 0.0f;
  // Raised by the cutscene once per play, when its time has run out.
  Sink<> onFinished() { return finished_.sink(); }

  void Play();
  void Stop();
  bool isPlaying() const { return playing_; }
  float runningTime() const { return time_; }
  // length, or the last action's end when that is later.
  float TotalLength() const;

  void Update() override;

 private:
  void Advance(float dt);
  Signal<> finished_;
  bool playing_ = false;
  float time_ = 0.0f;
  std::vector<int> state_;  // per action: 0 waiting, 1 running, 2 done
};

}  // namespace engine
