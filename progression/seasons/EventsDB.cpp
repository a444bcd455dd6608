/*
 * Reads the event definitions from JSON and answers the lookups on them: an event by id, then a
 * stage by index, then a tier by wins. Each lookup returns a pointer into the vectors of the
 * loaded definitions, so the caller owns nothing and the pointer lasts only as long as those
 * vectors stay unchanged.
 */
#include "progression/seasons/EventsDB.h"

#include <algorithm>

#include "engine/Json.h"

namespace Events {

const EventStage::StageTier* EventStage::GetActiveTier(int wins) const {
  // With maxima 2, 5 and 9, 3 wins pick the second tier and 12 wins fall through to the last. The
  // scan stops at the first match, so tiers out of rising order would hide later ones.
  for (const StageTier& tier : tiers) {
    if (tier.MaxWinsInclusive >= wins) return &tier;
  }
  return tiers.empty() ? nullptr : &tiers.back();
}

const EventStage* EventDefinition::GetStage(int index) const {
  // This has to come before the clamp: an empty list would make last -1, and std::clamp needs its
  // upper bound to be no less than its lower.
  if (tournamentStages.empty()) return nullptr;
  const int last = static_cast<int>(tournamentStages.size()) - 1;
  // With three stages, index 5 gives the last stage and -1 the first.
  return &tournamentStages[static_cast<size_t>(std::clamp(index, 0, last))];
}

void from_json(const nlohmann::json& j, EventStage::StageTier& tier) {
  using Tier = EventStage::StageTier;
  // The key table is static, so it is built on the first call and shared by later reads, as in the
  // other readers here.
  static const engine::json::Fields<Tier> fields = engine::json::Fields<Tier>()
                                                       .Add("MinWinsInclusive", &Tier::MinWinsInclusive)
                                                       .Add("MaxWinsInclusive", &Tier::MaxWinsInclusive)
                                                       .Add("coinsForWin", &Tier::coinsForWin)
                                                       .Add("eligibleOpponents", &Tier::eligibleOpponents);
  fields.Read(j, tier);
}

void from_json(const nlohmann::json& j, EventStage& stage) {
  static const engine::json::Fields<EventStage> fields =
      engine::json::Fields<EventStage>().Add("stageName", &EventStage::stageName).Add("tiers", &EventStage::tiers);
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
  // The shared keys are bound to members of the base class; Include takes them over for the
  // derived type. A key for both event kinds belongs in DefinitionFields.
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
  // Tournaments are searched first, so an exhibition with the same id is found only when no
  // tournament has it.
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
