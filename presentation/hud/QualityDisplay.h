#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/Vector3.h"
#include "save/records/PlayerModelRecords.h"

namespace engine {
class Transform;
}
namespace ui {
class Sprite;
class Widget;
}  // namespace ui

// The vertical timing bar of serves and hits: one coloured layer per rating band at or above the
// perfect moment, as high as the band is wide for the skill difference, and a thumb where the
// timing fell. Layers are copies of `layerTemplate`, made once and reused.
class QualityDisplay : public engine::Component {
 public:
  engine::Ref<ui::Widget> thumb;
  engine::Ref<ui::Widget> container;
  engine::Ref<ui::Sprite> layerTemplate;
  engine::Vector3 startScale{2.0f, 2.0f, 1.0f};
  float startAlpha = 0.0f;
  float thumbDuration = 0.25f;
  float endAlpha = 0.4f;
  std::vector<engine::Ref<ui::Sprite>> layers;

  ~QualityDisplay() override;

  // Rebuilds the layers for the skill difference and places the thumb at the timing (seconds from
  // the perfect moment, normalised against the shot rules' window for maxTiming).
  virtual void SetRanges(float skillDifference, float timing, float maxTiming, bool showThumb);
  // Pops the thumb in: scale and alpha from the start values to 1 and endAlpha (real time).
  virtual void StartThumbAnimation();
  // Moves the bar to the screen edge of the player's hand, keeping its width and edge distance.
  void PlaceForHandedness(HandednessSettings handedness);

  void Awake() override;
  // Places the bar for the saved player's hand, and again whenever the window's size changes
  // while it is enabled.
  void OnEnable() override;
  void OnDisable() override;

 protected:
  // The layer at index, made from the template when the pool is short; null without a template.
  ui::Sprite* LayerAt(int index);
  // A new layer object like the template under the template's parent.
  virtual engine::Ref<ui::Sprite> MakeLayer();
  // A new object under parent with a sprite like `from` (pose, picture, size, colour, fill).
  static engine::Ref<ui::Sprite> CopySprite(const ui::Sprite& from, const engine::Ref<engine::Transform>& parent,
                                            const std::string& name);
  // The thumb's world height for a normalised timing: the bar's middle at 0, top at -1.
  void PlaceThumb(float normTiming);

 private:
  engine::Routine ThumbPopIn();

  engine::ScopedConnection resized_;
};
