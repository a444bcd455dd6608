#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

// The season events: tournaments made of stages, and exhibition matches.
namespace Events {

enum class EventDefinitionId : int { OneStarTournament = 0, TwoStarTournament = 1, ThreeStarTournament = 2 };

// One stage of an event; each stage is one match.
struct EventStage {
  std::string stageName;
};

// Base of the two event kinds.
class EventDefinition {
 public:
  enum class ObjectType { EventDefinition, Tournament, ExhibitionMatch };

  virtual ~EventDefinition() = default;
  virtual ObjectType myObjectType() const { return ObjectType::EventDefinition; }

  EventDefinitionId eventId = EventDefinitionId::OneStarTournament;  // also its star rating
  std::vector<EventStage> tournamentStages;                          // in playing order
};

class Tournament : public EventDefinition {
 public:
  ObjectType myObjectType() const override { return ObjectType::Tournament; }
};

class ExhibitionMatch : public EventDefinition {
 public:
  ObjectType myObjectType() const override { return ObjectType::ExhibitionMatch; }
};

void from_json(const nlohmann::json& j, EventStage& stage);
void from_json(const nlohmann::json& j, Tournament& event);
void from_json(const nlohmann::json& j, ExhibitionMatch& event);

}  // namespace Events
