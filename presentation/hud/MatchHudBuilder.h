#pragma once

#include "engine/GameObject.h"
#include "engine/Ref.h"

class MatchUI;

// Builds the match's HUD under a parent: the hub with its two score boards, centre messages,
// disconnect notice, hits display, ball follower, result screen with its cutscenes, chat menu and
// toasts, the pause dialog, and the buttons and holders the rules show and hide.
class MatchHudBuilder {
 public:
  static engine::Ref<MatchUI> Build(const engine::Ref<engine::GameObject>& parent);
};
