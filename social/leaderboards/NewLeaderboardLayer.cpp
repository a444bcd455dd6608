/*
 * Shows segmented and plain boards together behind one row of tabs, reading the reply structures
 * directly instead of through an adapter. Fetch stores the reply in cachedLead and calls
 * BuildScreen, which fills tabs, list, player bar, prizes and league name for activeTabId; tab
 * numbers run through the segmented boards first and the plain ones after them. Rows and headers
 * are pooled and renamed on each filling, since their names decide their order in the table. Every
 * frame, Update refreshes the countdown, switches off rows outside the view and shows the player
 * bar only while the player's own row is below it. Build must come first, and OnDisable releases
 * the reply so that the next opening asks again.
 */
#include "social/leaderboards/NewLeaderboardLayer.h"

#include <algorithm>
#include <cctype>

#include "core/ZbFormat.h"
#include "core/config/GameConstants.h"
#include "engine/Log.h"
#include "engine/Templates.h"
#include "engine/Transform.h"
#include "platform/Ads.h"
#include "platform/ZbSupportMenu.h"
#include "progression/ZbPlayerSettings.h"
#include "save/records/PlayerModel.h"
#include "screens/ScreenParts.h"
#include "screens/UITools.h"
#include "screens/navigation/NavigationManager.h"
#include "services/backend/CompetitionRequests.h"
#include "services/backend/ServerRequest.h"
#include "services/backend/ZbServerRequestsBackend.h"
#include "social/leaderboards/BoardLayout.h"
#include "social/leaderboards/LeaderboardRows.h"
#include "social/leaderboards/LeaderboardsAdapter.h"
#include "social/leaderboards/LeaderboardsLayer.h"
#include "ui/Button.h"
#include "ui/ColorMarkup.h"
#include "ui/EventSystem.h"
#include "ui/Label.h"
#include "ui/Panel.h"
#include "ui/ScrollView.h"
#include "ui/Sprite.h"
#include "ui/Table.h"

// Defined in LeaderboardsLayer.cpp and declared in no header included here. It has to stay outside
// the unnamed namespace below, or it would name a different function and the link would fail.
void RegisterLeaderboardTemplates();

using namespace leaderboard_rows;
using engine::GameObject;
using engine::Ref;
using screen_parts::AddLabel;

namespace {

const engine::Color kWhite(1, 1, 1, 1);

Ref<ui::Widget> WidgetOf(const Ref<GameObject>& go) { return go ? go->GetComponent<ui::Widget>() : Ref<ui::Widget>(); }

// Texts are left empty because FillSegmented calls Init on a header each time it is reused.
void BuildPrizeHeader(Ref<GameObject> root) {
  auto header = root->AddComponent<PrizeHeader>();
  header->background = root->AddComponent<ui::Sprite>();
  header->background->SetDimensions(1400, 70);
  header->prizeName = AddLabel(root, "Name", "", {-400, 0, 0}, 0, {500, 50});
  header->prizeRewards = AddLabel(root, "Rewards", "", {300, 0, 0}, 0, {600, 50});
}

}  // namespace

Ref<NewLeaderboardLayer> NewLeaderboardLayer::Build(const Ref<GameObject>& root, const std::string& name) {
  // The ranking, tab, gap and "Not ranked yet" rows use the templates of LeaderboardsLayer, so
  // they are registered here as well; this screen then works even if the other one was never
  // built.
  RegisterLeaderboardTemplates();
  engine::Templates::Register(kPrizeHeaderTemplate, &BuildPrizeHeader);
  auto go = UITools::Child(root, name);
  // Inactive before the layer is added, so OnEnable cannot run until the widgets it uses exist and
  // the screen is opened.
  go->SetActive(false);
  go->AddComponent<ui::Panel>()->SetDepth(30);
  auto layer = go->AddComponent<NewLeaderboardLayer>();
  auto back = UITools::Child(go, "Back", {150, 1000, 0});
  back->AddComponent<ui::Sprite>()->SetDimensions(200, 80);
  back->AddComponent<ui::Collider>();
  back->AddComponent<ui::Button>()->onClick.push_back([] {
    if (auto navigation = NavigationManager::instance()) navigation->Pop(false, true);
  });
  AddLabel(back, "Label", "Back", {}, 0, {180, 50});
  BuildBoardLayout(go, layer.get(), layer->nonSegmentedPrizesDisplay);
  layer->loadingText = UITools::Child(go, "Loading", {960, 500, 0});
  AddLabel(layer->loadingText, "Label", "Loading...", {}, 0, {800, 50});
  layer->noInternetText = UITools::Child(go, "NoInternet", {960, 560, 0});
  AddLabel(layer->noInternetText, "Label", "No Internet Connection", {}, 0, {800, 50});
  layer->noInternetText->SetActive(false);
  return layer;
}

// A segmented board can have ranges and still list nobody, so the players of each range are
// checked, not just the number of ranges. A board without ranges gives false.
bool NewLeaderboardLayer::HasRankings(const Lead::SegmentedLeaderboard& lead) {
  return std::any_of(lead.rankRange.begin(), lead.rankRange.end(), [](const auto& r) { return !r.players.empty(); });
}

int NewLeaderboardLayer::boardCount() const {
  if (!cachedLead) return 0;
  return static_cast<int>(cachedLead->segmentedLeaderboards.size() + cachedLead->nonSegmentedLeaderboards.size());
}

// The first tab numbers belong to the segmented boards, so the tab number is the index itself. The
// pointer refers into cachedLead and must not be kept after that is replaced or reset.
const Lead::SegmentedLeaderboard* NewLeaderboardLayer::ActiveSegmented() const {
  if (!cachedLead || activeTabId < 0 || activeTabId >= static_cast<int>(cachedLead->segmentedLeaderboards.size()))
    return nullptr;
  return &cachedLead->segmentedLeaderboards[static_cast<size_t>(activeTabId)];
}

// Plain boards come after the segmented ones, so their index is the tab number less the segmented
// count. With 2 segmented and 3 plain boards, tab 3 is plain board 1, and tab 1 gives -1 and
// therefore null. For a valid tab exactly one of ActiveSegmented and ActivePlain is non-null.
const Lead::Leaderboard* NewLeaderboardLayer::ActivePlain() const {
  if (!cachedLead) return nullptr;
  const int s = static_cast<int>(cachedLead->segmentedLeaderboards.size());
  const int i = activeTabId - s;
  if (i < 0 || i >= static_cast<int>(cachedLead->nonSegmentedLeaderboards.size())) return nullptr;
  return &cachedLead->nonSegmentedLeaderboards[static_cast<size_t>(i)];
}

// Null when no board is active or when the board carries no entry for the player. FillPlayerBar
// accepts null and shows the unavailable version of the bar.
const Lead::Leaderboard::Ranking* NewLeaderboardLayer::ActivePlayer() const {
  if (const auto* s = ActiveSegmented()) return s->player.get();
  if (const auto* p = ActivePlain()) return p->player.get();
  return nullptr;
}

// A reply that is still held is only scrolled into place, which is what happens when one arrived
// while the screen was closed. Otherwise a connection is needed before the loading state is shown
// and a request goes out. Without one, only the text appears and nothing is requested.
void NewLeaderboardLayer::OnEnable() {
  UILayer::OnEnable();
  Ads::instance().hideBanner(true);
  engine::Log::Info("enabling leaderboards");
  UITools::SetActive(noInternetText, false);
  if (cachedLead) {
    // Boards without rankings have no rows to align, so the scroll positions are left alone for
    // them.
    if (boardCount() == 0) return;
    const auto* segmented = ActiveSegmented();
    if (segmented && !HasRankings(*segmented)) return;
    const auto* plain = ActivePlain();
    if (segmented || (plain && !plain->rankings.empty())) {
      if (!tabButtons.empty()) UITools::AlignToLeftOnScroll(WidgetOf(tabButtons[0]->gameObject()), tabView, 85, false);
      if (!leadItems.empty()) UITools::AlignToTopOnScroll(WidgetOf(leadItems[0]->gameObject()), leadView, 28);
    }
    return;
  }
  if (!ZbSupportMenu::instance().isNetworkConnected()) {
    UITools::SetActive(noInternetText, true);
    return;
  }
  UITools::SetActive(leadEntryObject, false);
  UITools::SetActive(leadEntryUnavailableObject, false);
  UITools::SetActive(loadingText, true);
  UITools::ChangeText(leagueNameLabel, "League Loading");
  UITools::SetActive(timerObject, false);
  Fetch();
}

void NewLeaderboardLayer::Fetch() {
  engine::Log::Info("Fetching leaderboard!");
  auto backend = ZbServerRequestsBackend::instance();
  if (!backend) return;
  auto& settings = ZbPlayerSettings::instance();
  std::string country = GameConstants::instance().CountryForFlag(settings.Model().flag).countryName;
  // The parameter is an unsigned char because std::tolower is undefined for negative char values.
  std::transform(country.begin(), country.end(), country.begin(), [](unsigned char c) { return std::tolower(c); });
  const Ref<NewLeaderboardLayer> self(this);
  ++requestsMade_;
  backend->GetSegmentedCompetitionLeaderboards(
      std::make_shared<ZbServerRequestsBackend::SegmentedLeaderboardsRequest>(settings.Level(), country),
      [self](ZbServerRequestsBackend::ServerRequest& request) {
        if (!self) return;
        const auto* reply = request.status == ZbServerRequestsBackend::ServerRequest::RequestStatus::Success
                                ? request.GetResponse<CombinationLeads>()
                                : nullptr;
        // A failed fetch never drops a reply that is already held.
        if (reply) {
          self->cachedLead = std::make_shared<const CombinationLeads>(*reply);
        } else {
          engine::Log::Warning("League leaderboards unavailable: " + request.errorMessage());
        }
        UITools::SetActive(self->loadingText, false);
        self->BuildScreen();
      });
}

void NewLeaderboardLayer::BuildScreen() {
  if (!cachedLead) cachedLead = std::make_shared<const CombinationLeads>();
  compEnd = ZbServerRequestsBackend::GetDateTimeCompEnd(cachedLead->compEndTimestamp);
  // Corrected before the fill methods run, as they look the board up by this index. A remembered
  // tab is kept as long as the new reply has that many boards; with no boards at all it is 0 and
  // each fill method handles the empty case.
  if (activeTabId < 0 || activeTabId >= boardCount()) activeTabId = 0;
  FillTabs();
  FillList();
  FillPlayerBar(ActivePlayer());
  FillPrizes();
  FillLeagueName();
  UpdateCountdown();
}

// Uses the same numbering as ActiveSegmented and ActivePlain, and the three must change together.
// With 2 segmented boards, tab 1 takes its name from segmented board 1 and tab 2 from plain board
// 0. Tabs left over from a larger reply are hidden, not removed.
void NewLeaderboardLayer::FillTabs() {
  const int count = boardCount();
  const int s = static_cast<int>(cachedLead->segmentedLeaderboards.size());
  for (int i = 0; i < count; ++i) {
    if (i >= static_cast<int>(tabButtons.size())) {
      auto made = engine::Templates::Instantiate(LeaderboardsLayer::kTabTemplate, tabTable->transform());
      made->SetName(std::to_string(i));
      auto tab = made->GetComponent<LeaderboardsButton>();
      tab->newLeadLayer = Ref<NewLeaderboardLayer>(this);
      tabButtons.push_back(tab);
    }
    const std::string& boardName = i < s ? cachedLead->segmentedLeaderboards[static_cast<size_t>(i)].name
                                         : cachedLead->nonSegmentedLeaderboards[static_cast<size_t>(i - s)].name;
    tabButtons[static_cast<size_t>(i)]->gameObject()->SetActive(true);
    tabButtons[static_cast<size_t>(i)]->InitButton(boardName, i, i == activeTabId);
  }
  for (size_t i = static_cast<size_t>(count); i < tabButtons.size(); ++i) tabButtons[i]->gameObject()->SetActive(false);
  tabTable->Reposition();
  if (count > 0) UITools::AlignToLeftOnScroll(WidgetOf(tabButtons[0]->gameObject()), tabView, 2, false);
}

// Adds rows until slot k exists and returns it. A reused row still shows its former ranking until
// AddRow fills it.
Ref<LeaderboardEntry> NewLeaderboardLayer::PooledEntry(int k) {
  while (static_cast<int>(leadItems.size()) <= k) {
    auto made = engine::Templates::Instantiate(LeaderboardsLayer::kEntryTemplate, leadTable->transform());
    leadItems.push_back(made->GetComponent<LeaderboardEntry>());
  }
  return leadItems[static_cast<size_t>(k)];
}

// isPlayerInit says whose row playerItem is: true for a pooled ranking row, which must not be
// destroyed, and false for the row made by MakeNotRankedRow. Called before each filling, while the
// flag still describes the previous one.
void NewLeaderboardLayer::DestroyNotRankedRow() {
  if (!isPlayerInit && playerItem) engine::Object::DestroyImmediate(playerItem);
  playerItem = {};
  activeAlignmentObject = {};
  isPlayerInit = false;
}

// Leaves isPlayerInit false on purpose of ownership: that is how DestroyNotRankedRow knows this
// row has to be destroyed. Call it only after the rankings are in and none of them was the
// player's.
void NewLeaderboardLayer::MakeNotRankedRow(int position) {
  playerItem = engine::Templates::Instantiate(LeaderboardsLayer::kNotRankedTemplate, leadTable->transform());
  playerItem->SetName(RowName(position));
  activeAlignmentObject = leadEntryUnavailableObject;
}

// k selects the pooled row and position gives its place among all rows, headers and gaps included.
// A match with the player's id makes this row the one that Update compares with the player bar.
void NewLeaderboardLayer::AddRow(int k, int position, const Lead::Leaderboard::Ranking& ranking,
                                 const std::string& playerId) {
  auto row = PooledEntry(k);
  row->gameObject()->SetName(RowName(position));
  row->gameObject()->SetActive(true);
  const bool isPlayer = playerId == ranking.playerId;
  row->InitEntry(ranking, isPlayer, kWhite);
  if (isPlayer) {
    playerItem = row->gameObject();
    activeAlignmentObject = leadEntryObject;
    isPlayerInit = true;
  }
}

void NewLeaderboardLayer::FillList() {
  if (boardCount() == 0) return;
  DestroyNotRankedRow();
  if (const auto* segmented = ActiveSegmented()) {
    FillSegmented(*segmented);
  } else if (const auto* plain = ActivePlain()) {
    FillPlain(*plain);
  }
  // Sorting by name has to precede the layout, because pooled rows, headers and gaps sit under the
  // table in the order they were first created.
  SortChildrenByName(leadTable->gameObject());
  leadTable->Reposition();
  // Only plain boards are scrolled here; a segmented board keeps the current scroll position. An
  // empty plain board is scrolled to its "Not ranked yet" row, the others to their first ranking.
  if (ActiveSegmented()) return;
  const auto* plain = ActivePlain();
  if (plain && plain->rankings.empty()) {
    if (playerItem) UITools::AlignToBottomOnScroll(WidgetOf(playerItem), leadView, 2);
  } else if (!leadItems.empty()) {
    UITools::AlignToTopOnScroll(WidgetOf(leadItems[0]->gameObject()), leadView, -5);
  }
}

// Gives each range a header followed by its players, all numbered in one sequence from 1. Ranges
// of 2 and 1 players give a header at 1, players at 2 and 3, a header at 4 and a player at 5. The
// position then stands at 6, which is free for the "Not ranked yet" row.
void NewLeaderboardLayer::FillSegmented(const Lead::SegmentedLeaderboard& board) {
  const std::string playerId = board.player ? board.player->playerId : std::string();
  int position = 1;
  int k = 0;
  size_t i = 0;
  for (; i < board.rankRange.size(); ++i) {
    const auto& range = board.rankRange[i];
    // Headers are indexed by range, so a range without players or prizes has its header too, and i
    // can serve as the used count afterwards.
    while (prizeHeaders.size() <= i) {
      auto made = engine::Templates::Instantiate(kPrizeHeaderTemplate, leadTable->transform());
      prizeHeaders.push_back(made->GetComponent<PrizeHeader>());
    }
    const auto& header = prizeHeaders[i];
    header->gameObject()->SetName(RowName(position));
    const LeaderboardsAdapter::ClientPrize prize(range.prizes.get());
    header->Init(range.name, prize.coins, prize.cash, kWhite);
    for (const auto& player : range.players) {
      // Leaves only the inner loop: once the limit is reached, later ranges add no players but
      // still get their headers.
      if (static_cast<size_t>(k) >= kMaxRows) break;
      ++position;
      AddRow(k, position, player, playerId);
      ++k;
    }
    ++position;
  }
  if (static_cast<size_t>(k) >= kMaxRows) engine::Log::Warning("League " + board.name + " cut to its first rows");
  for (size_t h = i; h < prizeHeaders.size(); ++h) prizeHeaders[h]->gameObject()->SetActive(false);
  for (size_t r = static_cast<size_t>(k); r < leadItems.size(); ++r) leadItems[r]->gameObject()->SetActive(false);
  for (const auto& gap : emptyEntries) gap->SetActive(false);
  usedRankings_ = k;
  usedHeaders_ = static_cast<int>(i);
  usedGaps_ = 0;
  if (!isPlayerInit) MakeNotRankedRow(position);
  if (behindPlayer) behindPlayer->gameObject()->SetActive(false);
}

// Puts a gap row wherever two neighbouring rankings are not consecutive. Indexes 0, 1, 2, 50 and
// 51 give rankings at places 0 to 2, a gap at 3 and rankings at 4 and 5. If the player is among
// them, the line counting the players below takes place 6.
void NewLeaderboardLayer::FillPlain(const Lead::Leaderboard& board) {
  const std::string playerId = board.player ? board.player->playerId : std::string();
  int p = 0;
  int g = 0;
  std::optional<int32_t> previous;
  size_t count = board.rankings.size();
  if (count > kMaxRows) {
    engine::Log::Warning("League " + board.name + " cut to " + std::to_string(kMaxRows) + " rankings");
    count = kMaxRows;
  }
  for (size_t k = 0; k < count; ++k) {
    const auto& ranking = board.rankings[k];
    // Compared in 64 bits, since the largest int32_t plus 1 would overflow. The first ranking
    // never has a gap above it.
    if (previous && int64_t{ranking.leaderboardIndex} != int64_t{*previous} + 1) {
      while (static_cast<int>(emptyEntries.size()) <= g)
        emptyEntries.push_back(engine::Templates::Instantiate(LeaderboardsLayer::kGapTemplate, leadTable->transform()));
      emptyEntries[static_cast<size_t>(g)]->SetActive(true);
      emptyEntries[static_cast<size_t>(g)]->SetName(RowName(p));
      ++p;
      ++g;
    }
    AddRow(static_cast<int>(k), p, ranking, playerId);
    ++p;
    previous = ranking.leaderboardIndex;
  }
  for (size_t k = count; k < leadItems.size(); ++k) leadItems[k]->gameObject()->SetActive(false);
  for (size_t i = static_cast<size_t>(g); i < emptyEntries.size(); ++i) emptyEntries[i]->SetActive(false);
  for (const auto& header : prizeHeaders) header->gameObject()->SetActive(false);
  usedRankings_ = static_cast<int>(count);
  usedHeaders_ = 0;
  usedGaps_ = g;
  if (!isPlayerInit) {
    MakeNotRankedRow(p);
    ++p;
  }
  int64_t below = 0;
  // Indexes start at 0, hence the extra 1: a total of 60 with last index 51 leaves 8, and with
  // last index 59 leaves 0, which hides the line. The comparison keeps the count from going
  // negative when the index is at or beyond the total.
  if (count > 0 && board.rankings[count - 1].leaderboardIndex < board.totalInLead)
    below = int64_t{board.totalInLead} - board.rankings[count - 1].leaderboardIndex - 1;
  const bool show = board.totalInLead != 0 && board.player && board.player->leaderboardIndex >= 0 && below != 0;
  if (behindPlayer) {
    if (show) {
      behindPlayer->ChangeText(std::to_string(below) + " more players");
      behindPlayer->gameObject()->SetName(RowName(p));
    }
    behindPlayer->gameObject()->SetActive(show);
  }
}

// Exactly one version of the bar is active afterwards. A negative index is treated like a missing
// entry, as the player has no rank to show.
void NewLeaderboardLayer::FillPlayerBar(const Lead::Leaderboard::Ranking* ranking) {
  if (boardCount() == 0 || !ranking || ranking->leaderboardIndex < 0) {
    UITools::SetActive(leadEntryObject, false);
    UITools::SetActive(leadEntryUnavailableObject, true);
    return;
  }
  UITools::SetActive(leadEntryUnavailableObject, false);
  UITools::SetActive(leadEntryObject, true);
  if (playerEntry) playerEntry->InitEntry(*ranking, true, kWhite);
}

// Segmented boards show prizes in their headers, so the panel is hidden for them. For other boards
// it stays visible even with fewer than three prizes and then reads "0". The first prize decides
// the currency of all three amounts and the sprite.
void NewLeaderboardLayer::FillPrizes() {
  if (ActiveSegmented()) {
    UITools::SetActive(nonSegmentedPrizesDisplay, false);
    return;
  }
  UITools::SetActive(nonSegmentedPrizesDisplay, true);
  const auto* plain = ActivePlain();
  const Ref<ui::Label> labels[] = {prizeFirst, prizeSecond, prizeThird};
  if (!plain || plain->prizes.size() < 3) {
    for (const auto& label : labels) UITools::ChangeText(label, "0");
    return;
  }
  const bool coins = plain->prizes[0].prize_coins > 0;
  for (size_t i = 0; i < 3; ++i) {
    const int amount = coins ? plain->prizes[i].prize_coins : plain->prizes[i].prize_cash;
    UITools::ChangeText(labels[i], ZbFormat::FormatWinnings(amount, 1000000, 1000));
  }
  UITools::ChangeSprite(WinCurrency, coins ? "money 4" : "money 7");
}

void NewLeaderboardLayer::FillLeagueName() {
  if (boardCount() == 0) {
    UITools::ChangeText(leagueNameLabel, "League Unavailable");
    UITools::SetActive(timerObject, false);
    return;
  }
  // With at least one board and a corrected tab index, one of the two lookups succeeds, so the
  // plain board can be read without a test when there is no segmented one.
  const std::string& boardName = ActiveSegmented() ? ActiveSegmented()->name : ActivePlain()->name;
  UITools::ChangeText(leagueNameLabel, ui::ColorMarkup::Escape(boardName) + " League");
  UITools::SetActive(timerObject, true);
}

void NewLeaderboardLayer::UpdateCountdown() {
  if (!timerLabel) return;
  std::string text = LeaderboardsLayer::CountdownFor(compEnd);
  // Runs every frame, while the text changes at most once a second, so the label is left alone
  // until it differs.
  if (text == lastCountdown_) return;
  lastCountdown_ = std::move(text);
  timerLabel->AssignText(lastCountdown_);
}

// Switches rows by whether they overlap the list's panel, touching edges included. Rows keep their
// names and places while they are off, so scrolling brings them back without a new filling. Only
// the used part of each pool is visited, since the rest holds data of earlier boards.
void NewLeaderboardLayer::HideRowsOutsideView() {
  if (loadingText && loadingText->activeSelf()) return;
  const Ref<ui::Panel> panel = leadView ? leadView->gameObject()->GetComponent<ui::Panel>() : Ref<ui::Panel>();
  if (!panel) return;
  const auto area = panel->worldCorners();
  auto show = [&area](const Ref<GameObject>& go) {
    const auto widget = WidgetOf(go);
    if (!widget) return;
    const auto c = widget->worldCorners();
    const bool inside = c[2].x >= area[0].x && c[0].x <= area[2].x && c[1].y >= area[0].y && c[0].y <= area[1].y;
    // SetActive is called only on a change, as this runs for each used row in every frame and most
    // rows keep their state.
    if (go->activeSelf() != inside) go->SetActive(inside);
  };
  for (int i = 0; i < usedHeaders_; ++i) show(prizeHeaders[static_cast<size_t>(i)]->gameObject());
  for (int i = 0; i < usedRankings_; ++i) show(leadItems[static_cast<size_t>(i)]->gameObject());
  for (int i = 0; i < usedGaps_; ++i) show(emptyEntries[static_cast<size_t>(i)]);
}

void NewLeaderboardLayer::Update() {
  UILayer::Update();
  UpdateCountdown();
  HideRowsOutsideView();
  if (!playerItem || !activeAlignmentObject) return;
  const bool barShown = (leadEntryObject && leadEntryObject->activeSelf()) ||
                        (leadEntryUnavailableObject && leadEntryUnavailableObject->activeSelf());
  // Works in both directions: the bar appears while the player's row is below the alignment object
  // and disappears once the row reaches its height. Positions are compared rather than the row's
  // active state, because HideRowsOutsideView may have just switched the row off.
  if (playerItem->transform()->position().y < activeAlignmentObject->transform()->position().y) {
    if (!barShown) FillPlayerBar(ActivePlayer());
  } else if (barShown) {
    UITools::SetActive(leadEntryObject, false);
    UITools::SetActive(leadEntryUnavailableObject, false);
  }
}

// The former tab is deactivated while its index is still known. Tabs and countdown are not
// refilled because they are the same for every board of the reply.
void NewLeaderboardLayer::OnTabButtonClick(int newActiveTabId) {
  if (activeTabId >= 0 && activeTabId < static_cast<int>(tabButtons.size()))
    tabButtons[static_cast<size_t>(activeTabId)]->Deactivate();
  activeTabId = newActiveTabId;
  if (!cachedLead) return;
  FillList();
  FillPlayerBar(ActivePlayer());
  FillPrizes();
  FillLeagueName();
}

// Releasing the reply makes the next OnEnable fetch again. Pooled objects stay for reuse but are
// hidden, and the used counts go to zero so that no visibility pass can switch them on before the
// next filling.
void NewLeaderboardLayer::OnDisable() {
  engine::Log::Info(" Removing cached lead ");
  cachedLead.reset();
  DestroyNotRankedRow();
  for (const auto& tab : tabButtons) tab->gameObject()->SetActive(false);
  for (const auto& header : prizeHeaders) header->gameObject()->SetActive(false);
  for (const auto& row : leadItems) row->gameObject()->SetActive(false);
  for (const auto& gap : emptyEntries) gap->SetActive(false);
  usedRankings_ = usedHeaders_ = usedGaps_ = 0;
  UILayer::OnDisable();
}
