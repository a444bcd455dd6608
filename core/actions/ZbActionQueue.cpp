/*
 * Moves actions one by one from the queue into currentAction, which marks the queue as busy until
 * the action's completion callback arrives.
 */
#include "core/actions/ZbActionQueue.h"

#include <string>

#include "core/ZbDebug.h"

void ZbActionQueue::Init() {
  actions.clear();
  currentAction.reset();
}

void ZbActionQueue::AddActionToExecution(std::shared_ptr<QueuableAction> action) {
  if (!action) return;
  actions.push_back(std::move(action));
  if (!currentAction) RunNextAction();
}

void ZbActionQueue::RunNextAction() {
  if (currentAction) return;
  if (actions.empty()) {
    ZbDebug::DebugLog(std::string("Empty action queue: ") + "Queue empty.");
    return;
  }
  std::shared_ptr<QueuableAction> next = std::move(actions.front());
  actions.pop_front();
  RunAction(std::move(next));
}

void ZbActionQueue::RunAction(std::shared_ptr<QueuableAction> action) {
  currentAction = action;
  const engine::Ref<ZbActionQueue> me(this);
  // Held weakly because the action may store this callback; a shared pointer would then make it
  // own itself.
  const std::weak_ptr<QueuableAction> started = action;
  action->DoStart([me, started]() {
    // Only the running action's first report counts.
    if (!me || me->currentAction == nullptr || me->currentAction != started.lock()) return;
    me->OnActionFinished();
  });
}

void ZbActionQueue::OnActionFinished() {
  const std::shared_ptr<QueuableAction> done = currentAction;
  if (done) done->OnDone();
  // OnDone runs while the action is still current, so an action added there waits its turn. If
  // OnDone cleared the queue and started another action, that one must stay current.
  if (currentAction == done) currentAction.reset();
  RunNextAction();
}

void ZbActionQueue::ClearActions() {
  if (currentAction) {
    std::shared_ptr<QueuableAction> stopped = std::move(currentAction);
    // Emptied before Stop, so a completion reported from inside Stop is ignored.
    currentAction.reset();
    stopped->Stop();
  }
  actions.clear();
}
