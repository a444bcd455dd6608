#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "engine/Templates.h"
#include "engine/testing/EngineTest.h"
#include "engine/testing/Recorder.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::Recorder;

class SceneTest : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Log::SetEchoToStderr(false);
    Recorder::Take();
  }
  void TearDown() override {
    EngineTest::TearDown();
    Recorder::Take();
    Log::SetEchoToStderr(true);
  }
};

// Finds a sibling in Awake, which only works when activation waits for the whole build.
class NeedsSibling : public Recorder {
 public:
  NeedsSibling() : Recorder("N") {}
  bool sawSibling = false;
  void Awake() override {
    Recorder::Awake();
    sawSibling = gameObject()->GetComponents<Recorder>().size() == 2;
  }
};

TEST_F(SceneTest, LoadSceneWaitsForTheEndOfTheFrame) {
  std::vector<std::string> loaded;
  SceneManager::sceneLoaded().Add([&](const std::string& name) { loaded.push_back(name); });
  SceneManager::RegisterScene("A", [] { GameObject::Create("a")->AddComponent<Recorder>("a"); });
  SceneManager::RegisterScene("B", [] { GameObject::Create("b")->AddComponent<Recorder>("b"); });
  ASSERT_TRUE(SceneManager::LoadSceneNow("A"));
  EXPECT_EQ(SceneManager::activeSceneName(), "A");
  Runtime::Step();
  Recorder::Take();

  auto a = Object::FindObjectOfType<Recorder>();
  a->hook = [](Recorder&, const std::string& what) {
    if (what == "Update") SceneManager::LoadScene("B");
  };
  Runtime::Step();
  auto calls = Recorder::Take();
  ASSERT_GE(calls.size(), 4u);
  EXPECT_THAT(std::vector<std::string>(calls.end() - 4, calls.end()),
              ElementsAre("a:OnDisable", "a:OnDestroy", "b:Awake", "b:OnEnable"))
      << "the load comes after LateUpdate";
  EXPECT_EQ(SceneManager::activeSceneName(), "B");
  EXPECT_THAT(loaded, ElementsAre("A", "B"));
}

TEST_F(SceneTest, LastLoadRequestOfAFrameWins) {
  SceneManager::RegisterScene("A", [] {});
  SceneManager::RegisterScene("B", [] {});
  SceneManager::LoadScene("A");
  SceneManager::LoadScene("B");
  Runtime::Step();
  EXPECT_EQ(SceneManager::activeSceneName(), "B");
}

TEST_F(SceneTest, UnknownSceneIsAnErrorAndChangesNothing) {
  auto kept = GameObject::Create("kept");
  LogCapture log;
  EXPECT_FALSE(SceneManager::LoadScene("Nope"));
  EXPECT_FALSE(SceneManager::LoadSceneNow("Nope"));
  EXPECT_EQ(log.Count(LogLevel::Error), 2u);
  EXPECT_TRUE(log.Has(LogLevel::Error, "Scene 'Nope' couldn't be loaded because it has not been registered"));
  Runtime::Step();
  EXPECT_TRUE(kept);
}

TEST_F(SceneTest, SceneBuildActivatesAfterTheBuilderReturns) {
  Ref<NeedsSibling> n;
  SceneManager::RegisterScene("S", [&] {
    auto go = GameObject::Create("x");
    n = go->AddComponent<NeedsSibling>();
    go->AddComponent<Recorder>("second");
    EXPECT_THAT(Recorder::Calls(), IsEmpty()) << "nothing awakes inside the builder";
  });
  SceneManager::LoadSceneNow("S");
  EXPECT_THAT(Recorder::Take(), ElementsAre("N:Awake", "N:OnEnable", "second:Awake", "second:OnEnable"));
  EXPECT_TRUE(n->sawSibling);
}

TEST_F(SceneTest, TemplateInstantiatesUnderAParentAndDefersAwake) {
  Templates::Register("Ball", [](Ref<GameObject> root) {
    root->AddComponent<NeedsSibling>();
    root->AddComponent<Recorder>("ball");
    auto child = GameObject::Create("Shadow", root->transform());
    child->transform()->SetLocalPosition({0, -1, 0});
    child->AddComponent<Recorder>("shadow");
    auto off = GameObject::Create("Off", root->transform());
    off->SetActive(false);
    off->AddComponent<Recorder>("off");
  });
  EXPECT_TRUE(Templates::Exists("Ball"));
  auto parent = GameObject::Create("Table");
  parent->transform()->SetPosition({0, 2, 0});
  auto ball = Templates::Instantiate("Ball", parent->transform());
  ASSERT_TRUE(ball);
  EXPECT_EQ(ball->name(), "Ball");
  EXPECT_EQ(ball->transform()->parent(), parent->transform());
  EXPECT_EQ(ball->transform()->Find("Shadow")->position(), Vector3(0, 1, 0));
  EXPECT_THAT(Recorder::Take(),
              ElementsAre("N:Awake", "N:OnEnable", "ball:Awake", "ball:OnEnable", "shadow:Awake", "shadow:OnEnable"));
  EXPECT_TRUE(ball->GetComponent<NeedsSibling>()->sawSibling);

  ball->transform()->SetLocalPosition({1, 0, 0});
  ball->SetActive(false);
  Recorder::Take();
  auto clone = Instantiate(ball);
  ASSERT_TRUE(clone);
  EXPECT_EQ(clone->name(), "Ball(Clone)");
  EXPECT_FALSE(clone->transform()->parent());
  EXPECT_EQ(clone->transform()->position(), Vector3(1, 0, 0));
  EXPECT_EQ(clone->transform()->childCount(), 2);
  EXPECT_FALSE(clone->activeSelf());
  EXPECT_THAT(Recorder::Take(), IsEmpty()) << "an inactive clone awakes nothing";
  clone->SetActive(true);
  EXPECT_EQ(Recorder::Take().size(), 6u);
}

// A template kept inactive in a scene wakes nothing while it is built; switched on it wakes as a
// template instantiated live does, and its copies are built from the template's builder.
TEST_F(SceneTest, AnInactiveTemplateAwakesNothingUntilSwitchedOn) {
  Templates::Register("Racket", [](Ref<GameObject> root) {
    root->AddComponent<NeedsSibling>();
    root->AddComponent<Recorder>("racket");
    GameObject::Create("Grip", root->transform())->AddComponent<Recorder>("grip");
  });
  auto parent = GameObject::Create("Templates");
  auto kept = Templates::InstantiateInactive("Racket", parent->transform());
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->name(), "Racket");
  EXPECT_EQ(kept->templateName(), "Racket");
  EXPECT_EQ(kept->transform()->parent(), parent->transform());
  EXPECT_FALSE(kept->activeSelf());
  EXPECT_EQ(kept->GetComponents<Recorder>().size(), 2u);
  EXPECT_THAT(Recorder::Take(), IsEmpty());
  Runtime::Step();
  EXPECT_THAT(Recorder::Take(), IsEmpty());

  auto copy = Instantiate(kept, parent->transform());
  ASSERT_TRUE(copy);
  EXPECT_FALSE(copy->activeSelf());
  EXPECT_TRUE(copy->transform()->Find("Grip"));
  EXPECT_THAT(Recorder::Take(), IsEmpty());

  kept->SetActive(true);
  EXPECT_THAT(Recorder::Take(),
              ElementsAre("N:Awake", "N:OnEnable", "racket:Awake", "racket:OnEnable", "grip:Awake", "grip:OnEnable"));
  EXPECT_TRUE(kept->GetComponent<NeedsSibling>()->sawSibling);

  LogCapture log;
  EXPECT_FALSE(Templates::InstantiateInactive("Missing"));
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

TEST_F(SceneTest, TemplateThatInstantiatesAnotherInsideAwake) {
  class Spawner : public Recorder {
   public:
    Spawner() : Recorder("spawner") {}
    void Awake() override {
      Recorder::Awake();
      Templates::Instantiate("Inner", transform());
    }
  };
  Templates::Register("Inner", [](Ref<GameObject> root) { root->AddComponent<Recorder>("inner"); });
  Templates::Register("Outer", [](Ref<GameObject> root) {
    root->AddComponent<Spawner>();
    root->AddComponent<Recorder>("outer");
  });
  auto outer = Templates::Instantiate("Outer");
  EXPECT_THAT(Recorder::Take(), ElementsAre("spawner:Awake", "inner:Awake", "inner:OnEnable", "spawner:OnEnable",
                                            "outer:Awake", "outer:OnEnable"));
  EXPECT_TRUE(outer->transform()->Find("Inner"));
}

TEST_F(SceneTest, UnknownTemplateAndUncloneableObjects) {
  LogCapture log;
  EXPECT_FALSE(Templates::Instantiate("Missing"));
  EXPECT_FALSE(Instantiate(GameObject::Create("plain")));
  EXPECT_FALSE(Instantiate(Ref<GameObject>()));
  EXPECT_EQ(log.Count(LogLevel::Error), 3u);
}

TEST_F(SceneTest, ResetAlsoDestroysObjectsMadeInOnDestroy) {
  auto a = GameObject::Create("A")->AddComponent<Recorder>("A");
  Ref<GameObject> late;
  a->hook = [&](Recorder&, const std::string& what) {
    if (what == "OnDestroy") late = GameObject::Create("late");
  };
  Runtime::Reset();
  EXPECT_FALSE(late);
}

TEST_F(SceneTest, ResetClearsScenesTemplatesAndListeners) {
  int raised = 0;
  SceneManager::sceneLoaded().Add([&](const std::string&) { ++raised; });
  SceneManager::RegisterScene("S", [] {});
  Templates::Register("T", [](Ref<GameObject>) {});
  Runtime::Reset();
  EXPECT_FALSE(SceneManager::HasScene("S"));
  EXPECT_FALSE(Templates::Exists("T"));
  SceneManager::RegisterScene("S", [] {});
  SceneManager::LoadSceneNow("S");
  EXPECT_EQ(raised, 0);
}

}  // namespace
}  // namespace engine
