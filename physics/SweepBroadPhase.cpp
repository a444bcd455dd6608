/*
 * Finds the pairs of bodies whose ground boxes overlap, by sorting the boxes along x and sweeping
 * over them once. The sorted list survives between calls, while the active list and the pairs are
 * rebuilt each time. Pairs are candidates only and still need an exact test.
 */
#include "physics/SweepBroadPhase.h"

#include <cstdint>

#include "physics/CollisionDetection.h"
#include "physics/Shape.h"

namespace ZbPhysics {

namespace {

bool Takes(const PhysicsBody* body) { return body != nullptr && body->shape && body->shape->isActive; }

bool Dynamic(const PhysicsBody* body) { return body->type == PhysicsBody::PhysicsBodyType::DynamicBody; }

// The next pose is stored first, as bounds() takes no arguments and can only work from what the
// item holds.
void Refresh(SweepBroadPhase::AxisItem& item, float deltaTime, float integrationTime,
             const PhysicsConstants& constants) {
  item.body.nextTransform = item.body.body->TransformAfterDelta(deltaTime, integrationTime, constants);
  item.bounds = item.body.bounds();
}

}  // namespace

void SweepBroadPhase::FillPotentialCollisions(const ZbBetterList<std::shared_ptr<PhysicsBody>>& physicsBodies,
                                              float deltaTime, float integrationTime,
                                              const PhysicsConstants& constants) {
  // Equal counts are taken to mean the same bodies, so whoever swaps a body must clear the list.
  if (axisSortedList.Count() == physicsBodies.Count()) {
    for (auto* node = axisSortedList.First(); node != nullptr; node = node->Next) {
      Refresh(node->Value, deltaTime, integrationTime, constants);
    }
    // Bodies move little between steps, so the list is nearly in order and insertion sort has
    // little to do.
    axisSortedList.InsertionSort(xAxisCompare);
  } else {
    axisSortedList.Clear();
    for (int i = 0; i < physicsBodies.Count(); ++i) {
      AxisItem item;
      item.body.body = physicsBodies[i].get();
      Refresh(item, deltaTime, integrationTime, constants);
      axisSortedList.AddLast(item);
    }
    axisSortedList.QuickSort(xAxisCompare);
  }

  potentialCollisions.Clear();
  activeList.Clear();
  int checks = 0;
  for (auto* node = axisSortedList.First(); node != nullptr; node = node->Next) {
    const AxisItem& current = node->Value;
    // Skipped bodies stay in the sorted list; dropping them would make the counts differ and force
    // a rebuild every call.
    if (!Takes(current.body.body)) continue;
    auto* active = activeList.First();
    while (active != nullptr) {
      // Read before the node may be removed.
      auto* next = active->Next;
      const AxisItem& earlier = active->Value;
      if (current.bounds.bottomLeftBound.x > earlier.bounds.topRightBound.x) {
        // Nothing later in the sorted list can reach back to it.
        activeList.Remove(active);
      } else if ((Dynamic(earlier.body.body) || Dynamic(current.body.body)) &&
                 earlier.bounds.bottomLeftBound.y <= current.bounds.topRightBound.y &&
                 current.bounds.bottomLeftBound.y <= earlier.bounds.topRightBound.y) {
        potentialCollisions.Add({earlier.body, current.body});
      }
      if (checks < INT32_MAX) ++checks;
      active = next;
    }
    // Added after the scan, so a body is never paired with itself and each pair is met once.
    activeList.AddLast(current);
  }
  activeList.Clear();

  auto& stats = CollisionDetection::stats;
  stats.sweepItems = axisSortedList.Count();
  stats.sweepChecks = checks;
  stats.sweepPotentialCollisions = potentialCollisions.Count();
  stats.sortIterations = axisSortedList.sortIterations();
}

}  // namespace ZbPhysics
