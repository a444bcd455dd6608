#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "progression/seasons/PlayerId.h"

// The season events: tournaments made of stages, and exhibition matches.
namespace Events {

enum class EventDefinitionId : int { OneStarTournament = 0, TwoStarTournament = 1, ThreeStarTournament = 2 };

// One stage of an event; each stage is one match.
struct EventStage {
  // The opponents of a stage for a range of tournament wins.
  struct StageTier {
    int MinWinsInclusive = 0;  // authored for readers of the asset; the choice uses the maximum
    int MaxWinsInclusive = 0;
    int coinsForWin = 0;
    std::vector<PlayerId> eligibleOpponents;  // the first one is played
  };

  std::string stageName;
  std::vector<StageTier> tiers;  // by rising win counts

  // The first tier whose maximum covers the wins, else the last; null without tiers.
  const StageTier* GetActiveTier(int wins) const;
};

// Base of the two event kinds.
class EventDefinition {
 public:
  enum class ObjectType { EventDefinition, Tournament, ExhibitionMatch };

  virtual ~EventDefinition() = default;
  virtual ObjectType myObjectType() const { return ObjectType::EventDefinition; }

  EventDefinitionId eventId = EventDefinitionId::OneStarTournament;  // also its star rating
  std::vector<EventStage> tournamentStages;                          // in playing order

  // The stage at the index clamped to the list; null without stages.
  const EventStage* GetStage(int index) const;
  int starCount() const { return static_cast<int>(eventId); }
};

class Tournament : public EventDefinition {
 public:
  ObjectType myObjectType() const override { return ObjectType::Tournament; }
};

class ExhibitionMatch : public EventDefinition {
 public:
  ObjectType myObjectType() const override { return ObjectType::ExhibitionMatch; }
};

void from_json(const nlohmann::json& j, EventStage::StageTier& tier);
void from_json(const nlohmann::json& j, EventStage& stage);
void from_json(const nlohmann::json& j, Tournament& event);
void from_json(const nlohmann::json& j, ExhibitionMatch& event);

}  // namespace Events
