#pragma once

#include <vector>

#include "engine/Ref.h"
#include "screens/navigation/UILayer.h"
#include "social/profile/SkillDisplayButton.h"

// The profile screen, as the training lesson needs it: its skill buttons.
//
// A stand-in: it shows none of the player's profile yet.
class ProfileLayer : public UILayer {
 public:
  std::vector<engine::Ref<SkillDisplayButton>> skillButtons;  // one per skill
};
