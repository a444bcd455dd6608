#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/AssetSingleton.h"
#include "core/config/GameConstants.h"
#include "engine/ScriptableObject.h"
#include "match/setup/MatchParameters.h"
#include "match/setup/MatchSetupRecord.h"
#include "progression/seasons/Events.h"

class TournamentCareerStats;

// The season calendar: the asset "TournamentsDefinitions/SeasonDefinitions". A season is a list
// of intervals (months), each offering named events over the event definitions of EventsDB.
class SeasonDefinitions : public engine::ScriptableObject, public LoadedSingleton<SeasonDefinitions> {
 public:
  enum class SeasonId : int { Season1 = 0, Season2 = 1 };
  enum class SeasonIntervalId : int {
    Interval1 = 0,
    Interval2,
    Interval3,
    Interval4,
    Interval5,
    Interval6,
    Interval7,
    Interval8,
    Interval9,
    Interval10,
    Interval11,
    Interval12,
    Interval13
  };
  enum class NamedEventId : int { IrelandOpen = 0, GermanyOpen = 1 };

  // An event offered in a season interval: a named event played over one event definition.
  class SeasonEvent : public MatchSetupRecord {
   public:
    // The tournament event a match's set-up carries, or null.
    static const SeasonEvent* Of(const MatchParameters::MatchParams& params) {
      return dynamic_cast<const SeasonEvent*>(params.seasonEvent.get());
    }

    NamedEventId namedEventId = NamedEventId::IrelandOpen;  // key of progress entries and best results
    std::string eventName;
    GameConstants::Flags country = GameConstants::Flags::Czech;
    int pointsToWinGame = 11;
    int gamesToWinMatch = 1;
    Events::EventDefinitionId eventDefinitionId = Events::EventDefinitionId::OneStarTournament;

    // The event definition in the events asset; null when it is missing or has no such event.
    const Events::EventDefinition* GetEvent() const;
  };

  // One month of a season. The four progress properties compare the interval id alone (not the
  // season) with the progress given, by default the player's.
  class SeasonInterval {
   public:
    SeasonIntervalId intervalId = SeasonIntervalId::Interval1;
    std::string intervalName;
    std::vector<SeasonEvent> eventsForInterval;  // in display order

    // Every event of the interval has an entry that is started and finished (true without events).
    bool isPlayedAllEvents(const TournamentCareerStats* progress = nullptr) const;
    bool isCurrentInterval(const TournamentCareerStats* progress = nullptr) const;
    bool isAfterCurrentInterval(const TournamentCareerStats* progress = nullptr) const;
    bool isBeforeCurrentInterval(const TournamentCareerStats* progress = nullptr) const;
  };

  class Season {
   public:
    SeasonId seasonId = SeasonId::Season1;
    std::string seasonName;
    std::vector<SeasonInterval> seasonIntervals;  // in calendar order

    // The interval after this very record (found by identity, not by id); null after the last
    // interval or for a record of another season.
    const SeasonInterval* GetNextInterval(const SeasonInterval* currentInterval) const;
  };

  struct NextIntervalInfo {
    const Season* season = nullptr;
    const SeasonInterval* seasonInterval = nullptr;
  };

  std::vector<Season> seasons;

  static constexpr const char* kAssetName = "TournamentsDefinitions/SeasonDefinitions";
  // The asset in force is its LoadedSingleton (instance(): loaded on first use, and again once
  // unloaded; null while it cannot be loaded). SetInstance and ResetInstance for tests.

  // Look-ups scan in list order; the first match wins. -1 and null stand for none.
  int GetSeasonIndex(SeasonId seasonId) const;
  const Season* GetSeason(SeasonId seasonId) const;
  static int GetIntervalIndex(const Season& season, SeasonIntervalId intervalId);
  const SeasonInterval* GetIntervalForIds(SeasonId seasonId, SeasonIntervalId intervalId) const;
  // The interval after the given one: the next of the same season, else the first of the next
  // season, wrapping to the first season after the last. An interval id the season lacks gives
  // its first interval. Both null when the season is unknown or the calendar empty.
  NextIntervalInfo GetInfoForNextInterval(SeasonId currentSeasonId, SeasonIntervalId currentIntervalId) const;
};

void from_json(const nlohmann::json& j, SeasonDefinitions::SeasonEvent& event);
void from_json(const nlohmann::json& j, SeasonDefinitions::SeasonInterval& interval);
void from_json(const nlohmann::json& j, SeasonDefinitions::Season& season);
void from_json(const nlohmann::json& j, SeasonDefinitions& definitions);
