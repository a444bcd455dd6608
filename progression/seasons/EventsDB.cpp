#include "progression/seasons/EventsDB.h"

#include "engine/Json.h"

namespace Events {

void from_json(const nlohmann::json& j, EventStage& stage) {
  static const engine::json::Fields<EventStage> fields =
      engine::json::Fields<EventStage>().Add("stageName", &EventStage::stageName);
  fields.Read(j, stage);
}

namespace {
// The keys both event kinds share.
const engine::json::Fields<EventDefinition>& DefinitionFields() {
  static const engine::json::Fields<EventDefinition> fields =
      engine::json::Fields<EventDefinition>()
          .Add("eventId", &EventDefinition::eventId)
          .Add("tournamentStages", &EventDefinition::tournamentStages);
  return fields;
}
}  // namespace

void from_json(const nlohmann::json& j, Tournament& event) {
  static const engine::json::Fields<Tournament> fields = engine::json::Fields<Tournament>().Include(DefinitionFields());
  fields.Read(j, event);
}

void from_json(const nlohmann::json& j, ExhibitionMatch& event) {
  static const engine::json::Fields<ExhibitionMatch> fields =
      engine::json::Fields<ExhibitionMatch>().Include(DefinitionFields());
  fields.Read(j, event);
}

}  // namespace Events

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
  static const engine::json::Fields<EventsDB> fields = engine::json::Fields<EventsDB>()
                                                           .Add("tournaments", &EventsDB::tournaments)
                                                           .Add("exhibitions", &EventsDB::exhibitions);
  fields.Read(j, db);
}
