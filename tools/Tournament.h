#pragma once

#include <optional>
#include <vector>

#include "engine/Component.h"
#include "tools/TournamentDefinitions.h"

// The early career's tournament: lays out the stages of one tournament definition. Stand-in: it
// picks no opponent for a stage and marks none passed (the records leave both open); the
// current career's tournaments are the seasons' own.
class Tournament : public engine::Component {
 public:
  struct TournamentStage {
    TournamentDefinitions::TournamentStageDefinition definition;
    std::optional<TournamentDefinitions::Player> opponent;
    bool passed = false;
  };

  std::vector<TournamentStage> stages;

  // Drops the stages there were and lays out one per stage definition, in order.
  void StartNewTournament(const TournamentDefinitions::TournamentDefinition& definition);
  // A stage of that definition, without an opponent and not passed.
  static TournamentStage CreateStage(const TournamentDefinitions::TournamentStageDefinition& stageDefinition);
};
