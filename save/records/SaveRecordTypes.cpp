#include "save/records/SaveRecordTypes.h"

#include "save/records/AchievementRecords.h"
#include "save/records/CardRecords.h"
#include "save/records/CareerScoreDAO.h"
#include "save/records/CityRecords.h"
#include "save/records/CollectableItemsModel.h"
#include "save/records/ExperimentsData.h"
#include "save/records/ItemRecords.h"
#include "save/records/LocalPlayerModel.h"
#include "save/records/LootCratesModel.h"
#include "save/records/MultiplayerRoomsData.h"
#include "save/records/MultiplayerStats.h"
#include "save/records/PlayerModel.h"
#include "save/records/PlayerModelRecords.h"
#include "save/records/PlayerTrainingStats.h"
#include "save/records/ProtoSerializer.h"
#include "save/records/SmallProgressRecords.h"
#include "save/records/TournamentCareerDAO.h"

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
  r.Add<CareerScoreDAO>();
  r.Add<CareerScoreDAO::StageChallenge>();
  r.Add<CareerScoreDAO::StageScore>();
  r.Add<CareerScoreDAO::StageStats>();
  r.Add<CharacterLookProperty>();
  r.Add<CitiesData>();
  r.Add<CitiesData::CityData>();
  r.Add<CitiesData::CityPlayerData>();
  r.Add<CityBossesData>();
  r.Add<CityBossesData::CityBossData>();
  r.Add<CityBossesData::CityBossPlayerData>();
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
  r.Add<HandednessSettings>();
  r.Add<InAppPurchaseDAO>();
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
  r.Add<PlayerTrainingStats>();
  r.Add<PlayerTrainingStats::TrainingStage>();
  r.Add<PlayerTrainingStats::TrainingStage::TrainingStatBonus>();
  r.Add<PlayerTrainingStats::TrainingStage::TrainingTask>();
  r.Add<SkillLevel>();
  r.Add<SkillType>();
  r.Add<TournamentCareerDAO>();
  r.Add<TournamentCareerDAO::ActiveSeasonInterval>();
  r.Add<TournamentCareerDAO::ActiveSeasonInterval::ActiveEvent>();
  r.Add<TournamentCareerDAO::GenericEventStats>();
  r.Add<TournamentCareerDAO::NamedEventPerformance>();
  r.Add<Training>();
  r.Add<TrainingType>();
  r.Add<UsedItemDAO>();
  r.Add<UsedItemProperty>();
}
