#include "engine/animation/AnimatorController.h"

#include <nlohmann/json.hpp>

#include "engine/JsonFields.h"
#include "engine/animation/Animator.h"

namespace engine {

void AnimatorController::Build() {
  states_.clear();
  states_.reserve(clips.size() + blendStates.size());
  for (const BlendState& blend : blendStates) {
    State state;
    state.name = blend.name;
    state.hash = Animator::StringToHash(blend.name);
    state.blend = &blend;
    state.parameterXHash = Animator::StringToHash(blend.parameterX);
    state.parameterYHash = Animator::StringToHash(blend.parameterY);
    for (const BlendMotion& motion : blend.motions) {
      if (const AnimationClip* clip = FindClip(motion.clip)) state.blendClips.push_back(clip);
    }
    if (!state.blendClips.empty()) {
      state.length = state.blendClips.front()->length;
      state.loop = state.blendClips.front()->loop;
    }
    states_.push_back(std::move(state));
  }
  for (const AnimationClip& clip : clips) {
    const int hash = Animator::StringToHash(clip.name);
    if (FindState(hash) != nullptr) continue;
    State state;
    state.name = clip.name;
    state.hash = hash;
    state.clip = &clip;
    state.length = clip.length;
    state.loop = clip.loop;
    states_.push_back(std::move(state));
  }
}

const AnimatorController::State* AnimatorController::FindState(int hash) const {
  for (const State& state : states_) {
    if (state.hash == hash) return &state;
  }
  return nullptr;
}

const AnimatorController::State* AnimatorController::FindState(std::string_view name) const {
  return FindState(Animator::StringToHash(name));
}

const AnimationClip* AnimatorController::FindClip(std::string_view name) const {
  for (const AnimationClip& clip : clips) {
    if (clip.name == name) return &clip;
  }
  return nullptr;
}

void from_json(const nlohmann::json& j, AnimatorController::BlendMotion& motion) {
  static const json::Fields<AnimatorController::BlendMotion> fields =
      json::Fields<AnimatorController::BlendMotion>()
          .Add("clip", &AnimatorController::BlendMotion::clip)
          .Add("x", &AnimatorController::BlendMotion::x)
          .Add("y", &AnimatorController::BlendMotion::y);
  fields.Read(j, motion);
}

void from_json(const nlohmann::json& j, AnimatorController::BlendState& state) {
  static const json::Fields<AnimatorController::BlendState> fields =
      json::Fields<AnimatorController::BlendState>()
          .Add("name", &AnimatorController::BlendState::name)
          .Add("parameterX", &AnimatorController::BlendState::parameterX)
          .Add("parameterY", &AnimatorController::BlendState::parameterY)
          .Add("motions", &AnimatorController::BlendState::motions);
  fields.Read(j, state);
}

}  // namespace engine
