/*
 * Checks that the menu record is created once and then kept, and that its two screen flags are
 * views of a single screenToShow value. Since that value holds one screen at a time, setting a
 * flag replaces the other screen, while clearing a flag must leave the other screen alone.
 */
#include "match/setup/MenuParameters.h"

#include <gtest/gtest.h>

#include "match/setup/MatchParameters.h"

namespace {

using ShowScreen = MenuParameters::MenuParams::ShowScreen;

TEST(MenuParametersTest, FirstReadCreatesAnEmptyRecordThatIsKept) {
  // Drops any record stored earlier in the process, so the read below has to create one.
  MenuParameters::InitParameters(nullptr);
  auto first = MenuParameters::InitParameters();
  ASSERT_NE(first, nullptr);
  EXPECT_FALSE(first->showTrainingTutorial);
  EXPECT_EQ(first->screenToShow, ShowScreen::None);
  first->screenToShow = ShowScreen::Career;
  EXPECT_EQ(MenuParameters::InitParameters(), first);
  // Leaves nothing stored, so the Career screen set above does not reach a later test.
  MenuParameters::InitParameters(nullptr);
}

TEST(MenuParametersTest, ClearingOneScreenFlagLeavesTheOtherScreen) {
  struct Case {
    ShowScreen start;
    bool setMultiplayer;  // else sets showCareer
    bool value;
    ShowScreen expected;
  };
  // Rows two and four show the asymmetry: from Career, multiplayerPush(true) gives Multiplayer,
  // but multiplayerPush(false) keeps Career.
  const Case cases[] = {
      {ShowScreen::None, true, true, ShowScreen::Multiplayer},
      {ShowScreen::Career, true, true, ShowScreen::Multiplayer},
      {ShowScreen::Multiplayer, true, false, ShowScreen::None},
      {ShowScreen::Career, true, false, ShowScreen::Career},
      {ShowScreen::None, false, true, ShowScreen::Career},
      {ShowScreen::Career, false, false, ShowScreen::None},
      {ShowScreen::Multiplayer, false, false, ShowScreen::Multiplayer},
  };
  for (const auto& c : cases) {
    MenuParameters::MenuParams params;
    params.screenToShow = c.start;
    if (c.setMultiplayer) {
      params.multiplayerPush(c.value);
    } else {
      params.showCareer(c.value);
    }
    // The streamed start, setter and value identify the failing row.
    EXPECT_EQ(params.screenToShow, c.expected) << static_cast<int>(c.start) << c.setMultiplayer << c.value;
    EXPECT_EQ(params.multiplayerPush(), c.expected == ShowScreen::Multiplayer);
    EXPECT_EQ(params.showCareer(), c.expected == ShowScreen::Career);
  }
}

}  // namespace
