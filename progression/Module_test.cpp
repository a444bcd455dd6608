#include "progression/Module.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/ZbFormat.h"
#include "platform/Analytics.h"
#include "platform/Notifications.h"
#include "platform/local/LocalNotifications.h"
#include "platform/testing/LocalBackends.h"
#include "progression/ZbPlayerSettings.h"
#include "progression/career/PlayerCareer.h"
#include "progression/testing/LevelCurveForTests.h"
#include "progression/testing/SavedPlayerTest.h"
#include "save/records/PlayerModel.h"

namespace {

// The sources the registration sets read the saved player, as saved, on every request.
class ProgressionModuleTest : public SavedPlayerTest {};

TEST_F(ProgressionModuleTest, FormattedTextsNameTheSavedPlayer) {
  EXPECT_EQ(ZbFormat::FormatText("Hi [name]"), "Hi You");
  ZbPlayerSettings::instance().SetName("anna");
  EXPECT_EQ(ZbFormat::FormatText("Hi [name]"), "Hi Anna");
  // Read back from the saved file by a fresh accessor.
  ZbPlayerSettings::ResetInstance();
  EXPECT_EQ(ZbFormat::FormatText("Hi [name], [name]!"), "Hi Anna, Anna!");
}

TEST_F(ProgressionModuleTest, TheLevelEventReportsTheSavedPlayersCurrentLevel) {
  UseTestLevelCurve();
  PlayerCareer& career = PlayerCareer::instance();
  career.ReloadModels();
  career.scoreDAO.stageScores = {StageScoreWithStars("stage", 0)};
  auto analytics = Analytics::instance();
  ASSERT_TRUE(analytics);
  // 0 stars: level 0; 3 stars: level 1 ("Pro"); 7 stars: level 2 ("Star").
  for (int stars : {0, 3, 7}) {
    career.scoreDAO.stageScores[0].stars = stars;
    analytics->PlayerReachedNewLevel();
  }
  career.ReloadModels();
  EXPECT_EQ(analytics->composedEvents(),
            (std::vector<std::string>{"User:Share:Level:0", "User:Share:Level:1", "User:Share:Level:2"}));
}

TEST_F(ProgressionModuleTest, RemindersFollowTheSavedNotificationsSwitch) {
  auto notifications = Notifications::instance();
  ASSERT_TRUE(notifications);
  LocalNotifications* platform = LocalNotificationsInUse();
  ASSERT_NE(platform, nullptr);
  const struct {
    bool notificationsOff;
    size_t scheduled;
  } cases[] = {{false, 2}, {true, 0}, {false, 2}};
  for (const auto& c : cases) {
    ZbPlayerSettings::instance().Model().notificationsOff = c.notificationsOff;
    ZbPlayerSettings::instance().Save();
    // The switch is read from the saved file by a fresh accessor.
    ZbPlayerSettings::ResetInstance();
    notifications->ClearNotifications();
    notifications->OnApplicationPause(true);
    EXPECT_EQ(platform->scheduled().size(), c.scheduled) << "notificationsOff " << c.notificationsOff;
    notifications->OnExitApp();
    EXPECT_EQ(platform->scheduled().size(), c.scheduled) << "notificationsOff " << c.notificationsOff;
  }
  notifications->ClearNotifications();
}

}  // namespace
