#pragma once

#include <array>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "presentation/looks/CharacterMeshes.h"

// The skeleton that a character's skinned parts (CharacterMeshes) bend by, posed each frame from
// the bone the animation moves, the right hand: the chest turns towards the hand and leans over it
// when it is low, the hips sink a little, the head keeps facing ahead, the right arm bends at the
// elbow to reach the hand (after the hand IK has moved it, too), and the left arm and the legs
// hold a stance. Its bones are children of the character's root object, posed in its frame.
//
// What it does not do: the feet do not step as the body moves (they stand with the root), the
// limbs do not twist about their length, and nothing but the right hand drives the pose.
class CharacterRig : public engine::Component {
 public:
  // How the body stands: a match player's ready stance (knees bent, leaning in, the free arm
  // forward), or upright with the arms at its sides (the menus).
  enum class Stance { Ready, Standing };

  // By CharacterMeshes::Bone; the root is the rig's own object.
  std::array<engine::Ref<engine::Transform>, CharacterMeshes::kBoneCount> bones;
  // The right hand's bone, which the animator and the hand IK move.
  engine::Ref<engine::Transform> hand;
  Stance stance = Stance::Ready;

  // Makes the bones under root and poses them; the body's hand IK (on root) poses the arm again
  // after it moves the hand.
  static engine::Ref<CharacterRig> AddTo(const engine::Ref<engine::GameObject>& root,
                                         const engine::Ref<engine::Transform>& hand, Stance stance);

  // The bones in CharacterMeshes::Bone order, for a skinned renderer.
  std::vector<engine::Ref<engine::Transform>> BoneList() const;

  void LateUpdate() override { Pose(); }
  // Poses every bone from where the hand is now.
  void Pose();

  // Where a two-bone limb from `from` of lengths `upper` and `lower` reaching for `target` bends,
  // on the side of `pole`; a target out of reach straightens it towards the target.
  static engine::Vector3 Bend(engine::Vector3 from, engine::Vector3 target, float upper, float lower,
                              engine::Vector3 pole);
};
