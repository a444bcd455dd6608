/*
 * Keeps the player's season progress in one saved record and updates it as matches start and end.
 * The record holds the active interval with an entry per event, plus two lists that outlast the
 * interval: counters per event definition and the best score per named event. The constructor
 * loads or creates the record, so the other methods can dereference it without a check. Methods
 * that change progress for a caller finish with Save; the private-style lookups and list updates
 * leave saving to them.
 */
#include "progression/seasons/TournamentCareerStats.h"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/Log.h"
#include "save/records/TournamentCareerDAO.h"
#include "save/store/ProtoIO.h"
#include "save/store/ZbFileIO.h"

TournamentCareerStats::TournamentCareerStats() { ReloadModel(); }

TournamentCareerStats::~TournamentCareerStats() = default;

// Replaces the whole record, so pointers obtained earlier from the event and stats lookups are no
// longer valid afterwards.
void TournamentCareerStats::ReloadModel() {
  ZbFileIO& store = ZbFileIO::instance();
  std::optional<TournamentCareerDAO> loaded;
  if (!ProtoIO::LoadFromFile(kFileName, store, loaded)) {
    engine::Log::Info("creating TournamentCareerDAO");
    // Has to come before the save below, which writes a new record under the same file name.
    ProtoIO::KeepUnreadableFile(kFileName, store);
    loaded = GetTournamentCareerStart();
    // The starting record goes through the plain save, not the cloud-synced one that Save uses.
    ProtoIO::SaveToFile(kFileName, store, *loaded);
  }
  record_ = std::make_unique<TournamentCareerDAO>(std::move(*loaded));
}

void TournamentCareerStats::Save() { ProtoIO::SaveToFileCloudSync(kFileName, *record_); }

// Works from the calendar alone and must not read the record, which does not exist yet when the
// constructor gets here.
TournamentCareerDAO TournamentCareerStats::GetTournamentCareerStart() const {
  TournamentCareerDAO start;
  const std::shared_ptr<SeasonDefinitions> calendar = SeasonDefinitions::instance();
  if (calendar && !calendar->seasons.empty() && !calendar->seasons.front().seasonIntervals.empty()) {
    const SeasonDefinitions::Season& first = calendar->seasons.front();
    start.activeSeasonInterval = GetNewSeasonIntervalInfo(first, first.seasonIntervals.front());
  } else {
    engine::Log::Error("The season calendar has no first interval: the season progress starts empty");
    // An empty interval is still created, so the lookups find an interval without events.
    start.activeSeasonInterval.emplace();
  }
  return start;
}

// Builds one unplayed entry per event, in the calendar's order, and saves nothing itself.
TournamentCareerDAO::ActiveSeasonInterval TournamentCareerStats::GetNewSeasonIntervalInfo(
    const SeasonDefinitions::Season& season, const SeasonDefinitions::SeasonInterval& interval) {
  TournamentCareerDAO::ActiveSeasonInterval fresh;
  fresh.seasonId = static_cast<int32_t>(season.seasonId);
  fresh.seasonIntervalId = static_cast<int32_t>(interval.intervalId);
  fresh.currentEvents.reserve(interval.eventsForInterval.size());
  for (const SeasonDefinitions::SeasonEvent& event : interval.eventsForInterval) {
    fresh.currentEvents.push_back(CreateNewEventEntryForType(event.namedEventId));
  }
  return fresh;
}

// Drops the entries of the previous interval, finished or not; the counters and best scores are
// kept in other lists and survive.
void TournamentCareerStats::BeginSeasonInterval(const SeasonDefinitions::Season& season,
                                                const SeasonDefinitions::SeasonInterval& interval) {
  record_->activeSeasonInterval = GetNewSeasonIntervalInfo(season, interval);
  Save();
}

// Uses just the season from the calendar's answer and starts it at its first interval. When it
// returns false the record is neither changed nor saved.
bool TournamentCareerStats::AdvanceToNextSeason() {
  const std::shared_ptr<SeasonDefinitions> calendar = SeasonDefinitions::instance();
  if (!calendar) return false;
  const SeasonDefinitions::NextIntervalInfo next =
      calendar->GetInfoForNextInterval(static_cast<SeasonDefinitions::SeasonId>(GetActiveSeasonId()),
                                       static_cast<SeasonDefinitions::SeasonIntervalId>(GetActiveIntervalId()));
  if (next.season == nullptr || next.season->seasonIntervals.empty()) {
    engine::Log::Error("No season follows season " + std::to_string(GetActiveSeasonId()) + " in the calendar");
    return false;
  }
  BeginSeasonInterval(*next.season, next.season->seasonIntervals.front());
  return true;
}

int TournamentCareerStats::GetActiveIntervalId() const {
  // An id of 0 stands for having no active interval; the season id below follows the same rule.
  return record_->activeSeasonInterval ? record_->activeSeasonInterval->seasonIntervalId : 0;
}

int TournamentCareerStats::GetActiveSeasonId() const {
  return record_->activeSeasonInterval ? record_->activeSeasonInterval->seasonId : 0;
}

const TournamentCareerStats::ActiveEvent* TournamentCareerStats::GetActiveEvent(
    SeasonDefinitions::NamedEventId eventId) const {
  // Shares the search with the non-const overload. The cast is harmless because that search
  // modifies nothing.
  return const_cast<TournamentCareerStats*>(this)->GetActiveEvent(eventId);
}

// Returns null for an event that has no counters yet, unlike GetGenericEventStats, which adds
// them.
const TournamentCareerStats::GenericEventStats* TournamentCareerStats::GetStatsForEvent(
    Events::EventDefinitionId eventId) const {
  for (const GenericEventStats& stats : record_->genericTournamentStats) {
    if (stats.eventId == static_cast<int32_t>(eventId)) return &stats;
  }
  return nullptr;
}

const TournamentCareerDAO::NamedEventPerformance* TournamentCareerStats::GetNamedEventStats(
    SeasonDefinitions::NamedEventId eventId) const {
  for (const auto& entry : record_->namedTournamentPerformances) {
    if (entry.namedEventId == static_cast<int32_t>(eventId)) return &entry;
  }
  return nullptr;
}

TournamentCareerStats::ActiveEvent TournamentCareerStats::CreateNewEventEntryForType(
    SeasonDefinitions::NamedEventId eventId) {
  ActiveEvent entry;
  // The key must be set here, since GetActiveEvent skips entries without one and would never find
  // this entry again.
  entry.eventInfo.emplace();
  entry.eventInfo->namedEventId = static_cast<int32_t>(eventId);
  return entry;
}

TournamentCareerStats::ActiveEvent* TournamentCareerStats::GetActiveEvent(SeasonDefinitions::NamedEventId eventId) {
  if (!record_->activeSeasonInterval) return nullptr;
  for (ActiveEvent& entry : record_->activeSeasonInterval->currentEvents) {
    // An entry saved without its key belongs to no event.
    if (entry.eventInfo && entry.eventInfo->namedEventId == static_cast<int32_t>(eventId)) return &entry;
  }
  return nullptr;
}

// Finds the counters or appends new ones holding just the id. Use the reference at once: a later
// append may move the list's elements.
TournamentCareerStats::GenericEventStats& TournamentCareerStats::GetGenericEventStats(
    Events::EventDefinitionId eventId) {
  const auto id = static_cast<int32_t>(eventId);
  for (GenericEventStats& stats : record_->genericTournamentStats) {
    if (stats.eventId == id) return stats;
  }
  GenericEventStats& added = record_->genericTournamentStats.emplace_back();
  added.eventId = id;
  return added;
}

void TournamentCareerStats::UpdateStatsForNamedEventRecord(SeasonDefinitions::NamedEventId eventId, EventScore score) {
  const auto id = static_cast<int32_t>(eventId);
  auto& list = record_->namedTournamentPerformances;
  auto it = std::find_if(list.begin(), list.end(), [id](const auto& entry) { return entry.namedEventId == id; });
  if (it == list.end()) {
    // Takes the iterator returned by the insertion, because the old end position cannot be used
    // for the new entry.
    it = list.emplace(list.end());
    it->namedEventId = id;
  }
  // Keeps the best result: a stored 2 stays 2 after a score of 1 and becomes 3 after a score of 3.
  it->score = std::max(it->score, static_cast<int32_t>(score));
}

// Counts at the start, so a match that is abandoned still counts as played.
void TournamentCareerStats::ReportGameStarted(const SeasonDefinitions::SeasonEvent& seasonEvent) {
  ++GetGenericEventStats(seasonEvent.eventDefinitionId).timesPlayed;
  Save();
}

// Applies one match result to the event's entry, and to the lasting lists once the event is over.
// A missing definition is rejected before anything changes, because the number of stages decides
// when the event ends.
bool TournamentCareerStats::AdvanceActiveEvent(const SeasonDefinitions::SeasonEvent& seasonEvent, EventScore score,
                                               bool isWin) {
  const Events::EventDefinition* definition = seasonEvent.GetEvent();
  if (definition == nullptr) {
    engine::Log::Error("Season event " + std::to_string(static_cast<int>(seasonEvent.namedEventId)) +
                       " not recorded: no event definition " +
                       std::to_string(static_cast<int>(seasonEvent.eventDefinitionId)));
    return false;
  }
  ActiveEvent* entry = GetActiveEvent(seasonEvent.namedEventId);
  if (entry == nullptr) {
    // An event absent from the active interval gets its entry now, so the result is not lost.
    if (!record_->activeSeasonInterval) record_->activeSeasonInterval.emplace();
    entry = &record_->activeSeasonInterval->currentEvents.emplace_back(
        CreateNewEventEntryForType(seasonEvent.namedEventId));
  }
  const int stages = static_cast<int>(definition->tournamentStages.size());
  // The index counts stages won. With three stages it runs from 0 to 3, and the clamp also pulls
  // in a saved index beyond the definition's current length.
  entry->stageIndex = std::clamp(entry->stageIndex + (isWin ? 1 : 0), 0, stages);
  entry->isStarted = true;
  // A loss ends the event at once. With three stages, a win at index 1 moves to 2 and play goes
  // on; a win at index 2 reaches 3 and finishes it.
  entry->isFinished = !(isWin && entry->stageIndex < stages);
  // eventInfo is present on both paths: the lookup requires it and the new entry sets it. This
  // score is the latest one, not the best.
  entry->eventInfo->score = static_cast<int32_t>(score);
  if (entry->isFinished) {
    GenericEventStats& stats = GetGenericEventStats(seasonEvent.eventDefinitionId);
    // Counts events completed with a win, not single matches won.
    if (isWin) ++stats.numberOfWins;
    UpdateStatsForNamedEventRecord(seasonEvent.namedEventId, score);
  }
  // One save covers the entry and both lists, so they reach the file together.
  Save();
  return true;
}
