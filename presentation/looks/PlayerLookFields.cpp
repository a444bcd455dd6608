/*
 * Creates a player's body from its template and fits it out: local pose, rig, animator controller
 * and serve hand. Separately it turns a store item into a look on a persona. Both paths stop
 * quietly at the first missing piece, so whatever was set before that point stays.
 */
#include "presentation/looks/PlayerLookFields.h"

#include "core/TransformExtensions.h"
#include "engine/Templates.h"
#include "engine/Transform.h"
#include "engine/animation/Animator.h"
#include "engine/math/Quaternion.h"
#include "match/player/TableTennisPlayerBase.h"
#include "presentation/looks/CharacterBody.h"
#include "social/looks/Persona.h"

void PlayerLookFields::CreatePlayerModel(const engine::Ref<engine::Transform>& parent, TableTennisPlayerBase* player) {
  body_ = engine::Templates::Instantiate(playerModelTemplate, parent);
  if (!body_) return;
  body_->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
  body_->transform()->SetLocalRotation(engine::Quaternion::identity());
  // The model's parts bend with the body the animator moves.
  if (const CharacterRig* rig = CharacterBody::RigOf(parent->gameObject())) CharacterBody::Fit(body_, *rig);
  if (const auto animator = body_->GetComponent<engine::Animator>(); animator && animatorController) {
    animator->SetController(animatorController);
  }
  // The body is complete by now, so a null player costs only the serve hand. A model without that
  // part leaves the player's earlier serveHand untouched.
  if (player == nullptr) return;
  if (const auto hand = TransformExtensions::Search(body_->transform(), "HAND LEFT")) player->serveHand = hand;
}

void PlayerLookFields::PutOnItemLook(Persona& persona, const StoreItemsConfig::StoreItem* item,
                                     CustomisationConfig::LookSetType setType, PersonaGender gender) {
  const auto config = CustomisationConfig::instance();
  if (item == nullptr || !config) return;
  const CustomisationConfig::LookSet* set = config->GetLookSetForType(setType);
  if (set == nullptr) return;
  // Gender is part of the lookup: an item whose look exists for one gender only changes nothing
  // for the other.
  if (const auto* look = set->GetLookByName(item->customisationLookName, gender)) persona.ChangeLook(*look);
}
