/*
 * Puts a CharacterRig on a character and gives the character's parts the meshes that the rig
 * bends. Add rigs a match body and fills its racket bone; a model that arrives later is passed to
 * Fit with the rig, which RigOf can find. AddToCharacter rigs and fits in one call.
 */
#include "presentation/looks/CharacterBody.h"

#include <string>

#include "engine/Renderer.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/Transform.h"
#include "match/kinetic/PlayerAnimationSet.h"
#include "presentation/looks/CharacterMeshes.h"
#include "presentation/looks/CharacterRig.h"

namespace {

// The default colour of a part by its name.
engine::Color DefaultColour(const std::string& name) {
  // The tests are case-sensitive and the first hit wins, so hair is settled before skin.
  // F_BODY_001 comes out as skin; Shirt001 matches nothing and gets cloth.
  if (name.find("HAIR") != std::string::npos || name.find("Hair") != std::string::npos) return CharacterBody::kHair;
  if (name.find("BODY") != std::string::npos || name.find("Body") != std::string::npos ||
      name.find("HEAD") != std::string::npos || name.find("Face") != std::string::npos)
    return CharacterBody::kSkin;
  if (name.find("EYES") != std::string::npos || name.find("Eyes") != std::string::npos)
    return {0.35f, 0.22f, 0.12f, 1.0f};
  return CharacterBody::kCloth;
}

}  // namespace

void CharacterBody::Add(const PlayerTemplates::Body& body) {
  if (!body.body) return;
  CharacterRig::AddTo(body.body, body.hand, CharacterRig::Stance::Ready);
  // A racket that already has a renderer keeps it, so calling Add again does not give it a second
  // one.
  if (body.racket && !body.racket->GetComponent<engine::Renderer>()) {
    body.racket->gameObject()->AddComponent<engine::MeshFilter>()->sharedMesh = CharacterMeshes::Racket();
    body.racket->gameObject()->AddComponent<engine::Renderer>()->material.color = kRubber;
  }
}

const CharacterRig* CharacterBody::RigOf(const engine::Ref<engine::GameObject>& holder) {
  if (!holder) return nullptr;
  if (const auto own = holder->GetComponent<CharacterRig>()) return own.get();
  return holder->GetComponentInChildren<CharacterRig>(true).get();
}

void CharacterBody::Fit(const engine::Ref<engine::GameObject>& model, const CharacterRig& rig) {
  if (!model) return;
  const std::vector<engine::Ref<engine::Transform>> bones = rig.BoneList();
  for (const auto& skin : model->GetComponentsInChildren<engine::SkinnedMeshRenderer>(true)) {
    const std::string& name = skin->gameObject()->name();
    const auto mesh = CharacterMeshes::ForPart(name);
    // Parts that CharacterMeshes has no mesh for are left untouched.
    if (!mesh) continue;
    skin->sharedMesh = mesh;
    skin->bones = bones;
    skin->material.color = DefaultColour(name);
    // rfind from position 0 can match only at the start, which makes this a prefix test:
    // F_BODY_001 is switched off, Body001 is not.
    if (name.rfind("F_", 0) == 0) skin->gameObject()->SetActive(false);
  }
}

void CharacterBody::AddToCharacter(const engine::Ref<engine::GameObject>& character) {
  if (!character || character->GetComponent<CharacterRig>()) return;
  const engine::Ref<engine::Transform> root = character->transform();
  engine::Ref<engine::Transform> hand = root->Find(PlayerAnimationSet::kHandBone);
  // The rig is handed this bone, so it has to exist before AddTo runs.
  if (!hand) {
    hand = engine::GameObject::Create(PlayerAnimationSet::kHandBone, root)->transform();
    hand->SetLocalPosition(CharacterMeshes::Fist(1));
  }
  const engine::Ref<CharacterRig> rig = CharacterRig::AddTo(character, hand, CharacterRig::Stance::Standing);
  if (rig) Fit(character, *rig);
}
