/*
 * Draws one match of a tournament and handles taps on it. Init compares the row's index with the
 * run's playedGames and maxWonGames to decide whether the match is played, current or locked, and
 * starts the countdown on the current row. A tap asks CurrentOffer first; an offer opens a yes/no
 * dialog whose answer reaches OnOfferAnswer, which takes the coins, moves the run to this match,
 * saves and redraws the list. It then goes through OnClick again, so a paid match starts by the
 * same path as a free one. The stage's progress record is the state shared by all these steps.
 */
#include "progression/seasons/TournamentStageButton.h"

#include <chrono>
#include <cmath>

#include "core/CurrencyType.h"
#include "core/ZbFormat.h"
#include "core/config/GameConstants.h"
#include "platform/Analytics.h"
#include "progression/ZbPlayerSettings.h"
#include "progression/career/PlayerCareer.h"
#include "progression/career/PlayerCareerDialog.h"
#include "progression/career/PlayerCareerLayer.h"
#include "progression/economy/EnergyControlConfig.h"
#include "progression/economy/HeaderNavigation.h"
#include "progression/economy/TableTennisCoinController.h"
#include "progression/economy/WalletManager.h"
#include "progression/seasons/TournamentLayer.h"
#include "save/records/PlayerModel.h"
#include "screens/UIStyledItem.h"
#include "screens/UITools.h"
#include "screens/dialogs/TableTennisDialog.h"
#include "screens/navigation/NavigationManager.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/Sprite.h"

namespace {

using TimeSpan = TournamentStageButton::TimeSpan;

// Closes the screen on top, and does nothing when there is no navigation manager.
void PopTop() {
  if (const engine::Ref<NavigationManager> nav = NavigationManager::instance()) nav->Pop(false, true);
}

const PlayerDB::TournamentPlayer* OpponentOf(const PlayerCareerStageDefinition::GameParameters& p) {
  return p.opponent ? p.opponent->player() : nullptr;
}

}  // namespace

// The pointer leads into the stage's subStages vector, so use it at once and don't keep it across
// changes to that vector. An index out of range gives null as well, and the methods here stop on
// that.
const TournamentStageButton::SubStageDefinition* TournamentStageButton::substage() const {
  if (!stage || index < 0 || index >= static_cast<int>(stage->subStages.size())) return nullptr;
  return &stage->subStages[static_cast<size_t>(index)];
}

// Can be called again on the same row whenever progress changes. With playedGames 1 and
// maxWonGames 2, row 0 is played, row 1 is current and counts down, and row 2 is locked but offers
// "Start Here".
void TournamentStageButton::Init(engine::Ref<TournamentLayer> layer, std::shared_ptr<StageDefinition> shownStage,
                                 int subStageIndex) {
  tournamentLayer = std::move(layer);
  stage = std::move(shownStage);
  index = subStageIndex;
  const SubStageDefinition* shown = substage();
  if (!shown) return;
  PlayerCareer::StageProgress progress = stage->stageProgress();
  // Has to come before the two reads below, so that the stars and counts are taken from the
  // adjusted progress.
  progress.MakeSane(static_cast<int>(stage->subStages.size()));
  const CareerProgressDAO::SubStage entry = progress.GetSubStageProgress(index);
  const CareerProgressDAO::Stage& run = progress.stage();

  UITools::ChangeText(titleLabel, shown->name);
  const GameConstants& constants = GameConstants::instance();
  if (flag1Sprite) constants.SetFlag(flag1Sprite, ZbPlayerSettings::instance().Model().flag);
  if (const PlayerDB::TournamentPlayer* opponent = OpponentOf(*shown->gameParams); opponent && flag2Sprite) {
    constants.SetFlag(flag2Sprite, opponent->flag);
  }
  // The first maxWonGames matches have been won before and show no prize. The played branch
  // further down hides it for the rest of the played ones.
  UITools::SetActive(prize, index >= run.maxWonGames);
  UITools::ChangeText(prizeLabel, "+" + std::to_string(shown->gameParams->coins1Star));

  const bool played = index < run.playedGames;
  const bool locked = index > run.playedGames;
  UITools::SetActive(starsObject, played);
  // The number is a position in colors, whose order is current, played, locked. With fewer schemes
  // set up, the row keeps the colours it has.
  const size_t scheme = locked ? 2 : (played ? 1 : 0);
  UITools::SetActive(versusObject, !locked);
  UITools::SetActive(lockSprite, locked);
  if (scheme < colors.size()) SetColorScheme(colors[scheme]);

  // A row that was current may now be played or locked. Its old countdown would go on writing
  // "Starts: " over the label, so it is stopped before the new state is set.
  StopAllCoroutines();
  if (played) {
    PlayerCareerDialog::SetStarCount(stars, entry.playerScore);
    UITools::SetActive(leftButton, false);
    UITools::SetActive(prize, false);
  } else if (!locked) {
    UITools::SetActive(leftButton, true);
    UpdateActiveMatch();
  } else if (index == run.maxWonGames) {
    UITools::SetActive(leftButton, true);
    UITools::ChangeText(leftButtonLabel, "Start Here");
  } else {
    UITools::SetActive(leftButton, false);
  }
}

void TournamentStageButton::SetColorScheme(const ColorScheme& col) {
  for (const auto& label : textLabels) UITools::SetColor(label, col.textColor);
  for (const auto& sprite : bckSprites) {
    if (!sprite) continue;
    // A styled background gets its look by name, for example prefix + ".Bck", and ignores the
    // plain colour. A plain one also passes the colour to its button as the default, so the button
    // doesn't bring back the old one.
    if (const engine::Ref<UIStyledItem> styled = sprite->GetComponent<UIStyledItem>()) {
      styled->SetStyle(col.styleNamePrefix + ".Bck");
      continue;
    }
    sprite->SetColor(col.color);
    if (const engine::Ref<ui::Button> button = sprite->GetComponent<ui::Button>()) button->SetDefaultColor(col.color);
  }
}

// Stopping first keeps a single countdown per row, however often this is called.
void TournamentStageButton::UpdateActiveMatch() {
  StopAllCoroutines();
  StartCoroutine(DoUpdateActiveMatch());
}

// Works out the remaining time anew on each tick instead of counting down, so a changed clock or
// progress shows up at the next tick. It goes on after "Starts Now!" and ends when the sub-stage
// is gone or the coroutines are stopped.
engine::Routine TournamentStageButton::DoUpdateActiveMatch() {
  while (true) {
    const SubStageDefinition* shown = substage();
    if (!shown) co_return;
    const TimeSpan t = shown->gameParams->GetTimeTillNextMatch(*stage);
    if (t.count() <= 0) {
      UITools::ChangeText(leftButtonLabel, "Starts Now!");
    } else {
      // One text kept across the ticks, so a running countdown reuses its storage.
      countdown_.assign("Starts: ");
      countdown_ += ZbFormat::FormatTimeSpan(t);
      UITools::ChangeText(leftButtonLabel, countdown_);
    }
    co_await engine::WaitForSecondsRealtime{1.0f};
  }
}

TournamentStageButton::Offer TournamentStageButton::CurrentOffer() const {
  const SubStageDefinition* shown = substage();
  if (!shown) return {};
  const CareerProgressDAO::Stage& run = stage->stageProgress().stage();
  const int p = run.playedGames;
  const int m = run.maxWonGames;
  const int count = static_cast<int>(stage->subStages.size());
  const TimeSpan t = shown->gameParams->GetTimeTillNextMatch(*stage);
  Offer offer;
  // The two offers can't both apply: Continue needs an index above playedGames, EarlyStart one
  // equal to it. With playedGames equal to maxWonGames there is nothing to skip to.
  if (p < m && index == m) {
    offer.kind = Offer::Kind::Continue;
  } else if (index == p && t.count() > 0) {
    offer.kind = Offer::Kind::EarlyStart;
  } else {
    return offer;
  }
  // Begins with what is left of the current match's wait. An overdue match gives a negative time,
  // which is raised to zero so that it can't make the later waits cheaper.
  TimeSpan s(0);
  if (p >= 0 && p < count) {
    s = std::max(stage->subStages[static_cast<size_t>(p)].gameParams->GetTimeTillNextMatch(*stage), TimeSpan(0));
  }
  if (offer.kind == Offer::Kind::Continue) {
    // Starts after p because that wait is already counted, and includes the target's own. From
    // match 0 to match 2 with waits of 5 and 10 minutes, this adds 15 minutes.
    for (int k = p + 1; k <= index && k < count; ++k)
      s += stage->subStages[static_cast<size_t>(k)].gameParams->timeout();
    // Only Continue pays the 1.65 factor; an early start is priced on the bare remaining time. 900
    // s becomes 1485 s, and 90 s becomes 148.5 and is rounded to 148.
    const float seconds = static_cast<float>(std::chrono::duration<double>(s).count()) * 1.65f;
    // The default rounding mode sends a half to the even second.
    s = std::chrono::seconds(static_cast<int64_t>(std::nearbyint(seconds)));
  }
  offer.neededCoins = EnergyControlConfig::CoinsForTime(s);
  return offer;
}

void TournamentStageButton::OnClick() {
  lastMessage.clear();
  const SubStageDefinition* shown = substage();
  if (!shown) return;
  const engine::Ref<TableTennisDialog> dialog = TableTennisDialog::instance();
  const Offer offer = CurrentOffer();
  // Offers are handled before the played and locked checks. Otherwise the best place would only
  // say it is locked, and a match still waiting would start for free.
  if (offer.kind != Offer::Kind::None) {
    // The price is fixed at the tap, so the player pays the amount in the question even if the
    // wait shrinks while the dialog is open.
    const int needed = offer.neededCoins;
    const engine::Ref<TournamentStageButton> self(this);
    auto answer = [self, needed](bool yes) {
      if (self) self->OnOfferAnswer(yes, needed);
    };
    if (offer.kind == Offer::Kind::Continue) {
      lastMessage = "Continue from your best place (" + shown->name + ") for " + std::to_string(needed) + "(Coin)?";
      if (dialog) dialog->ShowYesNo("Continue from here?", lastMessage, "Yes", "No", answer);
    } else {
      const TimeSpan t = shown->gameParams->GetTimeTillNextMatch(*stage);
      lastMessage = ZbFormat::FirstLetterToUpper(shown->name) + " starts in " +
                    ZbFormat::FormatTimeSpanHuman(t, "h", "m", "s", false) + ". You can start now for " +
                    std::to_string(needed) + "(Coin)?";
      if (dialog) dialog->ShowYesNo("Event Not Started", lastMessage, "Start Now", "No", answer);
    }
    return;
  }
  const CareerProgressDAO::Stage& run = stage->stageProgress().stage();
  if (index < run.playedGames) {
    lastMessage = "You already played this part of the tournament.";
    if (dialog) dialog->ShowOk("Already Played", lastMessage, "Ok", nullptr);
    return;
  }
  if (index > run.playedGames) {
    lastMessage = "Locked! Unlock by winning previous games";
    if (dialog) dialog->ShowOk("Locked", lastMessage, "Ok", nullptr);
    return;
  }
  // Reached only by the current match once its wait is over. No index is passed: the stage picks
  // the match from its own progress, which is why a paid offer must update that first.
  PlayerCareerLayer::LoadMatch(stage->GetMatchParameters());
}

void TournamentStageButton::OnOfferAnswer(bool yes, int neededCoins) {
  // Closes the question before anything else opens; popping later would take away the dialog about
  // too few coins instead.
  PopTop();
  if (!yes || !stage) return;
  PlayerModel& model = ZbPlayerSettings::instance().Model();
  if (model.coins < neededCoins) {
    TableTennisDialog::ShowNotEnoughCoins(neededCoins, CurrencyType::coins);
    return;
  }
  if (WalletManager* wallet = ZbPlayerSettings::instance().walletManager()) wallet->BuyItemCoins(neededCoins);
  PlayerCareer::StageProgress progress = stage->stageProgress();
  CareerProgressDAO::Stage& run = progress.stage();
  // The wait is counted from this time, so zero makes the match due at once.
  run.lastPlayedTime = 0;
  // Read before wonGames is overwritten, since both the loop and the analytics need the old count.
  // Continuing from 0 to match 2 fills in matches 0 and 1; an early start with wonGames equal to
  // index fills in none.
  const int w = run.wonGames;
  run.playedGames = index;
  run.wonGames = index;
  // The skipped matches count as won with their best stars.
  for (int k = w; k < index; ++k) {
    CareerProgressDAO::SubStage& entry = progress.GetSubStageProgress(k);
    entry.playerScore = entry.opponentScore;
  }
  PlayerCareer::instance().Save();
  // The whole list is redrawn, because a continue changes the skipped rows as well as this one.
  if (tournamentLayer) tournamentLayer->Init(tournamentLayer->stage);
  const int won = stage->stageProgress().stage().wonGames;
  if (const engine::Ref<Analytics> analytics = Analytics::instance()) {
    const std::string name = stage->name + "-" + std::to_string(won);
    // More wins than before means that matches were skipped; an equal count means that only
    // waiting time was bought.
    if (won > w) {
      analytics->MoneySpentOnContinue(name);
    } else {
      analytics->MoneySpentOnTime(name);
    }
  }
  const engine::Ref<TournamentStageButton> self(this);
  if (const engine::Ref<TableTennisCoinController> counter =
          HeaderNavigation::CoinControlForCurrency(CurrencyType::coins)) {
    // The match starts when the coin animation calls back. By then this row is current and due, so
    // OnClick finds no offer and loads the match. Without a coin counter the same call is made
    // right away.
    counter->AnimateSpendMoney(leftButtonLabel, neededCoins, [self] {
      if (self) self->OnClick();
    });
  } else {
    OnClick();
  }
}
