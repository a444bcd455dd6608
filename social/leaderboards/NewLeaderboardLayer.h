#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "screens/navigation/UILayer.h"
#include "services/models/LeadRecords.h"

namespace ui {
class Label;
class Sprite;
class Table;
class ScrollView;
}  // namespace ui
class LeaderboardEntry;
class LeaderboardsButton;
class EntriesBehindPlayer;
class WinningsDisplayLayer;
class PrizeHeader;

// The league screen of the segmented competition: it always asks for the segmented reply and
// shows a segmented board as its rank ranges, each under a prize header, and a plain board as on
// the leaderboards screen. Rows outside the list's visible area are switched off every frame.
class NewLeaderboardLayer : public UILayer {
 public:
  static constexpr const char* kTypeName = "NewLeaderboardLayer";
  static constexpr const char* kPrizeHeaderTemplate = "LeaderboardPrizeHeader";
  static constexpr size_t kMaxRows = 1000;

  engine::Ref<engine::GameObject> loadingText;
  engine::Ref<engine::GameObject> noInternetText;
  engine::Ref<engine::GameObject> leadEntryObject;
  engine::Ref<LeaderboardEntry> playerEntry;
  engine::Ref<engine::GameObject> leadEntryUnavailableObject;
  engine::Ref<ui::Label> leagueNameLabel;
  engine::Ref<engine::GameObject> timerObject;
  engine::Ref<ui::Label> timerLabel;
  engine::Ref<ui::Table> tabTable;
  engine::Ref<ui::ScrollView> tabView;
  engine::Ref<ui::Table> leadTable;
  engine::Ref<ui::ScrollView> leadView;
  engine::Ref<EntriesBehindPlayer> behindPlayer;
  engine::Ref<engine::GameObject> nonSegmentedPrizesDisplay;
  engine::Ref<ui::Label> prizeFirst, prizeSecond, prizeThird;
  engine::Ref<ui::Sprite> WinCurrency;
  engine::Ref<WinningsDisplayLayer> winningsDisplay;

  std::shared_ptr<const CombinationLeads> cachedLead;
  int64_t compEnd = 0;
  int activeTabId = 0;
  std::vector<engine::Ref<LeaderboardsButton>> tabButtons;
  std::vector<engine::Ref<LeaderboardEntry>> leadItems;
  std::vector<engine::Ref<engine::GameObject>> emptyEntries;
  std::vector<engine::Ref<PrizeHeader>> prizeHeaders;
  engine::Ref<engine::GameObject> playerItem;
  bool isPlayerInit = false;
  engine::Ref<engine::GameObject> activeAlignmentObject;

  static engine::Ref<NewLeaderboardLayer> Build(const engine::Ref<engine::GameObject>& root, const std::string& name);

  void OnTabButtonClick(int newActiveTabId);
  static bool HasRankings(const Lead::SegmentedLeaderboard& lead);

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  int usedRankingRows() const { return usedRankings_; }
  int usedHeaders() const { return usedHeaders_; }
  int usedGapRows() const { return usedGaps_; }
  int requestsMade() const { return requestsMade_; }
  int boardCount() const;
  // Builds the screen from the held reply (an empty one when none is held), as a reply does.
  void BuildScreen();

 private:
  void Fetch();
  void FillTabs();
  void FillList();
  void FillSegmented(const Lead::SegmentedLeaderboard& board);
  void FillPlain(const Lead::Leaderboard& board);
  void AddRow(int k, int position, const Lead::Leaderboard::Ranking& ranking, const std::string& playerId);
  engine::Ref<LeaderboardEntry> PooledEntry(int k);
  void DestroyNotRankedRow();
  void MakeNotRankedRow(int position);
  void FillPlayerBar(const Lead::Leaderboard::Ranking* ranking);
  const Lead::Leaderboard::Ranking* ActivePlayer() const;
  void FillPrizes();
  void FillLeagueName();
  void UpdateCountdown();
  void HideRowsOutsideView();
  const Lead::SegmentedLeaderboard* ActiveSegmented() const;
  const Lead::Leaderboard* ActivePlain() const;

  int usedRankings_ = 0;
  int usedHeaders_ = 0;
  int usedGaps_ = 0;
  int requestsMade_ = 0;
  std::string lastCountdown_;
};
