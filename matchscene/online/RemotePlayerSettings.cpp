/*
 * Fills a RemotePlayerSettings from JSON through a table that pairs each key with a member
 * pointer.
 */
#include "matchscene/online/RemotePlayerSettings.h"

#include "engine/JsonFields.h"

void from_json(const nlohmann::json& j, RemotePlayerSettings& s) {
  using S = RemotePlayerSettings;
  // Static, so the table is built on the first call and reused; a new setting needs its own entry
  // here to be read.
  static const engine::json::Fields<S> fields = engine::json::Fields<S>()
                                                    .Add("minTimeToHit", &S::minTimeToHit)
                                                    .Add("maxServeHeight", &S::maxServeHeight)
                                                    .Add("serveTossAnimSpeed", &S::serveTossAnimSpeed)
                                                    .Add("serveTimeOffsetFraction", &S::serveTimeOffsetFraction)
                                                    .Add("racketSpeed", &S::racketSpeed);
  fields.Read(j, s);
}
