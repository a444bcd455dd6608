#pragma once

#include <string>

#include "core/math/FloatRange.h"
#include "engine/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

// The rectangle shown on the half across from the local player (z > 0) in the trainings.
// Stand-in: it keeps the rectangle, its colour and text and answers hits against it; it does not
// move the rectangle yet (shouldMove, speed and the ranges are kept but not played) and draws
// nothing.
class TabletopHighlight : public engine::Component {
 public:
  struct HighlightDefinition {
    engine::Vector2 positionOnTable;  // lateral position, depth from the net
    float width = 0;
    float height = 0;
    bool shouldMove = false;
    engine::Vector2 speed;
    FloatRange xMoveRange;
    FloatRange yMoveRange;
    bool useTableDimensions = false;  // false: sizes are metres
    std::string text;
  };

  bool visible = false;
  HighlightDefinition definition;
  engine::Color color;
  int flashes = 0;  // FlashColor calls while visible

  // Shown in the colour with alpha 0.5.
  void ShowHighlight(const HighlightDefinition& highlightDefinition, engine::Color colour);
  // x and z within half the rectangle's width and depth of its centre; false when hidden.
  bool IsHighlightHit(engine::Vector3 position) const;
  void SetHighlightHit(engine::Color colour) { color = colour; }
  void FlashColor(engine::Color fromColor, engine::Color toColor, float duration);
  void HideHighlight();
  // The rectangle's centre on the table (x, z).
  engine::Vector2 centre() const { return {definition.positionOnTable.x, definition.positionOnTable.y}; }
};
