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
    BodySolids::Add(body, BodySolids::kHumanShirt, 0.35f);
  };
  looks.computer = [](const PlayerTemplates::Body& body, int defaultLookIndex) {
    AddLooks<AiPlayerLookInitialiser>(body)->defaultLookIndex = defaultLookIndex;
    BodySolids::Add(body, BodySolids::kComputerShirt);
  };
  return looks;
}

void AddRemotePlayerLooks(const PlayerTemplates::Body& body) {
  AddLooks<RemotePlayerLookInitialiser>(body);
  BodySolids::Add(body, BodySolids::kRemoteShirt);
}
