/*
 * Turns a highlight's stored place and size into metres, scaling by half the table when
 * useTableDimensions is set; the ranges and the inside test work on the converted values.
 */
#include "match/table/HighlightDefinition.h"

#include <cmath>

#include "match/table/Table.h"

float HighlightDefinition::realWidth() const { return useTableDimensions ? width * Table::halfwidth : width; }

float HighlightDefinition::realHeight() const { return useTableDimensions ? height * Table::halfLength : height; }

engine::Vector2 HighlightDefinition::realPositionOnTable() const {
  if (!useTableDimensions) return positionOnTable;
  return {positionOnTable.x * Table::halfwidth, positionOnTable.y * Table::halfLength};
}

FloatRange HighlightDefinition::GetOnTableXRange() const {
  // A 0.4 m wide rectangle gives about -0.555 to 0.555; one wider than the table puts the first
  // bound above the second.
  return {realWidth() / 2 - Table::halfwidth, Table::halfwidth - realWidth() / 2};
}

FloatRange HighlightDefinition::GetOnTableYRange() const {
  return {realHeight() / 2, Table::halfLength - realHeight() / 2};
}

bool HighlightDefinition::isPositionInside(engine::Vector3 position) const {
  const engine::Vector2 c = realPositionOnTable();
  return std::fabs(position.x - c.x) <= realWidth() / 2 && std::fabs(position.z - c.y) <= realHeight() / 2;
}
