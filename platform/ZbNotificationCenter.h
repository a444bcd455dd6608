#pragma once

#include <string>

#include "core/BehaviourSingleton.h"
#include "engine/Signal.h"

// Carries text messages from the platform bridges to the listeners in the game.
class ZbNotificationCenter : public BehaviourSingleton<ZbNotificationCenter> {
 public:
  // Raised with every message text, on the main thread.
  engine::Sink<const std::string&> onMessage() { return onMessage_.sink(); }

  // Logs the message and raises onMessage with it.
  void Broadcast(const std::string& message);

 private:
  engine::Signal<const std::string&> onMessage_;
};
