#pragma once

#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// Vertices with up to two texture-coordinate sets and triangles as vertex index triples.
struct Mesh {
  std::vector<Vector3> vertices;
  std::vector<int> triangles;
  std::vector<Vector2> uv;
  std::vector<Vector2> uv2;
};

// Holds an object's mesh: the shared one of the asset, and the object's own copy, made on first
// use of mesh() so that changes stay with this object.
class MeshFilter : public Component {
 public:
  std::shared_ptr<Mesh> sharedMesh;

  std::shared_ptr<Mesh> mesh() {
    if (!own_) {
      own_ = std::make_shared<Mesh>(sharedMesh ? *sharedMesh : Mesh{});
      sharedMesh = own_;
    }
    return own_;
  }

 private:
  std::shared_ptr<Mesh> own_;
};

}  // namespace engine
