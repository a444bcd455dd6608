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
  // This side was away and meets the peer again: it sends the score as it stands, with no point
  // winner and the disconnect flag (its offer to go on; DisconnectHandler::IsResumeOffer).
  virtual void SendResumeOffer() = 0;
  // Both sides were away: the interrupted point is played again from the score as it stands.
  virtual void ContinueWithoutPoint() = 0;
};
