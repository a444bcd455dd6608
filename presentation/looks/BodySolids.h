#pragma once

#include <memory>

#include "engine/GameObject.h"
#include "engine/Mesh.h"
#include "engine/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "match/player/PlayerTemplates.h"

// What a drawing backend shows of a character's body: simple solids on the body the animator poses
// (legs, torso, head), the hand, a skinned arm bent between the shoulder and the hand bone, and
// the racket in the hand. Each kind of character has a shirt colour of its own. It stands in for
// the dressable character model, whose parts carry no meshes: the looks put on that model (shirts,
// hair, faces, shoes) do not change the solids.
class BodySolids {
 public:
  // The shirts: the local player, the computer, the online opponent, and the menu's character.
  static constexpr engine::Color kHumanShirt{0.85f, 0.2f, 0.15f, 1.0f};
  static constexpr engine::Color kComputerShirt{0.2f, 0.55f, 0.3f, 1.0f};
  static constexpr engine::Color kRemoteShirt{0.2f, 0.35f, 0.85f, 1.0f};
  static constexpr engine::Color kMenuShirt{0.95f, 0.7f, 0.15f, 1.0f};
  static constexpr engine::Color kSkinColor{0.92f, 0.74f, 0.62f, 1.0f};
  static constexpr engine::Color kPantsColor{0.15f, 0.15f, 0.2f, 1.0f};
  static constexpr engine::Color kRubberColor{0.8f, 0.1f, 0.1f, 1.0f};
  // Where the shoulder stands on the body, and the arm's thickness.
  static constexpr engine::Vector3 kShoulder{0.24f, 1.38f, 0.0f};
  static constexpr float kArmThickness = 0.08f;

  // `alpha` below one draws the body see-through (the local player, whom the match camera looks
  // past).
  static void Add(const PlayerTemplates::Body& body, engine::Color shirt, float alpha = 1.0f);
  // A character that is not a match body (the menu's, the look previews'): the solids on its root,
  // without a racket, the arm reaching to a hand bone below the root that an animator on the root
  // poses by its name; while nothing poses it, the arm hangs at the side. Once per character.
  static void AddToCharacter(const engine::Ref<engine::GameObject>& character, engine::Color shirt);

  // The arm's mesh in the body's frame: a cube about the shoulder (bone 0) and one about the hand
  // (bone 1, bound one arm's length below the shoulder), joined along their edges, so that
  // however the hand moves the arm is the solid between the two.
  static std::shared_ptr<engine::Mesh> ArmMesh();
};
