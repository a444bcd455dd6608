#pragma once

#include "engine/Component.h"

// Asks for unused memory to be reclaimed when created and every framesTillCollect frames. Native
// code frees memory as it goes, so a collection here only counts (collections()).
class GarbageCollect : public engine::Component {
 public:
  bool collectOnAwake = true;
  bool collectContinuously = true;
  // 0 or less: no collections every frame.
  int framesTillCollect = 30;

  void Awake() override;
  void Update() override;

  int collections() const { return collections_; }

 private:
  void Collect() { ++collections_; }
  int collections_ = 0;
};
