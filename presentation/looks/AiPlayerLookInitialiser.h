#pragma once

#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "presentation/looks/PlayerLookFields.h"
#include "progression/seasons/PlayerDB.h"
#include "progression/store/StoreItemsConfig.h"
#include "social/looks/AILooksDB.h"
#include "social/looks/Persona.h"

class PersonaModel;
class TableTennisAIPlayer;

// Builds the computer opponent's body and dresses it in its AI look, with the shoe and racket of
// its opponent definition.
class AiPlayerLookInitialiser : public engine::Component, public PlayerLookFields {
 public:
  static constexpr const char* kTypeName = "AiPlayerLookInitialiser";

  // The AI look worn when the match names none.
  int32_t defaultLookIndex = 0;
  Persona myPersona;

  void Awake() override;
  // Builds myPersona and dresses the body with the shading; a body without an AI look keeps the
  // looks it was made with.
  void ApplyPlayerModel(ShadingType shading);
  // The look of the match's opponent definition, else the one named like its computer player
  // definition, else the table's entry at defaultLookIndex; null when there is none.
  const AILooksDB::AIPlayerLook* GetLookForAIPlayer();
  // The catalogue item of the id when there is an opponent definition, else the first item of the
  // type (availability ignored); null without a catalogue or an item of the type.
  static const StoreItemsConfig::StoreItem* GetItemForTypeAndId(StoreItemsConfig::ItemType type,
                                                                const PlayerDB::TournamentPlayer* aiDefinition,
                                                                const std::string& id);

 private:
  void FindComponents();

  bool found_ = false;
  engine::Ref<TableTennisAIPlayer> player_;
  engine::Ref<PersonaModel> model_;
  // Keeps the worn AI look's records loaded.
  std::shared_ptr<AILooksDB> looks_;
};
