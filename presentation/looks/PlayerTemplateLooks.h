#pragma once

#include "match/player/PlayerTemplates.h"

// The looks of the match's body players: the character model (PersonaModel) and the look
// initialiser, the human's for the local player and the computer's for the others, and the body's
// rig and racket (CharacterBody), which the model the initialiser makes is fitted to.
PlayerTemplates::Looks PlayerTemplateLooks();

// The online opponent's looks: the character model, the initialiser that dresses it from the
// opponent's intro, and the body's rig and racket.
void AddRemotePlayerLooks(const PlayerTemplates::Body& body);
