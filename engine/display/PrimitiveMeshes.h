#pragma once

#include <memory>

#include "engine/Mesh.h"

namespace engine {

// Shared unit meshes for objects drawn as simple solids, centred on their origin: scale the
// object's transform to size them.
class PrimitiveMeshes {
 public:
  // A cube of side 1.
  static std::shared_ptr<Mesh> Cube();
  // A sphere of diameter 1.
  static std::shared_ptr<Mesh> Sphere();
  // A cylinder of diameter 1 and height 1 along y.
  static std::shared_ptr<Mesh> Cylinder();
  // A square of side 1 in the x-z plane, facing up.
  static std::shared_ptr<Mesh> Quad();
};

}  // namespace engine
