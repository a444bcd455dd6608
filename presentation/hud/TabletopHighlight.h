#pragma once

#include <string>

#include "core/math/FloatRange.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "match/table/HighlightDefinition.h"

namespace ui {
class Label;
class Sprite;
}  // namespace ui

// A target rectangle lying on the table, sized and placed from a definition, optionally moving
// back and forth over the half of positive z, with an optional caption; it answers whether a
// bounce landed inside it and can flash or turn to a hit colour. Its own object is the table-top
// frame: the frame's local scale maps metres to widget units.
class TabletopHighlight : public engine::Component {
 public:
  using HighlightDefinition = ::HighlightDefinition;

  engine::Ref<ui::Label> label;
  engine::Ref<ui::Sprite> highlight;
  // Alpha blinking of the rectangle; may be absent.
  engine::Ref<engine::Component> blinkTween;
  engine::Vector2 highlightPosition;
  bool hasDefinition = false;
  HighlightDefinition currentHighlightDefinition;
  engine::Vector2 moveOffset;
  engine::Vector2 moveDirection{1.0f, 1.0f};
  bool shouldMove = false;

  // Shows a definition in a colour with alpha 0.5.
  void ShowHighlight(const HighlightDefinition& highlightDefinition, engine::Color colour);
  void SetHighlightPosition(engine::Vector2 position);
  // New rgb, alpha kept; blinking on or off (alpha 0.5 without it).
  void ChangeHighlightColour(engine::Color colour, bool blink);
  // toColor for duration seconds of real time, then fromColor; only while active.
  void FlashColor(engine::Color fromColor, engine::Color toColor, float duration);
  // Shows as hit in a colour and stops moving.
  void SetHighlightHit(engine::Color color);
  // Hides the rectangle and clears the caption; the definition stays.
  void HideHighlight();
  // Inside the rectangle at its current centre (edges included); false without a definition.
  bool IsHighlightHit(engine::Vector3 position) const;

  // Moves the rectangle while it should (game time).
  void Update() override;

 private:
  void SetBlinking(bool blink);
  engine::Routine Flash(engine::Color fromColor, engine::Color toColor, float duration);
};
