/*
 * Reads the match scene's settings from JSON and refuses values the match cannot work with. Each
 * reader fills the object through a table of named fields and then checks the result, throwing a
 * SchemaError that carries the field's name and the reason. The opponents are a separate asset,
 * loaded on request.
 */
#include "tools/firstgen/FirstGenerationSettings.h"

#include "engine/JsonFields.h"
#include "engine/Resources.h"
#include "match/player/AiPlayerDefinitions.h"

namespace firstgen {

std::shared_ptr<AiPlayerDefinitions> FirstGenerationSettings::AiDefinitions() {
  return engine::Resources::Load<AiPlayerDefinitions>(kAiDefinitions);
}

void from_json(const nlohmann::json& j, FirstGenerationSettings::Room& room) {
  using R = FirstGenerationSettings::Room;
  // The field table is static, so it is built on the first read and reused for every later room.
  static const engine::json::Fields<R> fields = engine::json::Fields<R>().Add("look", &R::look).Add("name", &R::name);
  fields.Read(j, room);
  if (room.look < 0) throw engine::json::SchemaError("look", "a room look is 0 or more");
  if (room.name.empty()) throw engine::json::SchemaError("name", "a room needs its name");
}

void from_json(const nlohmann::json& j, FirstGenerationSettings& s) {
  using S = FirstGenerationSettings;
  static const engine::json::Fields<S> fields = engine::json::Fields<S>()
                                                    .Add("rooms", &S::rooms)
                                                    .Add("timeScale", &S::timeScale)
                                                    .Add("ballBounciness", &S::ballBounciness)
                                                    .Add("ballRadius", &S::ballRadius)
                                                    .Add("humanAutoSpeed", &S::humanAutoSpeed)
                                                    .Add("humanPingTime", &S::humanPingTime)
                                                    .Add("humanAutoMissChance", &S::humanAutoMissChance)
                                                    .Add("aiPingTime", &S::aiPingTime);
  // The checks come after the values are written, so a refused asset leaves s already changed. An
  // asset with only rooms passes, because the other members start from valid defaults.
  fields.Read(j, s);
  if (s.rooms.empty()) throw engine::json::SchemaError("rooms", "the start script needs at least one room");
  // The negated comparison refuses 0 and negative values and also NaN, which a plain "<= 0" would
  // let through.
  if (!(s.ballBounciness > 0.0f)) {
    throw engine::json::SchemaError("ballBounciness",
                                    "the ball's bounciness must be above 0 (the serve divides by it)");
  }
  if (!(s.ballRadius > 0.0f)) throw engine::json::SchemaError("ballRadius", "the ball's radius must be above 0");
  if (!(s.humanAutoMissChance >= 0.0f && s.humanAutoMissChance <= 1.0f)) {
    throw engine::json::SchemaError("humanAutoMissChance", "the autopilot's miss chance is from 0 to 1");
  }
  if (!(s.timeScale > 0.0f)) throw engine::json::SchemaError("timeScale", "the match's time scale must be above 0");
}

}  // namespace firstgen
