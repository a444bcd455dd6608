#pragma once

#include <vector>

#include "platform/ZbNotifications.h"

// Records scheduled notifications; shows nothing on screen and fires nothing. Cancelling empties
// the record.
class LocalNotifications : public ZbNotifications {
 public:
  void CancelAllLocalNotifications() override { scheduled_.clear(); }
  void ScheduleLocalNotification(const Notification& notification) override { scheduled_.push_back(notification); }

  // Scheduled and not cancelled, oldest first.
  const std::vector<Notification>& scheduled() const { return scheduled_; }

 private:
  std::vector<Notification> scheduled_;
};
