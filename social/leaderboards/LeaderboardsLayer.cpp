/*
 * Shows the competition boards in one scrolling list and keeps that list, the tabs and the player
 * bar in step with the selected board. A board set enters cachedLead through LeaderboardSet or
 * through Fetch, and either way BuildScreen then fills the whole screen from the board that
 * activeTabId selects; a tab click repeats only the parts that differ between boards. Rows come
 * from pools that grow on demand and are hidden rather than destroyed, except the "Not ranked yet"
 * row, which is made for one filling and destroyed before the next. Build has to run first,
 * because it registers the row templates and creates the widgets the other methods fill. OnDisable
 * drops the board set, so the next opening normally fetches again.
 */
#include "social/leaderboards/LeaderboardsLayer.h"

#include <algorithm>
#include <cctype>

#include "core/ZbFormat.h"
#include "core/config/GameConstants.h"
#include "core/config/SettingsUI.h"
#include "engine/Log.h"
#include "engine/Templates.h"
#include "engine/Transform.h"
#include "engine/WallClock.h"
#include "platform/Ads.h"
#include "platform/ZbSupportMenu.h"
#include "progression/ZbPlayerSettings.h"
#include "save/records/PlayerModel.h"
#include "screens/ScreenParts.h"
#include "screens/UITools.h"
#include "screens/dialogs/TableTennisDialog.h"
#include "screens/navigation/NavigationManager.h"
#include "services/backend/CompetitionRequests.h"
#include "services/backend/ServerRequest.h"
#include "services/backend/ZbServerRequestsBackend.h"
#include "social/leaderboards/BoardLayout.h"
#include "social/leaderboards/LeaderboardRows.h"
#include "ui/Button.h"
#include "ui/EventSystem.h"
#include "ui/Label.h"
#include "ui/Panel.h"
#include "ui/ScrollView.h"
#include "ui/Sprite.h"
#include "ui/Table.h"

using namespace leaderboard_rows;
using engine::GameObject;
using engine::Ref;
using screen_parts::AddLabel;

namespace {

const engine::Color kWhite(1, 1, 1, 1);

// Works byte by byte. The unsigned char parameter matters: std::tolower is undefined for negative
// values, which a plain char can hold for bytes above 127.
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// Passes a null object through as a null widget, so callers can test one result instead of
// checking the object and then its component.
Ref<ui::Widget> WidgetOf(const Ref<GameObject>& go) { return go ? go->GetComponent<ui::Widget>() : Ref<ui::Widget>(); }

// The click handler keeps a Ref to the tab and tests it at click time rather than capturing a raw
// pointer. The label starts empty because FillTabs names the tab through InitButton each time it
// is used.
void BuildTab(Ref<GameObject> root) {
  root->AddComponent<ui::Sprite>()->SetDimensions(300, 80);
  root->AddComponent<ui::Collider>();
  auto button = root->AddComponent<ui::Button>();
  auto tab = root->AddComponent<LeaderboardsButton>();
  tab->thisLabel = AddLabel(root, "Label", "", {}, 0, {280, 50});
  const Ref<LeaderboardsButton> self = tab;
  button->onClick.push_back([self] {
    if (self) self->OnClick();
  });
}

void BuildGap(Ref<GameObject> root) {
  root->AddComponent<ui::Sprite>()->SetDimensions(1400, 50);
  AddLabel(root, "Dots", "...", {}, 0, {200, 50});
}

void BuildNotRanked(Ref<GameObject> root) {
  root->AddComponent<ui::Sprite>()->SetDimensions(1400, 90);
  AddLabel(root, "Text", "Not ranked yet", {}, 0, {600, 50});
}

// Only the layout is fixed here. Texts and colours are set by Init in FillSegmented every time a
// pooled row is reused, so nothing written here should depend on a particular prize.
void BuildPrizeRow(Ref<GameObject> root) {
  auto entry = root->AddComponent<LeaderboardSegmentedPrizeEntry>();
  entry->background = root->AddComponent<ui::Sprite>();
  entry->background->SetDimensions(1400, 80);
  entry->backgroundTop = AddSpriteWithoutAtlas(root, "Top", {0, 30, 0}, 1400, 20, "prize-top");
  entry->prizeLabel = AddLabel(root, "Prize", "", {-450, 0, 0}, 0, {400, 50});
  entry->coinsLabel = AddLabel(root, "Coins", "", {100, 0, 0}, 0, {180, 50});
  entry->cashLabel = AddLabel(root, "Cash", "", {300, 0, 0}, 0, {180, 50});
  entry->tokensLabel = AddLabel(root, "Tokens", "", {500, 0, 0}, 0, {180, 50});
}

}  // namespace

// Both leaderboard screens call this from their Build, so the same names can be registered more
// than once, each time with the same builders. It has to run before any Instantiate of these
// templates.
void RegisterLeaderboardTemplates() {
  engine::Templates::Register(LeaderboardsLayer::kEntryTemplate,
                              [](Ref<GameObject> root) { LeaderboardEntry::Build(root); });
  engine::Templates::Register(LeaderboardsLayer::kTabTemplate, &BuildTab);
  engine::Templates::Register(LeaderboardsLayer::kGapTemplate, &BuildGap);
  engine::Templates::Register(LeaderboardsLayer::kNotRankedTemplate, &BuildNotRanked);
  engine::Templates::Register(LeaderboardsLayer::kPrizeTemplate, &BuildPrizeRow);
}

Ref<LeaderboardsLayer> LeaderboardsLayer::Build(const Ref<GameObject>& root, const std::string& name) {
  RegisterLeaderboardTemplates();
  auto go = UITools::Child(root, name);
  // Hidden before the layer component is added, so that OnEnable, which touches the widgets made
  // below and may start a fetch, waits until the screen is really opened.
  go->SetActive(false);
  go->AddComponent<ui::Panel>()->SetDepth(30);
  auto layer = go->AddComponent<LeaderboardsLayer>();
  {
    auto back = UITools::Child(go, "Back", {150, 1000, 0});
    back->AddComponent<ui::Sprite>()->SetDimensions(200, 80);
    back->AddComponent<ui::Collider>();
    back->AddComponent<ui::Button>()->onClick.push_back([] {
      if (auto navigation = NavigationManager::instance()) navigation->Pop(false, true);
    });
    AddLabel(back, "Label", "Back", {}, 0, {180, 50});
    auto info = UITools::Child(go, "Info", {1770, 1000, 0});
    info->AddComponent<ui::Sprite>()->SetDimensions(120, 80);
    info->AddComponent<ui::Collider>();
    const Ref<LeaderboardsLayer> self = layer;
    info->AddComponent<ui::Button>()->onClick.push_back([self] {
      if (self) self->ShowInfo();
    });
    AddLabel(info, "Label", "?", {}, 0, {100, 50});
  }
  // The list, tabs, player bar and prize labels come from a layout shared with
  // NewLeaderboardLayer. The prize panel is a separate argument because the two screens keep it in
  // differently named fields.
  BuildBoardLayout(go, layer.get(), layer->prizesPanel);
  auto winnings = UITools::Child(go, "Winnings", {220, 600, 0});
  layer->winningsDisplay = winnings->AddComponent<WinningsDisplayLayer>();
  layer->winningsDisplay->place = AddLabel(winnings, "Place", "", {0, 100, 0}, 0, {300, 50});
  layer->winningsDisplay->coins = AddLabel(winnings, "Coins", "", {0, 0, 0}, 0, {300, 50});
  layer->winningsDisplay->cash = AddLabel(winnings, "Cash", "", {0, -100, 0}, 0, {300, 50});
  // Stays hidden until FillWinnings finds an active board.
  winnings->SetActive(false);
  layer->loadingText = UITools::Child(go, "Loading", {960, 500, 0});
  AddLabel(layer->loadingText, "Label", "Loading...", {}, 0, {800, 50});
  layer->noInternetText = UITools::Child(go, "NoInternet", {960, 560, 0});
  AddLabel(layer->noInternetText, "Label", "No Internet Connection", {}, 0, {800, 50});
  layer->noInternetText->SetActive(false);
  return layer;
}

// Null when no set is held, when the set has no boards, or when activeTabId is out of range. The
// pointer is not owning: it is good only until cachedLead is replaced or reset, so fetch it anew
// in each method instead of storing it.
LeaderboardsAdapter::SingleLeaderboardAdapter* LeaderboardsLayer::ActiveBoard() const {
  if (!cachedLead || activeTabId < 0 || activeTabId >= static_cast<int>(cachedLead->leaderboards.size()))
    return nullptr;
  return cachedLead->leaderboards[static_cast<size_t>(activeTabId)].get();
}

// Fills the screen at once, even while it is hidden. A later OnEnable then finds cachedLead set
// and only aligns the scroll views instead of fetching. A null set is accepted: BuildScreen
// replaces it with an empty one.
void LeaderboardsLayer::LeaderboardSet(std::shared_ptr<LeaderboardsAdapter> lead) {
  cachedLead = std::move(lead);
  BuildScreen();
}

// Takes one of three paths: a set already held is only scrolled into place, a missing connection
// shows a text and a dialog, and otherwise the loading state is shown and a fetch starts. The held
// set comes first, so boards that were handed over can be shown without a connection.
void LeaderboardsLayer::OnEnable() {
  UILayer::OnEnable();
  Ads::instance().hideBanner(true);
  // When nothing has filled the seam, Find gives null and the menu around the screen is left as it
  // is.
  if (const MenuHeaderHider* hide = Seam<MenuHeaderHider>::Find()) (*hide)();
  engine::Log::Info("enabling leaderboards");
  UITools::SetActive(noInternetText, false);
  if (cachedLead) {
    const auto* board = ActiveBoard();
    if (cachedLead->leaderboards.empty() || !board || board->isEmpty()) return;
    if (!tabButtons.empty()) UITools::AlignToLeftOnScroll(WidgetOf(tabButtons[0]->gameObject()), tabView, 85, false);
    // BuildScreen may have filled the list while the screen was hidden, and AlignList starts no
    // scrolling then, so the alignment is made up for here.
    AlignList();
    return;
  }
  if (!ZbSupportMenu::instance().isNetworkConnected()) {
    UITools::SetActive(noInternetText, true);
    if (const Ref<TableTennisDialog> dialog = TableTennisDialog::instance()) {
      dialog->ShowOk("No Internet Connection",
                     "You need to be connected to Internet for leaderboards. Please connect to internet and try again",
                     "Ok", [](bool) {
                       if (auto navigation = NavigationManager::instance()) {
                         navigation->Pop(false, true);
                         navigation->Pop(false, true);
                       }
                     });
    }
    return;
  }
  ShowLoading();
  Fetch();
}

void LeaderboardsLayer::ShowLoading() {
  UITools::SetActive(leadEntryObject, false);
  UITools::SetActive(leadEntryUnavailableObject, false);
  UITools::SetActive(loadingText, true);
  // FillList reuses this label for "Leaderboard Empty", so the text has to be set back before each
  // wait.
  if (loadingText) UITools::ChangeText(loadingText->GetComponentInChildren<ui::Label>(), "Loading...");
  UITools::ChangeText(leagueNameLabel, "League Loading");
  UITools::SetActive(timerObject, false);
  for (const auto& label : {prizeFirst, prizeSecond, prizeThird}) UITools::ChangeText(label, "0");
}

// Asks for the kind of board set that dataProvider selects, using the player's level and the
// lower-case country name of the chosen flag. Both request kinds share one callback, which stores
// the answer and rebuilds the screen. Test data is built on the spot and does not count in
// requestsMade_.
void LeaderboardsLayer::Fetch() {
  if (dataProvider == DataProvider::Test) {
    cachedLead = LeaderboardsAdapter::CreateTestSegmentedLeaderboard();
    UITools::SetActive(loadingText, false);
    BuildScreen();
    return;
  }
  auto backend = ZbServerRequestsBackend::instance();
  if (!backend) return;
  auto& settings = ZbPlayerSettings::instance();
  const std::string country = Lower(GameConstants::instance().CountryForFlag(settings.Model().flag).countryName);
  const Ref<LeaderboardsLayer> self(this);
  const bool segmented = dataProvider == DataProvider::Segmented;
  ++requestsMade_;
  // Runs when the request ends, possibly after the screen was closed, so the layer is tested
  // first. A reply that arrives on a hidden layer still fills it, and the next OnEnable then shows
  // that set without a new request. The response type must match the request kind, hence the
  // captured flag: CombinationLeads for segmented, Lead otherwise. The reply is copied, so the
  // board set does not depend on the request object.
  auto done = [self, segmented](ZbServerRequestsBackend::ServerRequest& request) {
    if (!self) return;
    const bool ok = request.status == ZbServerRequestsBackend::ServerRequest::RequestStatus::Success;
    std::shared_ptr<LeaderboardsAdapter> answer;
    if (ok && segmented) {
      if (const auto* reply = request.GetResponse<CombinationLeads>())
        answer = std::make_shared<LeaderboardsAdapter>(CombinationLeads(*reply));
    } else if (ok) {
      if (const auto* reply = request.GetResponse<Lead>()) answer = std::make_shared<LeaderboardsAdapter>(Lead(*reply));
    }
    // A failed fetch never drops a board set handed over meanwhile.
    if (answer || !self->cachedLead) self->cachedLead = std::move(answer);
    if (!ok) engine::Log::Warning("Leaderboards unavailable: " + request.errorMessage());
    UITools::SetActive(self->loadingText, false);
    self->BuildScreen();
  };
  if (segmented) {
    backend->GetSegmentedCompetitionLeaderboards(
        std::make_shared<ZbServerRequestsBackend::SegmentedLeaderboardsRequest>(settings.Level(), country), done);
  } else {
    backend->GetCompetitionLeaderboards(
        std::make_shared<ZbServerRequestsBackend::LeaderboardsRequest>(settings.Level(), country), done);
  }
}

// An empty set stands in for a missing one, so the fill methods can use cachedLead without testing
// it. The tab index is corrected before anything is filled, because FillTabs marks the active tab
// by it and ActiveBoard looks the board up by it. With three boards, a remembered tab 4 falls back
// to 0, while tab 2 stays selected across a refetch.
void LeaderboardsLayer::BuildScreen() {
  if (!cachedLead) cachedLead = std::make_shared<LeaderboardsAdapter>(CombinationLeads{});
  compEnd = ZbServerRequestsBackend::GetDateTimeCompEnd(cachedLead->compEndTimestamp);
  if (activeTabId >= static_cast<int>(cachedLead->leaderboards.size()) || activeTabId < 0) activeTabId = 0;
  FillTabs();
  FillList();
  FillPlayerBar();
  FillPrizes();
  FillLeagueName();
  if (winningsDisplay) FillWinnings();
  UpdateCountdown();
}

// Reuses the tabs made earlier, makes the missing ones and hides the surplus. Going from five
// boards to three refills tabs 0 to 2 and hides 3 and 4. A tab's position in tabButtons is also
// its board index, so the vector must keep its order.
void LeaderboardsLayer::FillTabs() {
  const int count = static_cast<int>(cachedLead->leaderboards.size());
  for (int i = 0; i < count; ++i) {
    if (i >= static_cast<int>(tabButtons.size())) {
      auto made = engine::Templates::Instantiate(kTabTemplate, tabTable ? tabTable->transform() : transform());
      made->SetName(std::to_string(i));
      auto tab = made->GetComponent<LeaderboardsButton>();
      // The tab template serves both screens. This one sets leadLayer and NewLeaderboardLayer sets
      // newLeadLayer, and since tabs are reused the link is set only once, when the tab is made.
      tab->leadLayer = Ref<LeaderboardsLayer>(this);
      tabButtons.push_back(tab);
    }
    tabButtons[static_cast<size_t>(i)]->gameObject()->SetActive(true);
    tabButtons[static_cast<size_t>(i)]->InitButton(cachedLead->leaderboards[static_cast<size_t>(i)]->name(), i,
                                                   i == activeTabId);
  }
  for (size_t i = static_cast<size_t>(count); i < tabButtons.size(); ++i) tabButtons[i]->gameObject()->SetActive(false);
  if (tabTable) tabTable->Reposition();
  if (count > 0) UITools::AlignToLeftOnScroll(WidgetOf(tabButtons[0]->gameObject()), tabView, 2, false);
}

// Grows the pool until slot k exists. The row may be new, hidden or still filled with another
// board's data, so the caller has to activate, name and initialise it. PooledGap and PooledPrize
// follow the same rule.
Ref<LeaderboardEntry> LeaderboardsLayer::PooledEntry(int k) {
  while (static_cast<int>(leadItems.size()) <= k) {
    auto made = engine::Templates::Instantiate(kEntryTemplate, leadTable->transform());
    leadItems.push_back(made->GetComponent<LeaderboardEntry>());
  }
  return leadItems[static_cast<size_t>(k)];
}

Ref<GameObject> LeaderboardsLayer::PooledGap(int g) {
  while (static_cast<int>(emptyEntries.size()) <= g)
    emptyEntries.push_back(engine::Templates::Instantiate(kGapTemplate, leadTable->transform()));
  return emptyEntries[static_cast<size_t>(g)];
}

Ref<LeaderboardSegmentedPrizeEntry> LeaderboardsLayer::PooledPrize(int q) {
  while (static_cast<int>(prizeItems.size()) <= q) {
    auto made = engine::Templates::Instantiate(kPrizeTemplate, leadTable->transform());
    prizeItems.push_back(made->GetComponent<LeaderboardSegmentedPrizeEntry>());
  }
  return prizeItems[static_cast<size_t>(q)];
}

// playerItem has two kinds of owner, and isPlayerInit tells them apart. When true, it points at a
// pooled ranking row, which must survive; when false, it is the separately made "Not ranked yet"
// row, which is destroyed here. The removal is immediate because FillList sorts and lays out the
// table's children in the same call, and a leftover row would take a place in it.
void LeaderboardsLayer::DestroyNotRankedRow() {
  if (!isPlayerInit && playerItem) engine::Object::DestroyImmediate(playerItem);
  playerItem = {};
  activeAlignmentObject = {};
  isPlayerInit = false;
}

// k is the slot in the ranking pool and position is the place in the whole list, which also counts
// gap and prize rows. After five rankings and one gap, the sixth ranking has k 5 and position 6.
// When the row is the player's, it also becomes the scroll target, and the alignment object
// switches to the ranked version of the player bar.
void LeaderboardsLayer::AddRankingRow(int k, int position, const Lead::Leaderboard::Ranking& ranking,
                                      const std::string& playerId, engine::Color colour) {
  auto row = PooledEntry(k);
  row->gameObject()->SetActive(true);
  const bool isPlayer = playerId == ranking.playerId;
  row->InitEntry(ranking, isPlayer, colour);
  if (isPlayer) {
    playerItem = row->gameObject();
    activeAlignmentObject = leadEntryObject;
    isPlayerInit = true;
  }
  row->gameObject()->SetName(RowName(position));
}

void LeaderboardsLayer::FillList() {
  if (cachedLead->leaderboards.empty()) return;
  // Must come before the rows are filled: it relies on isPlayerInit from the previous filling, and
  // AddRankingRow sets that flag anew.
  DestroyNotRankedRow();
  auto* board = ActiveBoard();
  const Lead::Leaderboard::Ranking* player = board->player();
  const std::string playerId = player ? player->playerId : std::string();
  if (const auto* plain = board->plain()) {
    FillPlain(*plain, playerId);
  } else if (const auto* segmented = board->segmented()) {
    FillSegmented(*segmented, playerId);
  }
  // Pooled rows were created in an order that has nothing to do with the current board. The names
  // given by RowName carry the wanted order, so the children are sorted by name first and laid out
  // after that.
  SortChildrenByName(leadTable->gameObject());
  leadTable->Reposition();
  if (board->isEmpty()) {
    if (playerItem) UITools::AlignToBottomOnScroll(WidgetOf(playerItem), leadView, 2);
    UITools::SetActive(loadingText, true);
    if (loadingText) UITools::ChangeText(loadingText->GetComponentInChildren<ui::Label>(), "Leaderboard Empty");
    return;
  }
  AlignList();
  UITools::SetActive(loadingText, false);
}

// Lays out the rankings in order with a gap row wherever the indexes jump. p names every row in
// one shared sequence, while k and g pick slots in their own pools. Indexes 0 to 4 followed by 105
// give rankings at places 0 to 4, a gap at 5 and the next ranking at 6.
void LeaderboardsLayer::FillPlain(const Lead::Leaderboard& board, const std::string& playerId) {
  int p = 0;
  int g = 0;
  std::optional<int32_t> previous;
  size_t count = board.rankings.size();
  if (count > kMaxRows) {
    engine::Log::Warning("Leaderboard " + board.name + " cut to " + std::to_string(kMaxRows) + " of " +
                         std::to_string(count) + " rankings");
    count = kMaxRows;
  }
  for (size_t k = 0; k < count; ++k) {
    const auto& ranking = board.rankings[k];
    // The first ranking has no predecessor and so never gets a gap before it, even if its index is
    // not 0. The sum is done in 64 bits because adding 1 to the largest int32_t would overflow.
    if (previous && int64_t{ranking.leaderboardIndex} != int64_t{*previous} + 1) {
      auto gap = PooledGap(g);
      gap->SetActive(true);
      gap->SetName(RowName(p));
      ++p;
      ++g;
    }
    AddRankingRow(static_cast<int>(k), p, ranking, playerId, kWhite);
    ++p;
    previous = ranking.leaderboardIndex;
  }
  usedRankings_ = static_cast<int>(count);
  usedGaps_ = g;
  usedPrizes_ = 0;
  for (size_t k = count; k < leadItems.size(); ++k) leadItems[k]->gameObject()->SetActive(false);
  for (size_t i = static_cast<size_t>(g); i < emptyEntries.size(); ++i) emptyEntries[i]->SetActive(false);
  for (const auto& prize : prizeItems) prize->gameObject()->SetActive(false);
  // Still false when none of the rows shown matched the player's id. The row made here belongs to
  // this filling alone and is destroyed by DestroyNotRankedRow.
  if (!isPlayerInit) {
    playerItem = engine::Templates::Instantiate(kNotRankedTemplate, leadTable->transform());
    playerItem->SetName(RowName(p));
    activeAlignmentObject = leadEntryUnavailableObject;
    ++p;
  }
  // Indexes count from 0, so the players after the last row shown number total - last - 1: a total
  // of 5000 with last index 1099 leaves 3900. Since last is taken after the cut to kMaxRows,
  // rankings that were cut off are counted too: 1200 consecutive ones with a total of 1200 leave
  // 200. Negative results become 0.
  const int64_t last = count == 0 ? 0 : int64_t{board.rankings[count - 1].leaderboardIndex};
  const int64_t below = std::max<int64_t>(0, int64_t{board.totalInLead} - last - 1);
  if (behindPlayer) {
    const bool show = count > 0 && board.player && board.player->leaderboardIndex >= 0 && below != 0;
    if (show) {
      behindPlayer->ChangeText(std::to_string(below) + " more players");
      behindPlayer->gameObject()->SetName(RowName(p));
    }
    behindPlayer->gameObject()->SetActive(show);
  }
}

// Walks the rank ranges and puts a prize row above the players of each range that has both prizes
// and players. Take a range with prizes and 2 players, an empty one, then one without prizes and
// with 3 players: the prize row is at place 0, players at 1 and 2, then at 3 to 5, giving q 1 and
// k 5.
void LeaderboardsLayer::FillSegmented(const Lead::SegmentedLeaderboard& board, const std::string& playerId) {
  engine::Log::Info("GENERATE SEGMENTED");
  // The loop below activates just the rows it uses, so whatever an earlier board left visible in
  // the three pools has to be hidden first.
  HideAllRows();
  if (behindPlayer) behindPlayer->gameObject()->SetActive(false);
  int p = 0;
  int q = 0;
  int k = 0;
  engine::Color colour = kWhite;
  const auto& settings = SettingsUI::instance();
  for (const auto& range : board.rankRange) {
    engine::Log::Info("Rank Range Players " + std::to_string(range.players.size()));
    if (range.players.empty()) continue;
    if (range.prizes) {
      // q counts the prize rows shown, so a skipped range does not use up a colour. The colour
      // also stays in force for following ranges without prizes; rows before the first prize row
      // are white.
      const auto set = settings ? settings->GetColorForPrize(q) : SettingsUI::LayeredSpriteColor{};
      colour = set.colorBck;
      auto prize = PooledPrize(q);
      prize->gameObject()->SetActive(true);
      prize->gameObject()->SetName(RowName(p));
      prize->Init(range, set.colorBck, set.colorFront);
      ++p;
      ++q;
    }
    for (const auto& player : range.players) {
      if (static_cast<size_t>(k) >= kMaxRows) break;
      AddRankingRow(k, p, player, playerId, colour);
      ++k;
      ++p;
    }
  }
  if (static_cast<size_t>(k) >= kMaxRows) engine::Log::Warning("Leaderboard " + board.name + " cut to its first rows");
  usedRankings_ = k;
  usedGaps_ = 0;
  usedPrizes_ = q;
}

void LeaderboardsLayer::HideAllRows() {
  for (const auto& row : leadItems) row->gameObject()->SetActive(false);
  for (const auto& gap : emptyEntries) gap->SetActive(false);
  for (const auto& prize : prizeItems) prize->gameObject()->SetActive(false);
}

// Prefers the player's row, centred in the view, and otherwise brings the top of the list into
// view. The first prize row counts as the top only while it is active, because a plain board
// leaves the prize pool filled but hidden.
void LeaderboardsLayer::AlignList() {
  Ref<ui::Widget> target;
  if (!prizeItems.empty() && prizeItems[0]->gameObject()->activeSelf()) {
    target = WidgetOf(prizeItems[0]->gameObject());
  } else if (!leadItems.empty()) {
    target = WidgetOf(leadItems[0]->gameObject());
  }
  // Stops a scroll still running from the previous filling, which would otherwise compete with the
  // new one. It stops every coroutine of this layer, so one added for another purpose would end
  // here too.
  StopAllCoroutines();
  // A hidden screen aligns when it opens.
  if (!gameObject()->activeInHierarchy()) return;
  if (const auto player = WidgetOf(playerItem)) {
    StartCoroutine(UITools::DoCenterOnScroll(player, leadView, 5));
  } else if (target) {
    StartCoroutine(UITools::DoAlignToTopOnScroll(target, leadView, 10, 4));
  }
}

void LeaderboardsLayer::FillPlayerBar() {
  const auto* board = ActiveBoard();
  if (board && board->isPlayerRanked()) {
    UITools::SetActive(leadEntryUnavailableObject, false);
    UITools::SetActive(leadEntryObject, true);
    const auto* player = board->player();
    engine::Log::Info("Lead entry init " + player->name + " index " + std::to_string(player->leaderboardIndex));
    if (playerEntry) playerEntry->InitEntry(*player, true, kWhite);
  } else {
    UITools::SetActive(leadEntryObject, false);
    UITools::SetActive(leadEntryUnavailableObject, true);
  }
}

// Needs at least three prizes; otherwise the panel is hidden and its labels are set to "0". The
// first prize picks the currency for all three: if it has 0 coins and 50 cash, the cash amounts
// are shown and the sprite is switched to match.
void LeaderboardsLayer::FillPrizes() {
  auto* board = ActiveBoard();
  const auto* prizes = board ? &board->prizes() : nullptr;
  if (!prizes || prizes->size() <= 2) {
    UITools::SetActive(prizesPanel, false);
    for (const auto& label : {prizeFirst, prizeSecond, prizeThird}) UITools::ChangeText(label, "0");
    return;
  }
  UITools::SetActive(prizesPanel, true);
  const bool coins = (*prizes)[0].coins > 0;
  const Ref<ui::Label> labels[] = {prizeFirst, prizeSecond, prizeThird};
  for (size_t i = 0; i < 3; ++i) {
    const int amount = coins ? (*prizes)[i].coins : (*prizes)[i].cash;
    UITools::ChangeText(labels[i], ZbFormat::FormatWinnings(amount, 1000000, 1000));
  }
  UITools::ChangeSprite(WinCurrency, coins ? "money 4" : "money 7");
}

void LeaderboardsLayer::FillLeagueName() {
  const auto* board = ActiveBoard();
  if (!board) {
    UITools::ChangeText(leagueNameLabel, "League Unavailable");
    UITools::SetActive(timerObject, false);
    return;
  }
  // The name arrives with the board data, so it is escaped to keep markup characters in it from
  // being read as colour codes by the label.
  UITools::ChangeText(leagueNameLabel, ui::ColorMarkup::Escape(board->name()) + " League");
  UITools::SetActive(timerObject, true);
}

void LeaderboardsLayer::FillWinnings() {
  const auto* board = ActiveBoard();
  if (!board) {
    UITools::SetActive(winningsDisplay, false);
    return;
  }
  // Kept in a local so that the pointer passed on stays valid during the call.
  const auto won = board->winnings();
  winningsDisplay->UpdateWinnings(won.get());
  UITools::SetActive(winningsDisplay, true);
}

// Both values are local wall-clock ticks, so their difference is the time left. An end equal to
// the current tick already counts as ended. NewLeaderboardLayer uses this too, which keeps the
// wording the same on both screens.
std::string LeaderboardsLayer::CountdownFor(int64_t compEnd) {
  if (compEnd == 0) return "Ends in: --h --m --s";
  const int64_t now = engine::WallClock::LocalNowTicks();
  if (compEnd > now)
    return "Ends in: " + ZbFormat::FormatTimeSpanHuman(ZbFormat::TimeSpan(compEnd - now), "h", "m", "s", false);
  return "Competition ended";
}

void LeaderboardsLayer::UpdateCountdown() {
  if (!timerLabel) return;
  // The text changes once a second; the label is only touched then.
  std::string text = CountdownText();
  if (text == lastCountdown_) return;
  lastCountdown_ = std::move(text);
  timerLabel->AssignText(lastCountdown_);
}

void LeaderboardsLayer::Update() {
  UILayer::Update();
  // A one-shot request: the flag is cleared before aligning, so the list is moved in one frame and
  // the user can scroll freely afterwards.
  if (shouldAlignInUpdate) {
    shouldAlignInUpdate = false;
    if (const auto player = WidgetOf(playerItem)) {
      engine::Log::Info("Active alignment object " + playerItem->name());
      UITools::CenterWidgetOnScroll(player, leadView);
    } else if (!leadItems.empty()) {
      UITools::AlignToTopOnScroll(WidgetOf(leadItems[0]->gameObject()), leadView, 10);
    }
  }
  UpdateCountdown();
  // Fills the bar when the player's row lies below the bar's alignment object and neither version
  // of the bar is visible. FillPlayerBar shows one of the two, so the condition turns false and
  // the bar is not refilled every frame.
  if (playerItem && activeAlignmentObject &&
      playerItem->transform()->position().y < activeAlignmentObject->transform()->position().y &&
      !(leadEntryObject && leadEntryObject->activeSelf()) &&
      !(leadEntryUnavailableObject && leadEntryUnavailableObject->activeSelf())) {
    FillPlayerBar();
  }
}

// The old tab is deactivated before its index is overwritten. Without a board set only the choice
// is remembered, and BuildScreen uses it later. Tabs and countdown are left alone, since they
// belong to the whole set and not to one board.
void LeaderboardsLayer::OnTabButtonClick(int newActiveTabId) {
  if (activeTabId >= 0 && activeTabId < static_cast<int>(tabButtons.size()))
    tabButtons[static_cast<size_t>(activeTabId)]->Deactivate();
  activeTabId = newActiveTabId;
  if (!cachedLead) return;
  FillList();
  FillPlayerBar();
  FillPrizes();
  FillLeagueName();
  if (winningsDisplay) FillWinnings();
}

// The pools are kept for the next opening and only hidden. The "Not ranked yet" row is destroyed,
// because each filling makes its own. Zeroing the used counts keeps HideInvisibleWidgets from
// switching stale rows back on.
void LeaderboardsLayer::OnDisable() {
  engine::Log::Info(" Removing cached lead ");
  cachedLead.reset();
  DestroyNotRankedRow();
  HideAllRows();
  for (const auto& tab : tabButtons) tab->gameObject()->SetActive(false);
  usedRankings_ = usedGaps_ = usedPrizes_ = 0;
  UILayer::OnDisable();
}

// Does nothing while the loading text is up, which includes the "Leaderboard Empty" message. A row
// counts as visible if it overlaps the panel at all, edges included: with a panel from y 0 to 800,
// a row from 780 to 860 stays on and one from 810 to 890 goes off.
void LeaderboardsLayer::HideInvisibleWidgets() {
  if (loadingText && loadingText->activeSelf()) return;
  const Ref<ui::Panel> panel = leadView ? leadView->gameObject()->GetComponent<ui::Panel>() : Ref<ui::Panel>();
  if (!panel) return;
  const auto area = panel->worldCorners();
  auto inside = [&area](const Ref<GameObject>& go) {
    const auto widget = WidgetOf(go);
    if (!widget) return false;
    const auto c = widget->worldCorners();
    return c[2].x >= area[0].x && c[0].x <= area[2].x && c[1].y >= area[0].y && c[0].y <= area[1].y;
  };
  // The loops stop at the used counts rather than the pool sizes, because rows beyond them hold
  // data of an earlier board and could be switched on by their old position.
  for (int i = 0; i < usedPrizes_ && i < static_cast<int>(prizeItems.size()); ++i)
    prizeItems[static_cast<size_t>(i)]->gameObject()->SetActive(
        inside(prizeItems[static_cast<size_t>(i)]->gameObject()));
  for (int i = 0; i < usedRankings_ && i < static_cast<int>(leadItems.size()); ++i)
    leadItems[static_cast<size_t>(i)]->gameObject()->SetActive(inside(leadItems[static_cast<size_t>(i)]->gameObject()));
  for (int i = 0; i < usedGaps_ && i < static_cast<int>(emptyEntries.size()); ++i)
    emptyEntries[static_cast<size_t>(i)]->SetActive(inside(emptyEntries[static_cast<size_t>(i)]));
}

void LeaderboardsLayer::ShowInfo() {
  if (const Ref<TableTennisDialog> dialog = TableTennisDialog::instance()) {
    dialog->ShowOk("Leaderboard Info",
                   "- Ranking is based on total weekly token winnings\n- Rematch winnings do not count towards the "
                   "total weekly token winnings\n- Open the app at the end of the week to check if you won a prize!",
                   "Ok", nullptr);
  }
}
