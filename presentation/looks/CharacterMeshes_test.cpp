#include "presentation/looks/CharacterMeshes.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "engine/display/GlLitMeshes.h"

namespace {

using engine::Vector3;
using Bone = CharacterMeshes::Bone;

// Every part's mesh is complete for drawing and bending: a normal, a weight and a channel mask per
// vertex, its weights on the skeleton's bones, a bind pose per bone, triangles in range.
TEST(CharacterMeshesTest, EveryPartIsSkinnedOverTheSkeletonWithANormalAndAMaskPerVertex) {
  for (const char* name : CharacterMeshes::PartNames()) {
    SCOPED_TRACE(name);
    const auto mesh = CharacterMeshes::ForPart(name);
    ASSERT_TRUE(mesh);
    const size_t n = mesh->vertices.size();
    EXPECT_GT(n, 50u);
    EXPECT_EQ(mesh->normals.size(), n);
    EXPECT_EQ(mesh->colors.size(), n);
    EXPECT_EQ(mesh->boneWeights.size(), n);
    EXPECT_EQ(mesh->bindposes.size(), static_cast<size_t>(CharacterMeshes::kBoneCount));
    EXPECT_EQ(mesh->triangles.size() % 3, 0u);
    for (int index : mesh->triangles) ASSERT_TRUE(index >= 0 && static_cast<size_t>(index) < n);
    for (const auto& w : mesh->boneWeights) {
      ASSERT_TRUE(w.boneIndex0 >= 0 && w.boneIndex0 < CharacterMeshes::kBoneCount);
      ASSERT_TRUE(w.boneIndex1 >= 0 && w.boneIndex1 < CharacterMeshes::kBoneCount);
      EXPECT_NEAR(w.weight0 + w.weight1, 1.0f, 1e-5f);
    }
    for (const Vector3& normal : mesh->normals) EXPECT_NEAR(normal.magnitude(), 1.0f, 1e-4f);
    EXPECT_EQ(CharacterMeshes::ForPart(name), mesh) << "made once and shared";
  }
  EXPECT_FALSE(CharacterMeshes::ForPart("Torso"));
}

// Each part's lighter body, drawn where the character stands small on the screen, is the same
// body with far fewer triangles: the same layout per vertex for the drawer and the skin, the same
// bones, spanning the same space, and with the same colour channels in it.
TEST(CharacterMeshesTest, EachPartHasALighterBodyOfTheSameShapeAndChannels) {
  for (const char* name : CharacterMeshes::PartNames()) {
    SCOPED_TRACE(name);
    const auto mesh = CharacterMeshes::ForPart(name);
    const auto lighter = engine::GlLitMeshes::Lighter(*mesh);
    ASSERT_TRUE(lighter);
    const size_t n = lighter->vertices.size();
    EXPECT_EQ(lighter->normals.size(), n);
    EXPECT_EQ(lighter->colors.size(), n);
    EXPECT_EQ(lighter->boneWeights.size(), n);
    EXPECT_EQ(lighter->bindposes.size(), mesh->bindposes.size());
    for (int index : lighter->triangles) ASSERT_TRUE(index >= 0 && static_cast<size_t>(index) < n);
    EXPECT_LT(lighter->triangles.size() * 5, mesh->triangles.size() * 3);
    const auto bounds = [](const engine::Mesh& m) {
      Vector3 low(1e9f, 1e9f, 1e9f), high(-1e9f, -1e9f, -1e9f);
      for (const Vector3& v : m.vertices) {
        low = Vector3(std::min(low.x, v.x), std::min(low.y, v.y), std::min(low.z, v.z));
        high = Vector3(std::max(high.x, v.x), std::max(high.y, v.y), std::max(high.z, v.z));
      }
      return std::pair{low, high};
    };
    const auto [low, high] = bounds(*mesh);
    const auto [lightLow, lightHigh] = bounds(*lighter);
    EXPECT_LT(Vector3::Distance(low, lightLow), 0.012f);
    EXPECT_LT(Vector3::Distance(high, lightHigh), 0.012f);
    const auto channels = [](const engine::Mesh& m) {
      int used = 0;
      for (const engine::Color& c : m.colors)
        used |= (c.r > 0.5f ? 1 : 0) | (c.g > 0.5f ? 2 : 0) | (c.a > 0.5f ? 8 : 0);
      return used;
    };
    EXPECT_EQ(channels(*lighter), channels(*mesh));
  }
}

// Triangles wind so that the GL's default front face is the outside: seen from outside along the
// normal, a triangle turns clockwise in the engine's left-handed frame, so the cross product of
// its edges points inwards, against its corners' normals.
TEST(CharacterMeshesTest, TrianglesFaceOutwardsAlongTheirNormals) {
  for (const char* name : CharacterMeshes::PartNames()) {
    SCOPED_TRACE(name);
    const auto mesh = CharacterMeshes::ForPart(name);
    int against = 0, along = 0;
    for (size_t t = 0; t + 2 < mesh->triangles.size(); t += 3) {
      const auto a = static_cast<size_t>(mesh->triangles[t]), b = static_cast<size_t>(mesh->triangles[t + 1]),
                 c = static_cast<size_t>(mesh->triangles[t + 2]);
      const Vector3 cross =
          Vector3::Cross(mesh->vertices[b] - mesh->vertices[a], mesh->vertices[c] - mesh->vertices[a]);
      if (cross.sqrMagnitude() < 1e-14f) continue;
      const Vector3 normal = mesh->normals[a] + mesh->normals[b] + mesh->normals[c];
      (Vector3::Dot(cross, normal) < 0.0f ? against : along)++;
    }
    EXPECT_GT(against, 20 * along);
  }
}

// The parts lie where a person's would: the head above the shoulders, the shirt between the hips
// and the neck, the shoes on the floor, the hair over the head; each weighted to the bones there.
TEST(CharacterMeshesTest, PartsLieWhereTheBodysPartsAreAndFollowTheirBones) {
  struct Case {
    const char* part;
    float low, high;  // the height its vertices span
    Bone bone;        // a bone most of its weight is on
  };
  for (const Case& c : {Case{"Face001", 1.53f, 1.78f, Bone::Head}, Case{"F_HEAD_001", 1.53f, 1.77f, Bone::Head},
                        Case{"Shirt001", 0.85f, 1.55f, Bone::Chest}, Case{"Pants001", 0.55f, 1.08f, Bone::Hips},
                        Case{"SHOES002", 0.0f, 0.2f, Bone::FootRight}, Case{"Hair_Top_001", 1.6f, 1.8f, Bone::Head},
                        Case{"Body001", 0.05f, 1.62f, Bone::ForeArmRight}}) {
    SCOPED_TRACE(c.part);
    const auto mesh = CharacterMeshes::ForPart(c.part);
    float low = 1e9f, high = -1e9f;
    int onBone = 0;
    for (size_t v = 0; v < mesh->vertices.size(); ++v) {
      low = std::min(low, mesh->vertices[v].y);
      high = std::max(high, mesh->vertices[v].y);
      const auto& w = mesh->boneWeights[v];
      if ((w.boneIndex0 == c.bone && w.weight0 > 0.5f) || (w.boneIndex1 == c.bone && w.weight1 > 0.5f)) ++onBone;
    }
    EXPECT_GE(low, c.low - 1e-4f);
    EXPECT_LE(high, c.high);
    EXPECT_GT(low, c.low - 0.06f) << "reaches down to about " << c.low;
    EXPECT_GT(onBone, 20);
  }
}

// The channel masks: the shirt's cloth takes the main colour and its collar and hem the second; a
// shoe's upper the main and its sole the second; the eyes' whites no channel; the racket's
// forehand the main, its blade the second and its backhand the third; a face's stubble or blush
// the second.
TEST(CharacterMeshesTest, EachPartsRegionsTakeTheirColourChannels) {
  const auto count = [](const engine::Mesh& mesh, auto pick) {
    int n = 0;
    for (size_t v = 0; v < mesh.vertices.size(); ++v) n += pick(mesh.vertices[v], mesh.colors[v]) ? 1 : 0;
    return n;
  };
  const auto shirt = CharacterMeshes::ForPart("Shirt001");
  EXPECT_GT(count(*shirt, [](Vector3 p, engine::Color c) { return p.y > 1.0f && p.y < 1.4f && c.r == 1.0f; }), 100);
  EXPECT_GT(count(*shirt, [](Vector3 p, engine::Color c) { return p.y > 1.47f && c.g == 1.0f; }), 10);
  EXPECT_GT(count(*shirt, [](Vector3 p, engine::Color c) { return p.y < 0.89f && c.g == 1.0f; }), 10);
  EXPECT_EQ(
      count(*shirt,
            [](Vector3 p, engine::Color c) { return p.y > 1.0f && p.y < 1.4f && std::abs(p.x) < 0.15f && c.g > 0.0f; }),
      0);
  const auto shoes = CharacterMeshes::ForPart("SHOES002");
  EXPECT_GT(count(*shoes, [](Vector3 p, engine::Color c) { return p.y < 0.01f && c.g == 1.0f; }), 10);
  EXPECT_GT(count(*shoes, [](Vector3 p, engine::Color c) { return p.y > 0.06f && p.y < 0.1f && c.r == 1.0f; }), 10);
  const auto eyes = CharacterMeshes::ForPart("Eyes001");
  EXPECT_GT(count(*eyes, [](Vector3, engine::Color c) { return c.r == 0.0f && c.a > 0.9f; }), 20);
  EXPECT_GT(count(*eyes, [](Vector3, engine::Color c) { return c.r == 1.0f; }), 10);
  // The faces' second colour: his jaw below the mouth, her cheeks beside the nose.
  const auto face = CharacterMeshes::ForPart("Face001");
  EXPECT_GT(count(*face, [](Vector3 p, engine::Color c) { return p.y < 1.6f && c.g >= 0.5f; }), 20);
  EXPECT_EQ(count(*face, [](Vector3 p, engine::Color c) { return p.y > 1.65f && c.g > 0.0f; }), 0);
  const auto herFace = CharacterMeshes::ForPart("F_HEAD_001");
  EXPECT_GT(
      count(*herFace, [](Vector3 p,
                         engine::Color c) { return p.y > 1.6f && p.y < 1.66f && std::abs(p.x) > 0.02f && c.g > 0.4f; }),
      10);
  const auto racket = CharacterMeshes::Racket();
  EXPECT_EQ(racket->normals.size(), racket->vertices.size());
  EXPECT_TRUE(racket->boneWeights.empty()) << "it stands where the racket bone is";
  for (const auto pick : {+[](Vector3 p, engine::Color c) { return c.r == 1.0f && p.z > 0.0f; },
                          +[](Vector3, engine::Color c) { return c.g == 1.0f; },
                          +[](Vector3 p, engine::Color c) { return c.b == 1.0f && p.z < 0.0f; }}) {
    EXPECT_GT(count(*racket, pick), 20);
  }
}

// The genders differ in build: her chest is narrower and her hips wider.
TEST(CharacterMeshesTest, TheFemaleFigureHasNarrowerShouldersAndWiderHips) {
  const auto widthAt = [](const char* part, float y) {
    float width = 0.0f;
    const auto mesh = CharacterMeshes::ForPart(part);
    for (const Vector3& p : mesh->vertices)
      if (std::abs(p.y - y) < 0.03f && std::abs(p.x) < 0.25f) width = std::max(width, std::abs(p.x));
    return width;
  };
  EXPECT_LT(widthAt("F_SHIRT_001", 1.25f), widthAt("Shirt001", 1.25f) - 0.01f);
  EXPECT_GT(widthAt("F_PANTS_001", 0.93f), widthAt("Pants001", 0.93f));
}

}  // namespace
