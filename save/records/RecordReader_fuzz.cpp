// Feeds arbitrary bytes to the record readers of the save module: the root record of every file
// the game keeps, the cloud payload, and the nested records on their own. Each input gives a
// record or a clean failure, and a record read writes and reads back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <span>

#include "save/records/BackendStateRecords.h"
#include "save/records/CareerDAO.h"
#include "save/records/CareerProgressDAO.h"
#include "save/records/CareerScoreDAO.h"
#include "save/records/CloudSyncRecords.h"
#include "save/records/LeagueRecords.h"
#include "save/records/PlayerModel.h"
#include "save/records/SideQuestsDAO.h"
#include "save/records/TournamentCareerDAO.h"
#include "save/records/ZbUserLogin.h"
#include "save/records/testing/FuzzRoundTrip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> input(data, size);
  FuzzRoundTrip<PlayerModel>(input);
  FuzzRoundTrip<TournamentCareerDAO>(input);
  FuzzRoundTrip<TournamentCareerDAO::ActiveSeasonInterval>(input);
  // Career stage results and runs.
  FuzzRoundTrip<CareerScoreDAO>(input);
  FuzzRoundTrip<CareerScoreDAO::ProgressForName>(input);
  FuzzRoundTrip<CareerScoreDAO::SectionData>(input);
  FuzzRoundTrip<CareerScoreDAO::SectionRoomData>(input);
  FuzzRoundTrip<CareerScoreDAO::StageData>(input);
  FuzzRoundTrip<CareerScoreDAO::VariantStages>(input);
  FuzzRoundTrip<CareerScoreDAO::VariantStages::Stage>(input);
  FuzzRoundTrip<CareerScoreDAO::VariantStages::StageOption>(input);
  FuzzRoundTrip<SideQuestsDAO>(input);
  FuzzRoundTrip<SideQuestsDAO::SideQuestData>(input);
  FuzzRoundTrip<SideQuestsDAO::StageData>(input);
  FuzzRoundTrip<CareerProgressDAO>(input);
  FuzzRoundTrip<CareerProgressDAO::Stage>(input);
  FuzzRoundTrip<CareerProgressDAO::SubStage>(input);
  FuzzRoundTrip<CareerProgressDAO::SubStage::Score>(input);
  FuzzRoundTrip<PlayerProgressScoreDAO>(input);
  // Opponent groups, older careers, leagues, tournaments and medals.
  FuzzRoundTrip<CareerDAO>(input);
  FuzzRoundTrip<CareerGroupDAO>(input);
  FuzzRoundTrip<CareerGroupStageDAO>(input);
  FuzzRoundTrip<GameScoreDAO>(input);
  FuzzRoundTrip<CarrerDAO>(input);
  FuzzRoundTrip<CarrerStageDAO>(input);
  FuzzRoundTrip<LeagueDAO>(input);
  FuzzRoundTrip<LeagueMemberDAO>(input);
  FuzzRoundTrip<TournamentDAO>(input);
  FuzzRoundTrip<TournamentScoreDAO>(input);
  FuzzRoundTrip<ScoreDAO>(input);
  // Cloud sync, back-end client state and the login.
  FuzzRoundTrip<CloudSyncData>(input);
  FuzzRoundTrip<CloudSyncData::CloudSyncFile>(input);
  FuzzRoundTrip<CloudSyncInfo>(input);
  FuzzRoundTrip<CloudSyncInfo::CloudSyncFileInfo>(input);
  FuzzRoundTrip<SnapshotSyncInfo>(input);
  FuzzRoundTrip<RequestCache>(input);
  FuzzRoundTrip<RequestCache::Request>(input);
  FuzzRoundTrip<RequestsBackendStorage>(input);
  FuzzRoundTrip<ZbUserLogin>(input);
  return 0;
}
