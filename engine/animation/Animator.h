#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/animation/AnimatorController.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Turn.h"
#include "engine/math/Vector3.h"

namespace engine {

// The hand and foot goals of an animator's inverse-kinematics pass.
enum class AvatarIKGoal { LeftFoot, RightFoot, LeftHand, RightHand };

// Skeletal animation of a character, a stand-in for an engine animator with one layer (the base
// layer, 0). It plays the states of its controller: from their start (Play) or by a cross-fade
// whose length is a fraction of the new state's length (CrossFade), at `speed` times the scaled
// frame step. Each frame, at the start of the animation pass, it advances, writes the float
// parameters that the playing clips carry as curves, poses the bones its clips name (children
// found by name below its object, placed in the character's frame) and computes the frame's
// root motion. The root motion is left in deltaPosition / deltaRotation for the object's
// OnAnimatorMove hook, which runs right after; with applyRootMotion on, the animator has already
// moved and turned its object by it.
//
// The inverse-kinematics goals of the hands and feet are kept as set (for the animation pass's
// OnAnimatorIK hooks); the animator does not pull bones towards them (a solver component such
// as FullBodyBipedIK does).
//
// What it does not do: state-machine transitions (triggers stay set until reset), layers other
// than the base layer, masks, events, bone rotations, solving its IK goals, or blending of more
// than the two states of one cross-fade.
class Animator : public Component {
 public:
  struct StateInfo {
    int shortNameHash = 0;
    float normalizedTime = 0.0f;  // grows past 1; a looping state's whole part counts the loops
    float length = 0.0f;
    float speed = 1.0f;
    bool IsName(std::string_view name) const { return shortNameHash == StringToHash(name); }
  };

  float speed = 1.0f;

  // The hash that state and parameter names are known by.
  static constexpr int StringToHash(std::string_view name) {
    uint32_t hash = 2166136261u;
    for (const char c : name) {
      hash ^= static_cast<uint8_t>(c);
      hash *= 16777619u;
    }
    return static_cast<int>(hash);
  }

  // On: each update moves the object by the frame's root motion and turns it about the vertical.
  // Off (the default): the object stays put and only the hook sees the motion.
  void SetApplyRootMotion(bool apply) { applyRootMotion_ = apply; }
  bool applyRootMotion() const { return applyRootMotion_; }

  void SetController(std::shared_ptr<const AnimatorController> controller);
  const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }
  bool HasState(int layer, int stateHash) const;

  // Starts the state at a normalised time, cutting any cross-fade. An unknown state is logged and ignored.
  void Play(std::string_view state, int layer = 0, float normalizedTime = 0.0f);
  // Fades from the current state into the new one over normalizedTransitionDuration of the new
  // state's length; the new state starts at normalizedTime. Without a current state, or with a
  // length of 0 or less, the state starts at once.
  void CrossFade(std::string_view state, float normalizedTransitionDuration, int layer = 0,
                 float normalizedTime = 0.0f);

  // The state playing (during a cross-fade: the one being left); zeros without a state.
  StateInfo GetCurrentAnimatorStateInfo(int layer) const;
  // The state a cross-fade leads into; zeros outside a cross-fade.
  StateInfo GetNextAnimatorStateInfo(int layer) const;
  bool IsInTransition(int layer) const;

  // Parameters are made on first use: getting an unknown one answers 0 or false.
  // By name or by name hash; a name known where it is written is hashed when compiled.
  void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
  void SetFloat(int hash, float value);
  float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
  float GetFloat(int hash) const;
  void SetBool(std::string_view name, bool value) { SetFloat(StringToHash(name), value ? 1.0f : 0.0f); }
  bool GetBool(std::string_view name) const;
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);

  // An IK goal's place and weights (0 to 1, clamped); a goal never set is at the origin with
  // weights 0.
  void SetIKPosition(AvatarIKGoal goal, Vector3 position) { Goal(goal).position = position; }
  Vector3 GetIKPosition(AvatarIKGoal goal) const { return Goal(goal).position; }
  void SetIKRotation(AvatarIKGoal goal, Quaternion rotation) { Goal(goal).rotation = rotation; }
  Quaternion GetIKRotation(AvatarIKGoal goal) const { return Goal(goal).rotation; }
  void SetIKPositionWeight(AvatarIKGoal goal, float weight);
  float GetIKPositionWeight(AvatarIKGoal goal) const { return Goal(goal).positionWeight; }
  void SetIKRotationWeight(AvatarIKGoal goal, float weight);
  float GetIKRotationWeight(AvatarIKGoal goal) const { return Goal(goal).rotationWeight; }

  // Root motion of the last update, in world axes (the object's rotation turns the clip's
  // motion), and the turn about the vertical.
  Vector3 deltaPosition() const { return deltaPosition_; }
  Quaternion deltaRotation() const { return deltaRotation_; }

  // One update by dt seconds of the scaled clock (the animation pass calls it with the frame's step).
  void Advance(float dt);

  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Playing {
    const AnimatorController::State* state = nullptr;
    float time = 0.0f;  // seconds into the state at speed 1
  };
  struct Parameter {
    int hash = 0;
    float value = 0.0f;
  };
  struct Bone {
    int nameHash = 0;
    Ref<Transform> transform;
  };
  // A clip's tracks and curves resolved to bones_ and parameters_, made the first time the clip
  // poses (bones) or drives its curves (parameters), so names are hashed and looked up once.
  // The root's place at one clip time, as the clip gives it.
  struct RootSample {
    uint32_t timeBits = 0;
    bool valid = false;
    Vector3 position;
    float yaw = 0.0f;
    Quaternion rotation;
  };
  struct ClipBinding {
    const AnimationClip* clip = nullptr;
    uint32_t firstBone = 0;   // into trackBones_, one entry per clip.bones track
    uint32_t firstParam = 0;  // into curveParams_, one entry per clip.curves curve
    bool bonesBound = false;
    bool paramsBound = false;
    // A yaw curve that is +0 at every time (no keys, or keys and tangents all zero) turns the
    // root by the one rotation of angle +0.
    bool flatYaw = false;
    Quaternion flatRotation;
    Turn flatTurn;         // of flatRotation
    Turn flatInverseTurn;  // of its inverse
    // The last root samples: a frame asks for its start time (the last frame's end) and its end.
    RootSample roots[3];
    int nextRoot = 0;
  };
  // The blend weights of one state for the parameter values they were computed from.
  struct BlendMemo {
    const AnimatorController::State* state = nullptr;
    uint32_t xBits = 0;
    uint32_t yBits = 0;
    std::vector<float> weights;
  };

  struct IKGoal {
    Vector3 position;
    Quaternion rotation = Quaternion::identity();
    float positionWeight = 0.0f;
    float rotationWeight = 0.0f;
  };
  IKGoal& Goal(AvatarIKGoal goal) { return ikGoals_[static_cast<size_t>(goal)]; }
  const IKGoal& Goal(AvatarIKGoal goal) const { return ikGoals_[static_cast<size_t>(goal)]; }

  Parameter& ParameterFor(int hash);
  const Parameter* FindParameter(int hash) const;
  // Blend weights of a blend state's clips (in blendClips order) for the current parameters.
  void BlendWeights(const AnimatorController::State& state, std::vector<float>& weights) const;
  // The same weights, computed again only when the state or its two parameters changed.
  const std::vector<float>& WeightsOf(const AnimatorController::State& state);
  ClipBinding& BindingOf(const AnimationClip& clip) {
    // The controller's clips have the binding of their own index.
    if (controller_) {
      const std::vector<AnimationClip>& clips = controller_->clips;
      const size_t at =
          (reinterpret_cast<uintptr_t>(&clip) - reinterpret_cast<uintptr_t>(clips.data())) / sizeof(AnimationClip);
      if (at < clips.size() && at < bindings_.size() && &clips[at] == &clip) return bindings_[at];
    }
    return OtherBindingOf(clip);
  }
  ClipBinding& OtherBindingOf(const AnimationClip& clip);
  static ClipBinding& NewBinding(ClipBinding& made, const AnimationClip& clip);
  const uint32_t* BoneIndicesOf(ClipBinding& binding);
  const uint32_t* ParameterIndicesOf(ClipBinding& binding);
  // Root motion (start frame of each clip's loop) between two times of a state.
  void StateRootMotion(const Playing& playing, float from, float to, Vector3& move, float& yaw);
  void ApplyCurves(const Playing& playing, float weight, bool first);
  void PoseBones(const Playing& playing, float weight, bool first);
  Ref<Transform> BoneTransform(std::string_view name);
  // The index of the bone of that name in the posed list, registered on first sight.
  size_t BoneIndex(std::string_view name);
  void ClipRootMotion(const AnimationClip& clip, float from, float to, Vector3& move, float& yaw);
  const RootSample& RootAt(ClipBinding& binding, float time);

  std::shared_ptr<const AnimatorController> controller_;
  Playing current_;
  Playing next_;
  bool inTransition_ = false;
  float transitionLength_ = 0.0f;
  float transitionTime_ = 0.0f;
  std::vector<Parameter> parameters_;
  std::vector<Bone> bones_;
  std::vector<Vector3> pose_;
  std::vector<ClipBinding> bindings_;
  std::vector<uint32_t> trackBones_;
  std::vector<uint32_t> trackHints_;  // each track's last segment, kUnsorted for keys out of order
  static constexpr uint32_t kUnsorted = UINT32_MAX;
  std::vector<uint32_t> curveParams_;
  BlendMemo blendMemos_[2];  // the two states of a cross-fade
  int nextMemo_ = 0;
  Vector3 deltaPosition_;
  Quaternion deltaRotation_ = Quaternion::identity();
  bool applyRootMotion_ = false;
  std::array<IKGoal, 4> ikGoals_{};
  ScopedConnection animationPass_;
};

}  // namespace engine
