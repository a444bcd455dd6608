/*
 * Checks the place text, the gain calculation, the position cache and the display that joins them.
 * The first two tests call static functions on hand-made records and need no scene. The fixture
 * tests put places into the manager beforehand, so look-ups are answered from its list within the
 * same call and no back end takes part. Time moves only through explicit engine steps, which makes
 * the dots predictable.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/testing/EngineTest.h"
#include "social/leaderboards/LeaderboardPositionDisplay.h"
#include "social/leaderboards/LeaderboardPositionInfoManager.h"
#include "ui/Label.h"

namespace {

using Display = LeaderboardPositionDisplay;
using Position = PlayerPositions::PlayerPosition;

// The index is zero-based, as in the records. Without one the player exists but has no lead
// position, which is how an unranked player looks; an empty prize name leaves the prize unset.
Position Place(const std::string& pid, std::optional<int> index, int total = 100, const std::string& prize = "") {
  Position p;
  p.playerId = pid;
  if (index) {
    Position::LeadPosition lp;
    lp.leaderboardIndex = *index;
    lp.totalInLead = total;
    if (!prize.empty()) {
      lp.prize.emplace();
      lp.prize->name = prize;
    }
    p.leadPositions.push_back(lp);
  }
  return p;
}

// The prize case uses index 0, so it also shows that the name replaces "1 place". The trailing
// blank in "Not Ranked " is part of the expected text.
TEST(LeaderboardPositionTextTest, APlaceIsItsPrizeNameOrItsOneBasedIndexElseNotRanked) {
  EXPECT_EQ(Display::PlaceText(Place("a", 4)), "5 place");
  EXPECT_EQ(Display::PlaceText(Place("a", 0)), "1 place");
  EXPECT_EQ(Display::PlaceText(Place("a", 0, 100, "Top 5%")), "Top 5%");
  EXPECT_EQ(Display::PlaceText(Place("a", std::nullopt)), "Not Ranked ") << "no lead position";
  EXPECT_EQ(Display::PlaceText(std::nullopt), "Not Ranked ");
}

TEST(LeaderboardPositionTextTest, OnlyGainsAreShownCountedFromTheOldPlaceOrTheBoardsBottom) {
  struct Case {
    const char* what;
    std::optional<Position> now;
    std::optional<Display::OldPositionInfo> old;
    int gain;
  };
  // The old index 11 is place 12, and the new index 8 is place 9, a gain of 3. Without an old
  // place the count starts at the total: index 89 of 100 is place 90, a gain of 10. The flag
  // hasOldPosition decides first: when it is false, even a filled old place gives 0.
  const std::vector<Case> cases = {
      {"12th to 9th", Place("a", 8), Display::OldPositionInfo{true, Place("a", 11)}, 3},
      {"12th to 12th", Place("a", 11), Display::OldPositionInfo{true, Place("a", 11)}, 0},
      {"9th to 12th: a loss is never shown", Place("a", 11), Display::OldPositionInfo{true, Place("a", 8)}, 0},
      {"unranked before: from the bottom of 100", Place("a", 89, 100),
       Display::OldPositionInfo{true, Place("a", std::nullopt)}, 10},
      {"no earlier record: from the bottom", Place("a", 89, 100), Display::OldPositionInfo{true, std::nullopt}, 10},
      {"no old place to compare", Place("a", 8), Display::OldPositionInfo{false, Place("a", 11)}, 0},
      {"no old info", Place("a", 8), std::nullopt, 0},
      {"not ranked now", Place("a", std::nullopt), Display::OldPositionInfo{true, Place("a", 11)}, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(Display::PlacesGained(c.now, c.old), c.gain) << c.what;
}

class LeaderboardPositionsTest : public engine::testing::EngineTest {
 protected:
  // The base set-up comes first, since the manager and the display are created on top of it. The
  // display hangs under a fresh "Board" object and starts without a place.
  void SetUp() override {
    EngineTest::SetUp();
    manager = LeaderboardPositionInfoManager::instance();
    ASSERT_TRUE(manager);
    display = Display::Build(engine::GameObject::Create("Board"), "Place", {});
  }
  engine::Ref<LeaderboardPositionInfoManager> manager;
  engine::Ref<Display> display;
};

TEST_F(LeaderboardPositionsTest, TheCacheAnswersAtOnceAndAStoredPlaceReplacesTheOldOneAtTheEnd) {
  manager->AddPlayerPositionFromExternalSource(Place("a", 3));
  manager->AddPlayerPositionFromExternalSource(Place("b", 5));
  manager->AddPlayerPositionFromExternalSource(std::nullopt);
  // The second "a" removes the first and goes to the end, so the order becomes "b", "a"; the empty
  // position in between adds nothing.
  manager->AddPlayerPositionFromExternalSource(Place("a", 1));
  ASSERT_EQ(manager->playerPositions.size(), 2u);
  EXPECT_EQ(manager->playerPositions[0].playerId, "b");
  EXPECT_EQ(manager->playerPositions[1].leadPositions.front().leaderboardIndex, 1);
  EXPECT_FALSE(manager->TryGetPlayerFromCachedList("A")) << "ids compare exactly";

  // The counter shows that the callback ran exactly once before the call returned; the zero
  // request count shows that the list alone answered.
  int answers = 0;
  manager->GetPlayerPostion("a", [&](const std::optional<Position>& p) {
    ++answers;
    ASSERT_TRUE(p);
    EXPECT_EQ(p->leadPositions.front().leaderboardIndex, 1);
  });
  EXPECT_EQ(answers, 1) << "in the same call";
  EXPECT_EQ(manager->requestsSent(), 0);
  manager->ClearPlayerCache();
  EXPECT_TRUE(manager->playerPositions.empty());
}

TEST_F(LeaderboardPositionsTest, TheDisplayShowsACachedPlaceWithItsGainAndKeepsItsDotsWithoutAnId) {
  manager->AddPlayerPositionFromExternalSource(Place("a", 8));
  // Old index 11 against new index 8 gives "9 place" and a badge of 3. The checks follow without
  // an engine step because the cached answer arrives inside the call.
  display->FetchPlayerInfo("a", Display::OldPositionInfo{true, Place("a", 11)});
  EXPECT_EQ(display->myLabel->text(), "9 place");
  ASSERT_TRUE(display->myPosition);
  EXPECT_TRUE(display->leadPosChangeObject->activeSelf());
  EXPECT_EQ(display->leadPosChangeLabel->text(), "3");
  EXPECT_FALSE(display->isLoading());

  // Without an id the dots run on: ".", "..", "...", "." each half second.
  display->FetchPlayerInfo("", std::nullopt);
  // The second fetch must undo everything the first one showed: the place, the badge and the text.
  EXPECT_FALSE(display->myPosition);
  EXPECT_FALSE(display->leadPosChangeObject->activeSelf());
  EXPECT_EQ(display->myLabel->text(), "");
  std::vector<std::string> dots{display->myLoader->text()};
  for (int i = 0; i < 3; ++i) {
    // Four steps of 0.125 make exactly 0.5, with no rounding in binary floats, so each round
    // advances the dots once. The fourth text wraps back to a single dot.
    for (int f = 0; f < 4; ++f) engine::Runtime::Step(0.125f);
    dots.push_back(display->myLoader->text());
  }
  EXPECT_EQ(dots, (std::vector<std::string>{".", "..", "...", "."}));
  EXPECT_TRUE(display->myLoader->gameObject()->activeSelf());

  // Hidden: the dots stop and the place is forgotten.
  display->gameObject()->SetActive(false);
  EXPECT_FALSE(display->isLoading());
  EXPECT_FALSE(display->myLoader->gameObject()->activeSelf());
}

}  // namespace
