#pragma once

#include <nlohmann/json_fwd.hpp>

#include "core/AssetSingleton.h"

// The online opponents' template values, the asset "RemotePlayerSettings": how the full-body
// remote player tosses its serve and how much swing time the local player must have, and how
// fast the racket-only remote player follows the peer's positions.
class RemotePlayerSettings : public AssetSingleton<RemotePlayerSettings> {
 public:
  static constexpr const char* kTypeName = "RemotePlayerSettings";

  float minTimeToHit = 0.2f;             // real seconds the local swing must have before its hit
  float maxServeHeight = 2.0f;           // apex of the remote serve toss, metres
  float serveTossAnimSpeed = 2.0f;       // animator speed of the toss
  float serveTimeOffsetFraction = 0.1f;  // share of the toss ping made up at the toss
  float racketSpeed = 20.0f;             // follow rate of the remote racket, per second
};

void from_json(const nlohmann::json& j, RemotePlayerSettings& settings);
