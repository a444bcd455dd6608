#include "social/looks/CustomizationPlayerLoader.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Templates.h"
#include "engine/Transform.h"
#include "engine/animation/Animator.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/testing/EngineTest.h"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Ref;
using engine::Vector3;

constexpr const char* kModel = "LoaderTestModel";
constexpr const char* kBareModel = "LoaderTestBareModel";

// "Walk" moves the root 1 m forward in its one second.
std::shared_ptr<engine::AnimatorController> WalkController() {
  auto c = std::make_shared<engine::AnimatorController>();
  c->clips = nlohmann::json::parse(R"([{"name": "Walk", "length": 1, "root": [[0, 0, 0, 0], [1, 0, 0, 1]]}])")
                 .get<std::vector<engine::AnimationClip>>();
  c->Build();
  return c;
}

class CustomizationPlayerLoaderTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Runtime::SetFrameRate(50);
    // As authored, the model is switched off, set off its origin and turned.
    engine::Templates::Register(kModel, [](Ref<GameObject> root) {
      root->SetActive(false);
      root->transform()->SetLocalPosition(Vector3(1, 2, 3));
      root->transform()->SetLocalRotation(Quaternion::AngleAxis(40, Vector3::up()));
      GameObject::Create("Body001", root->transform());
      root->AddComponent<engine::Animator>();
    });
    engine::Templates::Register(kBareModel,
                                [](Ref<GameObject> root) { GameObject::Create("Body001", root->transform()); });
  }

  // A loader in a menu scene: set up before its object is created.
  Ref<CustomizationPlayerLoader> Loader(const char* model, Vector3 at) {
    auto holder = GameObject::Create("Holder");
    holder->SetActive(false);
    holder->transform()->SetPosition(at);
    holder->transform()->SetRotation(Quaternion::AngleAxis(90, Vector3::up()));
    auto loader = holder->AddComponent<CustomizationPlayerLoader>();
    loader->characterTemplate = model;
    loader->animatorController = controller;
    return loader;
  }

  std::shared_ptr<engine::AnimatorController> controller = WalkController();
};

TEST_F(CustomizationPlayerLoaderTest, CreationPlacesASwitchedOnInstanceAtTheLoaderWhoseAnimatorWalksItByRootMotion) {
  const auto loader = Loader(kModel, Vector3(5, 0, 0));
  EXPECT_FALSE(loader->instance()) << "nothing before the object is created";
  loader->gameObject()->SetActive(true);

  const Ref<GameObject> model = loader->instance();
  ASSERT_TRUE(model);
  EXPECT_EQ(model->transform()->parent(), loader->transform());
  EXPECT_EQ(loader->transform()->childCount(), 1);
  EXPECT_TRUE(model->activeSelf());
  EXPECT_EQ(model->transform()->localPosition(), Vector3::zero());
  EXPECT_EQ(model->transform()->localRotation(), Quaternion::identity());
  const Ref<engine::Animator> animator = model->GetComponent<engine::Animator>();
  ASSERT_TRUE(animator);
  EXPECT_EQ(animator->controller(), controller);
  EXPECT_TRUE(animator->applyRootMotion());

  // Root motion on: the clip walks the model along the loader's turned forward (+x).
  animator->Play("Walk");
  engine::Runtime::Run(25);
  EXPECT_NEAR(model->transform()->position().x, 5.5f, 1e-3f);
  EXPECT_NEAR(model->transform()->position().z, 0.0f, 1e-3f);
}

// A builder that needs the model before the object wakes places it early; creation then keeps it.
TEST_F(CustomizationPlayerLoaderTest, PlacingEarlyPlacesOnce) {
  const auto loader = Loader(kModel, Vector3::zero());
  const Ref<GameObject> early = loader->Place();
  ASSERT_TRUE(early);
  EXPECT_TRUE(loader->Place() == early);
  loader->gameObject()->SetActive(true);
  EXPECT_TRUE(loader->instance() == early);
  EXPECT_EQ(loader->transform()->childCount(), 1);
}

TEST_F(CustomizationPlayerLoaderTest, AModelWithoutAnimatorIsPlacedAndAMissingTemplateGivesNothing) {
  const auto bare = Loader(kBareModel, Vector3::zero());
  bare->gameObject()->SetActive(true);
  ASSERT_TRUE(bare->instance());
  EXPECT_TRUE(bare->instance()->transform()->Find("Body001"));

  for (const char* name : {"", "NoSuchModel"}) {
    SCOPED_TRACE(name);
    const auto none = Loader(name, Vector3::zero());
    none->gameObject()->SetActive(true);
    EXPECT_FALSE(none->instance());
    EXPECT_EQ(none->transform()->childCount(), 0);
  }
}

}  // namespace
