#pragma once

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/math/Color.h"
#include "match/player/PlayerTemplates.h"

class CharacterRig;

// What a drawing backend shows of a character: the dressable model's parts (PlayerTemplates'
// model, one object per switchable part, male and female) get their meshes from CharacterMeshes,
// bent by a CharacterRig over the body the animator moves, and the looks (PersonaModel) colour
// them. Until a look dresses it a part shows in its default colour, and the female parts start
// switched off.
class CharacterBody {
 public:
  // The default colours of an undressed body.
  static constexpr engine::Color kSkin{0.93f, 0.76f, 0.63f, 1.0f};
  static constexpr engine::Color kCloth{0.75f, 0.75f, 0.78f, 1.0f};
  static constexpr engine::Color kHair{0.25f, 0.17f, 0.1f, 1.0f};
  static constexpr engine::Color kRubber{0.78f, 0.12f, 0.1f, 1.0f};

  // A match body: the rig on the body, posed from its hand, and the racket's mesh on the racket
  // bone. The model the look initialiser makes later is fitted by Fit.
  static void Add(const PlayerTemplates::Body& body);
  // Gives each part of the character model under `model` its mesh, bent by the rig's bones.
  static void Fit(const engine::Ref<engine::GameObject>& model, const CharacterRig& rig);
  // The rig found on or below `holder` (a player object), or null.
  static const CharacterRig* RigOf(const engine::Ref<engine::GameObject>& holder);
  // A character that is not a match body (the menu's, the look previews'): the rig on its root,
  // upright, reaching for a "RightHand" bone below the root that an animator there poses (made
  // when missing, resting at the side), and its parts fitted. Once per character.
  static void AddToCharacter(const engine::Ref<engine::GameObject>& character);
};
