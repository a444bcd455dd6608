/*
 * Runs the event screen from choosing an event to starting its match. ShowWithEvent stores the
 * event and brings the screen up; Init turns it into a stage, a tier and an opponent and fills the
 * two cards. Update keeps the play label in step with the energy and the opponent. OnStartMatch
 * checks both again, spends the energy and hands the match parameters to the loader seam. The
 * state shared between these steps is activeEvent, eventDefinition, activeTier and
 * opponentDefinition, and a null opponent means that the event cannot be played.
 */
#include "progression/seasons/SeasonTournamentLayer.h"

#include "core/config/GameConstants.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "progression/ZbPlayerSettings.h"
#include "progression/character/PlayerStats.h"
#include "progression/character/PlayerStatsManager.h"
#include "progression/economy/EnergyManager.h"
#include "progression/economy/HeaderNavigation.h"
#include "progression/seasons/CompetitorCard.h"
#include "progression/seasons/TournamentCareerStats.h"
#include "save/records/PlayerModel.h"
#include "screens/ScreenParts.h"
#include "screens/UITools.h"
#include "screens/dialogs/TableTennisDialog.h"
#include "screens/navigation/NavigationManager.h"
#include "ui/Button.h"
#include "ui/ColorMarkup.h"
#include "ui/EventSystem.h"
#include "ui/Label.h"
#include "ui/Sprite.h"

namespace {

void PopTop() {
  if (const engine::Ref<NavigationManager> nav = NavigationManager::instance()) nav->Pop(false, true);
}

using screen_parts::AddLabel;
using screen_parts::AddSprite;

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

}  // namespace

// Builds the screen in code on a 1920 by 1080 layout. The object is switched off before the
// component is added, so the screen stays hidden until it is shown.
engine::Ref<SeasonTournamentLayer> SeasonTournamentLayer::Build(const engine::Ref<engine::GameObject>& parent) {
  auto go = UITools::Child(parent, "SeasonTournamentLayer");
  go->SetActive(false);
  auto layer = go->AddComponent<SeasonTournamentLayer>();
  auto back = AddSprite(go, "Background", "white", {960, 540, 0}, 1920, 1080);
  back->SetColor({0.08f, 0.1f, 0.16f, 1});
  back->SetDepth(-1);
  layer->headerSprite = AddSprite(go, "Header", "flag", {300, 960, 0}, 120, 80);
  layer->titleLabel = AddLabel(go, "Title", "", {960, 980, 0}, 0, {1000, 60});
  layer->subheaderLabel = AddLabel(go, "Subheader", "", {960, 900, 0}, 0, {1000, 60});
  for (int k = 0; k < 3; ++k) {
    layer->stars.push_back(
        AddSprite(go, "Star" + std::to_string(k), "star", {1500.0f + 80.0f * static_cast<float>(k), 960, 0}, 70, 70));
  }
  // The order is fixed: Init fills cards[0] with the player and cards[1] with the opponent.
  layer->cards.push_back(CompetitorCard::Build(go, "PlayerCard", {560, 560, 0}));
  layer->cards.push_back(CompetitorCard::Build(go, "OpponentCard", {1360, 560, 0}));
  AddLabel(go, "Versus", "", {960, 560, 0}, 0, {120, 60})->SetText("VS");
  auto play = AddSprite(go, "PlayButton", "btn-green", {960, 140, 0}, 420, 110);
  play->gameObject()->AddComponent<ui::Collider>();
  const engine::Ref<SeasonTournamentLayer> self = layer;
  play->gameObject()->AddComponent<ui::Button>()->onClick.push_back([self] {
    if (self) self->OnStartMatch();
  });
  layer->playButtonLabel = AddLabel(play->gameObject(), "Label", "", {}, 0, {400, 60});
  layer->playButtonLabel->SetText("Play");
  return layer;
}

// Takes the parameters over and passes them to the installed loader; with none installed it just
// logs the error.
void SeasonTournamentLayer::LoadMatch(std::shared_ptr<MatchParameters::MatchParams> params) {
  if (const MatchLoader* load = Seam<MatchLoader>::Find()) {
    (*load)(std::move(params));
  } else {
    engine::Log::Error("No match loader: the season match cannot start");
  }
}

void SeasonTournamentLayer::ShowWithEvent(const SeasonDefinitions::SeasonEvent& event) {
  // Keeps a copy, so the screen does not depend on the caller's event staying alive. It is set
  // before the push because showing the screen reads it.
  activeEvent = std::make_shared<SeasonDefinitions::SeasonEvent>(event);
  if (const engine::Ref<NavigationManager> nav = NavigationManager::instance()) {
    nav->Push(gameObject(), true);
  } else {
    gameObject()->SetActive(true);
  }
}

// starsCount is the index of the last lit star, not a number of stars: 0 lights one, 2 lights
// three and -1 lights none. Empty slots are skipped.
void SeasonTournamentLayer::SetStarsCount(const std::vector<engine::Ref<ui::Sprite>>& shown, engine::Color offColor,
                                          int starsCount) {
  for (size_t i = 0; i < shown.size(); ++i) {
    if (shown[i]) shown[i]->SetColor(static_cast<int>(i) <= starsCount ? engine::Color{1, 1, 1, 1} : offColor);
  }
}

void SeasonTournamentLayer::Init(const SeasonDefinitions::SeasonEvent* event) {
  // Cleared before any early return, so an event that cannot be resolved does not keep the
  // opponent of the one shown before.
  eventDefinition = nullptr;
  activeTier = nullptr;
  opponentDefinition = nullptr;
  if (event == nullptr) return;
  TournamentCareerStats* progress = ZbPlayerSettings::instance().careerStatsManager();
  // There is no entry while the event has not been started; the stage then falls back to 0.
  const TournamentCareerStats::ActiveEvent* entry =
      progress != nullptr ? progress->GetActiveEvent(event->namedEventId) : nullptr;
  engine::Log::Info(std::string(" isFinished ") + TrueFalse(entry != nullptr && entry->isFinished));
  UITools::ChangeText(titleLabel, event->eventName);
  eventDefinition = event->GetEvent();
  if (eventDefinition == nullptr) return;
  const bool tournament = eventDefinition->myObjectType() == Events::EventDefinition::ObjectType::Tournament;
  // The saved stage index counts for tournaments only; an exhibition uses its first stage.
  const Events::EventStage* stage = eventDefinition->GetStage(tournament && entry != nullptr ? entry->stageIndex : 0);
  if (tournament) {
    if (headerSprite) GameConstants::instance().SetFlag(headerSprite, event->country);
    UITools::ChangeText(subheaderLabel, stage != nullptr ? stage->stageName : std::string());
    SetStarsCount(stars, starOffColor, eventDefinition->starCount());
    // Statistics go by the event's definition, while the entry above goes by its named event, so
    // tournaments sharing a definition also share their win count. Without statistics the count is
    // 0.
    const TournamentCareerStats::GenericEventStats* stats =
        progress != nullptr ? progress->GetStatsForEvent(event->eventDefinitionId) : nullptr;
    activeTier = stage != nullptr ? stage->GetActiveTier(stats != nullptr ? stats->numberOfWins : 0) : nullptr;
  } else {
    // An exhibition has no tier of its own: it plays the first opponent its first stage names.
    const Events::EventStage::StageTier* first = stage != nullptr && !stage->tiers.empty() ? &stage->tiers[0] : nullptr;
    if (first == nullptr || first->eligibleOpponents.empty()) {
      UITools::ChangeText(subheaderLabel, "This exhibition has no opponent yet");
      return;
    }
    UITools::ChangeText(subheaderLabel, stage->stageName);
    activeTier = first;
  }
  const std::shared_ptr<PlayerDB> roster = PlayerDB::instance();
  if (activeTier == nullptr || activeTier->eligibleOpponents.empty() || !roster) return;
  // The first eligible player is taken, so the same tier gives the same opponent whenever the
  // screen is refreshed.
  opponentDefinition = roster->GetPlayer(activeTier->eligibleOpponents[0].playerDBIndex);
  const PlayerStatsManager* statsManager = ZbPlayerSettings::instance().statsManager();
  const PlayerStats* player = statsManager != nullptr ? statsManager->playerStats() : nullptr;
  if (opponentDefinition == nullptr || player == nullptr) return;
  if (cards.size() >= 2) {
    if (cards[0]) {
      // The player's name is free text, so it is escaped; a name such as "[FF0000]Mia" would
      // otherwise be read as colour markup.
      cards[0]->Init(ui::ColorMarkup::Escape(ZbPlayerSettings::instance().GetName()),
                     ZbPlayerSettings::instance().Model().flag, *player, *opponentDefinition);
    }
    if (cards[1]) {
      cards[1]->Init(opponentDefinition->playerName, static_cast<int>(opponentDefinition->flag), *opponentDefinition,
                     *player);
    }
  }
}

// Having exactly the cost is enough: with a cost of 10, 10.0 passes and 9.5 does not. Without an
// energy manager the answer is no.
bool SeasonTournamentLayer::CanPlay() const {
  const engine::Ref<EnergyManager> energy = EnergyManager::instance();
  return energy && energy->GetCurrentEnergyValue() >= static_cast<float>(energyCost);
}

// The label is worked out anew at every update, since the energy can change while the screen is
// open.
void SeasonTournamentLayer::Update() {
  UILayer::Update();
  UITools::ChangeText(playButtonLabel, CanPlay() && opponentDefinition != nullptr ? "Play" : "Unavailable");
}

void SeasonTournamentLayer::OnStartMatch() {
  lastRefusal.clear();
  if (!activeEvent) return;
  // Both refusals return before any energy is spent, and energy is tested first, so a player short
  // of it gets that message even when there is no opponent.
  if (!CanPlay()) {
    lastRefusal = "Sorry, you don't have enough energy.";
    if (const engine::Ref<TableTennisDialog> dialog = TableTennisDialog::instance()) {
      dialog->ShowYesNo("Not Enough Energy", lastRefusal, "Buy energy", "Cancel", [](bool buy) {
        // Pops before opening the shop; in the other order the pop could hit the shop. It runs for
        // either answer.
        PopTop();
        if (buy) HeaderNavigation::OpenItemShop(StoreItemsConfig::ItemType::Food);
      });
    }
    return;
  }
  if (opponentDefinition == nullptr) {
    lastRefusal = activeEvent->eventName + " has no opponent to play";
    if (const engine::Ref<TableTennisDialog> dialog = TableTennisDialog::instance()) {
      dialog->ShowOk("", lastRefusal + ".", "Ok", nullptr);
    }
    return;
  }
  if (const engine::Ref<EnergyManager> energy = EnergyManager::instance()) {
    energy->SpendEnergy(static_cast<float>(energyCost));
  }
  std::shared_ptr<MatchParameters::MatchParams> params = MatchParameters::MatchParams::CreateDefault();
  params->player2Name = opponentDefinition->playerName;
  params->player2Flag = static_cast<int>(opponentDefinition->flag);
  // Shares the event with the match, which lets SeasonEvent::Of find it again from the parameters.
  params->seasonEvent = activeEvent;
  params->pointsToWinGame = activeEvent->pointsToWinGame;
  params->gamesToWinMatch = activeEvent->gamesToWinMatch;
  // A copy of the roster entry, so the match parameters do not point into the roster.
  params->opponentDefinition = std::make_shared<PlayerDB::TournamentPlayer>(*opponentDefinition);
  const bool tournament =
      eventDefinition != nullptr && eventDefinition->myObjectType() == Events::EventDefinition::ObjectType::Tournament;
  // Coins are paid for tournaments alone; an exhibition gives 0 even though Init also set its
  // activeTier.
  params->coinsToWin = tournament && activeTier != nullptr ? activeTier->coinsForWin : 0;
  LoadMatch(std::move(params));
}

// Books a win or a loss as if the match had been played, without loading it or spending energy,
// and then leaves the screen. The result goes in as NotRanked.
void SeasonTournamentLayer::RecordWithoutMatch(bool isWin) {
  if (!activeEvent) return;
  if (TournamentCareerStats* progress = ZbPlayerSettings::instance().careerStatsManager()) {
    progress->AdvanceActiveEvent(*activeEvent, TournamentCareerStats::EventScore::NotRanked, isWin);
  }
  PopTop();
}

void SeasonTournamentLayer::OnWinButtonPressed() { RecordWithoutMatch(true); }

void SeasonTournamentLayer::OnLoseButtonPressed() { RecordWithoutMatch(false); }
