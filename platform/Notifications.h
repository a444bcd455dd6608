#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/BehaviourSingleton.h"

// The reminder notifications: scheduled when the app is paused or quits, cancelled when it
// resumes and when menus ask.
class Notifications : public BehaviourSingletonInit<Notifications> {
 public:
  static constexpr const char* kTypeName = "Notifications";
  static constexpr const char* kTapToPlay = "Tap To Play Table Tennis Now!";
  static constexpr const char* kTeamReminder = "Your Table Tennis Team needs you!";

  void Init() override;
  // Cancels every scheduled notification.
  void ClearNotifications();
  // What pausing the app does, before the app quits.
  void OnExitApp() { OnApplicationPause(true); }
  void OnApplicationPause(bool paused) override;
  // Whether the player lets reminders be scheduled; the player state sets it at start-up (allowed
  // without one).
  static void SetRemindersAllowedSource(std::function<bool()> source);
  // The next career match: its reminder text and the seconds until it may start (0 or less: now).
  struct CareerMatch {
    std::string alertAction;
    double secondsTillMatch = 0;
  };
  // Where the next career match comes from; the career sets it at start-up (none without).
  static void SetCareerMatchSource(std::function<std::optional<CareerMatch>()> source);

  // The local time, in ticks, `seconds` from now, moved into the configured daytime hours.
  static int64_t getTime(double seconds);
};
