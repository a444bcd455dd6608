#include "social/looks/AILooksDB.h"

#include "engine/Json.h"

const CustomisationConfig::Look* AILooksDB::AIPlayerLook::GetLook(CustomisationConfig::LookSetType setType) const {
  for (const auto& look : lookComponents) {
    if (look.type == setType) return &look;
  }
  return nullptr;
}

const AILooksDB::AIPlayerLook* AILooksDB::GetAiLook(const std::string& aiLookName) const {
  for (const AIPlayerLook& look : looks) {
    if (look.lookName == aiLookName) return &look;
  }
  return nullptr;
}

const AILooksDB::AIPlayerLook* AILooksDB::LookOf(const PlayerDB::AiLookDefinition& definition) const {
  if (const AIPlayerLook* look = GetAiLook(definition.lookName)) return look;
  return looks.empty() ? nullptr : &looks.front();
}

void from_json(const nlohmann::json& j, AILooksDB::AIPlayerLook& look) {
  using L = AILooksDB::AIPlayerLook;
  static const engine::json::Fields<L> fields = engine::json::Fields<L>()
                                                    .Add("lookName", &L::lookName)
                                                    .Add("gender", &L::gender)
                                                    .Add("lookComponents", &L::lookComponents);
  fields.Read(j, look);
}

void from_json(const nlohmann::json& j, AILooksDB& db) {
  static const engine::json::Fields<AILooksDB> fields =
      engine::json::Fields<AILooksDB>().Add("looks", &AILooksDB::looks);
  fields.Read(j, db);
}
