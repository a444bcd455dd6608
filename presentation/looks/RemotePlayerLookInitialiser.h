#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "presentation/looks/PlayerLookFields.h"
#include "social/looks/Persona.h"

class PersonaModel;
class TableTennisPlayerBase;

// Builds the online opponent's body and dresses it as its intro says: the persona of the match's
// multiplayer parameters (the sent looks as they are, unknown indices at the sets' defaults).
class RemotePlayerLookInitialiser : public engine::Component, public PlayerLookFields {
 public:
  static constexpr const char* kTypeName = "RemotePlayerLookInitialiser";

  Persona myPersona;

  void Awake() override;
  // Dresses the body again each time it is enabled.
  void OnEnable() override;
  void ApplyPlayerModel(ShadingType shading);

 private:
  engine::Ref<TableTennisPlayerBase> player_;
  engine::Ref<PersonaModel> model_;
};
