/*
 * Creates the player's body on Awake and dresses it from a persona built out of the saved
 * settings. ApplyPlayerModel rebuilds that persona on each call, lays the match's forced items
 * over it, and then applies the result to the model. Both entry points look up the components
 * first, so either may run first.
 */
#include "presentation/looks/HumanPlayerLookInitialiser.h"

#include "core/TransformExtensions.h"
#include "engine/SkinnedMeshRenderer.h"
#include "match/player/TableTennisHumanPlayer.h"
#include "match/setup/MatchParameters.h"
#include "progression/ZbPlayerSettings.h"
#include "social/looks/PersonaModel.h"

namespace {

// The forced item's look, from the set of the type, for the gender.
void PutOnOverride(Persona& persona, const MatchParameters::MatchParams::PlayerEquipmentOverride& override,
                   CustomisationConfig::LookSetType setType, PersonaGender gender) {
  if (!override.shouldUseOverride) return;
  PlayerLookFields::PutOnItemLook(persona, StoreItemsConfig::OverrideItem(override), setType, gender);
}

}  // namespace

void HumanPlayerLookInitialiser::FindComponents() {
  // The flag is set even if a component is missing, so one added later is not picked up.
  if (found_) return;
  found_ = true;
  humanPlayer_ = GetComponent<TableTennisHumanPlayer>();
  player_ = GetComponent<TableTennisPlayerBase>();
  model_ = GetComponent<PersonaModel>();
}

void HumanPlayerLookInitialiser::Awake() {
  FindComponents();
  CreatePlayerModel(transform(), player_.get());
  if (body_) {
    if (const auto shoes = TransformExtensions::Search(body_->transform(), "SHOES002")) {
      if (const auto renderer = shoes->GetComponent<engine::SkinnedMeshRenderer>())
        renderer->updateWhenOffscreen = true;
    }
  }
  if (!skipShaderInitialization) {
    ApplyPlayerModel(shadingType);
  } else if (humanPlayer_) {
    // No looks are applied on this path, so the list is emptied.
    humanPlayer_->updateBallPos.clear();
  }
}

void HumanPlayerLookInitialiser::ApplyPlayerModel(ShadingType shading) {
  FindComponents();
  myPersona = Persona(ZbPlayerSettings::instance());
  const auto& params = MatchParameters::InitParameters();
  if (params) {
    PutOnOverride(myPersona, params->shoeOverride, CustomisationConfig::LookSetType::Shoes, myPersona.gender);
    // The racket is looked up as Male whatever the persona's gender; the shoes follow that gender.
    PutOnOverride(myPersona, params->racketOverride, CustomisationConfig::LookSetType::Racket, PersonaGender::Male);
  }
  // Without a model myPersona is still complete for its readers.
  if (!model_) return;
  CustomisationConfig::ApplyLooksForPersona(
      *model_, myPersona, CustomisationConfig::MatchShaderUseType(shading, CustomisationConfig::PlayerType::Human));
  // Read after dressing, so changes made to the list by the looks are carried over.
  if (humanPlayer_) humanPlayer_->updateBallPos = model_->partsToUpdateForTransparentShader;
}
