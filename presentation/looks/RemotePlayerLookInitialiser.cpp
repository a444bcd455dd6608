/*
 * Creates the remote player's body on waking and dresses it on enabling. Awake has to come first,
 * because it finds the PersonaModel that the dressing works on.
 */
#include "presentation/looks/RemotePlayerLookInitialiser.h"

#include "match/player/TableTennisPlayerBase.h"
#include "match/setup/MatchParameters.h"
#include "social/looks/PersonaModel.h"

void RemotePlayerLookInitialiser::Awake() {
  player_ = GetComponent<TableTennisPlayerBase>();
  model_ = GetComponent<PersonaModel>();
  CreatePlayerModel(transform(), player_.get());
}

void RemotePlayerLookInitialiser::OnEnable() {
  if (!skipShaderInitialization) ApplyPlayerModel(shadingType);
}

void RemotePlayerLookInitialiser::ApplyPlayerModel(ShadingType shading) {
  const auto& params = MatchParameters::InitParameters();
  // Without match parameters a plain male persona is used. It is stored even when there is no
  // model to dress.
  myPersona = params ? Persona(params->multiplayerParams) : Persona(Persona::Gender::Male);
  if (!model_) return;
  CustomisationConfig::ApplyLooksForPersona(
      *model_, myPersona, CustomisationConfig::MatchShaderUseType(shading, CustomisationConfig::PlayerType::AI));
}
