#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/math/Color.h"
#include "match/setup/MultiplayerRoomType.h"
#include "progression/character/PlayerStatsManager.h"

class SkillProvider;
namespace ui {
class Label;
class Sprite;
}  // namespace ui

// One row of two facing skill bars: the left provider's value against the right one's, on one
// range shared by every skill row (at least -0.7 to 3, widened over both providers' display
// skills; 0 to 1 for racket and speed), filled from 0.1 to 0.9. The leader's bar is green, the
// other red, a tie yellow. The bars start empty and grow on real time towards their targets once
// StartFilling is called.
//
// In an online match's intro the shown values are adjusted: racket and speed are blended from
// the default gear's value by the room's racket and shoe influence, the other skills take the
// match's skill scale and offset.
class SkillDifferenceDisplay : public engine::Component {
 public:
  using SkillType = PlayerStatsManager::SkillType;

  engine::Ref<ui::Label> nameLabel;
  engine::Ref<ui::Sprite> leftFill;
  engine::Ref<ui::Sprite> rightFill;
  float speed = 5;

  SkillType skillType = SkillType::Attack;
  float leftTarget = 0;
  float rightTarget = 0;
  bool filling = false;

  // What an online match's intro changes in the shown values.
  struct OnlineScaling {
    MultiplayerRoomType roomType = MultiplayerRoomType::PeeWee;
    float skillPointsScale = 1.0f;
    float skillPointsOffset = 0.0f;
  };

  // Name, empty bars, targets and colours; online: null outside an online match.
  void Init(SkillType type, const SkillProvider& left, const SkillProvider& right, bool canFill,
            const OnlineScaling* online = nullptr);
  // The value shown for the provider. Racket and speed without the room or the catalogue keep
  // the provider's value.
  static float GetScaledSkillValue(SkillType type, const SkillProvider& provider, const OnlineScaling* online);
  void StartFilling() { filling = true; }
  // The skill's name as the rows show it ("Attack").
  static const char* SkillName(SkillType type);

  void Update() override;
};
