/*
 * Rewrites the uv of a crowd mesh so that each connected group of triangles shows one randomly
 * drawn cell of the strip. SetRandomCrowd checks the mesh, gives triangles their groups in index
 * order, draws a figure per group and then writes uv from uv2. UpdateRandomOnShared runs this on
 * the filter's shared mesh, while Start does no regrouping.
 */
#include "presentation/looks/CrowdSetter.h"

#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"

namespace {

// Compared with squared distances, so points closer than about 1e-5 count as the same.
constexpr float kSameSqr = 1e-10f;

}  // namespace

int CrowdSetter::SetRandomCrowd(engine::Mesh& mesh) const {
  // Runs before the checks, so a refused mesh may still gain uv2.
  if (mesh.uv2.size() != mesh.uv.size() || mesh.uv2.empty()) mesh.uv2 = mesh.uv;
  const size_t vertexCount = mesh.vertices.size();
  if (mesh.uv2.size() != vertexCount || numPlacesInTexture <= 0 || numSeats <= 0) {
    engine::Log::Error("CrowdSetter: the mesh needs one uv per vertex and a strip of at least one cell");
    return 0;
  }
  const size_t triangleCount = mesh.triangles.size() / 3;
  for (int index : mesh.triangles) {
    if (index < 0 || static_cast<size_t>(index) >= vertexCount) {
      engine::Log::Error("CrowdSetter: a triangle names a vertex the mesh does not have");
      return 0;
    }
  }
  std::vector<VerticeSetup> setup(vertexCount);
  int groups = 0;
  auto coincide = [&](int a, int b) {
    return (mesh.vertices[static_cast<size_t>(a)] - mesh.vertices[static_cast<size_t>(b)]).sqrMagnitude() < kSameSqr &&
           (mesh.uv2[static_cast<size_t>(a)] - mesh.uv2[static_cast<size_t>(b)]).sqrMagnitude() < kSameSqr;
  };
  std::vector<size_t> grouped;  // triangles that have a group, in order
  for (size_t t = 0; t < triangleCount; ++t) {
    const int* tri = &mesh.triangles[t * 3];
    int group = -1;
    for (int k = 0; k < 3 && group < 0; ++k) {
      if (setup[static_cast<size_t>(tri[k])].hasGroup) group = setup[static_cast<size_t>(tri[k])].group;
    }
    // Reached when no corner index is grouped yet: separate vertices can still join by position
    // and uv.
    for (int k = 0; k < 3 && group < 0; ++k) {
      for (size_t other : grouped) {
        const int* o = &mesh.triangles[other * 3];
        for (int m = 0; m < 3 && group < 0; ++m) {
          if (coincide(tri[k], o[m])) group = setup[static_cast<size_t>(o[m])].group;
        }
        if (group >= 0) break;
      }
    }
    if (group < 0) group = groups++;
    for (int k = 0; k < 3; ++k) setup[static_cast<size_t>(tri[k])] = {group, true};
    grouped.push_back(t);
  }
  std::vector<int> figures(static_cast<size_t>(groups));
  for (int& figure : figures) figure = engine::Random::Range(0, numSeats);
  for (size_t i = 0; i < vertexCount; ++i) {
    // A vertex outside all triangles keeps the default group 0; without triangles there are no
    // figures to index.
    const int figure = figures.empty() ? 0 : figures[static_cast<size_t>(setup[i].group)];
    // With ten cells and figure 3, authored x 0 gives 0.3 and authored x 1 gives 0.4.
    const float u =
        static_cast<float>(figure + (mesh.uv2[i].x >= 0.05f ? 1 : 0)) / static_cast<float>(numPlacesInTexture);
    mesh.uv[i] = engine::Vector2(u, mesh.uv2[i].y);
  }
  return groups;
}

void CrowdSetter::UpdateRandomOnShared() {
  if (const engine::Ref<engine::MeshFilter> filter = GetComponent<engine::MeshFilter>(); filter && filter->sharedMesh) {
    SetRandomCrowd(*filter->sharedMesh);
  }
}

void CrowdSetter::Start() {
  if (const engine::Ref<engine::MeshFilter> filter = GetComponent<engine::MeshFilter>()) filter->mesh();
}
