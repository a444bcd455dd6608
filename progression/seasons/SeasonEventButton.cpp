/*
 * Fills one event button of the season screen and decides what a click on it does. Init must run
 * first, since it stores the event, its interval and the finished flag that OnClick relies on. A
 * click opens an unfinished event of the current interval, reports the result of a finished one,
 * or asks before skipping to a later interval; for an earlier interval nothing happens. Accepting
 * the skip changes the player's progress and then initialises the season layer again.
 */
#include "progression/seasons/SeasonEventButton.h"

#include <string>

#include "core/config/GameConstants.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "progression/ZbPlayerSettings.h"
#include "progression/seasons/CareerSeasonLayer.h"
#include "progression/seasons/EventsDB.h"
#include "progression/seasons/SeasonTournamentLayer.h"
#include "progression/seasons/TournamentCareerStats.h"
#include "screens/UITools.h"
#include "screens/dialogs/TableTennisDialog.h"
#include "screens/navigation/NavigationManager.h"
#include "ui/Label.h"
#include "ui/Sprite.h"
#include "ui/Widget.h"

void SeasonEventButton::Init(const SeasonDefinitions::SeasonEvent& event,
                             const SeasonDefinitions::SeasonInterval& interval,
                             const engine::Ref<CareerSeasonLayer>& layer) {
  seasonInterval = &interval;
  seasonLayer = layer;
  // Cleared first because only the current interval has progress entries to consult, so events of
  // other intervals are shown as not finished.
  isEventFinished = false;
  TournamentCareerStats* progress = ZbPlayerSettings::instance().careerStatsManager();
  if (interval.isCurrentInterval() && progress != nullptr) {
    if (const auto* entry = progress->GetActiveEvent(event.namedEventId)) isEventFinished = entry->isFinished;
  }
  if (const engine::Ref<ui::Widget> widget = GetComponent<ui::Widget>())
    widget->SetAlpha(isEventFinished ? 0.5f : 1.0f);
  engine::Log::Info(std::string("isEventFinished ") + (isEventFinished ? "True" : "False"));
  // Event and interval are kept by address, so the calendar records must outlive their use by this
  // button.
  seasonEvent = &event;
  gameObject()->SetActive(true);
  UITools::ChangeText(titleLabel, event.eventName);
  const Events::EventDefinition* definition = event.GetEvent();
  // When the definition is missing or is no tournament, the subtitle, stars and flag keep whatever
  // they showed before.
  if (definition != nullptr && definition->myObjectType() == Events::EventDefinition::ObjectType::Tournament) {
    UITools::ChangeText(subtitleLabel, "Tournament Rating:");
    SeasonTournamentLayer::SetStarsCount(stars, starOffColor, definition->starCount());
    if (headerSprite) GameConstants::instance().SetFlag(headerSprite, event.country);
  }
}

void SeasonEventButton::OnClick() {
  if (seasonEvent == nullptr || seasonInterval == nullptr) return;
  const engine::Ref<TableTennisDialog> dialog = TableTennisDialog::instance();
  if (seasonInterval->isCurrentInterval()) {
    if (!isEventFinished) {
      if (tournamentLayer) tournamentLayer->ShowWithEvent(*seasonEvent);
      return;
    }
    TournamentCareerStats* progress = ZbPlayerSettings::instance().careerStatsManager();
    const auto* entry = progress != nullptr ? progress->GetActiveEvent(seasonEvent->namedEventId) : nullptr;
    const Events::EventDefinition* definition = seasonEvent->GetEvent();
    const int stages = definition != nullptr ? static_cast<int>(definition->tournamentStages.size()) : 0;
    const int reached = entry != nullptr ? entry->stageIndex : 0;
    // The stage index equals the number of stages once the last is won: of two stages, index 1
    // names the second and index 2 reports a win. A missing definition gives 0 stages, so 0 < 0
    // fails and the null pointer is not read.
    const std::string how = reached < stages
                                ? " you reached " + definition->tournamentStages[static_cast<size_t>(reached)].stageName
                                : std::string(" you won ");
    if (dialog) {
      dialog->ShowOk("",
                     seasonEvent->eventName + " has finished," + how + "! You can play it again in the next season.",
                     "Ok", nullptr);
    }
    return;
  }
  if (!seasonInterval->isAfterCurrentInterval() || !dialog) return;
  // Local copies go into the callback instead of the button itself, so the answer applies to the
  // interval that was clicked even if the button has been filled anew by then.
  const SeasonDefinitions::SeasonInterval* interval = seasonInterval;
  const engine::Ref<CareerSeasonLayer> layer = seasonLayer;
  dialog->ShowYesNo(
      "", "You still have some events in the current month. Do you want to skip over to " + interval->intervalName,
      "Yes", "No", [interval, layer](bool yes) {
        if (yes) {
          TournamentCareerStats* progress = ZbPlayerSettings::instance().careerStatsManager();
          const std::shared_ptr<SeasonDefinitions> calendar = SeasonDefinitions::instance();
          // The season is read when the answer arrives and is the active one; only the interval
          // comes from the button.
          const SeasonDefinitions::Season* season =
              progress != nullptr && calendar
                  ? calendar->GetSeason(static_cast<SeasonDefinitions::SeasonId>(progress->GetActiveSeasonId()))
                  : nullptr;
          if (season != nullptr) progress->BeginSeasonInterval(*season, *interval);
          // Runs after the new interval has begun, so the layer is set up from the updated
          // progress.
          if (layer) layer->Init();
        }
        // Reached for both answers, so No also pops the navigation but leaves the progress as it
        // was.
        if (const engine::Ref<NavigationManager> nav = NavigationManager::instance()) {
          nav->Pop(false, true);
        }
      });
}
