#pragma once

#include <deque>
#include <memory>

#include "core/BehaviourSingleton.h"
#include "core/actions/QueuableAction.h"

// Runs queued actions one at a time, first in first out; the next starts when the running one
// reports completion (inside that call when it completes from DoStart).
class ZbActionQueue : public BehaviourSingletonInit<ZbActionQueue> {
 public:
  std::deque<std::shared_ptr<QueuableAction>> actions;
  std::shared_ptr<QueuableAction> currentAction;

  void Init() override;
  void AddActionToExecution(std::shared_ptr<QueuableAction> action);
  void RunNextAction();
  void RunAction(std::shared_ptr<QueuableAction> action);
  void OnActionFinished();
  // Stops the running action and empties the queue; a completion the stopped action reports
  // later is ignored.
  void ClearActions();
  bool IsEmpty() const { return !currentAction && actions.empty(); }
};
