/*
 * Answers questions about the season calendar: which record has a given id, what comes next, and
 * how an interval stands against a player's progress. Look-ups by id go through two index
 * functions that return a list position or -1, and the pointer versions turn that into a record or
 * null. The progress checks read the player's own career statistics unless the caller passes
 * others. Returned season and interval pointers refer to elements inside the calendar's vectors,
 * so growing or shrinking those lists can invalidate them. The from_json overloads fill the same
 * records from JSON.
 */
#include "progression/seasons/SeasonDefinitions.h"

#include "engine/Json.h"
#include "progression/ZbPlayerSettings.h"
#include "progression/seasons/EventsDB.h"
#include "progression/seasons/TournamentCareerStats.h"

namespace {

const TournamentCareerStats* Progress(const TournamentCareerStats* given) {
  return given != nullptr ? given : ZbPlayerSettings::instance().careerStatsManager();
}

// Without any progress the result is 0, the id of Interval1, so the first interval then counts as
// current and those with higher ids as later.
int ActiveIntervalId(const TournamentCareerStats* given) {
  const TournamentCareerStats* progress = Progress(given);
  return progress != nullptr ? progress->GetActiveIntervalId() : 0;
}

}  // namespace

const Events::EventDefinition* SeasonDefinitions::SeasonEvent::GetEvent() const {
  const std::shared_ptr<EventsDB> db = EventsDB::instance();
  return db ? db->GetEventById(eventDefinitionId) : nullptr;
}

bool SeasonDefinitions::SeasonInterval::isPlayedAllEvents(const TournamentCareerStats* given) const {
  const TournamentCareerStats* progress = Progress(given);
  for (const SeasonEvent& event : eventsForInterval) {
    const TournamentCareerStats::ActiveEvent* entry =
        progress != nullptr ? progress->GetActiveEvent(event.namedEventId) : nullptr;
    // An event without an entry counts as not played, so missing progress leaves an interval with
    // events open. Both flags are tested because an event between two stages is started but not
    // yet finished.
    if (entry == nullptr || !entry->isStarted || !entry->isFinished) return false;
  }
  return true;
}

bool SeasonDefinitions::SeasonInterval::isCurrentInterval(const TournamentCareerStats* given) const {
  return ActiveIntervalId(given) == static_cast<int>(intervalId);
}

bool SeasonDefinitions::SeasonInterval::isAfterCurrentInterval(const TournamentCareerStats* given) const {
  return ActiveIntervalId(given) < static_cast<int>(intervalId);
}

bool SeasonDefinitions::SeasonInterval::isBeforeCurrentInterval(const TournamentCareerStats* given) const {
  // Derived from the other two checks, so exactly one of the three holds for the same progress:
  // with id 1 active, id 0 is before, 1 is current and 2 is after.
  return !isCurrentInterval(given) && !isAfterCurrentInterval(given);
}

const SeasonDefinitions::SeasonInterval* SeasonDefinitions::Season::GetNextInterval(
    const SeasonInterval* currentInterval) const {
  for (size_t i = 0; i < seasonIntervals.size(); ++i) {
    // Addresses are compared, so a copy of an interval does not match, and a null argument falls
    // through to null.
    if (&seasonIntervals[i] == currentInterval) {
      return i + 1 < seasonIntervals.size() ? &seasonIntervals[i + 1] : nullptr;
    }
  }
  return nullptr;
}

int SeasonDefinitions::GetSeasonIndex(SeasonId seasonId) const {
  for (size_t i = 0; i < seasons.size(); ++i) {
    if (seasons[i].seasonId == seasonId) return static_cast<int>(i);
  }
  return -1;
}

const SeasonDefinitions::Season* SeasonDefinitions::GetSeason(SeasonId seasonId) const {
  const int index = GetSeasonIndex(seasonId);
  return index < 0 ? nullptr : &seasons[static_cast<size_t>(index)];
}

int SeasonDefinitions::GetIntervalIndex(const Season& season, SeasonIntervalId intervalId) {
  for (size_t i = 0; i < season.seasonIntervals.size(); ++i) {
    if (season.seasonIntervals[i].intervalId == intervalId) return static_cast<int>(i);
  }
  return -1;
}

const SeasonDefinitions::SeasonInterval* SeasonDefinitions::GetIntervalForIds(SeasonId seasonId,
                                                                              SeasonIntervalId intervalId) const {
  const Season* season = GetSeason(seasonId);
  if (season == nullptr) return nullptr;
  const int index = GetIntervalIndex(*season, intervalId);
  return index < 0 ? nullptr : &season->seasonIntervals[static_cast<size_t>(index)];
}

SeasonDefinitions::NextIntervalInfo SeasonDefinitions::GetInfoForNextInterval(
    SeasonId currentSeasonId, SeasonIntervalId currentIntervalId) const {
  const int s = GetSeasonIndex(currentSeasonId);
  if (s < 0) return {};
  const Season& season = seasons[static_cast<size_t>(s)];
  const int i = GetIntervalIndex(season, currentIntervalId);
  // Converted to int before subtracting, so an empty season gives -1 instead of a huge unsigned
  // number. An unknown id has i = -1: with 13 intervals, -1 < 12 selects index 0, while in an
  // empty season -1 < -1 fails and the following season is taken.
  const int last = static_cast<int>(season.seasonIntervals.size()) - 1;
  if (i < last) return {&season, &season.seasonIntervals[static_cast<size_t>(i + 1)]};
  // With two seasons, position 0 leads to 1 and position 1 wraps to 0. A single season follows
  // itself.
  const size_t next = static_cast<size_t>(s) + 1 < seasons.size() ? static_cast<size_t>(s) + 1 : 0;
  const Season& following = seasons[next];
  // A following season without intervals is still returned, with a null interval, so callers must
  // check both pointers.
  return {&following, following.seasonIntervals.empty() ? nullptr : &following.seasonIntervals.front()};
}

void from_json(const nlohmann::json& j, SeasonDefinitions::SeasonEvent& event) {
  using Event = SeasonDefinitions::SeasonEvent;
  // The table is built on the first call and reused afterwards. Its strings are the keys in the
  // JSON data, so they have to change together with that data, whatever the members are called.
  static const engine::json::Fields<Event> fields = engine::json::Fields<Event>()
                                                        .Add("namedEventId", &Event::namedEventId)
                                                        .Add("eventName", &Event::eventName)
                                                        .Add("country", &Event::country)
                                                        .Add("pointsToWinGame", &Event::pointsToWinGame)
                                                        .Add("gamesToWinMatch", &Event::gamesToWinMatch)
                                                        .Add("eventDefinitionId", &Event::eventDefinitionId);
  fields.Read(j, event);
}

void from_json(const nlohmann::json& j, SeasonDefinitions::SeasonInterval& interval) {
  using Interval = SeasonDefinitions::SeasonInterval;
  static const engine::json::Fields<Interval> fields = engine::json::Fields<Interval>()
                                                           .Add("intervalId", &Interval::intervalId)
                                                           .Add("intervalName", &Interval::intervalName)
                                                           .Add("eventsForInterval", &Interval::eventsForInterval);
  fields.Read(j, interval);
}

void from_json(const nlohmann::json& j, SeasonDefinitions::Season& season) {
  using Season = SeasonDefinitions::Season;
  static const engine::json::Fields<Season> fields = engine::json::Fields<Season>()
                                                         .Add("seasonId", &Season::seasonId)
                                                         .Add("seasonName", &Season::seasonName)
                                                         .Add("seasonIntervals", &Season::seasonIntervals);
  fields.Read(j, season);
}

void from_json(const nlohmann::json& j, SeasonDefinitions& definitions) {
  static const engine::json::Fields<SeasonDefinitions> fields =
      engine::json::Fields<SeasonDefinitions>().Add("seasons", &SeasonDefinitions::seasons);
  fields.Read(j, definitions);
}
