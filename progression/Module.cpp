#include "progression/Module.h"

#include "core/ZbFormat.h"
#include "engine/Resources.h"
#include "platform/Analytics.h"
#include "platform/Notifications.h"
#include "progression/DailyPrizesConfig.h"
#include "progression/EventsDB.h"
#include "progression/LevelSystem.h"
#include "progression/PlayerDB.h"
#include "progression/PlayerSkills.h"
#include "progression/RankConversion.h"
#include "progression/SavedPlayer.h"
#include "progression/StoreItemsConfig.h"
#include "progression/ZbPlayerSettings.h"
#include "save/records/PlayerModel.h"

void RegisterProgressionModule() {
  engine::Resources::RegisterAssetType<DailyPrizesConfig>("DailyPrizesConfig");
  engine::Resources::RegisterAssetType<LevelSystem>("LevelSystem");
  engine::Resources::RegisterAssetType<PlayerSkills>("PlayerSkills");
  engine::Resources::RegisterAssetType<RankConversion>("RankConversion");
  engine::Resources::RegisterAssetType<StoreItemsConfig>("StoreItemsConfig");
  engine::Resources::RegisterAssetType<EventsDB>("TournamentsDefinitions/EventsDB");
  engine::Resources::RegisterAssetType<PlayerDB>("TournamentsDefinitions/PlayerDB");

  ZbFormat::SetPlayerNameSource(&saved_player::Name);
  Analytics::SetLevelSource([] { return ZbPlayerSettings::instance().Level(); });
  Notifications::SetRemindersAllowedSource([] { return !ZbPlayerSettings::instance().Model().notificationsOff; });
}
