/*
 * Skins a mesh in two steps: BoneMatrices makes one bind-to-world matrix per bone, and Bend blends
 * those over the vertices. Bone indices in the weights refer to positions in that matrix list, so
 * its order must stay that of the renderer's bones.
 */
#include "engine/display/LinearBlendSkin.h"

#include <cmath>

#include "engine/SkinnedMeshRenderer.h"
#include "engine/Transform.h"

namespace engine {

// The renderer must have a mesh, as it is dereferenced unchecked.
void LinearBlendSkin::BoneMatrices(const SkinnedMeshRenderer& renderer, std::vector<Matrix4x4>& out) {
  const Mesh& mesh = *renderer.sharedMesh;
  const Matrix4x4 object = renderer.transform()->localToWorldMatrix();
  const size_t count = renderer.bones.size();
  out.resize(count);
  for (size_t i = 0; i < count; ++i) {
    const Ref<Transform>& bone = renderer.bones[i];
    // The bind pose applies first, then the bone's world matrix. A bone beyond the list of bind
    // poses also gets the object's matrix.
    out[i] = bone && i < mesh.bindposes.size() ? bone->localToWorldMatrix() * mesh.bindposes[i] : object;
  }
}

void LinearBlendSkin::Bend(const Mesh& mesh, const std::vector<Matrix4x4>& matrices, const Matrix4x4& object,
                           std::vector<Vector3>& positions, std::vector<Vector3>* normals) {
  const size_t count = mesh.vertices.size();
  // When the counts differ, the caller's normals are left untouched.
  const bool withNormals = normals != nullptr && mesh.normals.size() == count;
  const bool weighted = mesh.boneWeights.size() == count;
  positions.resize(count);
  if (withNormals) normals->resize(count);
  const int bones = static_cast<int>(matrices.size());
  for (size_t v = 0; v < count; ++v) {
    const Vector3 p = mesh.vertices[v];
    const Vector3 n = withNormals ? mesh.normals[v] : Vector3::zero();
    Vector3 sum = Vector3::zero(), turned = Vector3::zero();
    float total = 0.0f;
    if (weighted) {
      const BoneWeight& w = mesh.boneWeights[v];
      const auto add = [&](int index, float weight) {
        // A skipped influence is not added to the total either, so the remaining ones share the
        // whole weight.
        if (weight <= 0.0f || index < 0 || index >= bones) return;
        const Matrix4x4& m = matrices[static_cast<size_t>(index)];
        sum += m.MultiplyPoint3x4(p) * weight;
        if (withNormals) turned += m.MultiplyVector(n) * weight;
        total += weight;
      };
      add(w.boneIndex0, w.weight0);
      add(w.boneIndex1, w.weight1);
      add(w.boneIndex2, w.weight2);
      add(w.boneIndex3, w.weight3);
    }
    if (total > 0.0f) {
      // A lone weight of 2 sums to twice the point, and dividing by 2 gives the point back.
      positions[v] = sum * (1.0f / total);
    } else {
      positions[v] = object.MultiplyPoint3x4(p);
      turned = object.MultiplyVector(n);
    }
    if (withNormals) {
      // Scaling to length one makes a division by the total needless. Opposed turns can cancel to
      // nearly zero; the mesh's own normal then stands in.
      const float length = turned.magnitude();
      (*normals)[v] = length > 1e-12f ? turned * (1.0f / length) : n;
    }
  }
}

}  // namespace engine
