#include "progression/seasons/SeasonDefinitions.h"

#include "progression/seasons/EventsDB.h"

const Events::EventDefinition* SeasonDefinitions::SeasonEvent::GetEvent() const {
  const std::shared_ptr<EventsDB> db = EventsDB::instance();
  return db ? db->GetEventById(eventDefinitionId) : nullptr;
}
