#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/animation/AnimationClip.h"

namespace engine {

// The states an Animator can play: one state per clip, named after it, and blend states that
// mix clips placed on a plane of two float parameters. A blend state hides a clip of the same
// name.
class AnimatorController {
 public:
  struct BlendMotion {
    std::string clip;
    float x = 0.0f;
    float y = 0.0f;
  };
  struct BlendState {
    std::string name;
    std::string parameterX;
    std::string parameterY;
    std::vector<BlendMotion> motions;
  };
  // A resolved state: a clip, or a blend of clips.
  struct State {
    std::string name;
    int hash = 0;
    const AnimationClip* clip = nullptr;           // a plain state
    const BlendState* blend = nullptr;             // a blend state
    std::vector<const AnimationClip*> blendClips;  // the blend's clips, in motion order
    int parameterXHash = 0;
    int parameterYHash = 0;
    float length = 0.0f;  // of the clip; of the first motion for a blend
    bool loop = false;
  };

  std::vector<AnimationClip> clips;
  std::vector<BlendState> blendStates;

  // Resolves the states; call after filling or changing the lists (a blend motion naming no
  // clip is left out).
  void Build();
  // The state with that name hash, or null.
  const State* FindState(int hash) const;
  const State* FindState(std::string_view name) const;
  const AnimationClip* FindClip(std::string_view name) const;
  const std::vector<State>& states() const { return states_; }

 private:
  std::vector<State> states_;
};

void from_json(const nlohmann::json& j, AnimatorController::BlendMotion& motion);
void from_json(const nlohmann::json& j, AnimatorController::BlendState& state);

}  // namespace engine
