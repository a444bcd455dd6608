#pragma once

#include "engine/GameObject.h"
#include "engine/Ref.h"

class MatchUI;

// Builds the HUD's shot feedback under the hub's object: the timing bar, the rating word, the
// points labels, the on-screen stick, the markers on the ball and the table, the arrow, the serve
// bar, and the tutorials' three bubbles and swipe hand.
class ShotFeedbackHud {
 public:
  static void Build(MatchUI& hud, const engine::Ref<engine::GameObject>& uiGo);
};
