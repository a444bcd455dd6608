#pragma once

#include <array>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/math/Quaternion.h"
#include "presentation/looks/CharacterMeshes.h"

// The skeleton that a character's skinned parts (CharacterMeshes) bend by, posed each frame from
// what the animation moves: the right hand (and the hand IK after it), the racket bone below it,
// and the root's move and turn. The chest turns towards the hand and leans over it when it is
// low, the body leans into its move and the hips twist towards where the feet stand, the head
// leads a turn and nods towards the racket, the right arm bends at the elbow to reach the hand,
// the free arm balances the stroke and the move, and the feet stay planted on the floor until the
// root has moved or turned far enough from them, then step to their stance spot. The forearms and
// shins turn about their length so the fist follows the hand bone's turn and the foot its planted
// facing, the upper bone taking a share of that twist. Its bones are children of the character's
// root object, posed in its frame; nothing it does feeds back into what the animation moves.
class CharacterRig : public engine::Component {
 public:
  // How the body stands: a match player's ready stance (knees bent, leaning in, the free arm
  // forward), or upright with the arms at its sides (the menus).
  enum class Stance { Ready, Standing };

  // A foot's place on the floor, in world space: planted, or stepping from `from` to its stance
  // spot (which it follows while the body moves) over the step's time, lifted on the way.
  struct Foot {
    engine::Vector3 position;
    engine::Quaternion facing = engine::Quaternion::identity();
    bool stepping = false;
    engine::Vector3 from;
    engine::Quaternion fromFacing = engine::Quaternion::identity();
    float progress = 0.0f;  // 0..1 of the step
  };

  // Foot stepping, chosen to read at match speed: a foot lets the body move 12 cm (or turn 25
  // degrees) from its spot before it steps, so a player shuffles rather than slides, and the small
  // lunges of a stroke move it once; a step of 0.16 s lifted 5 cm is quick enough to keep up with a
  // hop (0.25-0.8 m in 0.4-0.6 s) or a 1 m/s walk foot after foot; past 30 cm (about the bent
  // leg's reach) both feet step at once, and a body moved more than 1.5 m in one frame (placed anew) puts its
  // feet down where it stands.
  static constexpr float kStepDistance = 0.12f;
  static constexpr float kStepTurn = 25.0f;
  static constexpr float kStepTime = 0.16f;
  static constexpr float kStepLift = 0.05f;
  static constexpr float kHopDistance = 0.3f;
  static constexpr float kPlaceDistance = 1.5f;
  // Once the body stands still (under 0.15 m/s and 10 degrees/s), a foot more than 3 cm or 6
  // degrees off its spot steps to it, so a player who stops stands square.
  static constexpr float kSettleDistance = 0.03f;
  static constexpr float kSettleTurn = 6.0f;
  static constexpr float kStillSpeed = 0.15f;
  static constexpr float kStillTurnRate = 10.0f;
  // The upper arm's (thigh's) share of the twist the forearm (shin) takes, so the shoulder (hip)
  // and the elbow (knee) each blend half of it and neither pinches, and the most either limb
  // turns about its length.
  static constexpr float kUpperTwistShare = 0.5f;
  static constexpr float kMaxTwist = 110.0f;

  // By CharacterMeshes::Bone; the root is the rig's own object.
  std::array<engine::Ref<engine::Transform>, CharacterMeshes::kBoneCount> bones;
  // The right hand's bone, which the animator and the hand IK move.
  engine::Ref<engine::Transform> hand;
  // The racket bone the animation moves with the hand (the racket's centre), if the body has one.
  engine::Ref<engine::Transform> racket;
  Stance stance = Stance::Ready;
  // Right (0) and left (1) foot.
  std::array<Foot, 2> feet;

  // Makes the bones under root and poses them; the body's hand IK (on root) poses the arm again
  // after it moves the hand.
  static engine::Ref<CharacterRig> AddTo(const engine::Ref<engine::GameObject>& root,
                                         const engine::Ref<engine::Transform>& hand, Stance stance);

  // The bones in CharacterMeshes::Bone order, for a skinned renderer.
  std::vector<engine::Ref<engine::Transform>> BoneList() const;

  void LateUpdate() override;
  // Follows the root's move over dt seconds (its speed and turn, the feet's steps) and poses.
  void Advance(float dt);
  // Poses every bone from where the hand and the feet are now.
  void Pose();

  // Where a two-bone limb from `from` of lengths `upper` and `lower` reaching for `target` bends,
  // on the side of `pole`; a target out of reach straightens it towards the target.
  static engine::Vector3 Bend(engine::Vector3 from, engine::Vector3 target, float upper, float lower,
                              engine::Vector3 pole);
  // The turn about `axis` (unit) in `rotation`, in degrees, in (-180, 180].
  static float TwistAbout(engine::Quaternion rotation, engine::Vector3 axis);

 private:
  // Where a foot stands in the root's frame when the body is still.
  engine::Vector3 StanceSpot(int side) const;
  void PlaceFeet();
  void StepFeet(float dt);
  // The stages of Pose: the trunk and head, then each arm and each leg hanging from it.
  struct Trunk;
  Trunk PoseTrunk(engine::Vector3 grip, float feetYaw, bool ready);
  void PoseArm(int side, const Trunk& trunk, engine::Vector3 grip, engine::Quaternion handTurn, bool ready);
  void PoseLeg(int side, const Trunk& trunk, engine::Vector3 ankle, engine::Quaternion footTurn);
  void SetBone(CharacterMeshes::Bone bone, engine::Vector3 position, engine::Quaternion turn);

  bool placed_ = false;
  bool measured_ = false;
  engine::Vector3 lastPosition_;
  float lastYaw_ = 0.0f;
  // The root's speed in its own frame (m/s) and turn rate (degrees/s), smoothed.
  engine::Vector3 velocity_;
  float turnRate_ = 0.0f;
};
