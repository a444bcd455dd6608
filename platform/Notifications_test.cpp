/*
 * Checks when reminders fire and when they are scheduled or cancelled, along with the level event
 * of Analytics and the repeat lengths of ZbNotifications. The fixture resets the runtime around a
 * test, fills the seam that allows reminders and sets a fixed clock through SetClock. The expected
 * times are hours counted from one local midnight, which LocalAt turns into ticks.
 */
#include "platform/Notifications.h"

#include <gtest/gtest.h>

#include "core/Seam.h"
#include "engine/Runtime.h"
#include "engine/WallClock.h"
#include "platform/Analytics.h"
#include "platform/ZbNotifications.h"
#include "platform/local/LocalNotifications.h"
#include "platform/testing/LocalBackends.h"

namespace {

using engine::WallClock;

constexpr int64_t kHour = 3600 * WallClock::kTicksPerSecond;
constexpr int64_t kDay = 24 * kHour;
// Some day at midnight, local time; the offset makes local and UTC differ.
constexpr int64_t kLocalMidnight = 739'000 * kDay;
constexpr int64_t kLocalOffset = 2 * kHour;

int64_t LocalAt(double hours) { return kLocalMidnight + static_cast<int64_t>(hours * static_cast<double>(kHour)); }

class NotificationsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Runtime::Reset();
    // The source captures the fixture, so a test switches the answer by changing allowed; TearDown
    // empties the seam before the fixture is destroyed.
    Seam<Notifications::RemindersAllowedSource>::Emplace([this] { return allowed; });
  }
  void TearDown() override {
    Seam<Notifications::RemindersAllowedSource>::Reset();
    engine::Runtime::Reset();
  }
  bool allowed = true;
  // The clock takes UTC ticks and the offset, so the offset is taken off the wanted local time:
  // local 12:00 is set as 10:00 UTC.
  void SetClock(double localHours) { clock_.emplace(LocalAt(localHours) - kLocalOffset, kLocalOffset); }
  std::optional<engine::ScopedWallClock> clock_;
};

TEST_F(NotificationsTest, FireTimesMoveIntoTheDaytimeHours) {
  // Default window: 9 to 22.
  const struct {
    double nowHours;
    double delaySeconds;
    // Hours count on past midnight: 8.0 plus 24.5 hours is 32.5, or 08:30 the next day, which
    // moves one hour to 33.5.
    double expectedHours;
  } cases[] = {
      {12.0, 3600, 13.0},         // inside the window
      {20.0, 86400, 44.0},        // next day 20:00
      {22.5, 0, 22.5},            // hour 22 is still inside
      {23.5, 0, 33.5},            // late: next morning at 09:30
      {3.25, 0, 9.25},            // early: 09:15 the same day
      {8.0, 86400 + 1800, 33.5},  // next day 08:30 moves to 09:30
  };
  for (const auto& c : cases) {
    clock_.reset();
    SetClock(c.nowHours);
    EXPECT_EQ(Notifications::getTime(c.delaySeconds), LocalAt(c.expectedHours))
        << c.nowHours << " + " << c.delaySeconds;
  }
}

TEST_F(NotificationsTest, PauseAndQuitScheduleTheTeamRemindersResumeAndMenusCancel) {
  SetClock(12.0);
  auto notifications = Notifications::instance();
  ASSERT_TRUE(notifications);
  LocalNotifications* local = LocalNotificationsInUse();
  ASSERT_NE(local, nullptr);
  LocalNotifications& platform = *local;
  EXPECT_TRUE(platform.scheduled().empty());

  notifications->OnApplicationPause(true);
  ASSERT_EQ(platform.scheduled().size(), 2u);
  // Both references point at scheduled entries, so they are read before the resume below cancels
  // them.
  const auto& weekly = platform.scheduled()[0];
  const auto& single = platform.scheduled()[1];
  EXPECT_EQ(weekly.alertAction, "Your Table Tennis Team needs you!");
  EXPECT_EQ(weekly.alertBody, "Tap To Play Table Tennis Now!");
  EXPECT_EQ(weekly.repeat, ZbNotifications::RepeatInterval::Week);
  EXPECT_EQ(weekly.fireDate, LocalAt(36.0));
  EXPECT_EQ(single.alertAction, weekly.alertAction);
  EXPECT_EQ(single.repeat, ZbNotifications::RepeatInterval::Never);
  // One day plus three more after 12:00, so 12 + 24 + 72 = 108 hours; no career match shifts the
  // base.
  EXPECT_EQ(single.fireDate, LocalAt(12.0 + 96.0));

  notifications->OnApplicationPause(false);
  EXPECT_TRUE(platform.scheduled().empty());
  notifications->OnExitApp();
  EXPECT_EQ(platform.scheduled().size(), 2u);
  notifications->ClearNotifications();
  EXPECT_TRUE(platform.scheduled().empty());

  // A refused pause still cancels first, then returns before scheduling.
  allowed = false;
  notifications->OnExitApp();
  EXPECT_TRUE(platform.scheduled().empty());
}

TEST(AnalyticsTest, TheLevelEventWithoutALevelNamesTheSourcesLevel) {
  engine::Runtime::Reset();
  auto analytics = Analytics::instance();
  ASSERT_TRUE(analytics);
  // With the seam empty the event carries level 0.
  Seam<Analytics::LevelSource>::Reset();
  analytics->PlayerReachedNewLevel();
  Seam<Analytics::LevelSource>::Emplace([] { return 7; });
  analytics->PlayerReachedNewLevel();
  Seam<Analytics::LevelSource>::Reset();
  EXPECT_EQ(analytics->composedEvents(), (std::vector<std::string>{"User:Share:Level:0", "User:Share:Level:7"}));
  engine::Runtime::Reset();
}

TEST(ZbNotificationsTest, RepeatSecondsPerInterval) {
  // The values 4 and -1 lie outside the repeating intervals 1 to 3 and must give 0 seconds, as 0
  // does; 2592000 s is 30 days.
  const struct {
    int interval;
    int seconds;
  } cases[] = {{0, 0}, {1, 86400}, {2, 604800}, {3, 2592000}, {4, 0}, {-1, 0}};
  for (const auto& c : cases) {
    ZbNotifications::Notification n;
    n.repeat = static_cast<ZbNotifications::RepeatInterval>(c.interval);
    EXPECT_EQ(n.secondsRepeat(), c.seconds) << c.interval;
  }
}

}  // namespace
