#include "progression/Module.h"

#include <chrono>
#include <optional>

#include "core/Seam.h"
#include "core/ZbFormat.h"
#include "core/config/GameConstants.h"
#include "engine/Resources.h"
#include "match/setup/MatchParameters.h"
#include "platform/Analytics.h"
#include "platform/Notifications.h"
#include "progression/SavedMultiplayerAccount.h"
#include "progression/SavedPlayer.h"
#include "progression/SavedPlayerSources.h"
#include "progression/ZbPlayerSettings.h"
#include "progression/achievements/TriviaQuestions.h"
#include "progression/achievements/ZbStoryAchivementsController.h"
#include "progression/career/CareerSettings.h"
#include "progression/career/PlayerCareerStages.h"
#include "progression/challenges/HitTargetsDrills.h"
#include "progression/challenges/PlayerSkills.h"
#include "progression/character/LevelSystem.h"
#include "progression/character/MoodConfig.h"
#include "progression/character/RankConversion.h"
#include "progression/character/TrainingConfig.h"
#include "progression/economy/DailyPrizesConfig.h"
#include "progression/economy/DailySpinPrizes.h"
#include "progression/economy/EnergyControlConfig.h"
#include "progression/economy/TableTennisGiftHandlerConfig.h"
#include "progression/seasons/EventsDB.h"
#include "progression/seasons/PlayerDB.h"
#include "progression/seasons/SeasonDefinitions.h"
#include "progression/store/InAppPurchaseLedger.h"
#include "progression/store/PurchaseLayer.h"
#include "progression/store/StoreItemsConfig.h"
#include "save/records/PlayerModel.h"

namespace {

// The current career stage's next match, for the reminder scheduled when the game pauses.
std::optional<Notifications::CareerMatch> CareerMatchReminder() {
  const std::shared_ptr<PlayerCareerStages> stages = PlayerCareerStages::instance();
  const std::shared_ptr<PlayerCareerStageDefinition::StageDefinition> stage = stages ? stages->CurrentStage() : nullptr;
  if (!stage) return std::nullopt;
  const auto seconds = [&stage](const PlayerCareerStageDefinition::GameParameters& p) {
    return std::chrono::duration<double>(p.GetTimeTillNextMatch(*stage)).count();
  };
  if (stage->subStages.empty()) {
    if (stage->type != PlayerCareerStageDefinition::StageType::OpponentChallenge) return std::nullopt;
    const PlayerDB::TournamentPlayer* player =
        stage->gameParams->opponent ? stage->gameParams->opponent->player() : nullptr;
    return Notifications::CareerMatch{"Match against " + (player ? player->playerName : std::string()) + " starts now!",
                                      seconds(*stage->gameParams)};
  }
  const auto* sub = stage->GetActiveSubstage();
  if (sub == nullptr) return std::nullopt;
  const PlayerDB::TournamentPlayer* player = sub->gameParams->opponent ? sub->gameParams->opponent->player() : nullptr;
  const std::string country =
      player ? GameConstants::instance().CountryForFlag(static_cast<int>(player->flag)).countryName : std::string();
  return Notifications::CareerMatch{sub->name + " against " + country + " starts now!", seconds(*sub->gameParams)};
}

}  // namespace

void RegisterProgressionModule() {
  SeamRegistry::OpenLevel("progression");
  engine::Resources::RegisterAssetType<DailyPrizesConfig>("DailyPrizesConfig");
  engine::Resources::RegisterAssetType<EnergyControlConfig>("EnergyControlConfig");
  engine::Resources::RegisterAssetType<LevelSystem>("LevelSystem");
  engine::Resources::RegisterAssetType<MoodConfig>("MoodConfig");
  engine::Resources::RegisterAssetType<PlayerCareerStages>(PlayerCareerStages::kTypeName);
  engine::Resources::RegisterAssetType<PlayerSkills>("PlayerSkills");
  engine::Resources::RegisterAssetType<RankConversion>("RankConversion");
  engine::Resources::RegisterAssetType<StoreItemsConfig>("StoreItemsConfig");
  engine::Resources::RegisterAssetType<EventsDB>("TournamentsDefinitions/EventsDB");
  engine::Resources::RegisterAssetType<PlayerDB>("TournamentsDefinitions/PlayerDB");
  engine::Resources::RegisterAssetType<SeasonDefinitions>(SeasonDefinitions::kAssetName);
  engine::Resources::RegisterAssetType<HitTargetsDrills>(HitTargetsDrills::kTypeName);
  engine::Resources::RegisterAssetType<TrainingConfig>(TrainingConfig::kTypeName);
  // The daily prize wheel, coupons and gifts.
  engine::Resources::RegisterAssetType<DailySpinPrizes>(DailySpinPrizes::kAssetName);
  engine::Resources::RegisterAssetType<TableTennisGiftHandlerConfig>(ZbMessageHandlerConfig::kAssetName);
  // The achievements.
  engine::Resources::RegisterAssetType<ZbStoryAchivementsController>(ZbStoryAchivementsController::kAssetName);
  engine::Resources::RegisterAssetType<TriviaQuestions>(TriviaQuestions::kAssetName);
  engine::Resources::RegisterAssetType<CareerSettings>(CareerSettings::kTypeName);

  Seam<ZbFormat::PlayerNameSource>::Emplace(&saved_player::Name);
  Seam<PlayerSources>::Emplace<SavedPlayerSources>();
  Seam<MultiplayerRooms::Account>::Emplace<SavedMultiplayerAccount>();
  Seam<MatchParameters::MatchParams::LocalPlayerSource>::Emplace(
      MatchParameters::MatchParams::LocalPlayerSource{&saved_player::Name, &saved_player::Flag});
  Seam<Analytics::LevelSource>::Emplace([] { return ZbPlayerSettings::instance().Level(); });
  Seam<Notifications::RemindersAllowedSource>::Emplace(
      [] { return !ZbPlayerSettings::instance().Model().notificationsOff; });
  Seam<Notifications::CareerMatchSource>::Emplace(&CareerMatchReminder);
  Seam<InAppPurchase::Ledger>::Emplace<InAppPurchaseLedger>();
  Seam<InAppPurchase::PurchasedShower>::Emplace(&PurchaseLayer::ShowPurchasedIfBehind);
}
