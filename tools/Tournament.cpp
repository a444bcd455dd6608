#include "tools/Tournament.h"

void Tournament::StartNewTournament(const TournamentDefinitions::TournamentDefinition& definition) {
  stages.clear();
  for (const TournamentDefinitions::TournamentStageDefinition& stage : definition.stages) {
    stages.push_back(CreateStage(stage));
  }
}

Tournament::TournamentStage Tournament::CreateStage(
    const TournamentDefinitions::TournamentStageDefinition& stageDefinition) {
  TournamentStage stage;
  stage.definition = stageDefinition;
  return stage;
}
