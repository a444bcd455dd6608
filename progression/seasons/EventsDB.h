#pragma once

#include <memory>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/AssetSingleton.h"
#include "engine/ScriptableObject.h"
#include "progression/seasons/Events.h"

// The event definitions: the asset "TournamentsDefinitions/EventsDB".
class EventsDB : public engine::ScriptableObject, public LoadedSingleton<EventsDB> {
 public:
  std::vector<Events::Tournament> tournaments;
  std::vector<Events::ExhibitionMatch> exhibitions;

  static constexpr const char* kAssetName = "TournamentsDefinitions/EventsDB";
  // The asset in force is its LoadedSingleton (instance(): loaded on first use, and again once
  // unloaded; null while it cannot be loaded). SetInstance and ResetInstance for tests.

  // The first tournament with that id, else the first exhibition with it; null for none.
  const Events::EventDefinition* GetEventById(Events::EventDefinitionId eventId) const;
};

void from_json(const nlohmann::json& j, EventsDB& db);
