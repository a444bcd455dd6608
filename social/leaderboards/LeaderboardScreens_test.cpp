// The leaderboard screens' lists, bars, tabs and countdown filled from handed-over board sets, and
// the prizes pop-up; the fetches against the stand-in are in the menu scene's tests.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/config/SettingsUI.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/WallClock.h"
#include "progression/testing/SavedPlayerTest.h"
#include "screens/UITools.h"
#include "social/leaderboards/LeaderboardRows.h"
#include "social/leaderboards/LeaderboardsAdapter.h"
#include "social/leaderboards/LeaderboardsLayer.h"
#include "social/leaderboards/NewLeaderboardLayer.h"
#include "social/leaderboards/PrizesPopUpLayer.h"
#include "ui/Label.h"
#include "ui/Sprite.h"
#include "ui/Table.h"

namespace {

using engine::GameObject;
using engine::Ref;

// The index counts from zero, so index 9 is shown as "10.". An empty id becomes "p" plus the
// index, which is how the tests name a row's player: "p10" is the row at index 10.
Lead::Leaderboard::Ranking Ranking(int32_t index, std::string id = "", std::string name = "Player") {
  Lead::Leaderboard::Ranking r;
  r.leaderboardIndex = index;
  r.playerId = id.empty() ? "p" + std::to_string(index) : id;
  r.name = std::move(name);
  r.score = "1500";
  r.stars = "1200";
  return r;
}

Lead::Leaderboard::Prize Prize(std::string name, int coins, int cash) {
  Lead::Leaderboard::Prize p;
  p.name = std::move(name);
  p.prize_coins = coins;
  p.prize_cash = cash;
  return p;
}

// The shown rows of a list, in the table's order: a ranking row's place, "gap", "not ranked",
// "prize <name>", or the count row's text.
std::vector<std::string> Rows(const Ref<ui::Table>& table) {
  std::vector<std::string> out;
  const auto parent = table->transform();
  for (int i = 0; i < parent->childCount(); ++i) {
    const Ref<GameObject> row = parent->GetChild(i)->gameObject();
    // The screens keep surplus rows as inactive children of the table for later use, so without
    // this check rows from an earlier board would be counted.
    if (!row->activeSelf()) continue;
    if (auto entry = row->GetComponent<LeaderboardEntry>()) {
      out.push_back(entry->rankLabel->text());
    } else if (auto prize = row->GetComponent<LeaderboardSegmentedPrizeEntry>()) {
      out.push_back("prize " + prize->prizeLabel->text());
    } else if (auto header = row->GetComponent<PrizeHeader>()) {
      out.push_back("header " + header->prizeName->text() + ": " + header->prizeRewards->text());
    } else if (auto behind = row->GetComponent<EntriesBehindPlayer>()) {
      out.push_back(behind->label->text());
    } else if (row->name().size() == 8 && row->transform()->childCount() > 0 &&
               row->transform()->GetChild(0)->gameObject()->name() == "Dots") {
      // A gap row is told by its shape: a name of eight characters and a first child named "Dots".
      out.push_back("gap");
    } else {
      // Whatever matches none of the checks above lands here, so a new kind of row would be
      // reported as "not ranked" until it gets its own branch.
      out.push_back("not ranked");
    }
  }
  return out;
}

// Both screens are built under one root for each test and start without a board. A test fills them
// through LeaderboardSet, or through cachedLead and BuildScreen.
class ScreensTest : public SavedPlayerTest {
 protected:
  void SetUp() override {
    SavedPlayerTest::SetUp();
    root = GameObject::Create("Root");
    boards = LeaderboardsLayer::Build(root, "Leaderboards");
    league = NewLeaderboardLayer::Build(root, "League");
  }
  Ref<GameObject> root;
  Ref<LeaderboardsLayer> boards;
  Ref<NewLeaderboardLayer> league;
};

// Builds a one-board reply with one of three player states. An empty id leaves the player unset,
// an id among the rows copies that row, and another id gives a player with index -1, who has no
// place. The total is independent of the number of rows, so a board can claim 250 players while
// listing six.
Lead PlainLead(std::vector<int32_t> indices, int32_t total, std::string playerId) {
  Lead lead;
  lead.compEndTimestamp = 3600;
  auto& board = lead.leaderboards.emplace_back();
  board.name = "World";
  for (int32_t i : indices) board.rankings.push_back(Ranking(i));
  board.totalInLead = total;
  if (!playerId.empty()) {
    const auto found = std::find_if(board.rankings.begin(), board.rankings.end(),
                                    [&](const auto& r) { return r.playerId == playerId; });
    board.player = found != board.rankings.end() ? *found : Ranking(-1, playerId);
  }
  return lead;
}

// The count row is the total minus the last place shown: index 11 is place 12, so a total of 250
// leaves 238, and a total of 12 leaves nothing to show. The jump from index 2 to 9 makes the gap
// row.
TEST_F(ScreensTest, PlainBoardsListPlacesGapsTheNotRankedRowAndTheCountBelow) {
  const struct {
    const char* what;
    std::vector<int32_t> indices;
    int32_t total;
    std::string player;
    std::vector<std::string> rows;
  } cases[] = {
      {"gap between 3 and 10, count below",
       {0, 1, 2, 9, 10, 11},
       250,
       "p10",
       {"1.", "2.", "3.", "gap", "10.", "11.", "12.", "238 more players"}},
      {"the last place shown is the last place",
       {0, 1, 2, 9, 10, 11},
       12,
       "p10",
       {"1.", "2.", "3.", "gap", "10.", "11.", "12."}},
      {"not among the rows: the not-ranked row, no count", {0, 1, 2}, 250, "someone", {"1.", "2.", "3.", "not ranked"}},
      {"no player at all", {0, 1}, 250, "", {"1.", "2.", "not ranked"}},
  };
  for (const auto& c : cases) {
    // The same screen is refilled for each case, so this also checks that rows of the previous
    // case, such as its count row, go away.
    boards->LeaderboardSet(std::make_shared<LeaderboardsAdapter>(PlainLead(c.indices, c.total, c.player)));
    EXPECT_EQ(Rows(boards->leadTable), c.rows) << c.what;
    // The bar: the player's own entry only when the board's player has a place.
    const bool ranked = c.player == "p10";
    // A player with index -1 and a missing player look the same here: both hide the entry and show
    // the unavailable object.
    EXPECT_EQ(boards->leadEntryObject->activeSelf(), ranked) << c.what;
    EXPECT_EQ(boards->leadEntryUnavailableObject->activeSelf(), !ranked) << c.what;
    EXPECT_EQ(boards->leagueNameLabel->text(), "World League");
  }
  // The player's row is marked, the others are not.
  boards->LeaderboardSet(std::make_shared<LeaderboardsAdapter>(PlainLead({0, 1, 2}, 3, "p1")));
  // The id "p1" belongs to index 1, so the second item is the marked one.
  EXPECT_FALSE(boards->leadItems[0]->highlight->gameObject()->activeSelf());
  EXPECT_TRUE(boards->leadItems[1]->highlight->gameObject()->activeSelf());
  EXPECT_EQ(boards->playerItem, boards->leadItems[1]->gameObject());
}

TEST_F(ScreensTest, SegmentedBoardsListPrizeRowsInTheirColoursAndSkipEmptyRanges) {
  auto settings = std::make_shared<SettingsUI>();
  settings->colorsForPrizes = {{engine::Color(1, 0, 0, 1), engine::Color(0.5f, 0, 0, 1), ""},
                               {engine::Color(0, 1, 0, 1), engine::Color(0, 0.5f, 0, 1), ""}};
  // The colours are put in place before the board is filled, so that the fill finds them.
  SettingsUI::SetInstance(settings);
  CombinationLeads lead;
  auto& board = lead.segmentedLeaderboards.emplace_back();
  board.name = "Elite";
  // Without a prize the range's prizes field stays unset, which differs from a prize whose amounts
  // are zero.
  auto range = [](std::string name, std::vector<int32_t> players, bool prize) {
    Lead::SegmentedLeaderboard::RankRange r;
    r.name = std::move(name);
    for (int32_t i : players) r.players.push_back(Ranking(i));
    if (prize) r.prizes = Prize(r.name, 100, 1);
    return r;
  };
  board.rankRange = {range("Open", {0}, false), range("Gold", {1, 2}, true), range("Empty", {}, true),
                     range("Rest", {3}, false)};
  boards->LeaderboardSet(std::make_shared<LeaderboardsAdapter>(std::move(lead)));
  // The prize row stands above its range's players. "Empty" has a prize but no players and yields
  // no row at all, unlike on the league screen, which gives such a range a header.
  EXPECT_EQ(Rows(boards->leadTable), (std::vector<std::string>{"1.", "prize Gold", "2.", "3.", "4."}));
  const engine::Color black(0, 0, 0, 1);
  // Ranking rows use the colour halfway to black: red (1, 0, 0, 1) becomes (0.5, 0, 0, 1), with
  // alpha unchanged.
  auto faded = [&](engine::Color c) { return engine::Color::Lerp(c, black, 0.5f); };
  // White before the first prize, then the first colour set, kept by a range without a prize.
  EXPECT_EQ(boards->leadItems[0]->rankBck->color(), faded(engine::Color(1, 1, 1, 1)));
  // leadItems counts ranking rows only, so item 1 is place 2 in "Gold" and item 3 is place 4 in
  // "Rest". The latter is still red because the skipped "Empty" range does not move on to the
  // green set.
  EXPECT_EQ(boards->leadItems[1]->rankBck->color(), faded(engine::Color(1, 0, 0, 1)));
  EXPECT_EQ(boards->leadItems[3]->rankBck->color(), faded(engine::Color(1, 0, 0, 1)));
  EXPECT_EQ(boards->prizeItems[0]->background->color(), engine::Color(1, 0, 0, 1));
  EXPECT_EQ(boards->prizeItems[0]->coinsLabel->text(), "100");
  // No top-three panel, no count row, no not-ranked row on a segmented board.
  EXPECT_FALSE(boards->prizesPanel->activeSelf());
  // The settings instance is shared by the whole process, so it is reset to keep these colours out
  // of later tests.
  SettingsUI::ResetInstance();
}

TEST_F(ScreensTest, TabsSwitchBoardsAndPoolsOnlyGrow) {
  Lead lead;
  auto& a = lead.leaderboards.emplace_back();
  a.name = "Twenty";
  for (int i = 0; i < 20; ++i) a.rankings.push_back(Ranking(i));
  a.prizes = {Prize("1st", 0, 50), Prize("2nd", 0, 20), Prize("3rd", 0, 5)};
  // This second emplace_back may reallocate the vector and leave the reference a dangling, so the
  // first board has to be complete before this line.
  auto& b = lead.leaderboards.emplace_back();
  b.name = "Five";
  for (int i = 0; i < 5; ++i) b.rankings.push_back(Ranking(i));
  b.winnings = Prize("Top 5", 2500000, 0);
  boards->activeTabId = 3;
  boards->LeaderboardSet(std::make_shared<LeaderboardsAdapter>(std::move(lead)));
  // A tab id beyond the boards falls back to the first.
  EXPECT_EQ(boards->activeTabId, 0);
  ASSERT_EQ(boards->tabButtons.size(), 2u);
  EXPECT_TRUE(boards->tabButtons[0]->isActive());
  EXPECT_EQ(boards->tabButtons[1]->thisLabel->text(), "Five");
  // Three prizes paying no coins: the panel shows cash.
  EXPECT_TRUE(boards->prizesPanel->activeSelf());
  EXPECT_EQ(boards->prizeFirst->text(), "50");
  EXPECT_EQ(boards->WinCurrency->spriteName(), "money 7");
  // A plain board's winnings are never absent: no prize name, nothing won.
  EXPECT_EQ(boards->winningsDisplay->place->text(), "");
  EXPECT_EQ(boards->winningsDisplay->coins->text(), "0");
  // Twenty rows and the not-ranked row.
  EXPECT_EQ(Rows(boards->leadTable).size(), 21u);
  // Clicking goes from twenty rows to five, which shows that the surplus items are hidden and
  // kept, not destroyed.
  boards->tabButtons[1]->OnClick();
  EXPECT_TRUE(boards->tabButtons[1]->isActive());
  EXPECT_FALSE(boards->tabButtons[0]->isActive());
  EXPECT_EQ(Rows(boards->leadTable).size(), 6u);  // five rows and the not-ranked row
  EXPECT_EQ(boards->leadItems.size(), 20u);
  for (size_t i = 5; i < 20; ++i) EXPECT_FALSE(boards->leadItems[i]->gameObject()->activeSelf());
  // The second board has no prizes, so the panel that the first board opened must close again.
  EXPECT_FALSE(boards->prizesPanel->activeSelf());
  EXPECT_EQ(boards->winningsDisplay->place->text(), "Top 5");
  // The short form cuts rather than rounds: 2500000 gives "2M", not "3M".
  EXPECT_EQ(boards->winningsDisplay->coins->text(), "2M");
  EXPECT_EQ(boards->leagueNameLabel->text(), "Five League");
  // A null prize gives the "No Winnings" text, whereas a board without winnings hands over an
  // empty ClientPrize and so shows a blank name and "0".
  boards->winningsDisplay->UpdateWinnings(nullptr);
  EXPECT_EQ(boards->winningsDisplay->place->text(), "No Winnings");
}

TEST_F(ScreensTest, TheCountdownIsUnsetEndedOrRunningOnTheInjectedClock) {
  // The clock is fixed, in ticks of 100 nanoseconds (ten million a second), so time moves only
  // through Advance and the texts below are exact.
  engine::ScopedWallClock clock(engine::WallClock::kUnixEpochTicks + int64_t{1'700'000'000} * 10'000'000, 0);
  // No board has been set yet, so the placeholder text is expected.
  EXPECT_EQ(boards->CountdownText(), "Ends in: --h --m --s");
  Lead lead = PlainLead({0}, 1, "p0");
  // Despite its name, compEndTimestamp is the number of seconds left when the board is set, not a
  // date. Here it is 190987 seconds.
  lead.compEndTimestamp = 2 * 86400 + 5 * 3600 + 3 * 60 + 7;
  boards->LeaderboardSet(std::make_shared<LeaderboardsAdapter>(std::move(lead)));
  EXPECT_EQ(boards->timerLabel->text(), "Ends in: 2d 5h 3m 7s");
  engine::WallClock::Advance(int64_t{7} * engine::WallClock::kTicksPerSecond);
  // The later texts come from a frame update, so the screen is made active and one frame is
  // stepped after the clock moves.
  boards->gameObject()->SetActive(true);
  engine::Runtime::Step(0.016f);
  // After 7 seconds the seconds part is zero and is left out, but the space after the minutes
  // stays.
  EXPECT_EQ(boards->timerLabel->text(), "Ends in: 2d 5h 3m ");
  // Three days exceed the 2 days, 5 hours and 3 minutes still left, so the end is passed, not just
  // reached.
  engine::WallClock::Advance(int64_t{3} * 86400 * engine::WallClock::kTicksPerSecond);
  engine::Runtime::Step(0.016f);
  EXPECT_EQ(boards->timerLabel->text(), "Competition ended");
}

TEST_F(ScreensTest, BackEndTextsAreShownEscapedAndHugeBoardsAreCut) {
  Lead lead;
  auto& board = lead.leaderboards.emplace_back();
  board.name = "[FF0000]Red";
  for (int i = 0; i < 1200; ++i) board.rankings.push_back(Ranking(i, "", "[00FF00]Eve Smith"));
  boards->LeaderboardSet(std::make_shared<LeaderboardsAdapter>(std::move(lead)));
  // The bracketed code is still in the processed text, so it is shown as plain characters instead
  // of colouring the label.
  EXPECT_EQ(boards->leagueNameLabel->processedText(), "[FF0000]Red League");
  // Only the first word of a player's name is shown, so "Eve Smith" becomes "Eve".
  EXPECT_EQ(boards->leadItems[0]->nameLabel->processedText(), "[00FF00]Eve");
  // Both the rows in use and the pool stop at kMaxRows, though the reply holds 1200 rankings.
  EXPECT_EQ(boards->usedRankingRows(), static_cast<int>(LeaderboardsLayer::kMaxRows));
  EXPECT_EQ(boards->leadItems.size(), LeaderboardsLayer::kMaxRows);
}

TEST_F(ScreensTest, TheLeagueScreenShowsRangesUnderHeadersAndPlainBoardsWithTheirPanel) {
  CombinationLeads lead;
  auto& s = lead.segmentedLeaderboards.emplace_back();
  s.name = "Seg";
  Lead::SegmentedLeaderboard::RankRange first;
  first.name = "Champion";
  first.prizes = Prize("Champion", 1500, 20);
  first.players = {Ranking(0)};
  Lead::SegmentedLeaderboard::RankRange empty;
  empty.name = "Nobody";
  Lead::SegmentedLeaderboard::RankRange rest;
  rest.name = "Rest";
  rest.players = {Ranking(1, "me"), Ranking(2)};
  s.rankRange = {first, empty, rest};
  s.player = Ranking(1, "me");
  // Appending an element of the same vector is allowed, but s may dangle afterwards, so the copy
  // is renamed through back().
  lead.segmentedLeaderboards.push_back(s);
  lead.segmentedLeaderboards.back().name = "Seg2";
  auto& plain = lead.nonSegmentedLeaderboards.emplace_back();
  plain.name = "Plain";
  plain.rankings = {Ranking(0), Ranking(5)};
  plain.prizes = {Prize("a", 1000, 0), Prize("b", 500, 0), Prize("c", 100, 0)};
  plain.totalInLead = 0;
  plain.player = Ranking(5, "p5");
  // Filling the cache directly takes the place of a fetch, and BuildScreen then works from it.
  league->cachedLead = std::make_shared<CombinationLeads>(lead);
  // Built as a reply would be.
  league->BuildScreen();
  EXPECT_EQ(league->boardCount(), 3);
  // Each range gets a header, even without players or a prize, in which case the amounts read 0.
  // Coins are shortened here too: 1500 gives "1k".
  EXPECT_EQ(Rows(league->leadTable),
            (std::vector<std::string>{"header Champion: 1k coins, 20 cash", "1.", "header Nobody: 0 coins, 0 cash",
                                      "header Rest: 0 coins, 0 cash", "2.", "3."}));
  EXPECT_FALSE(league->nonSegmentedPrizesDisplay->activeSelf());
  // Item 1 is place 2, the fifth row shown when headers are counted, and its object's name is that
  // number padded to eight digits.
  EXPECT_EQ(league->leadItems[1]->gameObject()->name(), "00000005");
  // Two segmented boards come first, so tab 2 is the plain board. Its indices 0 and 5 leave a gap
  // between places 1 and 6.
  league->OnTabButtonClick(2);
  // Headers hidden, a gap row, no count row when the board has no total.
  EXPECT_EQ(Rows(league->leadTable), (std::vector<std::string>{"1.", "gap", "6."}));
  EXPECT_TRUE(league->nonSegmentedPrizesDisplay->activeSelf());
  EXPECT_EQ(league->prizeFirst->text(), "1k");
  EXPECT_EQ(league->WinCurrency->spriteName(), "money 4");
  // Going back to a segmented board must release the gap row: it stays in emptyEntries but is
  // inactive.
  league->OnTabButtonClick(0);
  EXPECT_EQ(league->usedGapRows(), 0);
  for (const auto& gap : league->emptyEntries) EXPECT_FALSE(gap->activeSelf());
}

TEST_F(ScreensTest, ThePrizesPopUpFillsOneRowPerBoardAndCompletesOnceWhenClosed) {
  auto popup = PrizesPopUpLayer::Build(root, "PrizesPopUp");
  // ClientPrize keeps a pointer to the prize it converts, so both prizes are named locals that
  // outlive the calls below, not temporaries.
  const auto coinsPrize = Prize("Top 5%", 1500, 0);
  const auto cashPrize = Prize("Podium", 0, 20);
  int done = 0;
  popup->Init({{"World", LeaderboardsAdapter::ClientPrize(&coinsPrize)}}, [&] { ++done; });
  EXPECT_EQ(popup->dialogWidget->height(), 420);
  EXPECT_EQ(popup->winningsEntries[0]->winnings->text(), "1k");
  EXPECT_TRUE(popup->winningsEntries[0]->coinsObject->activeSelf());
  EXPECT_EQ(popup->winningsEntries[0]->compName->text(), "World League");
  // A second Init refills the same pop-up. Row 0 changes from coins to cash, so its coins object
  // has to be switched off again.
  popup->Init({{"World", LeaderboardsAdapter::ClientPrize(&cashPrize)},
               {"World", LeaderboardsAdapter::ClientPrize(&coinsPrize)}},
              [&] { ++done; });
  EXPECT_EQ(popup->dialogWidget->height(), 512);
  EXPECT_EQ(popup->shownRows(), 2);
  EXPECT_EQ(popup->winningsEntries[0]->winnings->text(), "20");
  EXPECT_TRUE(popup->winningsEntries[0]->cashObject->activeSelf());
  EXPECT_FALSE(popup->winningsEntries[0]->coinsObject->activeSelf());
  // The totals add up each currency over both rows: 0 + 1500 coins and 20 + 0 cash.
  EXPECT_EQ(popup->totalWinnings.coins, 1500);
  EXPECT_EQ(popup->totalWinnings.cash, 20);
  popup->gameObject()->SetActive(true);
  // Searching backwards from position 0 tests for a prefix, so the rest of the text is left open.
  EXPECT_EQ(popup->subHeader->text().rfind("Congrats! ", 0), 0u);
  // Deactivating the pop-up is what closes it. It is then opened and closed again to show that the
  // callback does not run a second time.
  popup->gameObject()->SetActive(false);
  popup->gameObject()->SetActive(true);
  popup->gameObject()->SetActive(false);
  EXPECT_EQ(done, 1);
  PrizesPopUpLayer::WinningsParticle coins;
  coins.coins = 1;
  // A particle is active when the total contains its currency: there are 1500 coins but no tokens.
  EXPECT_TRUE(coins.isActive(popup->totalWinnings));
  PrizesPopUpLayer::WinningsParticle diamonds;
  diamonds.tokens = 1;
  EXPECT_FALSE(diamonds.isActive(popup->totalWinnings));
}

}  // namespace
