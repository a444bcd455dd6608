#pragma once

#include "engine/Renderer.h"

namespace engine {

// A ribbon left behind a moving object for `time` seconds. Headless: it draws nothing and only
// holds its trail time, its enabled state (the component's) and its material's values.
class TrailRenderer : public Renderer {
 public:
  float time = 1.0f;
};

}  // namespace engine
