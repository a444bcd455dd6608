#pragma once

#include "engine/GameObject.h"
#include "engine/Ref.h"

class TableTennisMainNavigation;

// The menu scene's online screens: the room select screen (the multiplayer tab's path), the ranked
// lobby, the training room's choice and the friends lobby.
namespace online_screens {

void Build(const engine::Ref<engine::GameObject>& root, TableTennisMainNavigation& navigation);

}  // namespace online_screens
