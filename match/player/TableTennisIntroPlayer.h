#pragma once

#include "match/player/TableTennisAIPlayer.h"

// The player of the demonstration rallies behind the intro and summary screens: a computer
// player that takes over the looks of a match player.
class TableTennisIntroPlayer : public TableTennisAIPlayer {};
