#pragma once

#include <memory>

#include "physics/AABBBounds.h"
#include "physics/Collision.h"
#include "physics/PhysicsConstants.h"
#include "physics/ZbBetterList.h"
#include "physics/ZbLinkedList.h"

namespace ZbPhysics {

// Sweep and prune over swept ground boxes sorted by their left edge; the world owns two. The
// sorted list lives between sweeps: while the number of bodies stays the same each item is only
// refreshed and the list insertion-sorted (nearly in order from one step to the next); otherwise
// it is rebuilt in body order and quick-sorted.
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

  // Proposes the pairs whose swept boxes overlap and of which at least one body is dynamic, each
  // pair once, body1 being the one whose box starts further left. Bodies are swept to their pose
  // after deltaTime (sub-stepped with friction when integrationTime is not 0). Bodies whose shape
  // is inactive (or that have none) take no part. Writes the sweep's counters into the
  // collision statistics.
  void FillPotentialCollisions(const ZbBetterList<std::shared_ptr<PhysicsBody>>& physicsBodies, float deltaTime,
                               float integrationTime, const PhysicsConstants& constants);
};

}  // namespace ZbPhysics
