#include "engine/animation/Animator.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace engine {

namespace {
// Seconds into a clip for a state time: wrapped for a looping clip, held at the end otherwise.
float ClipTime(const AnimationClip& clip, float time) {
  if (!(clip.length > 0.0f)) return 0.0f;
  if (clip.loop) {
    const float wrapped = std::fmod(time, clip.length);
    return wrapped < 0.0f ? wrapped + clip.length : wrapped;
  }
  return std::clamp(time, 0.0f, clip.length);
}
}  // namespace

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  current_ = {};
  next_ = {};
  inTransition_ = false;
  // Bindings and memos name clips and states of the old controller.
  bindings_.clear();
  trackBones_.clear();
  trackHints_.clear();
  curveParams_.clear();
  for (BlendMemo& memo : blendMemos_) memo.state = nullptr;
  if (!controller_) return;
  // Room for every clip's binding, so a clip first played late in a match allocates nothing.
  size_t tracks = 0, curves = 0, blendClips = 0;
  for (const AnimationClip& clip : controller_->clips) {
    tracks += clip.bones.size();
    curves += clip.curves.size();
  }
  for (const AnimatorController::State& state : controller_->states()) {
    blendClips = std::max(blendClips, state.blendClips.size());
  }
  bindings_.reserve(controller_->clips.size() + 4);
  for (const AnimationClip& clip : controller_->clips) NewBinding(bindings_.emplace_back(), clip);
  trackBones_.reserve(tracks);
  trackHints_.reserve(tracks);
  curveParams_.reserve(curves);
  for (BlendMemo& memo : blendMemos_) memo.weights.reserve(std::max<size_t>(blendClips, 16));
}

bool Animator::HasState(int layer, int stateHash) const {
  return layer == 0 && controller_ && controller_->FindState(stateHash) != nullptr;
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
  const AnimatorController::State* found = controller_ && layer == 0 ? controller_->FindState(state) : nullptr;
  if (found == nullptr) {
    Log::Warning(ToString() + ": no state \"" + std::string(state) + "\" on layer " + std::to_string(layer));
    return;
  }
  current_ = {found, normalizedTime * found->length};
  next_ = {};
  inTransition_ = false;
}

void Animator::CrossFade(std::string_view state, float normalizedTransitionDuration, int layer, float normalizedTime) {
  const AnimatorController::State* found = controller_ && layer == 0 ? controller_->FindState(state) : nullptr;
  if (found == nullptr) {
    Log::Warning(ToString() + ": no state \"" + std::string(state) + "\" on layer " + std::to_string(layer));
    return;
  }
  const float length = normalizedTransitionDuration * found->length;
  if (current_.state == nullptr || !(length > 0.0f)) {
    Play(state, layer, normalizedTime);
    return;
  }
  next_ = {found, normalizedTime * found->length};
  inTransition_ = true;
  transitionLength_ = length;
  transitionTime_ = 0.0f;
}

namespace {
Animator::StateInfo InfoOf(const AnimatorController::State* state, float time, float speed) {
  Animator::StateInfo info;
  if (state == nullptr) return info;
  info.shortNameHash = state->hash;
  info.length = state->length;
  info.normalizedTime = state->length > 0.0f ? time / state->length : 1.0f;
  info.speed = speed;
  return info;
}
}  // namespace

Animator::StateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  if (layer != 0) return {};
  return InfoOf(current_.state, current_.time, speed);
}

Animator::StateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
  if (layer != 0 || !inTransition_) return {};
  return InfoOf(next_.state, next_.time, speed);
}

bool Animator::IsInTransition(int layer) const { return layer == 0 && inTransition_; }

void Animator::SetIKPositionWeight(AvatarIKGoal goal, float weight) {
  Goal(goal).positionWeight = std::isnan(weight) ? 0.0f : std::clamp(weight, 0.0f, 1.0f);
}

void Animator::SetIKRotationWeight(AvatarIKGoal goal, float weight) {
  Goal(goal).rotationWeight = std::isnan(weight) ? 0.0f : std::clamp(weight, 0.0f, 1.0f);
}

Animator::Parameter& Animator::ParameterFor(int hash) {
  for (Parameter& p : parameters_) {
    if (p.hash == hash) return p;
  }
  parameters_.push_back({hash, 0.0f});
  return parameters_.back();
}

const Animator::Parameter* Animator::FindParameter(int hash) const {
  for (const Parameter& p : parameters_) {
    if (p.hash == hash) return &p;
  }
  return nullptr;
}

void Animator::SetFloat(int hash, float value) { ParameterFor(hash).value = value; }
float Animator::GetFloat(int hash) const {
  const Parameter* p = FindParameter(hash);
  return p != nullptr ? p->value : 0.0f;
}
bool Animator::GetBool(std::string_view name) const { return GetFloat(name) != 0.0f; }
void Animator::SetTrigger(std::string_view name) { SetBool(name, true); }
void Animator::ResetTrigger(std::string_view name) { SetBool(name, false); }

void Animator::BlendWeights(const AnimatorController::State& state, std::vector<float>& weights) const {
  const size_t n = state.blendClips.size();
  weights.assign(n, 0.0f);
  if (n == 0) return;
  // Inverse-distance weights on the parameter plane; a motion right at the point takes it all.
  const float px = GetFloat(state.parameterXHash);
  const float py = GetFloat(state.parameterYHash);
  float sum = 0.0f;
  size_t clipIndex = 0;
  for (const AnimatorController::BlendMotion& motion : state.blend->motions) {
    if (clipIndex >= n) break;
    if (state.blendClips[clipIndex]->name != motion.clip) continue;
    const float dx = px - motion.x;
    const float dy = py - motion.y;
    const float d2 = dx * dx + dy * dy;
    if (d2 < 1e-8f) {
      weights.assign(n, 0.0f);
      weights[clipIndex] = 1.0f;
      return;
    }
    weights[clipIndex] = 1.0f / d2;
    sum += weights[clipIndex];
    ++clipIndex;
  }
  for (float& w : weights) w /= sum;
}

const std::vector<float>& Animator::WeightsOf(const AnimatorController::State& state) {
  const uint32_t x = std::bit_cast<uint32_t>(GetFloat(state.parameterXHash));
  const uint32_t y = std::bit_cast<uint32_t>(GetFloat(state.parameterYHash));
  BlendMemo* slot = nullptr;
  for (BlendMemo& memo : blendMemos_) {
    if (memo.state != &state) continue;
    if (memo.xBits == x && memo.yBits == y) return memo.weights;
    slot = &memo;
  }
  if (slot == nullptr) {
    slot = &blendMemos_[nextMemo_];
    nextMemo_ = 1 - nextMemo_;
  }
  BlendWeights(state, slot->weights);
  slot->state = &state;
  slot->xBits = x;
  slot->yBits = y;
  return slot->weights;
}

Animator::ClipBinding& Animator::OtherBindingOf(const AnimationClip& clip) {
  for (ClipBinding& binding : bindings_) {
    if (binding.clip == &clip) return binding;
  }
  return NewBinding(bindings_.emplace_back(), clip);
}

Animator::ClipBinding& Animator::NewBinding(ClipBinding& made, const AnimationClip& clip) {
  made = ClipBinding();
  made.clip = &clip;
  made.flatYaw = true;
  for (const AnimationCurve::Key& key : clip.rootYaw.keys()) {
    if (std::bit_cast<uint32_t>(key.value) != 0u || key.inTangent != 0.0f || key.outTangent != 0.0f) {
      made.flatYaw = false;
    }
  }
  made.flatRotation = Quaternion::AngleAxis(0.0f, Vector3::up());
  made.flatTurn = Turn::Of(made.flatRotation);
  made.flatInverseTurn = Turn::Of(Quaternion::Inverse(made.flatRotation));
  return made;
}

const Animator::RootSample& Animator::RootAt(ClipBinding& binding, float time) {
  const uint32_t bits = std::bit_cast<uint32_t>(time);
  for (const RootSample& kept : binding.roots) {
    if (kept.valid && kept.timeBits == bits) return kept;
  }
  RootSample& made = binding.roots[binding.nextRoot];
  binding.nextRoot = (binding.nextRoot + 1) % 3;
  const AnimationClip& clip = *binding.clip;
  made.valid = true;
  made.timeBits = bits;
  made.position = clip.RootPositionAt(time);
  if (binding.flatYaw) {
    made.yaw = 0.0f;
    made.rotation = binding.flatRotation;
  } else {
    made.yaw = clip.rootYaw.Evaluate(time);
    made.rotation = Quaternion::AngleAxis(made.yaw, Vector3::up());
  }
  return made;
}

const uint32_t* Animator::BoneIndicesOf(ClipBinding& binding) {
  const AnimationClip& clip = *binding.clip;
  if (!binding.bonesBound) {
    binding.firstBone = static_cast<uint32_t>(trackBones_.size());
    for (const AnimationClip::BoneTrack& track : clip.bones) {
      trackBones_.push_back(static_cast<uint32_t>(BoneIndex(track.bone)));
      trackHints_.push_back(AnimationClip::IsSorted(track.keys) ? 0u : kUnsorted);
    }
    binding.bonesBound = true;
  }
  return trackBones_.data() + binding.firstBone;
}

const uint32_t* Animator::ParameterIndicesOf(ClipBinding& binding) {
  const AnimationClip& clip = *binding.clip;
  if (!binding.paramsBound) {
    binding.firstParam = static_cast<uint32_t>(curveParams_.size());
    for (const AnimationClip::NamedCurve& named : clip.curves) {
      const Parameter& p = ParameterFor(StringToHash(named.name));
      curveParams_.push_back(static_cast<uint32_t>(&p - parameters_.data()));
    }
    binding.paramsBound = true;
  }
  return curveParams_.data() + binding.firstParam;
}

// The same arithmetic as the clip's own RootPositionAt / RootRotationAt / rootYaw, on kept samples.
void Animator::ClipRootMotion(const AnimationClip& clip, float from, float to, Vector3& move, float& yaw) {
  move = Vector3::zero();
  yaw = 0.0f;
  if (!(clip.length > 0.0f) || !(to > from)) return;
  ClipBinding& binding = BindingOf(clip);
  if (!clip.loop) {
    from = std::clamp(from, 0.0f, clip.length);
    to = std::clamp(to, 0.0f, clip.length);
    const RootSample& start = RootAt(binding, from);
    const Quaternion startRotation = start.rotation;
    const Vector3 startPosition = start.position;
    const float startYaw = start.yaw;
    const RootSample& end = RootAt(binding, to);
    move = binding.flatYaw ? binding.flatInverseTurn * (end.position - startPosition)
                           : Quaternion::Inverse(startRotation) * (end.position - startPosition);
    yaw = end.yaw - startYaw;
    return;
  }
  // Piece by piece across the loop's ends, each piece in the frame where it begins.
  float t = from;
  Quaternion turned = Quaternion::identity();
  // While turned holds binding.flatRotation's very bits, its kept factors apply.
  bool flatSoFar = std::memcmp(&turned, &binding.flatRotation, sizeof(Quaternion)) == 0;
  for (int pieces = 0; t < to && pieces < 64; ++pieces) {
    const float a = ClipTime(clip, t);
    const float b = std::min(clip.length, a + (to - t));
    const RootSample& start = RootAt(binding, a);
    const Quaternion frame = Quaternion::Inverse(start.rotation);
    const Vector3 startPosition = start.position;
    const float startYaw = start.yaw;
    const RootSample& end = RootAt(binding, b);
    const Vector3 piece = end.position - startPosition;
    if (binding.flatYaw && flatSoFar) {
      move += binding.flatTurn * (binding.flatInverseTurn * piece);
    } else {
      move += turned * (frame * piece);
    }
    const float turn = end.yaw - startYaw;
    yaw += turn;
    flatSoFar = std::bit_cast<uint32_t>(yaw) == 0u;
    turned = binding.flatYaw && flatSoFar ? binding.flatRotation : Quaternion::AngleAxis(yaw, Vector3::up());
    t += b - a;
    if (!(b > a)) break;
  }
}

void Animator::StateRootMotion(const Playing& playing, float from, float to, Vector3& move, float& yaw) {
  move = Vector3::zero();
  yaw = 0.0f;
  const AnimatorController::State& state = *playing.state;
  if (state.clip != nullptr) {
    ClipRootMotion(*state.clip, from, to, move, yaw);
    return;
  }
  const std::vector<float>& weights = WeightsOf(state);
  for (size_t i = 0; i < state.blendClips.size(); ++i) {
    if (!(weights[i] > 0.0f)) continue;  // a clip out of the blend moves nothing
    Vector3 m;
    float y = 0.0f;
    ClipRootMotion(*state.blendClips[i], from, to, m, y);
    move += m * weights[i];
    yaw += y * weights[i];
  }
}

void Animator::ApplyCurves(const Playing& playing, float weight, bool first) {
  const AnimatorController::State& state = *playing.state;
  auto apply = [&](const AnimationClip& clip, float w) {
    if (clip.curves.empty()) return;
    const float t = ClipTime(clip, playing.time);
    const uint32_t* index = ParameterIndicesOf(BindingOf(clip));
    for (size_t k = 0; k < clip.curves.size(); ++k) {
      Parameter& p = parameters_[index[k]];
      const float value = clip.curves[k].curve.Evaluate(t) * w;
      p.value = first ? value : p.value + value;
    }
  };
  if (state.clip != nullptr) {
    apply(*state.clip, weight);
    return;
  }
  const std::vector<float>& weights = WeightsOf(state);
  for (size_t i = 0; i < state.blendClips.size(); ++i) apply(*state.blendClips[i], weight * weights[i]);
}

Ref<Transform> Animator::BoneTransform(std::string_view name) { return bones_[BoneIndex(name)].transform; }

size_t Animator::BoneIndex(std::string_view name) {
  const int hash = StringToHash(name);
  for (size_t i = 0; i < bones_.size(); ++i) {
    if (bones_[i].nameHash == hash) return i;
  }
  bones_.push_back({hash, transform()->FindDeep(name)});
  pose_.push_back(Vector3::zero());
  return bones_.size() - 1;
}

void Animator::PoseBones(const Playing& playing, float weight, bool first) {
  const AnimatorController::State& state = *playing.state;
  auto pose = [&](const AnimationClip& clip, float w) {
    if (!(w > 0.0f)) return;  // adds nothing
    const float t = ClipTime(clip, playing.time);
    ClipBinding& binding = BindingOf(clip);
    const RootSample& sample = RootAt(binding, t);
    const Vector3 root = sample.position;
    const Turn toLocal = binding.flatYaw ? binding.flatInverseTurn : Turn::Of(Quaternion::Inverse(sample.rotation));
    const uint32_t* index = BoneIndicesOf(binding);
    uint32_t* hints = trackHints_.data() + (index - trackBones_.data());
    for (size_t k = 0; k < clip.bones.size(); ++k) {
      const size_t i = index[k];
      if (!bones_[i].transform) continue;
      const std::vector<AnimationClip::PositionKey>& keys = clip.bones[k].keys;
      const Vector3 at =
          hints[k] == kUnsorted ? AnimationClip::Sample(keys, t) : AnimationClip::SampleSorted(keys, t, hints[k]);
      pose_[i] += (toLocal * (at - root)) * w;
    }
  };
  if (first) std::fill(pose_.begin(), pose_.end(), Vector3::zero());
  if (state.clip != nullptr) {
    pose(*state.clip, weight);
    return;
  }
  const std::vector<float>& weights = WeightsOf(state);
  for (size_t i = 0; i < state.blendClips.size(); ++i) pose(*state.blendClips[i], weight * weights[i]);
}

void Animator::Advance(float dt) {
  deltaPosition_ = Vector3::zero();
  deltaRotation_ = Quaternion::identity();
  if (current_.state == nullptr) return;
  const float step = dt * speed;
  const float from = current_.time;
  current_.time += step;
  Vector3 move;
  float yaw = 0.0f;
  StateRootMotion(current_, from, current_.time, move, yaw);
  float w = 0.0f;
  if (inTransition_) {
    const float nextFrom = next_.time;
    next_.time += step;
    transitionTime_ += step;
    // Ends within a rounding error of its length, so a fade of n frames takes n frames.
    w = transitionTime_ >= transitionLength_ - 1e-5f ? 1.0f
                                                     : std::clamp(transitionTime_ / transitionLength_, 0.0f, 1.0f);
    Vector3 nextMove;
    float nextYaw = 0.0f;
    StateRootMotion(next_, nextFrom, next_.time, nextMove, nextYaw);
    move = Vector3::LerpUnclamped(move, nextMove, w);
    yaw += (nextYaw - yaw) * w;
  }
  deltaPosition_ = transform()->rotation() * move;
  deltaRotation_ = Quaternion::AngleAxis(yaw, Vector3::up());
  if (applyRootMotion_) {
    const Ref<Transform> self = transform();
    self->SetPositionAndRotation(self->position() + deltaPosition_, deltaRotation_ * self->rotation());
  }

  ApplyCurves(current_, 1.0f - w, true);
  PoseBones(current_, 1.0f - w, true);
  if (inTransition_) {
    ApplyCurves(next_, w, false);
    PoseBones(next_, w, false);
  }
  const Ref<Transform> body = transform();
  for (size_t i = 0; i < bones_.size(); ++i) {
    if (bones_[i].transform) bones_[i].transform->SetPositionIn(*body, pose_[i]);
  }
  if (inTransition_ && w >= 1.0f) {
    current_ = next_;
    next_ = {};
    inTransition_ = false;
  }
}

void Animator::OnEnable() {
  animationPass_ = RuntimeHooks::animationUpdate().Connect(Ref<Object>(this), [this] {
    if (isActiveAndEnabled()) Advance(Time::deltaTime());
  });
}

void Animator::OnDisable() { animationPass_ = ScopedConnection(); }

}  // namespace engine
