// The way back from every screen of the menu the game builds: each screen is opened by taps from
// the main menu; the back key returns to the screen below it on the navigation stack, and so does
// a tap on the screen's own back (close, done) control.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "match/setup/MenuParameters.h"
#include "multiplayer/lobby/MultiplayerRooms.h"
#include "progression/economy/WalletManager.h"
#include "progression/testing/SavedPlayerTest.h"
#include "save/records/PlayerModel.h"
#include "shell/GameScenes.h"
#include "shell/ScreenNavigation.h"
#include "shell/menu/TableTennisMainNavigation.h"
#include "shell/testing/ControlTaps.h"
#include "shell/testing/MenuSceneTest.h"

namespace {

struct Screen {
  const char* name;
  std::vector<const char*> open;  // taps from the main menu; the last one opens the screen
  const char* screen;             // the top layer once open
  const char* back;               // its back control; none when the screen has only the back key
  const char* below;              // the top layer after going back
  bool keyIgnored = false;        // the back key does nothing here
};

void PrintTo(const Screen& row, std::ostream* out) { *out << row.name; }

std::vector<Screen> Screens() {
  return {
      {"CareerMap", {"MainMenu/Tabs/SingleplayerTab"}, "PlayerCareerLayer", nullptr, "MainMenu"},
      {"StageDialog",
       {"MainMenu/Tabs/SingleplayerTab", "PlayerCareerLayer/View/Container/00000"},
       "PlayerCareerDialog",
       "PlayerCareerLayer/PlayerCareerDialog/CloseButton",
       "PlayerCareerLayer"},
      {"OnlineRooms", {"MainMenu/Tabs/MultiplayerTab"}, "RoomSelect", "RoomSelect/Back", "MainMenu"},
      {"NameAndFlag", {"MainMenu/PlayerButton"}, "NameAndFlag", "NameAndFlag/Back", "MainMenu"},
      {"Outfits", {"MainMenu/Customise"}, "Customisation", "Customisation/Back", "MainMenu"},
      {"EquipmentShop", {"MainMenu/Shop"}, "EquipmentShop", "EquipmentShop/Back", "MainMenu"},
      {"RacketShop", {"MainMenu/Shop", "EquipmentShop/Stage"}, "RacketShop", "RacketShop/Back", "EquipmentShop"},
      {"CurrencyStore", {"MainMenu/Coins"}, "CurrencyStore", "CurrencyStore/Back", "MainMenu"},
      {"Trainings", {"MainMenu/Trainings"}, "Trainings", "Trainings/Back", "MainMenu"},
      {"SpecialSkills", {"MainMenu/Skills"}, "SpecialSkills", nullptr, "MainMenu"},
      {"League", {"MainMenu/LeagueButton"}, "League", "League/Back", "MainMenu"},
      {"SeasonCalendar", {"MainMenu/SeasonsButton"}, "CareerSeasonLayer", nullptr, "MainMenu"},
      {"SeasonTournament",
       {"MainMenu/SeasonsButton", "CareerSeasonLayer/View/Table/00000/Table/SeasonEventButton"},
       "SeasonTournamentLayer",
       nullptr,
       "CareerSeasonLayer"},
      {"PlayerList", {"MainMenu/PlayersButton"}, "PlayerListLayer", nullptr, "MainMenu"},
      {"Profile", {"MainMenu/Profile"}, "Profile", "Profile/Back", "MainMenu"},
      // The settings take the back key for nothing; Done leaves them.
      {"Settings", {"MainMenu/Settings"}, "Settings", "Settings/Done", "MainMenu", true},
      {"Coupon", {"MainMenu/Settings", "Settings/Coupon"}, "Coupon", "Coupon/Back", "Settings"},
      {"Looks", {"MainMenu/Looks"}, "Looks", "Looks/Back", "MainMenu"},
      {"Achievements", {"MainMenu/Achievements"}, "Achievements", nullptr, "MainMenu"},
      {"StoryAchievements", {"MainMenu/Story"}, "StoryAchievements", nullptr, "MainMenu"},
  };
}

class BackNavigationTest : public shell_testing::MenuSceneTest, public ::testing::WithParamInterface<Screen> {
 protected:
  void Open(const Screen& row) {
    for (const char* step : row.open) {
      ASSERT_EQ(control_taps::Tap(Under(step)), "") << "on the way to " << row.screen;
      Settle();
    }
    ASSERT_EQ(Top(), row.screen);
  }
};

TEST_P(BackNavigationTest, TheBackKeyAndTheBackControlReturnToTheScreenBelow) {
  const Screen& row = GetParam();
  ASSERT_NO_FATAL_FAILURE(Open(row));
  const int depth = navigation->HistorySize();
  control_taps::PressEscape();
  Settle();
  if (row.keyIgnored) {
    EXPECT_EQ(Top(), row.screen) << "the back key left " << row.screen;
  } else {
    EXPECT_EQ(Top(), row.below) << "the back key on " << row.screen;
    EXPECT_EQ(navigation->HistorySize(), depth - 1);
  }
  if (!row.back) return;
  // Again from the main menu, this time by the screen's own control.
  while (navigation->HistorySize() > 1) {
    navigation->Pop(true, true);
    Settle();
  }
  ASSERT_NO_FATAL_FAILURE(Open(row));
  ASSERT_EQ(control_taps::Tap(Under(row.back)), "");
  Settle();
  EXPECT_EQ(Top(), row.below) << row.back;
  EXPECT_EQ(navigation->HistorySize(), depth - 1);
}

INSTANTIATE_TEST_SUITE_P(Menu, BackNavigationTest, ::testing::ValuesIn(Screens()),
                         [](const ::testing::TestParamInfo<Screen>& info) { return std::string(info.param.name); });

// The back key on the main menu asks whether to leave the app; "No" keeps the menu.
TEST_F(BackNavigationTest, TheBackKeyOnTheMainMenuAsksToLeaveAndNoKeepsTheMenu) {
  ASSERT_EQ(Top(), "MainMenu");
  control_taps::PressEscape();
  Settle();
  ASSERT_EQ(Top(), "Window");
  ASSERT_EQ(control_taps::Tap(Under("Dialogs/UIDialog/Window/No")), "");
  Settle();
  EXPECT_EQ(Top(), "MainMenu");
  EXPECT_EQ(navigation->HistorySize(), 1);
  EXPECT_FALSE(engine::Application::quitRequested());
}

}  // namespace
