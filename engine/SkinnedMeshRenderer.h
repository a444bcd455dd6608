#pragma once

#include "engine/Renderer.h"

namespace engine {

// The renderer of a mesh bent by bones. Headless: it holds the flag and its material only.
class SkinnedMeshRenderer : public Renderer {
 public:
  // Keep bending the mesh while the object is off screen.
  bool updateWhenOffscreen = false;
};

}  // namespace engine
