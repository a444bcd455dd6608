#pragma once

#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// Up to four bones that move a vertex, by index into the skinned renderer's bones, with their
// weights.
struct BoneWeight {
  int boneIndex0 = 0, boneIndex1 = 0, boneIndex2 = 0, boneIndex3 = 0;
  float weight0 = 0.0f, weight1 = 0.0f, weight2 = 0.0f, weight3 = 0.0f;
};

// Vertices with up to two texture-coordinate sets and triangles as vertex index triples. A mesh
// bent by bones also has a weight per vertex and, per bone, the inverse of the bone's matrix in
// the mesh's space when the mesh was bound to it. A mesh with a normal per vertex is drawn smooth
// and lit, its vertex colours (when it has one per vertex) weighing its material's colour channels
// (see GlLitMeshes); without normals it is drawn flat in its material's main colour.
struct Mesh {
  std::vector<Vector3> vertices;
  std::vector<int> triangles;
  std::vector<Vector2> uv;
  std::vector<Vector2> uv2;
  std::vector<Vector3> normals;
  std::vector<Color> colors;
  std::vector<BoneWeight> boneWeights;
  std::vector<Matrix4x4> bindposes;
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
