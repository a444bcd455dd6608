/*
 * Supplies the callbacks that equip a match player with its character model, look initialiser, rig
 * and racket. AddLooks does the part shared by human, computer and remote players, and each caller
 * then adds CharacterBody to the same body.
 */
#include "presentation/looks/PlayerTemplateLooks.h"

#include "presentation/looks/AiPlayerLookInitialiser.h"
#include "presentation/looks/CharacterBody.h"
#include "presentation/looks/HumanPlayerLookInitialiser.h"
#include "presentation/looks/RemotePlayerLookInitialiser.h"
#include "social/looks/PersonaModel.h"

namespace {

// Added after the player, so that the initialiser finds it.
template <class Initialiser>
engine::Ref<Initialiser> AddLooks(const PlayerTemplates::Body& body) {
  body.player->AddComponent<PersonaModel>();
  engine::Ref<Initialiser> looks = body.player->AddComponent<Initialiser>();
  // The template name is set after the component is added, so the initialiser must not create its
  // model before this assignment. Returning it lets the caller set further fields under the same
  // condition, as the computer's default look index is below.
  looks->playerModelTemplate = PlayerTemplates::kPlayerModel;
  return looks;
}

}  // namespace

PlayerTemplates::Looks PlayerTemplateLooks() {
  PlayerTemplates::Looks looks;
  looks.human = [](const PlayerTemplates::Body& body) {
    AddLooks<HumanPlayerLookInitialiser>(body);
    CharacterBody::Add(body);
  };
  looks.computer = [](const PlayerTemplates::Body& body, int defaultLookIndex) {
    AddLooks<AiPlayerLookInitialiser>(body)->defaultLookIndex = defaultLookIndex;
    CharacterBody::Add(body);
  };
  return looks;
}

void AddRemotePlayerLooks(const PlayerTemplates::Body& body) {
  AddLooks<RemotePlayerLookInitialiser>(body);
  CharacterBody::Add(body);
}
