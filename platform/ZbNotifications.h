#pragma once

#include <cstdint>
#include <string>

#include "core/Bridge.h"

// The phone's local notifications: reminders the device shows at a given time while the game is
// not running. The backend is chosen at start-up (RegisterPlatformModule).
class ZbNotifications : public Bridge<ZbNotifications> {
 public:
  enum class RepeatInterval { Never = 0, Day = 1, Week = 2, Month = 3 };

  struct Notification {
    std::string alertAction;
    std::string alertBody;
    // Local wall-clock ticks.
    int64_t fireDate = 0;
    RepeatInterval repeat = RepeatInterval::Never;

    // 86400, 604800 or 2592000 for Day, Week and Month; 0 otherwise.
    int secondsRepeat() const;
  };

  virtual ~ZbNotifications() = default;
  virtual void CancelAllLocalNotifications() = 0;
  // Takes the notification's values as they are now.
  virtual void ScheduleLocalNotification(const Notification& notification) = 0;
};
