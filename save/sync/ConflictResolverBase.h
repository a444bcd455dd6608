#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/ScriptableObject.h"

class ZbCloudSyncFileIOSync;

// Base of the game's cloud-sync resolver asset ("ZbServerAssets/ConflictResolver"): names the
// files that form the cloud snapshot and reloads the game's models after the cloud's files were
// written. The base does nothing and names no file.
class ConflictResolverBase : public engine::ScriptableObject {
 public:
  static constexpr const char* kAssetName = "ZbServerAssets/ConflictResolver";

  // The resolver asset, loaded as the type registered for its name; null with the error
  // "No CloudSync resolver defined" (on every call) while it is missing or of another type.
  static std::shared_ptr<ConflictResolverBase> instance();

  // Per-file conflicts (the per-file kind, not built yet).
  virtual void OnConflict(ZbCloudSyncFileIOSync& /*sync*/) {}
  // The cloud's files were written locally.
  virtual void OnConflict() {}
  // Before a per-file sync.
  virtual void OnBeginSync() {}
  virtual std::vector<std::string> FilesToSync() { return {}; }
};
