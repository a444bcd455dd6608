#pragma once

#include "engine/Component.h"
#include "progression/seasons/SeasonDefinitions.h"
#include "progression/seasons/TournamentCareerStats.h"

// Moves the season on: when enabled, a season interval whose events are all finished gives way
// to the next one (wrapping after the last season). Works on the player's season progress.
class TournamentController : public engine::Component {
 public:
  void OnEnable() override;

  // Every event of the active interval has an entry, and every entry is finished.
  static bool IsSeasonIntervalFinished();
  // Begins the interval after the active one.
  static void AdvanceSeasonInterval();
  // Records a result of the active interval's event with that name; nothing for an unknown one.
  static void ReportEventStageFinished(SeasonDefinitions::NamedEventId eventId, TournamentCareerStats::EventScore score,
                                       bool isWin);
  // Some entry of the active interval is started and not finished.
  static bool IsAnyEventActive();
  // Writes the progress record to the log, one value a line.
  static void PrintCareerInfo();
};
