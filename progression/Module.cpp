#include "progression/Module.h"

#include "core/ZbFormat.h"
#include "platform/Analytics.h"
#include "platform/Notifications.h"
#include "progression/SavedPlayer.h"
#include "progression/ZbPlayerSettings.h"
#include "save/records/PlayerModel.h"

void RegisterProgressionModule() {
  ZbFormat::SetPlayerNameSource(&saved_player::Name);
  Analytics::SetLevelSource([] { return ZbPlayerSettings::instance().Level(); });
  Notifications::SetRemindersAllowedSource([] { return !ZbPlayerSettings::instance().Model().notificationsOff; });
}
