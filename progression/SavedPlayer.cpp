#include "progression/SavedPlayer.h"

#include "progression/ZbPlayerSettings.h"
#include "save/records/PlayerModel.h"

namespace saved_player {

std::string Name() { return ZbPlayerSettings::instance().GetName(); }
int Flag() { return ZbPlayerSettings::instance().Model().flag; }
bool ShownTutorial() { return ZbPlayerSettings::instance().Model().shownTutorial; }
std::string UsedItemId(int itemType) { return ZbPlayerSettings::instance().IdOfUsedItem(itemType); }

}  // namespace saved_player
