/*
 * Counts a collection on waking and on frames whose number divides by framesTillCollect.
 */
#include "core/GarbageCollect.h"

#include "engine/Time.h"

void GarbageCollect::Awake() {
  if (collectOnAwake) Collect();
}

void GarbageCollect::Update() {
  // The positive check comes first, so a zero never reaches the modulo.
  if (collectContinuously && framesTillCollect > 0 && engine::Time::frameCount() % framesTillCollect == 0) Collect();
}
