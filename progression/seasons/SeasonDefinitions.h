#pragma once

#include <string>

#include "core/config/GameConstants.h"
#include "match/setup/MatchParameters.h"
#include "match/setup/MatchSetupRecord.h"
#include "progression/seasons/Events.h"

// The tournament seasons and their events.
class SeasonDefinitions {
 public:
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
};
