#pragma once

#include <string>

#include "core/math/FloatRange.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

// A target rectangle on the table: its place and size, how it moves and its caption. The
// trainings choose it, the table-top highlight draws it.
struct HighlightDefinition {
  engine::Vector2 positionOnTable;  // x across the table, y along it from the net
  float width = 0;
  float height = 0;
  bool shouldMove = false;
  engine::Vector2 speed;
  FloatRange xMoveRange;            // metres
  FloatRange yMoveRange;            // fractions of half the table's length (absolute values are used)
  bool useTableDimensions = false;  // position and sizes are fractions of half the table
  std::string text;

  float realWidth() const;
  float realHeight() const;
  engine::Vector2 realPositionOnTable() const;
  // Centre positions that keep the rectangle on the table across it, and between the net and
  // the end line along one half.
  FloatRange GetOnTableXRange() const;
  FloatRange GetOnTableYRange() const;
  // Against the definition's own centre; edges count as inside.
  bool isPositionInside(engine::Vector3 position) const;
};
