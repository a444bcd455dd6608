#include "shell/sync/TableTennisConflictResolver.h"

#include "engine/JsonFields.h"
#include "progression/ZbPlayerSettings.h"
#include "progression/career/PlayerCareer.h"
#include "progression/seasons/TournamentCareerStats.h"
#include "progression/store/PlayerInventory.h"

void TableTennisConflictResolver::OnConflict() {
  ZbPlayerSettings& settings = ZbPlayerSettings::instance();
  settings.ReloadModel();
  if (auto* career = settings.careerStatsManager()) career->ReloadModel();
  PlayerCareer::instance().ReloadModels();
  PlayerInventory::instance().ReloadModel();
}

void from_json(const nlohmann::json& j, TableTennisConflictResolver& resolver) {
  static const engine::json::Fields<TableTennisConflictResolver> fields =
      engine::json::Fields<TableTennisConflictResolver>().Add("filesToSync", &TableTennisConflictResolver::filesToSync);
  fields.Read(j, resolver);
}
