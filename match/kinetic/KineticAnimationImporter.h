#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

class PlayerAnimationSet;

// Measures the animation set into the content of the asset "KineticAnimationInfoDB": for every
// clip the import settings name, its length, its end displacement and turn, a checkpoint at each
// key of its root path after the start, and for strokes the racket's position at the clip's
// "Hit" event; the corrections come from the import settings. Bone rotations are not recorded
// in the clips, so the hand and racket rotations at the hit are the identity.
class KineticAnimationImporter {
 public:
  // The asset's content; a clip the settings name but the set lacks is logged and left out.
  static nlohmann::json Import(const PlayerAnimationSet& set);
  // The text the asset file holds: Import's content, two-space indented, with a final newline.
  static std::string ImportText(const PlayerAnimationSet& set);
};
