/*
 * Decides when the active season interval is played out and moves the player's record on to the
 * next one. The functions keep no state: they fetch the progress object anew and look up its
 * season and interval ids in the shared calendar. The calendar says which events an interval has,
 * while the record says how far the player came in them. Changes go through TournamentCareerStats,
 * which saves them itself.
 */
#include "progression/seasons/TournamentController.h"

#include <string>

#include "engine/Log.h"
#include "progression/ZbPlayerSettings.h"

namespace {

// May be null, so callers test it before use.
TournamentCareerStats* Progress() { return ZbPlayerSettings::instance().careerStatsManager(); }

const char* Bool(bool value) { return value ? "True" : "False"; }

// Null when there is no calendar or it lacks the active ids. The pointer carries no ownership, so
// use it at once and do not store it.
const SeasonDefinitions::SeasonInterval* ActiveInterval(const TournamentCareerStats& progress) {
  const std::shared_ptr<SeasonDefinitions> calendar = SeasonDefinitions::instance();
  if (!calendar) return nullptr;
  return calendar->GetIntervalForIds(static_cast<SeasonDefinitions::SeasonId>(progress.GetActiveSeasonId()),
                                     static_cast<SeasonDefinitions::SeasonIntervalId>(progress.GetActiveIntervalId()));
}

}  // namespace

void TournamentController::OnEnable() {
  // Moves at most one interval per enable. If the next interval lists no events, it counts as
  // finished too and is passed at the following enable.
  if (IsSeasonIntervalFinished()) {
    engine::Log::Info("advancing");
    AdvanceSeasonInterval();
  }
}

bool TournamentController::IsSeasonIntervalFinished() {
  TournamentCareerStats* progress = Progress();
  if (progress == nullptr) return false;
  const SeasonDefinitions::SeasonInterval* interval = ActiveInterval(*progress);
  // An active interval the calendar lacks cannot be judged: it stays.
  if (interval == nullptr) return false;
  const auto& active = progress->TournamentCareer().activeSeasonInterval;
  const size_t entries = active ? active->currentEvents.size() : 0;
  // Entries can be fewer than the calendar's events, and an event without an entry is unplayed:
  // two finished entries out of three events do not finish the interval.
  if (entries < interval->eventsForInterval.size()) return false;
  // Without a recorded interval the count is 0, so this point is reached only when the calendar
  // interval has no events.
  if (!active) return true;
  for (const TournamentCareerStats::ActiveEvent& entry : active->currentEvents) {
    if (!entry.isFinished) return false;
  }
  return true;
}

void TournamentController::AdvanceSeasonInterval() {
  TournamentCareerStats* progress = Progress();
  // Held in a local until the end, so the calendar that next was looked up in stays alive while
  // BeginSeasonInterval reads from it.
  const std::shared_ptr<SeasonDefinitions> calendar = SeasonDefinitions::instance();
  if (progress == nullptr || !calendar) return;
  const SeasonDefinitions::NextIntervalInfo next = calendar->GetInfoForNextInterval(
      static_cast<SeasonDefinitions::SeasonId>(progress->GetActiveSeasonId()),
      static_cast<SeasonDefinitions::SeasonIntervalId>(progress->GetActiveIntervalId()));
  // Logs and leaves the active interval as it was.
  if (next.season == nullptr || next.seasonInterval == nullptr) {
    engine::Log::Error("The season calendar has no interval after season " +
                       std::to_string(progress->GetActiveSeasonId()) + " interval " +
                       std::to_string(progress->GetActiveIntervalId()));
    return;
  }
  progress->BeginSeasonInterval(*next.season, *next.seasonInterval);
}

void TournamentController::ReportEventStageFinished(SeasonDefinitions::NamedEventId eventId,
                                                    TournamentCareerStats::EventScore score, bool isWin) {
  TournamentCareerStats* progress = Progress();
  if (progress == nullptr) return;
  const SeasonDefinitions::SeasonInterval* interval = ActiveInterval(*progress);
  if (interval == nullptr) return;
  // Searches the calendar rather than the record's entries, because AdvanceActiveEvent needs the
  // calendar event with its definition id. It also means a result can be recorded before the event
  // has an entry.
  for (const SeasonDefinitions::SeasonEvent& event : interval->eventsForInterval) {
    if (event.namedEventId != eventId) continue;
    // An event whose definition does not resolve is dropped here. The search ends at the first
    // event of that name either way.
    if (event.GetEvent() != nullptr) progress->AdvanceActiveEvent(event, score, isWin);
    return;
  }
}

bool TournamentController::IsAnyEventActive() {
  TournamentCareerStats* progress = Progress();
  if (progress == nullptr || !progress->TournamentCareer().activeSeasonInterval) return false;
  for (const auto& entry : progress->TournamentCareer().activeSeasonInterval->currentEvents) {
    // isStarted stays set after the event ends, so both flags are needed. Between two matches of a
    // run, say at stage 1 after a win, the event counts as active.
    if (entry.isStarted && !entry.isFinished) return true;
  }
  return false;
}

void TournamentController::PrintCareerInfo() {
  TournamentCareerStats* progress = Progress();
  if (progress == nullptr) return;
  const TournamentCareerDAO& record = progress->TournamentCareer();
  engine::Log::Info(std::to_string(progress->GetActiveSeasonId()));
  engine::Log::Info(std::to_string(progress->GetActiveIntervalId()));
  if (record.activeSeasonInterval) {
    for (const auto& entry : record.activeSeasonInterval->currentEvents) {
      engine::Log::Info(std::to_string(entry.stageIndex));
      engine::Log::Info(Bool(entry.isStarted));
      engine::Log::Info(Bool(entry.isFinished));
      // An entry without event info prints 0 for both id and score, which keeps five lines per
      // entry in this unlabelled output.
      engine::Log::Info(std::to_string(entry.eventInfo ? entry.eventInfo->namedEventId : 0));
      engine::Log::Info(std::to_string(entry.eventInfo ? entry.eventInfo->score : 0));
    }
  }
  for (const auto& stats : record.genericTournamentStats) {
    engine::Log::Info(std::to_string(stats.eventId));
    engine::Log::Info(std::to_string(stats.timesPlayed));
    engine::Log::Info(std::to_string(stats.numberOfWins));
    engine::Log::Info(std::to_string(stats.numberOfLosses));
  }
  for (const auto& best : record.namedTournamentPerformances) {
    engine::Log::Info(std::to_string(best.namedEventId));
    engine::Log::Info(std::to_string(best.score));
  }
}
