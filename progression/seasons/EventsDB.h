#pragma once

#include <memory>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/ScriptableObject.h"
#include "progression/seasons/Events.h"

// The event definitions: the asset "TournamentsDefinitions/EventsDB".
class EventsDB : public engine::ScriptableObject {
 public:
  std::vector<Events::Tournament> tournaments;
  std::vector<Events::ExhibitionMatch> exhibitions;

  // Loaded on first use and kept in engine::Services; null while the asset is missing (the next
  // use tries again).
  static std::shared_ptr<EventsDB> instance();
  static void SetInstance(std::shared_ptr<EventsDB> db);
  static void ResetInstance();

  // The first tournament with that id, else the first exhibition with it; null for none.
  const Events::EventDefinition* GetEventById(Events::EventDefinitionId eventId) const;
};

void from_json(const nlohmann::json& j, EventsDB& db);
