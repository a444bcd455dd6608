/*
 * Compares positions in metres with the table's dimensions; exactly net-top height counts as
 * clear.
 */
#include "match/table/Table.h"

#include <cmath>

bool Table::IsPosOnTable(engine::Vector3 pos) {
  return std::fabs(pos.x) <= halfwidth && std::fabs(pos.z) <= halfLength;
}

bool Table::IsNetHit(float heightOverNet) { return heightOverNet < tabletopy + netHeight; }
