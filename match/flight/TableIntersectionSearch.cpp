#include "match/flight/TableIntersectionSearch.h"

#include <cmath>

#include "match/table/Table.h"

using engine::Vector3;

namespace {

float SideOf(float tableSide) { return tableSide >= 0.0f ? 1.0f : -1.0f; }

bool DifferInSign(float a, float b) { return (a < 0.0f) != (b < 0.0f); }

}  // namespace

void TableIntersectionSearch::Clear() {
  enter.isSet = false;
  exit.isSet = false;
}

float TableIntersectionSearch::onTableLength() const {
  const float dx = exit.position.x - enter.position.x;
  const float dz = exit.position.z - enter.position.z;
  return std::sqrt(dx * dx + dz * dz);
}

void TableIntersectionSearch::FindIntersectionsWithTable(Vector3 initialPosition, Vector3 direction,
                                                         float theOpponentTableSide, float theMinZ) {
  Clear();
  minZ = theMinZ;
  opponentTableSide = theOpponentTableSide;
  direction = direction.normalized();
  const float s = SideOf(theOpponentTableSide);
  TryAddIntersectionWithZ(initialPosition, direction, s * theMinZ);
  TryAddIntersectionWithZ(initialPosition, direction, s * Table::halfLength);
  TryAddIntersectionWithX(initialPosition, direction, -Table::halfwidth);
  TryAddIntersectionWithX(initialPosition, direction, Table::halfwidth);
}

bool TableIntersectionSearch::TryAddIntersectionWithZ(Vector3 initialPosition, Vector3 direction, float z) {
  if (direction.z == 0.0f) return false;
  const float dz = z - initialPosition.z;
  if (dz != 0.0f && DifferInSign(dz, direction.z)) return false;
  const Vector3 p{initialPosition.x + dz * direction.x / direction.z, 0.0f, z};
  if (!isIntersectionOnTable(p)) return false;
  Add(p, dz);
  return true;
}

bool TableIntersectionSearch::TryAddIntersectionWithX(Vector3 initialPosition, Vector3 direction, float x) {
  if (direction.x == 0.0f) return false;
  const float dx = x - initialPosition.x;
  if (dx != 0.0f && DifferInSign(dx, direction.x)) return false;
  const float dz = dx * direction.z / direction.x;
  const Vector3 p{x, 0.0f, initialPosition.z + dz};
  if (!isIntersectionOnTable(p)) return false;
  Add(p, dz);
  return true;
}

bool TableIntersectionSearch::isIntersectionOnTable(Vector3 p) const {
  const float s = SideOf(opponentTableSide);
  const bool onSide = p.z == 0.0f || SideOf(p.z) == s;
  return onSide && Table::IsPosOnTable(p) && std::fabs(p.z) >= std::fabs(minZ);
}

void TableIntersectionSearch::Add(Vector3 intersection, float dz) {
  const float d = std::fabs(dz);
  if (!enter.isSet || d <= enter.dz) {
    enter.isSet = true;
    enter.position = intersection;
    enter.dz = d;
  }
  if (!exit.isSet || d >= exit.dz) {
    exit.isSet = true;
    exit.position = intersection;
    exit.dz = d;
  }
}

Vector3Range TableIntersectionSearch::GetHorizontalDirectionRange(Vector3 position, float theOpponentTableSide,
                                                                  float theMinZ) {
  const float s = SideOf(theOpponentTableSide);
  const float nearZ = s * std::fabs(theMinZ);
  const float farZ = s * Table::halfLength;
  const Vector3 targets[4] = {{-Table::halfwidth, 0.0f, nearZ},
                              {-Table::halfwidth, 0.0f, farZ},
                              {Table::halfwidth, 0.0f, nearZ},
                              {Table::halfwidth, 0.0f, farZ}};
  rangeIntersections.Clear();
  for (const Vector3& target : targets) {
    const Vector3 direction = (target - position).normalized();
    FindIntersectionsWithTable(position, direction, s, theMinZ);
    rangeIntersections.Add({direction, onTableLength()});
  }
  rangeIntersections.Sort(DirectionRangeIntersectionComparer());
  const auto& r = rangeIntersections;
  return {(r[0].direction + r[1].direction) * 0.5f, (r[2].direction + r[3].direction) * 0.5f};
}
