#pragma once

#include <memory>
#include <vector>

#include "engine/Mesh.h"
#include "engine/Ref.h"
#include "engine/Renderer.h"
#include "engine/Transform.h"

namespace engine {

// The renderer of a mesh bent by bones: a drawing backend poses each vertex by its bone weights
// (linear blend of its bones' current matrices times their bind poses) every frame. A mesh
// without a weight per vertex, or without a bind pose per bone, is drawn unbent where the
// object stands. It ignores its object's MeshFilter.
class SkinnedMeshRenderer : public Renderer {
 public:
  // Keep bending the mesh while the object is off screen.
  bool updateWhenOffscreen = false;
  std::shared_ptr<Mesh> sharedMesh;
  // By the indices the mesh's bone weights name; a dead bone leaves its vertices with the object.
  std::vector<Ref<Transform>> bones;

  // Whether the mesh has what bending needs: a weight per vertex and a bind pose per bone.
  bool Bends() const {
    return sharedMesh && !bones.empty() && sharedMesh->boneWeights.size() == sharedMesh->vertices.size() &&
           sharedMesh->bindposes.size() == bones.size();
  }
};

}  // namespace engine
