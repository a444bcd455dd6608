#pragma once

#include <vector>

#include "engine/Mesh.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"

namespace engine {

class SkinnedMeshRenderer;

// Bending a mesh by its bones on the CPU (linear blend skinning): each vertex goes to the sum of
// its bones' matrices applied to it, weighted relative to the sum of its weights. The outputs are
// the caller's and keep their capacity, so bending the same mesh again allocates nothing.
class LinearBlendSkin {
 public:
  // Each bone's matrix from the mesh's bind space to the world: the bone's world matrix times its
  // bind pose; a dead bone's is the renderer's object's.
  static void BoneMatrices(const SkinnedMeshRenderer& renderer, std::vector<Matrix4x4>& out);

  // The mesh's vertices in the world, and (when `normals` is given and the mesh has a normal per
  // vertex) its normals, turned by the same blend and of length one. A vertex without a weight on
  // a bone of `matrices` stays with `object`.
  static void Bend(const Mesh& mesh, const std::vector<Matrix4x4>& matrices, const Matrix4x4& object,
                   std::vector<Vector3>& positions, std::vector<Vector3>* normals);
};

}  // namespace engine
