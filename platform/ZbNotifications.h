#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The platform's local notifications. This build has no device to notify: scheduled notifications
// are kept in a list that cancelling empties.
class ZbNotifications {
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

  static ZbNotifications& instance();

  virtual ~ZbNotifications() = default;
  virtual void CancelAllLocalNotifications() { scheduled_.clear(); }
  // Takes the notification's values as they are now.
  virtual void ScheduleLocalNotification(const Notification& notification) { scheduled_.push_back(notification); }

  const std::vector<Notification>& scheduled() const { return scheduled_; }

 private:
  std::vector<Notification> scheduled_;
};
