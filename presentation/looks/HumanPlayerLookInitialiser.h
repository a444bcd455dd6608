#pragma once

#include "engine/Ref.h"
#include "presentation/looks/LookInitialiserBase.h"
#include "presentation/looks/PlayerLookFields.h"
#include "social/looks/Persona.h"

class PersonaModel;
class TableTennisHumanPlayer;
class TableTennisPlayerBase;

// Builds the local player's body and dresses it in the saved looks, with the shoe and racket the
// match may force.
class HumanPlayerLookInitialiser : public LookInitialiserBase, public PlayerLookFields {
 public:
  static constexpr const char* kTypeName = "HumanPlayerLookInitialiser";

  // The appearance built for the match.
  Persona myPersona;

  void Awake() override;
  // Builds myPersona and dresses the body with the shading.
  void ApplyPlayerModel(ShadingType shading);

 private:
  void FindComponents();

  bool found_ = false;
  engine::Ref<TableTennisHumanPlayer> humanPlayer_;
  engine::Ref<TableTennisPlayerBase> player_;
  engine::Ref<PersonaModel> model_;
};
