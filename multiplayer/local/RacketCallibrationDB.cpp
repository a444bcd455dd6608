/*
 * Looks up the racket's reference poses by type and fills them from JSON through field tables,
 * each built on the first read and reused after it.
 */
#include "multiplayer/local/RacketCallibrationDB.h"

#include "engine/Json.h"
#include "engine/JsonFields.h"

// The pointer leads into referencePoints, so changing that vector can invalidate it. With two
// definitions of one type, the earlier one wins.
const RacketCallibrationDB::ReferencePointDefinition* RacketCallibrationDB::GetDefinitionForType(
    ReferencePointDefinition::PositionType type) const {
  for (const ReferencePointDefinition& d : referencePoints) {
    if (d.type == type) return &d;
  }
  return nullptr;
}

void from_json(const nlohmann::json& j, RacketCallibrationDB::ReferencePointDefinition& definition) {
  using D = RacketCallibrationDB::ReferencePointDefinition;
  static const engine::json::Fields<D> fields = engine::json::Fields<D>()
                                                    .Add("type", &D::type)
                                                    .Add("position", &D::position)
                                                    .Add("rotationEulerAngles", &D::rotationEulerAngles);
  // The definition is filled in place through the member pointers above.
  fields.Read(j, definition);
}

void from_json(const nlohmann::json& j, RacketCallibrationDB& db) {
  static const engine::json::Fields<RacketCallibrationDB> fields =
      engine::json::Fields<RacketCallibrationDB>().Add("referencePoints", &RacketCallibrationDB::referencePoints);
  fields.Read(j, db);
}
