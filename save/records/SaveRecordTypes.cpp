#include "save/records/SaveRecordTypes.h"

#include "save/records/AchievementRecords.h"
#include "save/records/BackendStateRecords.h"
#include "save/records/CardRecords.h"
#include "save/records/CareerDAO.h"
#include "save/records/CareerProgressDAO.h"
#include "save/records/CareerScoreDAO.h"
#include "save/records/CityRecords.h"
#include "save/records/CloudSyncRecords.h"
#include "save/records/CollectableItemsModel.h"
#include "save/records/ExperimentsData.h"
#include "save/records/ItemRecords.h"
#include "save/records/LeagueRecords.h"
#include "save/records/LocalPlayerModel.h"
#include "save/records/LootCratesModel.h"
#include "save/records/MultiplayerRoomsData.h"
#include "save/records/MultiplayerStats.h"
#include "save/records/PlayerModel.h"
#include "save/records/PlayerModelRecords.h"
#include "save/records/PlayerTrainingStats.h"
#include "save/records/ProtoSerializer.h"
#include "save/records/SideQuestsDAO.h"
#include "save/records/SmallProgressRecords.h"
#include "save/records/TournamentCareerDAO.h"
#include "save/records/ZbUserLogin.h"

// Keys follow from the full names, so the order of the lines here does not matter; keep them
// alphabetical.
void AddSaveRecordTypes(ProtoSerializer::Registrar& r) {
  r.Add<AchivementDAO>();
  r.Add<AchivementsDAO>();
  r.Add<ActiveTraining>();
  r.Add<AnalyticsDAO>();
  r.Add<AppRateDAO>();
  r.Add<CardData>();
  r.Add<CardData::Card>();
  r.Add<CardsProtfolio>();
  r.Add<CardsProtfolio::Card>();
  r.Add<CareerDAO>();
  r.Add<CareerGroupDAO>();
  r.Add<CareerGroupStageDAO>();
  r.Add<CareerProgressDAO>();
  r.Add<CareerProgressDAO::Stage>();
  r.Add<CareerProgressDAO::SubStage>();
  r.Add<CareerProgressDAO::SubStage::Score>();
  r.Add<CareerScoreDAO>();
  r.Add<CareerScoreDAO::ProgressForName>();
  r.Add<CareerScoreDAO::SectionData>();
  r.Add<CareerScoreDAO::SectionRoomData>();
  r.Add<CareerScoreDAO::StageChallenge>();
  r.Add<CareerScoreDAO::StageData>();
  r.Add<CareerScoreDAO::StageScore>();
  r.Add<CareerScoreDAO::StageStats>();
  r.Add<CareerScoreDAO::VariantStages>();
  r.Add<CareerScoreDAO::VariantStages::Stage>();
  r.Add<CareerScoreDAO::VariantStages::StageOption>();
  r.Add<CarrerDAO>();
  r.Add<CarrerStageDAO>();
  r.Add<CharacterLookProperty>();
  r.Add<CitiesData>();
  r.Add<CitiesData::CityData>();
  r.Add<CitiesData::CityPlayerData>();
  r.Add<CityBossesData>();
  r.Add<CityBossesData::CityBossData>();
  r.Add<CityBossesData::CityBossPlayerData>();
  r.Add<CloudSyncData>();
  r.Add<CloudSyncData::CloudSyncFile>();
  r.Add<CloudSyncInfo>();
  r.Add<CloudSyncInfo::CloudSyncFileInfo>();
  r.Add<CollectableItemsModel>();
  r.Add<CollectableItemsModel::ConsumableChalk>();
  r.Add<CollectableItemsModel::ConsumableChalks>();
  r.Add<CollectableItemsModel::Deck>();
  r.Add<CollectableItemsModel::Item>();
  r.Add<CollectableItemsModel::TimeLimitedCard>();
  r.Add<CollectableItemsModel::TimeLimitedCards>();
  r.Add<CollectableItemsModel::VarietyItem>();
  r.Add<CollectableItemsModel::VarietyItems>();
  r.Add<ExperimentsData>();
  r.Add<ExperimentsData::ExperimentData>();
  r.Add<GameplayAchievementDAO>();
  r.Add<GameplayAchievementsDAO>();
  r.Add<GameScoreDAO>();
  r.Add<HandednessSettings>();
  r.Add<InAppPurchaseDAO>();
  r.Add<LeagueDAO>();
  r.Add<LeagueMemberDAO>();
  r.Add<LocalPlayerModel>();
  r.Add<LootCratesModel>();
  r.Add<LootCratesModel::LootBoxProgress>();
  r.Add<LootCratesModel::LootboxSpeedType>();
  r.Add<LootCratesModel::LootSpace>();
  r.Add<MultiplayerRoomsData>();
  r.Add<MultiplayerRoomsData::MultiplayerRoomData>();
  r.Add<MultiplayerRoomsData::MultiplayerRoomData::RoomSponsorship>();
  r.Add<MultiplayerRoomsData::MultiplayerRoomData::RoomSponsorship::Sponsorship>();
  r.Add<MultiplayerRoomsData::MultiplayerRoomData::RoomSponsorship::Sponsorship::Reward>();
  r.Add<MultiplayerRoomsData::MultiplayerRoomData::RoomSponsorship::Sponsorship::Reward::Type>();
  r.Add<MultiplayerRoomsData::MultiplayerRoomData::RoomSponsorship::Sponsorship::Task>();
  r.Add<MultiplayerRoomsData::MultiplayerRoomData::RoomSponsorship::Sponsorship::Task::Type>();
  r.Add<MultiplayerStats>();
  r.Add<MultiplayerStats::Break>();
  r.Add<MultiplayerStats::GameStats>();
  r.Add<MultiplayerStats::RoomStats>();
  r.Add<OwnedItemDAO>();
  r.Add<OwnedItemsDAO>();
  r.Add<PlayedGamesTracker>();
  r.Add<PlayedGamesTracker::PlayedGame>();
  r.Add<PlayerCards>();
  r.Add<PlayerCards::PlayerCard>();
  r.Add<PlayerCards::PlayerCardAttribute>();
  r.Add<PlayerModel>();
  r.Add<PlayerModel::GivenGiftsData>();
  r.Add<PlayerModel::PlayerProfileData>();
  r.Add<PlayerModel::UsageData>();
  r.Add<PlayerProgressScoreDAO>();
  r.Add<PlayerTrainingStats>();
  r.Add<PlayerTrainingStats::TrainingStage>();
  r.Add<PlayerTrainingStats::TrainingStage::TrainingStatBonus>();
  r.Add<PlayerTrainingStats::TrainingStage::TrainingTask>();
  r.Add<RequestCache>();
  r.Add<RequestCache::Request>();
  r.Add<RequestsBackendStorage>();
  r.Add<ScoreDAO>();
  r.Add<SideQuestsDAO>();
  r.Add<SideQuestsDAO::SideQuestData>();
  r.Add<SideQuestsDAO::StageData>();
  r.Add<SkillLevel>();
  r.Add<SkillType>();
  r.Add<SnapshotSyncInfo>();
  r.Add<TournamentCareerDAO>();
  r.Add<TournamentCareerDAO::ActiveSeasonInterval>();
  r.Add<TournamentCareerDAO::ActiveSeasonInterval::ActiveEvent>();
  r.Add<TournamentCareerDAO::GenericEventStats>();
  r.Add<TournamentCareerDAO::NamedEventPerformance>();
  r.Add<TournamentDAO>();
  r.Add<TournamentScoreDAO>();
  r.Add<Training>();
  r.Add<TrainingType>();
  r.Add<UsedItemDAO>();
  r.Add<UsedItemProperty>();
  r.Add<ZbUserLogin>();
}
