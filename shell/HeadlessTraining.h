#pragma once

#include <string>

#include "engine/Component.h"
#include "progression/character/TrainingButton.h"
#include "screens/ControlTapper.h"

// The game command's headless training: `--training=<name>` taps its way as a player does
// (ControlTapper): the menu's Training entry, the training's button on the training tab, the
// trainer's Ok that begins the training game on the game screen, then plays it on the autopilot and reports
// "Training: <name> stars <s>, bonus <b>%, finishes <local time>" once the training-complete
// dialog shows, then quits with 0. A refusal (locked, a training running, energy, money) prints
// its message and quits with 3, as a control it cannot tap does (naming it); an unknown training
// quits with 2.
class HeadlessTraining : public engine::Component {
 public:
  static constexpr int kRefusedExitCode = 3;

  static bool Requested();
  // Before the main loop: the menu scene first, unlimited frames, the autopilot. False (with an
  // error) for unusable options.
  static bool Prepare();
  static void Register();

  std::string trainingName;

  void Update() override;

 private:
  enum class Phase { OpenScreen, Press, WaitGame, Playing, Done };
  Phase phase_ = Phase::OpenScreen;
  int waitFrames_ = 0;
  int frames_ = 0;
  ControlTapper tapper_;
  engine::Ref<TrainingButton> pressed_;

  bool OpenScreen();
  void Press();
  void Play();
};
