/*
 * Logs each message before raising it, so the entry precedes what the listeners do.
 */
#include "platform/ZbNotificationCenter.h"

#include "engine/Log.h"

void ZbNotificationCenter::Broadcast(const std::string& message) {
  engine::Log::Info("ZbNotificationCenter.Broadcast('" + message + "')");
  onMessage_.Raise(message);
}
