/*
 * Builds a cube, sphere, cylinder and quad from positions and triangle indices, with no normals;
 * only the quad has texture coordinates. Each accessor builds its mesh on the first call and hands
 * out the same object from then on, so a change made through one pointer shows wherever that shape
 * is used.
 */
#include "engine/display/PrimitiveMeshes.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {
namespace {

Mesh MakeCube() {
  Mesh mesh;
  // Four corners for each face, so every face keeps its own flat side.
  const Vector3 n[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (const Vector3& normal : n) {
    // The helper axis must not be parallel to the normal. For (1, 0, 0), a is (0, 1, 0) and b is
    // (0, 0, 1), so the first corner is (0.5, -0.5, -0.5).
    const Vector3 a = std::abs(normal.y) > 0.5f ? Vector3(1, 0, 0) : Vector3(0, 1, 0);
    const Vector3 b = Vector3::Cross(normal, a);
    // Taken before the corners are added, so the indices below start at this face's first one.
    const int base = static_cast<int>(mesh.vertices.size());
    for (int i = 0; i < 4; ++i) {
      const float sa = (i == 1 || i == 2) ? 0.5f : -0.5f;
      const float sb = (i >= 2) ? 0.5f : -0.5f;
      mesh.vertices.push_back(normal * 0.5f + a * sa + b * sb);
    }
    mesh.triangles.insert(mesh.triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  return mesh;
}

Mesh MakeSphere(int rings, int segments) {
  Mesh mesh;
  for (int r = 0; r <= rings; ++r) {
    const float theta = Mathf::PI * static_cast<float>(r) / static_cast<float>(rings);
    // The last column repeats the first one's place, so a ring has segments + 1 vertices and no
    // index has to wrap around.
    for (int s = 0; s <= segments; ++s) {
      const float phi = 2.0f * Mathf::PI * static_cast<float>(s) / static_cast<float>(segments);
      mesh.vertices.push_back(
          {0.5f * std::sin(theta) * std::cos(phi), 0.5f * std::cos(theta), 0.5f * std::sin(theta) * std::sin(phi)});
    }
  }
  for (int r = 0; r < rings; ++r) {
    for (int s = 0; s < segments; ++s) {
      // With 16 segments, ring 1 and column 2 give a = 19 and, one ring further down, b = 36. At
      // the poles a ring shrinks to a point, so one triangle of each pair there has no area.
      const int a = r * (segments + 1) + s;
      const int b = a + segments + 1;
      mesh.triangles.insert(mesh.triangles.end(), {a, b, a + 1, a + 1, b, b + 1});
    }
  }
  return mesh;
}

Mesh MakeCylinder(int segments) {
  Mesh mesh;
  for (int s = 0; s < segments; ++s) {
    const float phi0 = 2.0f * Mathf::PI * static_cast<float>(s) / static_cast<float>(segments);
    const float phi1 = 2.0f * Mathf::PI * static_cast<float>(s + 1) / static_cast<float>(segments);
    const Vector3 p0{0.5f * std::cos(phi0), 0.0f, 0.5f * std::sin(phi0)};
    const Vector3 p1{0.5f * std::cos(phi1), 0.0f, 0.5f * std::sin(phi1)};
    const Vector3 up{0.0f, 0.5f, 0.0f};
    const int base = static_cast<int>(mesh.vertices.size());
    // Four side corners, then the top and bottom centres. Slices share no vertices, so 16 of them
    // make 96.
    mesh.vertices.insert(mesh.vertices.end(), {p0 - up, p1 - up, p1 + up, p0 + up, up, -up});
    // Two triangles for the side, one for the top cap, one for the bottom.
    mesh.triangles.insert(mesh.triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3, base + 3, base + 2,
                                                 base + 4, base + 1, base, base + 5});
  }
  return mesh;
}

Mesh MakeQuad() {
  Mesh mesh;
  mesh.vertices = {{-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}};
  mesh.triangles = {0, 2, 1, 0, 3, 2};
  mesh.uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  return mesh;
}

}  // namespace

std::shared_ptr<Mesh> PrimitiveMeshes::Cube() {
  static const auto mesh = std::make_shared<Mesh>(MakeCube());
  return mesh;
}

std::shared_ptr<Mesh> PrimitiveMeshes::Sphere() {
  // 12 rings of 16 segments make 13 * 17 = 221 vertices.
  static const auto mesh = std::make_shared<Mesh>(MakeSphere(12, 16));
  return mesh;
}

std::shared_ptr<Mesh> PrimitiveMeshes::Cylinder() {
  static const auto mesh = std::make_shared<Mesh>(MakeCylinder(16));
  return mesh;
}

std::shared_ptr<Mesh> PrimitiveMeshes::Quad() {
  static const auto mesh = std::make_shared<Mesh>(MakeQuad());
  return mesh;
}

}  // namespace engine
