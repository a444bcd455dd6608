/*
 * Schedules the player's reminders through ZbNotifications. A pause first cancels what was
 * scheduled, then, if reminders are allowed, plans one for the next career match when there is one
 * and two team reminders counted from it; a resume stops after the cancel. Fire times pass through
 * getTime, which moves night hours to the morning.
 */
#include "platform/Notifications.h"

#include <algorithm>

#include "core/config/ConfigBase.h"
#include "engine/Log.h"
#include "engine/WallClock.h"
#include "platform/ZbNotifications.h"

namespace {

constexpr int64_t kTicksPerHour = 3600 * engine::WallClock::kTicksPerSecond;
constexpr double kDaySeconds = 86400.0;
// The single reminder comes three days after the first weekly one.
constexpr double kLateReminderSeconds = 259200.0;

}  // namespace

void Notifications::Init() {
  // Starting counts as a resume, so reminders that are still scheduled get cancelled.
  OnApplicationPause(false);
  engine::Log::Info("Notifications initialized");
}

void Notifications::ClearNotifications() { ZbNotifications::instance().CancelAllLocalNotifications(); }

void Notifications::OnApplicationPause(bool paused) {
  ZbNotifications& platform = ZbNotifications::instance();
  platform.CancelAllLocalNotifications();
  const RemindersAllowedSource* allowed = Seam<RemindersAllowedSource>::Find();
  if (!paused || (allowed && !(*allowed)())) return;

  double base = 0.0;
  const CareerMatchSource* career = Seam<CareerMatchSource>::Find();
  if (const std::optional<CareerMatch> match = career ? (*career)() : std::nullopt) {
    const float s = static_cast<float>(match->secondsTillMatch);
    // A match that may start now is announced in two hours, others after at least 30 minutes: 600
    // s becomes 1800 s.
    const float delay = s <= 0.0f ? 7200.0f : std::max(s, 1800.0f);
    ZbNotifications::Notification next;
    next.alertAction = match->alertAction;
    next.alertBody = kTapToPlay;
    next.fireDate = getTime(delay);
    next.repeat = ZbNotifications::RepeatInterval::Never;
    platform.ScheduleLocalNotification(next);
    base = delay;
  }
  ZbNotifications::Notification reminder;
  reminder.alertAction = kTeamReminder;
  reminder.alertBody = kTapToPlay;
  reminder.fireDate = getTime(base + kDaySeconds);
  reminder.repeat = ZbNotifications::RepeatInterval::Week;
  platform.ScheduleLocalNotification(reminder);
  reminder.repeat = ZbNotifications::RepeatInterval::Never;
  reminder.fireDate = getTime(base + kDaySeconds + kLateReminderSeconds);
  platform.ScheduleLocalNotification(reminder);
}

int64_t Notifications::getTime(double seconds) {
  const int64_t t = engine::WallClock::LocalNowTicks() +
                    static_cast<int64_t>(seconds * static_cast<double>(engine::WallClock::kTicksPerSecond));
  const int64_t hour = (t / kTicksPerHour) % 24;
  const auto& config = ConfigBase::instance();
  // Whole hours are added, so the minutes stay: with a window of 9 to 22, 23:30 moves by 9 - 23 +
  // 24 = 10 hours to 09:30.
  if (hour > config.notificationLatestTime) return t + (config.notificationEarliestTime - hour + 24) * kTicksPerHour;
  if (hour < config.notificationEarliestTime) return t + (config.notificationEarliestTime - hour) * kTicksPerHour;
  return t;
}
