#pragma once

#include <functional>

// An asynchronous action of ZbActionQueue: it calls the completion callback once when finished.
class QueuableAction {
 public:
  using OnComplete = std::function<void()>;

  virtual ~QueuableAction() = default;
  virtual void DoStart(OnComplete onComplete) = 0;
  virtual void Stop() = 0;
  // Called by the queue after the action reported completion.
  virtual void OnDone() {}
};
