#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "save/sync/ConflictResolverBase.h"

// The game's resolver asset: its filesToSync form the cloud snapshot, and after the cloud's files
// were written it reloads the models this build has from their files: the player, the tournament
// career, the career's scores and progress, and the owned items. The rating prompt, ad log,
// winnings, legacy career and achievement models are not part of this build yet, so nothing
// reloads them.
class TableTennisConflictResolver : public ConflictResolverBase {
 public:
  std::vector<std::string> filesToSync;

  void OnConflict() override;
  using ConflictResolverBase::OnConflict;
  std::vector<std::string> FilesToSync() override { return filesToSync; }

  // Whether the bytes decode as the record of the synced file of that name. A name whose record
  // this build does not have ("AdLog.bytes") cannot be checked and gives false.
  static bool ReadsAsItsRecord(const std::string& name, std::span<const uint8_t> bytes);
};

void from_json(const nlohmann::json& j, TableTennisConflictResolver& resolver);
