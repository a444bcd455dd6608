#include "presentation/looks/PlayerTemplateLooks.h"

#include "presentation/looks/AiPlayerLookInitialiser.h"
#include "presentation/looks/BodySolids.h"
#include "presentation/looks/HumanPlayerLookInitialiser.h"
#include "presentation/looks/RemotePlayerLookInitialiser.h"
#include "social/looks/PersonaModel.h"

namespace {

// Added after the player, so that the initialiser finds it.
template <class Initialiser>
engine::Ref<Initialiser> AddLooks(const PlayerTemplates::Body& body) {
  body.player->AddComponent<PersonaModel>();
  engine::Ref<Initialiser> looks = body.player->AddComponent<Initialiser>();
  looks->playerModelTemplate = PlayerTemplates::kPlayerModel;
  return looks;
}

}  // namespace

PlayerTemplates::Looks PlayerTemplateLooks() {
  PlayerTemplates::Looks looks;
  looks.human = [](const PlayerTemplates::Body& body) {
    AddLooks<HumanPlayerLookInitialiser>(body);
    BodySolids::Add(body, {0.85f, 0.2f, 0.15f, 1.0f}, 0.35f);
  };
  looks.computer = [](const PlayerTemplates::Body& body, int defaultLookIndex) {
    AddLooks<AiPlayerLookInitialiser>(body)->defaultLookIndex = defaultLookIndex;
    BodySolids::Add(body, {0.2f, 0.55f, 0.3f, 1.0f});
  };
  return looks;
}

void AddRemotePlayerLooks(const PlayerTemplates::Body& body) { AddLooks<RemotePlayerLookInitialiser>(body); }
