#pragma once

#include <string>

// What the shell and the match set-up read of the saved player state. Reading it first loads the
// saved player or creates a new one.
namespace saved_player {

// The saved name, or "You" when it is empty.
std::string Name();
// The saved flag number.
int Flag();
// Whether the tutorial match was played.
bool ShownTutorial();
// The id of the equipped store item of a type ("" when none).
std::string UsedItemId(int itemType);

}  // namespace saved_player
