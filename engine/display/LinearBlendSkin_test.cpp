#include "engine/display/LinearBlendSkin.h"

#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/testing/EngineTest.h"

namespace {

using engine::Matrix4x4;
using engine::Vector3;

class LinearBlendSkinTest : public engine::testing::EngineTest {};

void ExpectNear(Vector3 got, Vector3 want) {
  EXPECT_NEAR(got.x, want.x, 1e-5f);
  EXPECT_NEAR(got.y, want.y, 1e-5f);
  EXPECT_NEAR(got.z, want.z, 1e-5f);
}

// Two bones bound at the origin and one metre up: a vertex on each follows its bone, one halfway
// between them blends their moves, its normal turns with the bone that turns, and a vertex
// without weights stays with the object.
TEST_F(LinearBlendSkinTest, VerticesAndNormalsFollowTheirBonesByTheirWeights) {
  engine::Mesh mesh;
  mesh.vertices = {{0, 0, 0}, {0, 1, 0}, {0, 0.5f, 0}, {1, 0, 0}};
  mesh.normals = {{1, 0, 0}, {1, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  engine::BoneWeight low, high, half, none;
  low.weight0 = 1.0f;
  high.boneIndex0 = 1;
  high.weight0 = 2.0f;  // weights count relative to their sum
  half.boneIndex0 = 0;
  half.weight0 = 0.5f;
  half.boneIndex1 = 1;
  half.weight1 = 0.5f;
  mesh.boneWeights = {low, high, half, none};
  mesh.bindposes = {Matrix4x4::identity(), Matrix4x4::Translate({0, -1, 0})};

  auto root = engine::GameObject::Create("Root");
  root->transform()->SetPosition({5, 0, 0});
  auto lower = engine::GameObject::Create("Lower", root->transform());
  auto upper = engine::GameObject::Create("Upper", root->transform());
  lower->transform()->SetLocalPosition({0, 0, 0});
  upper->transform()->SetLocalPosition({0, 1, 0});
  // The upper bone moves one metre forward and turns a quarter about y.
  upper->transform()->SetLocalPosition({0, 1, 1});
  upper->transform()->SetLocalRotation(engine::Quaternion::AngleAxis(90.0f, Vector3::up()));
  auto skinned = root->AddComponent<engine::SkinnedMeshRenderer>();
  skinned->sharedMesh = std::make_shared<engine::Mesh>(mesh);
  skinned->bones = {lower->transform(), upper->transform()};

  std::vector<Matrix4x4> matrices;
  engine::LinearBlendSkin::BoneMatrices(*skinned, matrices);
  std::vector<Vector3> positions, normals;
  engine::LinearBlendSkin::Bend(mesh, matrices, root->transform()->localToWorldMatrix(), positions, &normals);
  ASSERT_EQ(positions.size(), 4u);
  ExpectNear(positions[0], {5, 0, 0});
  ExpectNear(positions[1], {5, 1, 1});
  ExpectNear(positions[2], {5, 0.5f, 0.5f});
  ExpectNear(positions[3], {6, 0, 0});
  ExpectNear(normals[0], {1, 0, 0});
  ExpectNear(normals[1], {0, 0, -1});
  ExpectNear(normals[2], Vector3(1, 0, -1).normalized());

  // A dead bone's vertices stay with the object.
  engine::Object::DestroyImmediate(upper);
  engine::LinearBlendSkin::BoneMatrices(*skinned, matrices);
  engine::LinearBlendSkin::Bend(mesh, matrices, root->transform()->localToWorldMatrix(), positions, &normals);
  ExpectNear(positions[1], {5, 1, 0});
}

// Bending the same mesh again reuses the caller's buffers.
TEST_F(LinearBlendSkinTest, BendingAgainKeepsTheBuffers) {
  engine::Mesh mesh;
  for (int i = 0; i < 100; ++i) {
    mesh.vertices.push_back({static_cast<float>(i), 0, 0});
    mesh.normals.push_back({0, 1, 0});
    engine::BoneWeight w;
    w.weight0 = 1.0f;
    mesh.boneWeights.push_back(w);
  }
  const std::vector<Matrix4x4> matrices = {Matrix4x4::Translate({0, 1, 0})};
  std::vector<Vector3> positions, normals;
  engine::LinearBlendSkin::Bend(mesh, matrices, Matrix4x4::identity(), positions, &normals);
  const Vector3* kept = positions.data();
  const Vector3* keptNormals = normals.data();
  engine::LinearBlendSkin::Bend(mesh, matrices, Matrix4x4::identity(), positions, &normals);
  EXPECT_EQ(positions.data(), kept);
  EXPECT_EQ(normals.data(), keptNormals);
  ExpectNear(positions[99], {99, 1, 0});
}

}  // namespace
