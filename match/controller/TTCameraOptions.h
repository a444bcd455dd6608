#pragma once

#include <functional>

#include "engine/Ref.h"

class TableTennisPlayerBase;

// The options of one change of the camera's situation. A value: copied, never shared.
struct TTCameraOptions {
  using OnDone = std::function<void()>;

  // The player the camera works for; may be empty.
  engine::Ref<TableTennisPlayerBase> player;
  // Called by a behaviour that finishes its course.
  OnDone onDone;
  // Seconds that replace the behaviour's own delay when useDelay is set.
  float delay = 0.0f;
  bool useDelay = false;

  static TTCameraOptions ForPlayer(engine::Ref<TableTennisPlayerBase> player) {
    TTCameraOptions options;
    options.player = std::move(player);
    return options;
  }
};
