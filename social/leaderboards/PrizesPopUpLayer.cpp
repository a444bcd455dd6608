/*
 * Builds and runs the pop-up that lists won prizes, one row per board. Init has to run before each
 * showing: it fills the rows, sizes the frame and sums the prizes, and OnEnable then reads that
 * sum to pick which bursts to play. The Collect button just pops the screen. The callback handed
 * to Init runs from OnDisable, so closing the pop-up another way reaches it too. No wallet is
 * touched here; the rows only display amounts.
 */
#include "social/leaderboards/PrizesPopUpLayer.h"

#include <tuple>

#include "core/ZbFormat.h"
#include "core/config/SettingsUI.h"
#include "engine/Log.h"
#include "engine/Templates.h"
#include "engine/Transform.h"
#include "screens/ScreenParts.h"
#include "screens/UITools.h"
#include "screens/navigation/NavigationManager.h"
#include "social/leaderboards/LeaderboardRows.h"
#include "ui/Button.h"
#include "ui/ColorMarkup.h"
#include "ui/EventSystem.h"
#include "ui/Label.h"
#include "ui/Panel.h"
#include "ui/Particle2D.h"
#include "ui/ScrollView.h"
#include "ui/Sprite.h"
#include "ui/Table.h"

using namespace leaderboard_rows;
using engine::GameObject;
using engine::Ref;
using screen_parts::AddLabel;

namespace {

// Template builder for one row, registered by Build and instantiated by Init. Both currency icons
// sit at the same spot, so one of them has to be off; the coin icon is the one shown at first.
void BuildRow(Ref<GameObject> root) {
  auto entry = root->AddComponent<WinningsEntry>();
  entry->background = root->AddComponent<ui::Sprite>();
  entry->background->SetDimensions(900, 120);
  entry->backgroundTop = AddSpriteWithoutAtlas(root, "Top", {0, 50, 0}, 900, 20, "prize-top");
  entry->prizeName = AddLabel(root, "Prize", "", {-250, 25, 0}, 0, {400, 50});
  entry->compName = AddLabel(root, "League", "", {-250, -25, 0}, 0, {400, 50});
  entry->winnings = AddLabel(root, "Winnings", "", {200, 0, 0}, 0, {200, 50});
  entry->coinsObject = AddSpriteWithoutAtlas(root, "CoinIcon", {340, 0, 0}, 50, 50, "money 4")->gameObject();
  entry->cashObject = AddSpriteWithoutAtlas(root, "CashIcon", {340, 0, 0}, 50, 50, "money 7")->gameObject();
  entry->cashObject->SetActive(false);
  entry->coinsLabel = AddLabel(root, "Coins", "", {-100, -45, 0}, 0, {120, 50});
  entry->cashLabel = AddLabel(root, "Cash", "", {20, -45, 0}, 0, {120, 50});
  entry->diamondLabel = AddLabel(root, "Diamonds", "", {140, -45, 0}, 0, {120, 50});
}

}  // namespace

void WinningsEntry::Init(const LeaderboardsAdapter::ClientPrize& prize, const std::string& competition,
                         engine::Color color, engine::Color colorTop) {
  // Names are escaped so that characters in them cannot be read as colour markup by the label.
  UITools::ChangeText(prizeName, ui::ColorMarkup::Escape(prize.name()));
  UITools::ChangeText(compName, ui::ColorMarkup::Escape(competition) + " League");
  if (background) background->SetColor(color);
  if (backgroundTop) backgroundTop->SetColor(colorTop);
  // Cash wins over coins for the large amount: a prize of 5 cash and 1000 coins shows the 5 with
  // the cash icon, while the small labels below still give both. Each branch sets both icons
  // because a reused row may still carry the other one.
  if (prize.cash > 0) {
    UITools::ChangeText(winnings, ZbFormat::FormatWinnings(prize.cash, 1000000, 1000));
    UITools::SetActive(cashObject, true);
    UITools::SetActive(coinsObject, false);
  } else if (prize.coins > 0) {
    UITools::ChangeText(winnings, ZbFormat::FormatWinnings(prize.coins, 1000000, 1000));
    UITools::SetActive(coinsObject, true);
    UITools::SetActive(cashObject, false);
  }
  UITools::ChangeText(coinsLabel, std::to_string(prize.coins));
  UITools::ChangeText(cashLabel, std::to_string(prize.cash));
  UITools::ChangeText(diamondLabel, std::to_string(prize.tokens));
}

void PrizesPopUpLayer::Winnings::Add(const LeaderboardsAdapter::ClientPrize& prize) {
  coins += prize.coins;
  cash += prize.cash;
  tokens += prize.tokens;
}

// The particle's own amounts serve as flags, so their size does not matter. With flags of 1 coin,
// 0 cash, 0 tokens, it is active for a total of 300 coins and inactive for a total of 20 cash.
bool PrizesPopUpLayer::WinningsParticle::isActive(const Winnings& w) const {
  return (coins > 0 && w.coins > 0) || (cash > 0 && w.cash > 0) || (tokens > 0 && w.tokens > 0);
}

Ref<PrizesPopUpLayer> PrizesPopUpLayer::Build(const Ref<GameObject>& root, const std::string& name) {
  engine::Templates::Register(kRowTemplate, &BuildRow);
  auto go = UITools::Child(root, name, {960, 540, 0});
  // Starts switched off, since there are no rows or totals to show before Init.
  go->SetActive(false);
  go->AddComponent<ui::Panel>()->SetDepth(60);
  auto layer = go->AddComponent<PrizesPopUpLayer>();
  auto frame = go->AddComponent<ui::Sprite>();
  frame->SetDimensions(1000, layer->heightForSingleEntry);
  layer->dialogWidget = frame;
  layer->subHeader = AddLabel(go, "SubHeader", "", {0, 150, 0}, 0, {900, 50});
  auto view = UITools::Child(go, "View", {0, 0, 0});
  auto clip = view->AddComponent<ui::Panel>();
  // Clipping cuts rows to the 950 by 260 view, so a longer list scrolls inside the frame.
  clip->clipping = true;
  clip->clipSize = engine::Vector2(950, 260);
  layer->prizesView = view->AddComponent<ui::ScrollView>();
  layer->prizesTable = UITools::Child(view, "Table", {-450, 120, 0})->AddComponent<ui::Table>();
  layer->prizesTable->columns = 1;
  auto ok = UITools::Child(go, "Collect", {0, -160, 0});
  ok->AddComponent<ui::Sprite>()->SetDimensions(300, 80);
  ok->AddComponent<ui::Collider>();
  ok->AddComponent<ui::Button>()->onClick.push_back([] {
    if (auto navigation = NavigationManager::instance()) navigation->Pop(false, true);
  });
  AddLabel(ok, "Label", "Collect", {}, 0, {280, 50});
  // One burst per currency, each flagged with a single 1, so a mixed win plays several at once.
  for (const auto& [coins, cash, tokens, sprite] :
       {std::tuple{1, 0, 0, "coins-burst"}, std::tuple{0, 1, 0, "cash-burst"}, std::tuple{0, 0, 1, "diamond-burst"}}) {
    WinningsParticle particle;
    particle.coins = coins;
    particle.cash = cash;
    particle.tokens = tokens;
    particle.particle = UITools::Child(go, sprite)->AddComponent<ui::Particle2D>();
    layer->particles.push_back(particle);
  }
  return layer;
}

// Rows are pooled across calls. After three prizes and then one, row 0 is refilled and rows 1 and
// 2 are switched off but kept for later.
void PrizesPopUpLayer::Init(const CompPrizes& compPrizes, std::function<void()> onComplete) {
  onCompleteDelegate = std::move(onComplete);
  // Zero or one prize gets the single-entry height, two or more the taller one; the width stays as
  // it was.
  if (dialogWidget)
    dialogWidget->SetDimensions(dialogWidget->width(),
                                compPrizes.size() > 1 ? heightForMultipleEntries : heightForSingleEntry);
  // Without this reset, a second Init would add to the earlier sum and could set off bursts for
  // currencies not won this time.
  totalWinnings = Winnings{};
  const auto settings = SettingsUI::instance();
  size_t i = 0;
  for (const auto& [competition, prize] : compPrizes) {
    if (i >= winningsEntries.size()) {
      auto made = engine::Templates::Instantiate(kRowTemplate, prizesTable->transform());
      made->SetName(std::to_string(i));
      winningsEntries.push_back(made->GetComponent<WinningsEntry>());
    }
    engine::Log::Info("Prize row " + competition + ": " + std::to_string(prize.coins) + " coins, " +
                      std::to_string(prize.cash) + " cash, " + std::to_string(prize.tokens) + " tokens");
    const auto& row = winningsEntries[i];
    // Reused rows are off by now, because OnDisable switches them off when the pop-up closes.
    row->gameObject()->SetActive(true);
    // Colours follow the prize's index; without settings the row falls back to default-built ones.
    const auto set = settings ? settings->GetColorForPrize(prize.index()) : SettingsUI::LayeredSpriteColor{};
    row->Init(prize, competition, set.colorBck, set.colorFront);
    totalWinnings.Add(prize);
    ++i;
  }
  shownRows_ = static_cast<int>(i);
  for (size_t j = i; j < winningsEntries.size(); ++j) winningsEntries[j]->gameObject()->SetActive(false);
  // Laid out last, once it is settled which rows are on.
  if (prizesTable) prizesTable->Reposition();
}

void PrizesPopUpLayer::UpdateHeader() {
  UITools::ChangeText(subHeader, preamble + " " +
                                     ZbFormat::RandomFrom({"Jolly good show!", "Well done!", "Good job!",
                                                           "Spiffing, old chap!", "Nice one!"}));
}

void PrizesPopUpLayer::OnEnable() {
  UILayer::OnEnable();
  UpdateHeader();
  // Ends a scroll still running from an earlier showing, so that two never move the view together.
  StopAllCoroutines();
  // Scrolls back to the first row; with no row ever made there is nothing to align to.
  if (!winningsEntries.empty() && prizesView) {
    if (const auto widget = winningsEntries[0]->gameObject()->GetComponent<ui::Widget>())
      StartCoroutine(UITools::DoAlignToTopOnScroll(widget, prizesView, -30, 4));
  }
  for (const auto& particle : particles) {
    if (particle.isActive(totalWinnings) && particle.particle) particle.particle->Play();
  }
}

void PrizesPopUpLayer::OnDisable() {
  for (const auto& row : winningsEntries) row->gameObject()->SetActive(false);
  // The callback is taken out and the member cleared before the call, so it runs once per Init,
  // and a callback that calls Init again keeps the new delegate it stores.
  auto done = std::move(onCompleteDelegate);
  onCompleteDelegate = nullptr;
  if (done) done();
  UILayer::OnDisable();
}
