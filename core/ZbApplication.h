#pragma once

#include <functional>
#include <memory>

#include "core/BehaviourSingleton.h"
#include "engine/Routine.h"

// Quitting the application, optionally after a registered behaviour (the cloud sync's last
// upload) reports that it is finished.
class ZbApplication : public BehaviourSingleton<ZbApplication> {
 public:
  class OnQuitBehaviour {
   public:
    std::function<void()> action;
    bool isFinished = false;
    // Runs the action; with none, is finished at once.
    void Run();
  };

  std::shared_ptr<OnQuitBehaviour> onQuitBehaviour;

  // Quits at once.
  void Quit();
  // Makes the behaviour the one registered (replacing an earlier one).
  void AddOnQuitBehaviour(std::shared_ptr<OnQuitBehaviour> behaviour);
  // Starts the quitting routine: it quits once no behaviour is registered or the registered one
  // is finished (it does not run the behaviour).
  engine::RoutineHandle DoQuit();
  // Stops the quitting routine and withdraws a quit not yet done.
  void CancelQuit();

  const engine::RoutineHandle& quitRoutine() const { return quitRoutine_; }

 private:
  engine::Routine DoQuitExecute();
  engine::RoutineHandle quitRoutine_;
};
