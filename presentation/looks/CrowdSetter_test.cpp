/*
 * Checks the grouping and uv rewriting of CrowdSetter on small generated meshes. Quads builds rows
 * of two-triangle squares whose spacing decides whether neighbours touch, and the fixture supplies
 * a component with its default ten seats and ten cells. The tests then read uv back, four entries
 * per quad, to see group counts, cell borders, repeat runs and refusal.
 */
#include "presentation/looks/CrowdSetter.h"

#include <cmath>
#include <set>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/testing/EngineTest.h"

namespace {

// n quads side by side with a gap, two triangles each sharing an edge; authored uv 0..1 per quad.
engine::Mesh Quads(int n, float gap = 0.5f) {
  engine::Mesh mesh;
  for (int q = 0; q < n; ++q) {
    // The default gap puts quads at x 0 to 1, 1.5 to 2.5 and so on, so none touch; a gap of 0
    // makes neighbouring edges coincide.
    const float x = static_cast<float>(q) * (1 + gap);
    const int base = static_cast<int>(mesh.vertices.size());
    mesh.vertices.insert(mesh.vertices.end(), {{x, 0, 0}, {x + 1, 0, 0}, {x + 1, 1, 0}, {x, 1, 0}});
    mesh.uv.insert(mesh.uv.end(), {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    mesh.triangles.insert(mesh.triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  return mesh;
}

class CrowdSetterTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    crowd = engine::GameObject::Create("Crowd")->AddComponent<CrowdSetter>();
  }
  engine::Ref<CrowdSetter> crowd;
};

TEST_F(CrowdSetterTest, FortyQuadsAreFortySpectatorsOnWholeCellsOfTheStrip) {
  engine::Mesh mesh = Quads(40);
  EXPECT_EQ(crowd->SetRandomCrowd(mesh), 40);
  ASSERT_EQ(mesh.uv2.size(), mesh.uv.size()) << "the authored mapping is kept in uv2";
  for (size_t q = 0; q < 40; ++q) {
    const float left = mesh.uv[q * 4].x;
    EXPECT_NEAR(mesh.uv[q * 4 + 1].x, left + 0.1f, 1e-5f) << "the right edge is the next border";
    EXPECT_NEAR(mesh.uv[q * 4 + 3].x, left, 1e-5f) << "one spectator, one cell";
    for (size_t k = 0; k < 4; ++k) {
      const float u = mesh.uv[q * 4 + k].x;
      EXPECT_NEAR(u * 10, std::round(u * 10), 1e-4f);
      EXPECT_GE(u, 0.0f);
      EXPECT_LE(u, 1.0f);
      EXPECT_FLOAT_EQ(mesh.uv[q * 4 + k].y, mesh.uv2[q * 4 + k].y);
    }
  }
}

TEST_F(CrowdSetterTest, QuadsTouchingAtACornerWithTheSameUvAreOneSpectator) {
  engine::Mesh touching = Quads(2, 0.0f);  // quad 1's left corners lie on quad 0's right ones
  // Same position, but uv differs (1 against 0): two spectators.
  EXPECT_EQ(crowd->SetRandomCrowd(touching), 2);
  engine::Mesh same = Quads(2, 0.0f);
  // Vertex 4 is quad 1's bottom left and vertex 1 is quad 0's bottom right, both at (1, 0, 0). One
  // matching corner is enough to join the quads.
  same.uv[4] = same.uv[1];  // the shared bottom corner now has the same uv too
  EXPECT_EQ(crowd->SetRandomCrowd(same), 1);
}

TEST_F(CrowdSetterTest, EveryRunStartsFromTheAuthoredMapping) {
  engine::Random::InitState(7);
  engine::Mesh mesh = Quads(40);
  crowd->SetRandomCrowd(mesh);
  // A copy, because the next run overwrites mesh.uv.
  const std::vector<engine::Vector2> first = mesh.uv;
  crowd->SetRandomCrowd(mesh);
  EXPECT_NE(mesh.uv, first) << "fresh figures";
  for (size_t i = 0; i < mesh.uv.size(); ++i) {
    EXPECT_NEAR(mesh.uv[i].x * 10, std::round(mesh.uv[i].x * 10), 1e-4f) << "never shifted twice";
  }
  std::set<int> cells;
  // A left corner lies on its cell's left border, so 0.3 times ten rounds to cell 3.
  for (size_t q = 0; q < 40; ++q) cells.insert(static_cast<int>(std::lround(mesh.uv[q * 4].x * 10)));
  EXPECT_GT(cells.size(), 3u);
}

TEST_F(CrowdSetterTest, ABrokenMeshIsRefusedAndLeftAsItWas) {
  engine::Mesh mesh = Quads(1);
  // Index 99 is out of range for four vertices; the two indices after it complete the triangle.
  mesh.triangles.push_back(99);
  mesh.triangles.push_back(0);
  mesh.triangles.push_back(1);
  const auto uv = mesh.uv;
  EXPECT_EQ(crowd->SetRandomCrowd(mesh), 0);
  // Compares uv alone, since uv2 is filled before the refusal.
  EXPECT_EQ(mesh.uv, uv);
}

}  // namespace
