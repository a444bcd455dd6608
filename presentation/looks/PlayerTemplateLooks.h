#pragma once

#include "match/player/PlayerTemplates.h"

// The looks of the match's body players: the character model (PersonaModel) and the look
// initialiser, the human's for the local player and the computer's for the others, and the body's
// solids (the local player's see-through).
PlayerTemplates::Looks PlayerTemplateLooks();

// The online opponent's looks: the character model, the initialiser that dresses it from the
// opponent's intro, and its opaque solids in a shirt of its own.
void AddRemotePlayerLooks(const PlayerTemplates::Body& body);
