#include "progression/EventsDB.h"

#include "engine/Json.h"
#include "engine/Resources.h"

namespace Events {

void from_json(const nlohmann::json& j, EventStage& stage) { engine::json::Get(j, "stageName", stage.stageName); }

namespace {
void ReadDefinition(const nlohmann::json& j, EventDefinition& event) {
  engine::json::Get(j, "eventId", event.eventId);
  engine::json::Get(j, "tournamentStages", event.tournamentStages);
}
}  // namespace

void from_json(const nlohmann::json& j, Tournament& event) { ReadDefinition(j, event); }
void from_json(const nlohmann::json& j, ExhibitionMatch& event) { ReadDefinition(j, event); }

}  // namespace Events

std::shared_ptr<EventsDB> EventsDB::instance() {
  if (!instance_) instance_ = engine::Resources::Load<EventsDB>("TournamentsDefinitions/EventsDB");
  return instance_;
}

const Events::EventDefinition* EventsDB::GetEventById(Events::EventDefinitionId eventId) const {
  for (const Events::Tournament& event : tournaments) {
    if (event.eventId == eventId) return &event;
  }
  for (const Events::ExhibitionMatch& event : exhibitions) {
    if (event.eventId == eventId) return &event;
  }
  return nullptr;
}

void from_json(const nlohmann::json& j, EventsDB& db) {
  engine::json::Get(j, "tournaments", db.tournaments);
  engine::json::Get(j, "exhibitions", db.exhibitions);
}
