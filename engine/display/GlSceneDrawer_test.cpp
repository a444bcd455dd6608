// Solids and skinned meshes drawn off screen (Mesa) and read back, checked against the camera's
// own projection of where they stand.
#include "engine/display/GlSceneDrawer.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/Transform.h"
#include "engine/display/DisplayBackend.h"
#include "engine/display/GlLitMeshes.h"
#include "engine/display/OffscreenBackend.h"
#include "engine/testing/EngineTest.h"

// Mesa's off-screen library keeps a few allocations of its own until the process ends.
extern "C" const char* __lsan_default_suppressions() { return "leak:libOSMesa.so\n"; }

namespace {

using engine::Vector3;

constexpr engine::Color kRed{0.9f, 0.1f, 0.1f, 1.0f};
constexpr engine::Color kBlue{0.1f, 0.1f, 0.9f, 1.0f};

// A square bar 0.3 wide from y 0 to 2 in rings at y 0, 1 and 2: the bottom ring moves with bone
// 0, the top one with bone 1 and the middle one half with each (the bend).
std::shared_ptr<engine::Mesh> Bar(bool weighted) {
  auto mesh = std::make_shared<engine::Mesh>();
  const float h = 0.15f;
  const Vector3 corners[4] = {{-h, 0, -h}, {h, 0, -h}, {h, 0, h}, {-h, 0, h}};
  for (int ring = 0; ring < 3; ++ring) {
    for (const Vector3& c : corners) {
      mesh->vertices.push_back(c + Vector3(0, static_cast<float>(ring), 0));
      engine::BoneWeight w;
      w.boneIndex0 = 0;
      w.boneIndex1 = 1;
      w.weight0 = ring == 0 ? 1.0f : ring == 1 ? 0.5f : 0.0f;
      w.weight1 = 1.0f - w.weight0;
      if (weighted) mesh->boneWeights.push_back(w);
    }
  }
  for (int ring = 0; ring < 2; ++ring) {
    for (int side = 0; side < 4; ++side) {
      const int a = ring * 4 + side, b = ring * 4 + (side + 1) % 4;
      mesh->triangles.insert(mesh->triangles.end(), {a, b, b + 4, a, b + 4, a + 4});
    }
  }
  // Each bone's inverse matrix at bind: bone 0 at the origin, bone 1 one up.
  mesh->bindposes = {engine::Matrix4x4::identity(), engine::Matrix4x4::Translate({0, -1, 0})};
  return mesh;
}

class SceneDrawTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Screen::SetResolution(320, 240);
    auto backend = engine::OffscreenBackend::Create();
    ASSERT_NE(backend, nullptr) << "Mesa's off-screen renderer is needed";
    offscreen = backend.get();
    engine::Display::SetBackend(std::move(backend));
    const auto cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->transform()->SetPosition({0, 1, -6});
    camera = cameraObject->AddComponent<engine::Camera>();
    camera->clearFlags = engine::Camera::ClearFlags::SolidColor;
    camera->backgroundColor = {0, 0, 0, 1};
    root = engine::GameObject::Create("Root")->transform();
    upper = engine::GameObject::Create("Upper", root)->transform();
    upper->SetLocalPosition({0, 1, 0});
    const auto skinObject = engine::GameObject::Create("Skin");
    skin = skinObject->AddComponent<engine::SkinnedMeshRenderer>();
    skin->material.color = kRed;
    skin->bones = {root, upper};
  }
  void TearDown() override {
    engine::Display::Reset();
    EngineTest::TearDown();
  }
  // A plain solid: the bar, unweighted, on its own object.
  engine::Ref<engine::GameObject> Solid(Vector3 position, engine::Color color) {
    const auto object = engine::GameObject::Create("Solid");
    object->transform()->SetPosition(position);
    object->AddComponent<engine::MeshFilter>()->sharedMesh = bar;
    object->AddComponent<engine::Renderer>()->material.color = color;
    return object;
  }
  // Whether the drawn pixel where the camera projects a world point is the bar's red.
  bool RedAt(Vector3 world) {
    const Vector3 s = camera->WorldToScreenPoint(world);
    const int width = offscreen->frameWidth(), height = offscreen->frameHeight();
    const int x = static_cast<int>(std::floor(s.x));
    const int y = height - 1 - static_cast<int>(std::floor(s.y));
    if (x < 0 || y < 0 || x >= width || y >= height) return false;
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    return pixels[i] > 100 && pixels[i + 1] < 40 && pixels[i + 2] < 40;
  }
  void Draw() {
    engine::Display::backend().Present();
    pixels = offscreen->Pixels();
  }

  engine::OffscreenBackend* offscreen = nullptr;
  engine::Ref<engine::Camera> camera;
  engine::Ref<engine::Transform> root;
  engine::Ref<engine::Transform> upper;
  engine::Ref<engine::SkinnedMeshRenderer> skin;
  std::vector<uint8_t> pixels;
  std::shared_ptr<engine::Mesh> bar = Bar(false);
};

// With a main camera only its view is drawn; without one (a stage with a camera of its own), each
// live camera's view in its part of the screen.
TEST_F(SceneDrawTest, WithoutAMainCameraEachLiveCameraIsDrawnInItsRect) {
  Solid({0, 0, 0}, kRed);
  const auto stageObject = engine::GameObject::Create("StageCamera");
  stageObject->transform()->SetPosition({0, 1, -6});
  const auto stage = stageObject->AddComponent<engine::Camera>();
  stage->clearFlags = engine::Camera::ClearFlags::SolidColor;
  stage->backgroundColor = {0, 0, 0, 1};
  stage->rect = {0.5f, 0.0f, 0.5f, 1.0f};
  // The main camera looks away from the bar.
  camera->transform()->SetPosition({0, 1, 6});
  Draw();
  const engine::Ref<engine::Camera> main = camera;
  camera = stage;
  EXPECT_FALSE(RedAt({0, 1, 0})) << "only the main camera's view is drawn";

  main->gameObject()->SetActive(false);
  Draw();
  EXPECT_TRUE(RedAt({0, 1, 0})) << "the stage's camera draws the bar in its half of the screen";
  const Vector3 s = stage->WorldToScreenPoint({0, 1, 0});
  EXPECT_GT(s.x, 160.0f);
}

TEST_F(SceneDrawTest, SolidsOfOneColourAreOneDrawThatFollowsThemWhenTheyMoveOrHide) {
  const auto left = Solid({-2.0f, 0, 0}, kRed);
  Solid({-1.0f, 0, 0}, kBlue);
  const auto right = Solid({1.0f, 0, 0}, kRed);
  Draw();
  EXPECT_EQ(offscreen->drawCallsLastFrame(), 2) << "one draw per colour";
  EXPECT_TRUE(RedAt({-2.0f, 1.0f, 0}));
  EXPECT_TRUE(RedAt({1.0f, 1.0f, 0}));
  EXPECT_FALSE(RedAt({-1.0f, 1.0f, 0}));

  right->transform()->SetPosition({2.0f, 0, 0});
  Draw();
  EXPECT_TRUE(RedAt({2.0f, 1.0f, 0})) << "a moved solid is drawn where it went";
  EXPECT_FALSE(RedAt({1.0f, 1.0f, 0}));

  left->GetComponent<engine::Renderer>()->SetEnabled(false);
  Draw();
  EXPECT_FALSE(RedAt({-2.0f, 1.0f, 0})) << "a hidden solid leaves its batch";
  EXPECT_TRUE(RedAt({2.0f, 1.0f, 0}));
  left->GetComponent<engine::Renderer>()->SetEnabled(true);
  Draw();
  EXPECT_TRUE(RedAt({-2.0f, 1.0f, 0}));
}

TEST_F(SceneDrawTest, TheMeshBendsWithItsBonesEveryFrame) {
  skin->sharedMesh = Bar(true);
  Draw();
  EXPECT_TRUE(RedAt({0, 1.8f, 0})) << "unbent, the bar stands up to y 2";
  EXPECT_TRUE(RedAt({0, 0.2f, 0}));

  // The upper bone turned a quarter about the view axis: its half of the bar lies sideways.
  upper->SetLocalRotation(engine::Quaternion::AngleAxis(90.0f, Vector3::forward()));
  Draw();
  const Vector3 tip = upper->TransformPoint({0, 0.8f, 0});
  ASSERT_GT(std::abs(tip.x), 0.7f);
  EXPECT_TRUE(RedAt(tip)) << "the bent half is drawn where the bone carries it";
  EXPECT_FALSE(RedAt({0, 1.8f, 0})) << "nothing is left where the unbent tip stood";
  EXPECT_TRUE(RedAt({0, 0.2f, 0})) << "the lower half stays with the root bone";

  // The next frame follows the bones again, with the same buffers.
  root->SetPosition({1.5f, 0, 0});
  upper->SetLocalRotation(engine::Quaternion::identity());
  Draw();
  EXPECT_TRUE(RedAt({1.5f, 1.8f, 0}));
  EXPECT_FALSE(RedAt(tip));
  EXPECT_FALSE(RedAt({0, 0.2f, 0}));
}

TEST_F(SceneDrawTest, AMeshWithoutWeightsOrBindPosesIsDrawnUnbentWhereTheObjectStands) {
  for (const bool weighted : {false, true}) {
    SCOPED_TRACE(weighted ? "no bind poses" : "no weights");
    auto mesh = Bar(weighted);
    if (weighted) mesh->bindposes.clear();
    skin->sharedMesh = mesh;
    skin->transform()->SetPosition({-1.5f, 0, 0});
    upper->SetLocalRotation(engine::Quaternion::AngleAxis(90.0f, Vector3::forward()));
    Draw();
    EXPECT_TRUE(RedAt({-1.5f, 1.8f, 0}));
    EXPECT_FALSE(RedAt(upper->TransformPoint({0, 0.8f, 0})));
  }
}

TEST_F(SceneDrawTest, ADeadBoneLeavesItsVerticesWithTheObject) {
  skin->sharedMesh = Bar(true);
  skin->transform()->SetPosition({-1.0f, 0, 0});
  upper->SetLocalRotation(engine::Quaternion::AngleAxis(90.0f, Vector3::forward()));
  engine::Object::DestroyImmediate(upper->gameObject());
  Draw();
  // The top ring falls back to the object's own frame: x -1 at y 2, its rest place, and the middle ring halfway.
  EXPECT_TRUE(RedAt({-0.9f, 1.8f, 0}));
}

}  // namespace

// A lit mesh given a lighter body is drawn in full near the camera and with its lighter body where
// it stands small on the screen: here the full body takes the main colour and the lighter one the
// second, so the pixel at the bar tells which was drawn.
TEST_F(SceneDrawTest, ALitMeshIsDrawnWithItsLighterBodyOnlyWhereItStandsSmall) {
  const auto lit = [](engine::Color mask) {
    auto mesh = Bar(true);
    for (const Vector3& v : mesh->vertices) {
      mesh->normals.push_back(Vector3(v.x, 0.0f, v.z).normalized());
      mesh->colors.push_back(mask);
    }
    return mesh;
  };
  const std::shared_ptr<engine::Mesh> full = lit({1, 0, 0, 0}), lighter = lit({0, 1, 0, 0});
  engine::GlLitMeshes::AddLighter(full, lighter);
  skin->sharedMesh = full;
  skin->material.colors["_ColorR"] = kRed;
  skin->material.colors["_ColorG"] = kBlue;
  const auto colourAt = [this](Vector3 world) {
    const Vector3 s = camera->WorldToScreenPoint(world);
    const int x = static_cast<int>(std::floor(s.x));
    const int y = offscreen->frameHeight() - 1 - static_cast<int>(std::floor(s.y));
    const size_t i =
        (static_cast<size_t>(y) * static_cast<size_t>(offscreen->frameWidth()) + static_cast<size_t>(x)) * 4;
    return std::pair<int, int>{pixels[i], pixels[i + 2]};
  };
  // A metre before the camera: some 200 pixels a metre on this 240-pixel-high frame.
  root->SetPosition({0, 0, -5});
  Draw();
  auto [red, blue] = colourAt({0, 1, -5});
  EXPECT_GT(red, blue + 40) << "drawn in full near the camera";
  root->SetPosition({0, 0, 12});
  Draw();
  std::tie(red, blue) = colourAt({0, 1, 12});
  EXPECT_GT(blue, red + 40) << "drawn with its lighter body far off";
  engine::GlLitMeshes::AddLighter(full, nullptr);
  Draw();
  std::tie(red, blue) = colourAt({0, 1, 12});
  EXPECT_GT(red, blue + 40) << "in full once its lighter body is taken away";
}
