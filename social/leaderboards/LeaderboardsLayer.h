#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Seam.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/math/Color.h"
#include "screens/navigation/UILayer.h"
#include "social/leaderboards/LeaderboardsAdapter.h"

namespace ui {
class Label;
class Sprite;
class Table;
class ScrollView;
class Widget;
}  // namespace ui
class LeaderboardEntry;
class LeaderboardsButton;
class LeaderboardSegmentedPrizeEntry;
class EntriesBehindPlayer;
class WinningsDisplayLayer;

// The competition's leaderboards: a tab per board, the rows of the active board (top places and
// the places around the player, gap rows, prize rows of segmented boards, the count of players
// below), the player bar, the first three prizes, the winnings, the league name and a countdown.
// It fetches the boards each time it opens, or shows a board set it was handed (LeaderboardSet).
// A board is cut to kMaxRows rankings (a line is logged) so a huge reply cannot flood the list.
class LeaderboardsLayer : public UILayer {
 public:
  static constexpr const char* kTypeName = "LeaderboardsLayer";
  static constexpr const char* kEntryTemplate = "LeaderboardEntryRow";
  static constexpr const char* kTabTemplate = "LeaderboardTab";
  static constexpr const char* kGapTemplate = "LeaderboardGapRow";
  static constexpr const char* kNotRankedTemplate = "LeaderboardNotRankedRow";
  static constexpr const char* kPrizeTemplate = "LeaderboardPrizeRow";
  static constexpr size_t kMaxRows = 1000;
  enum class DataProvider { NonSegmented = 0, Segmented = 1, Test = 2 };

  DataProvider dataProvider = DataProvider::Segmented;
  engine::Ref<ui::Table> tabTable;
  engine::Ref<ui::ScrollView> tabView;
  engine::Ref<ui::Table> leadTable;
  engine::Ref<ui::ScrollView> leadView;
  engine::Ref<LeaderboardEntry> playerEntry;
  engine::Ref<engine::GameObject> leadEntryObject;
  engine::Ref<engine::GameObject> leadEntryUnavailableObject;
  engine::Ref<engine::GameObject> prizesPanel;
  engine::Ref<ui::Label> prizeFirst, prizeSecond, prizeThird;
  engine::Ref<ui::Sprite> WinCurrency;
  engine::Ref<engine::GameObject> timerObject;
  engine::Ref<ui::Label> timerLabel;
  engine::Ref<ui::Label> leagueNameLabel;
  engine::Ref<WinningsDisplayLayer> winningsDisplay;
  engine::Ref<engine::GameObject> loadingText;
  engine::Ref<engine::GameObject> noInternetText;
  engine::Ref<EntriesBehindPlayer> behindPlayer;
  bool shouldAlignInUpdate = false;

  std::shared_ptr<LeaderboardsAdapter> cachedLead;
  int activeTabId = 0;
  // Local wall-clock ticks of the competition's end; 0 while unset.
  int64_t compEnd = 0;
  std::vector<engine::Ref<LeaderboardsButton>> tabButtons;
  std::vector<engine::Ref<LeaderboardEntry>> leadItems;
  std::vector<engine::Ref<LeaderboardSegmentedPrizeEntry>> prizeItems;
  std::vector<engine::Ref<engine::GameObject>> emptyEntries;
  engine::Ref<engine::GameObject> playerItem;
  bool isPlayerInit = false;
  engine::Ref<engine::GameObject> activeAlignmentObject;

  // The seam of what the screen does to the menu around it when it opens (the shell hides the
  // menu header).
  struct MenuHeaderHider : SeamCall<void()> {
    using SeamCall::SeamCall;
  };

  // The screen named `name` under root (hidden), with its templates registered.
  static engine::Ref<LeaderboardsLayer> Build(const engine::Ref<engine::GameObject>& root, const std::string& name);

  void LeaderboardSet(std::shared_ptr<LeaderboardsAdapter> lead);
  void OnTabButtonClick(int newActiveTabId);
  void ShowInfo();
  // Shows each used row exactly while it lies inside the list's visible area.
  void HideInvisibleWidgets();
  // "Ends in: ..." or "Competition ended".
  std::string CountdownText() const { return CountdownFor(compEnd); }
  static std::string CountdownFor(int64_t compEnd);

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // Rows the current filling uses.
  int usedRankingRows() const { return usedRankings_; }
  int usedGapRows() const { return usedGaps_; }
  int usedPrizeRows() const { return usedPrizes_; }
  int requestsMade() const { return requestsMade_; }

 private:
  void ShowLoading();
  void Fetch();
  void BuildScreen();
  void FillTabs();
  void FillList();
  void FillPlain(const Lead::Leaderboard& board, const std::string& playerId);
  void FillSegmented(const Lead::SegmentedLeaderboard& board, const std::string& playerId);
  void AddRankingRow(int k, int position, const Lead::Leaderboard::Ranking& ranking, const std::string& playerId,
                     engine::Color colour);
  engine::Ref<LeaderboardEntry> PooledEntry(int k);
  engine::Ref<engine::GameObject> PooledGap(int g);
  engine::Ref<LeaderboardSegmentedPrizeEntry> PooledPrize(int q);
  void DestroyNotRankedRow();
  void AlignList();
  void FillPlayerBar();
  void FillPrizes();
  void FillLeagueName();
  void FillWinnings();
  void UpdateCountdown();
  void HideAllRows();
  LeaderboardsAdapter::SingleLeaderboardAdapter* ActiveBoard() const;

  int usedRankings_ = 0;
  int usedGaps_ = 0;
  int usedPrizes_ = 0;
  int requestsMade_ = 0;
  std::string lastCountdown_;
};
