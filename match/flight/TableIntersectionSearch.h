#pragma once

#include "core/math/Vector3Range.h"
#include "core/math/ZeroMemoryReleaseList.h"
#include "engine/math/Vector3.h"

// Where a horizontal aim line meets one half of the table: the line is cut with the near line
// (parallel to the net at minZ from it), the end line and both side lines, and the crossings
// nearest and farthest along the table's length are kept as the entry and exit points. All
// points lie on the ground (y = 0). Main thread only; results hold until the next search.
class TableIntersectionSearch {
 public:
  class Intersection {
   public:
    bool isSet = false;
    engine::Vector3 position;
    // |z distance from the start along the line|.
    float dz = 0.0f;
  };

  struct DirectionRangeIntersection {
    engine::Vector3 direction;
    // The line's length on the half.
    float distance = 0.0f;
  };

  // Orders by direction.x, ascending.
  struct DirectionRangeIntersectionComparer {
    bool operator()(const DirectionRangeIntersection& a, const DirectionRangeIntersection& b) const {
      return a.direction.x < b.direction.x;
    }
  };

  Intersection enter;
  Intersection exit;
  float minZ = 0.0f;
  // The half searched, by its sign (0 counts as +).
  float opponentTableSide = 0.0f;
  ZeroMemoryReleaseList<DirectionRangeIntersection> rangeIntersections;

  void FindIntersectionsWithTable(engine::Vector3 initialPosition, engine::Vector3 direction, float opponentTableSide,
                                  float minZ);
  bool isIntersectionFound() const { return enter.isSet && exit.isSet; }
  // Horizontal distance from the entry to the exit point.
  float onTableLength() const;
  void Clear();

  // Each adds the crossing with the line when there is one ahead of the start that lies on the
  // searched half, and says whether it did.
  bool TryAddIntersectionWithZ(engine::Vector3 initialPosition, engine::Vector3 direction, float z);
  bool TryAddIntersectionWithX(engine::Vector3 initialPosition, engine::Vector3 direction, float x);
  bool isIntersectionOnTable(engine::Vector3 intersection) const;
  void Add(engine::Vector3 intersection, float dz);

  // The range of horizontal aim directions from position towards the half: min and max are the
  // midpoints of the two leftmost and the two rightmost directions to the half's corners.
  Vector3Range GetHorizontalDirectionRange(engine::Vector3 position, float opponentTableSide, float minZ);
};
