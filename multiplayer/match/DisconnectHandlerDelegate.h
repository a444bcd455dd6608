#pragma once

#include <string>

// What the disconnect handler's decisions ask of the online match.
class DisconnectHandlerDelegate {
 public:
  virtual ~DisconnectHandlerDelegate() = default;
  virtual bool isGameRunning() = 0;
  virtual void OnGameShouldFinishBecauseOfDisconnect(bool currentPlayerForfeited, const std::string& msg) = 0;
  virtual void OnDisconnect() = 0;
  virtual void OnReconnect(bool currentPlayerWasWaiting) = 0;
  virtual void UpdateWaitingTime(float timeRemaining) = 0;
  virtual void StopShowingWaitingTime() = 0;
};
