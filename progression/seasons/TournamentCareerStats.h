#pragma once

#include <memory>

#include "progression/seasons/Events.h"
#include "progression/seasons/SeasonDefinitions.h"
#include "save/records/TournamentCareerDAO.h"

// The season tournament progress, kept in "tournamentCareerStats.bytes".
class TournamentCareerStats {
 public:
  static constexpr const char* kFileName = "tournamentCareerStats.bytes";

  // How far a player came in an event.
  enum class EventScore : int {
    NeverPlayed = 0,
    NotRanked = 6,
    Quarterfinals = 7,
    Semifinals = 8,
    Finals = 9,
    Won = 10
  };

  using ActiveEvent = TournamentCareerDAO::ActiveSeasonInterval::ActiveEvent;
  using GenericEventStats = TournamentCareerDAO::GenericEventStats;

  // Loads the record at once (ReloadModel).
  TournamentCareerStats();
  ~TournamentCareerStats();
  TournamentCareerStats(const TournamentCareerStats&) = delete;
  TournamentCareerStats& operator=(const TournamentCareerStats&) = delete;

  // Loads the record from the local store; a missing or unreadable file gives the start record,
  // written at once (an unreadable file is kept aside first). Missing statistics lists are empty.
  void ReloadModel();
  TournamentCareerDAO& TournamentCareer() { return *record_; }
  // Writes the record, marked for cloud sync; a failed write is ignored (and logged).
  void Save();
  // A new record whose active interval is the first interval of the first season (an empty
  // interval when the calendar cannot be loaded); nothing is saved.
  TournamentCareerDAO GetTournamentCareerStart() const;

  // A fresh active interval: one entry, not started, for each event of the interval.
  static TournamentCareerDAO::ActiveSeasonInterval GetNewSeasonIntervalInfo(
      const SeasonDefinitions::Season& season, const SeasonDefinitions::SeasonInterval& interval);
  // Replaces the active interval (dropping its entries) with a fresh one; saved.
  void BeginSeasonInterval(const SeasonDefinitions::Season& season, const SeasonDefinitions::SeasonInterval& interval);
  // Begins the first interval of the season that follows the active interval (the same season
  // when the active interval is not its last; the first season after the last). False, with
  // nothing changed, when the calendar lacks the active season.
  bool AdvanceToNextSeason();
  int GetActiveIntervalId() const;
  int GetActiveSeasonId() const;

  // A new entry for the event: stage 0, not started, score 0; added to no list.
  static ActiveEvent CreateNewEventEntryForType(SeasonDefinitions::NamedEventId eventId);
  // The active interval's first entry of that event; null when there is none.
  ActiveEvent* GetActiveEvent(SeasonDefinitions::NamedEventId eventId);
  const ActiveEvent* GetActiveEvent(SeasonDefinitions::NamedEventId eventId) const;
  // The counts of that event definition, or null; nothing is created.
  const GenericEventStats* GetStatsForEvent(Events::EventDefinitionId eventId) const;
  // The best result of the named event, or null.
  const TournamentCareerDAO::NamedEventPerformance* GetNamedEventStats(SeasonDefinitions::NamedEventId eventId) const;
  // The counts of that event definition, appended with zero counts when missing; not saved.
  GenericEventStats& GetGenericEventStats(Events::EventDefinitionId eventId);
  // Keeps the best score of the named event (an entry is added when missing); not saved.
  void UpdateStatsForNamedEventRecord(SeasonDefinitions::NamedEventId eventId, EventScore score);

  // One more match played over the event's definition; saved.
  void ReportGameStarted(const SeasonDefinitions::SeasonEvent& seasonEvent);
  // Records one match result of the event: a win moves on a stage, a loss or a win of the last
  // stage finishes the event and updates its statistics; saved. Refused (false, nothing changes)
  // when the event's definition cannot be found.
  bool AdvanceActiveEvent(const SeasonDefinitions::SeasonEvent& seasonEvent, EventScore score, bool isWin);

 private:
  std::unique_ptr<TournamentCareerDAO> record_;
};
