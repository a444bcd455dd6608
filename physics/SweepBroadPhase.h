#pragma once

#include "physics/AABBBounds.h"
#include "physics/Collision.h"
#include "physics/ZbBetterList.h"
#include "physics/ZbLinkedList.h"

namespace ZbPhysics {

// Sweep and prune over swept ground boxes sorted by their left edge; the world owns two.
//
// A stand-in so far: it holds its lists and Clear() empties the sorted list (as every change of
// the world's bodies does), but the sweep itself (FillPotentialCollisions) is not built yet.
class SweepBroadPhase {
 public:
  struct AxisItem {
    ColliderBody body;
    AABBBounds bounds;
  };

  struct CollisionPair {
    ColliderBody body1;
    ColliderBody body2;
  };

  // Orders axis items by the left edges of their boxes.
  struct XAxisComparer {
    int Compare(const AxisItem& a, const AxisItem& b) const {
      const float l = a.bounds.bottomLeftBound.x;
      const float r = b.bounds.bottomLeftBound.x;
      return l < r ? -1 : (l > r ? 1 : 0);
    }
  };

  XAxisComparer xAxisCompare;
  // Every body's item, sorted; kept between sweeps while the bodies stay the same.
  ZbLinkedList<AxisItem> axisSortedList;
  ZbLinkedList<AxisItem> activeList;
  ZbBetterList<CollisionPair> potentialCollisions;

  // Empties the sorted list, so the next sweep rebuilds and fully sorts it.
  void Clear() { axisSortedList.Clear(); }
};

}  // namespace ZbPhysics
