#pragma once

#include "match/player/PlayerTemplates.h"

// The looks of the match's body players: the character model (PersonaModel) and the look
// initialiser, the human's for the local player and the computer's for the others.
PlayerTemplates::Looks PlayerTemplateLooks();

// The online opponent's looks: the character model and the initialiser that dresses it from the
// opponent's intro.
void AddRemotePlayerLooks(const PlayerTemplates::Body& body);
