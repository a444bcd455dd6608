/*
 * Picks the computer opponent's look from the match parameters and puts it on the body. Awake
 * finds the components, creates the body and, unless skipShaderInitialization is set, goes
 * straight on to ApplyPlayerModel. That method builds myPersona from the look, adds the shoe and
 * racket, and hands the result to the PersonaModel.
 */
#include "presentation/looks/AiPlayerLookInitialiser.h"

#include "engine/Log.h"
#include "match/player/AiPlayerDefinitions.h"
#include "match/player/TableTennisAIPlayer.h"
#include "match/setup/MatchParameters.h"
#include "social/looks/PersonaModel.h"

namespace {

using LookSetType = CustomisationConfig::LookSetType;
using ItemType = StoreItemsConfig::ItemType;

}  // namespace

void AiPlayerLookInitialiser::FindComponents() {
  // Searches once, even if a component was missing then; one added later is not picked up.
  // ApplyPlayerModel calls this too, so it does not depend on Awake having run.
  if (found_) return;
  found_ = true;
  player_ = GetComponent<TableTennisAIPlayer>();
  model_ = GetComponent<PersonaModel>();
}

void AiPlayerLookInitialiser::Awake() {
  FindComponents();
  CreatePlayerModel(transform(), player_.get());
  if (!skipShaderInitialization) ApplyPlayerModel(shadingType);
}

const AILooksDB::AIPlayerLook* AiPlayerLookInitialiser::GetLookForAIPlayer() {
  // The returned look points into this table, so the member has to hold it for as long as the look
  // is used.
  looks_ = AILooksDB::instance();
  if (!looks_) return nullptr;
  const auto& params = MatchParameters::InitParameters();
  if (const PlayerDB::TournamentPlayer* opponent = params ? PlayerDB::TournamentPlayer::Of(*params) : nullptr) {
    // A name the table does not know is no end: the search goes on to the computer player
    // definition and then to the default index.
    if (const auto* look = looks_->LookOf(opponent->lookName)) return look;
  }
  if (params && params->aiDefinition) {
    if (const auto* look = looks_->GetAiLook(params->aiDefinition->name)) return look;
  }
  if (looks_->looks.empty()) return nullptr;
  // The sign is tested before the cast, which would turn -1 into a huge index. A table of 5 looks
  // accepts 0 to 4.
  if (defaultLookIndex < 0 || static_cast<size_t>(defaultLookIndex) >= looks_->looks.size()) {
    engine::Log::Error("AiPlayerLookInitialiser: defaultLookIndex " + std::to_string(defaultLookIndex) +
                       " is outside the AI looks table of " + std::to_string(looks_->looks.size()));
    return nullptr;
  }
  return &looks_->looks[static_cast<size_t>(defaultLookIndex)];
}

const StoreItemsConfig::StoreItem* AiPlayerLookInitialiser::GetItemForTypeAndId(
    ItemType type, const PlayerDB::TournamentPlayer* aiDefinition, const std::string& id) {
  const auto catalogue = StoreItemsConfig::instance();
  if (!catalogue) return nullptr;
  if (aiDefinition != nullptr) {
    // An id the catalogue does not know falls through to the first item of the type, as if there
    // were no definition.
    if (const auto* item = catalogue->FindItemWithId(id)) return item;
  }
  const auto items = catalogue->GetItemsForType(type, true);
  return items.empty() ? nullptr : items.front();
}

void AiPlayerLookInitialiser::ApplyPlayerModel(ShadingType shading) {
  FindComponents();
  const AILooksDB::AIPlayerLook* look = GetLookForAIPlayer();
  // Leaves before myPersona is touched, so an earlier persona survives a missing look.
  if (look == nullptr) return;
  myPersona = Persona(look->gender);
  for (const auto& component : look->lookComponents) myPersona.ChangeLook(component);
  const auto& params = MatchParameters::InitParameters();
  const PlayerDB::TournamentPlayer* definition = params ? PlayerDB::TournamentPlayer::Of(*params) : nullptr;
  // Put on after the look's own components. Without a definition the id is empty and is not looked
  // up.
  PutOnItemLook(myPersona, GetItemForTypeAndId(ItemType::Shoe, definition, definition ? definition->shoeId : ""),
                LookSetType::Shoes, look->gender);
  // The racket is put on as Male whatever the look's gender, unlike the shoes.
  PutOnItemLook(myPersona, GetItemForTypeAndId(ItemType::Racket, definition, definition ? definition->racketId : ""),
                LookSetType::Racket, PersonaGender::Male);
  // myPersona is complete by now, so it can be read even when there is no model to dress.
  if (!model_) return;
  CustomisationConfig::ApplyLooksForPersona(
      *model_, myPersona, CustomisationConfig::MatchShaderUseType(shading, CustomisationConfig::PlayerType::AI));
}
