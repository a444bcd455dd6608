#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/BehaviourSingleton.h"
#include "core/Seam.h"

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
  // The seam of whether the player lets reminders be scheduled; the player state fills it at
  // start-up (allowed without one).
  struct RemindersAllowedSource : SeamCall<bool()> {
    using SeamCall::SeamCall;
  };
  // The next career match: its reminder text and the seconds until it may start (0 or less: now).
  struct CareerMatch {
    std::string alertAction;
    double secondsTillMatch = 0;
  };
  // The seam the next career match comes from; the career fills it at start-up (none without).
  struct CareerMatchSource : SeamCall<std::optional<CareerMatch>()> {
    using SeamCall::SeamCall;
  };

  // The local time, in ticks, `seconds` from now, moved into the configured daytime hours.
  static int64_t getTime(double seconds);
};
