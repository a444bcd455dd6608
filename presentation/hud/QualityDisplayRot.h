#pragma once

#include "engine/Ref.h"
#include "presentation/hud/QualityDisplay.h"

namespace engine {
class Transform;
}

// The dial form of the timing display: each band is a pair of mirrored handles filled by the
// band's width and a needle turns to the timing (-44 degrees early, 0 perfect, 44 late). Layers
// are the template's copies with their QualityDisplayRotLayer.
class QualityDisplayRot : public QualityDisplay {
 public:
  engine::Ref<engine::Transform> arrowRotator;

  // Skill difference and timing as for the bar; showThumb has no effect on the dial.
  void SetRanges(float skillDifference, float timing, float maxTiming, bool showThumb) override;
  // Only stops the dial's routines.
  void StartThumbAnimation() override;

 protected:
  engine::Ref<ui::Sprite> MakeLayer() override;
};
