/*
 * Ties the game's save models to cloud sync at two moments. Before a take, ReadsAsItsRecord
 * trial-decodes a cloud file as the record its name stands for. After the files are replaced,
 * OnConflict makes the models in memory read them again, so they do not go on holding the old
 * progress. The list of files to sync comes from JSON through from_json.
 */
#include "shell/sync/TableTennisConflictResolver.h"

#include <functional>
#include <map>
#include <optional>

#include "engine/JsonFields.h"
#include "engine/Services.h"
#include "progression/ZbPlayerSettings.h"
#include "progression/achievements/ZbStoryAchivementsController.h"
#include "progression/career/CareerSettings.h"
#include "progression/career/PlayerCareer.h"
#include "progression/seasons/TournamentCareerStats.h"
#include "progression/store/PlayerInventory.h"
#include "save/records/AchievementRecords.h"
#include "save/records/CareerDAO.h"
#include "save/records/CareerProgressDAO.h"
#include "save/records/CareerScoreDAO.h"
#include "save/records/ItemRecords.h"
#include "save/records/PlayerModel.h"
#include "save/records/SmallProgressRecords.h"
#include "save/records/TournamentCareerDAO.h"
#include "save/store/ProtoIO.h"
#include "services/ads/InAppAdLog.h"
#include "services/models/WinningsDAO.h"
#include "social/leaderboards/ZbPrizesBackend.h"
#include "social/profile/RateSettings.h"

namespace {

template <class T>
bool Decodes(std::span<const uint8_t> bytes) {
  // The decoded record is thrown away; only the success of the decoding counts, so no live model
  // changes here.
  std::optional<T> record;
  return ProtoIO::LoadFromByteStream(bytes, record);
}

}  // namespace

bool TableTennisConflictResolver::ReadsAsItsRecord(const std::string& name, std::span<const uint8_t> bytes) {
  using Check = bool (*)(std::span<const uint8_t>);
  // Built on the first call and then shared. Each entry instantiates Decodes for one record type,
  // so a newly synced file needs an entry here before it can pass the check.
  static const std::map<std::string, Check, std::less<>> records = {
      {"player.bytes", &Decodes<PlayerModel>},
      {"rd.bytes", &Decodes<AppRateDAO>},
      {"winningsDao.bytes", &Decodes<WinningsDAO>},
      {"playerInventory.bytes", &Decodes<OwnedItemsDAO>},
      {"tournamentCareerStats.bytes", &Decodes<TournamentCareerDAO>},
      {"careerDao.bytes", &Decodes<CareerDAO>},
      {"cs.bytes", &Decodes<CareerScoreDAO>},
      {"pg.bytes", &Decodes<CareerProgressDAO>},
      {"storyachivements.bytes", &Decodes<AchivementsDAO>},
      {"gameplayachievements.bytes", &Decodes<GameplayAchievementsDAO>},
  };
  auto it = records.find(name);
  // An unknown name stops at the first test, so the end iterator is never dereferenced.
  return it != records.end() && it->second(bytes);
}

// Must run after the files are written, since each reload reads from storage. Models looked up
// through a handle or pointer are skipped when it is empty, while the player settings, inventory
// and career are reloaded unconditionally.
void TableTennisConflictResolver::OnConflict() {
  ZbPlayerSettings& settings = ZbPlayerSettings::instance();
  settings.ReloadModel();
  // The rating prompt's counters, when loaded.
  if (const auto rate = engine::Services::Find<RateSettings>(); engine::IsAlive(rate)) rate->ReloadModel();
  // A log not made yet reads the replaced file when it is first used.
  if (InAppAdLog* adLog = InAppAdLog::FindInstance()) adLog->ReloadModel();
  if (auto prizes = ZbPrizesBackend::keptInstance()) prizes->ReloadModel();
  PlayerInventory::instance().ReloadModel();
  if (auto* career = settings.careerStatsManager()) career->ReloadModel();
  // The earlier career of groups, when it is loaded.
  if (const auto legacy = engine::Services::Find<CareerSettings>(); engine::IsAlive(legacy)) legacy->ReloadModel();
  PlayerCareer::instance().ReloadModels();
  // Achievements not loaded yet read the replaced files when first used.
  if (auto achievements = ZbStoryAchivementsController::keptInstance()) achievements->ReloadModel();
}

void from_json(const nlohmann::json& j, TableTennisConflictResolver& resolver) {
  // The field table is built once and serves every later read.
  static const engine::json::Fields<TableTennisConflictResolver> fields =
      engine::json::Fields<TableTennisConflictResolver>().Add("filesToSync", &TableTennisConflictResolver::filesToSync);
  fields.Read(j, resolver);
}
