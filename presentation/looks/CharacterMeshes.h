#pragma once

#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/Mesh.h"
#include "engine/math/Vector3.h"

// The players' bodies, made here from rounded shapes rather than loaded: for each gender one mesh
// per switchable part of the character model (skin, face, eyes, hair tops and bottoms, shirt,
// shorts, shoes with their socks), all skinned over one skeleton, and the racket. Each vertex's
// colour says which of its material's colour channels it takes (GlLitMeshes): red the main colour
// (a shirt's cloth, a shoe's upper, the racket's forehand rubber), green the second (a shirt's
// collar, cuffs and hem, a shoe's sole and stripe, the racket's blade), blue the third (the
// racket's backhand rubber), and alpha white (the eyes' whites, the socks). The meshes are made
// once, on first use, and shared by every character.
//
// The skeleton (CharacterRig poses it) stands in the character's frame: x to its right, y up, z
// towards where it faces, metres from the point between its feet. At bind every bone is unturned,
// so a bone's bind pose is the inverse of its translation.
class CharacterMeshes {
 public:
  enum Bone {
    Root,
    Hips,
    Chest,
    Head,
    UpperArmRight,
    ForeArmRight,
    UpperArmLeft,
    ForeArmLeft,
    ThighRight,
    ShinRight,
    FootRight,
    ThighLeft,
    ShinLeft,
    FootLeft,
    kBoneCount
  };

  // The bone's object name ("Root" is the character's own object and has none).
  static const char* BoneName(Bone bone);
  // Where the bone's joint stands at bind.
  static engine::Vector3 BindPosition(Bone bone);
  // Joints the rig reaches for: each side's shoulder, hip, and the fist's centre at bind (where
  // the hand bone holds the racket's grip).
  static engine::Vector3 Shoulder(int side);
  static engine::Vector3 Fist(int side);
  static engine::Vector3 Ankle(int side);

  // The mesh of a model part by its object name, bound to the skeleton; null for a name without
  // one. Each is made with a lighter body of the same bones and colour regions, fewer points round
  // and fewer rings (GlLitMeshes::AddLighter), which the drawer shows where the character stands
  // small on the screen (the far player in a match).
  static std::shared_ptr<engine::Mesh> ForPart(std::string_view modelName);
  // The names that have meshes, male parts first.
  static const std::vector<const char*>& PartNames();
  // The racket in the frame of the racket bone (the blade's centre), its handle running down and
  // back towards the hand; not skinned.
  static std::shared_ptr<engine::Mesh> Racket();
};
