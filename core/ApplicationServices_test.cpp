#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/ComponentExtensions.h"
#include "core/GarbageCollect.h"
#include "core/TransformExtensions.h"
#include "core/ZbApplication.h"
#include "core/ZbGameTime.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/testing/EngineTest.h"

namespace {

using engine::GameObject;
using engine::Ref;
using engine::Runtime;

class Host : public engine::Component {};

class ServicesTest : public engine::testing::EngineTest {
 protected:
  void TearDown() override {
    EngineTest::TearDown();
    engine::Application::Reset();
  }
};

// --- ComponentExtensions

TEST_F(ServicesTest, NoWaitRunsAtOnceWithoutAHandle) {
  auto host = GameObject::Create("Host")->AddComponent<Host>();
  for (float time : {0.0f, -1.0f}) {
    int calls = 0;
    auto handle = ComponentExtensions::WaitAndExecute(*host, time, [&] { ++calls; });
    EXPECT_EQ(calls, 1) << time;
    EXPECT_FALSE(handle) << time;
  }
  EXPECT_FALSE(ComponentExtensions::WaitAndExecute(*host, 0.0f, VoidDelegate{}));
  std::string got;
  ComponentExtensions::WaitAndExecute<std::string>(
      *host, 0.0f, [&](std::string s) { got = s; }, "now");
  EXPECT_EQ(got, "now");
}

TEST_F(ServicesTest, DelayedCallsWaitInScaledTime) {
  auto host = GameObject::Create("Host")->AddComponent<Host>();
  int calls = 0;
  int param = 0;
  auto handle = ComponentExtensions::WaitAndExecute(*host, 0.5f, [&] { ++calls; });
  ComponentExtensions::WaitAndExecute(
      *host, 0.5f, [&](int v) { param = v; }, 42);  // T from the value
  EXPECT_TRUE(handle.IsRunning());
  Runtime::Step(0.25f);
  EXPECT_EQ(calls, 0);
  engine::Time::SetTimeScale(0.0f);
  for (int i = 0; i < 10; ++i) Runtime::Step(0.25f);
  EXPECT_EQ(calls, 0);
  engine::Time::SetTimeScale(1.0f);
  Runtime::Step(0.3f);
  Runtime::Step(0.01f);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(param, 42);
  EXPECT_FALSE(handle.IsRunning());
}

TEST_F(ServicesTest, DelayedCallsEndWithTheirComponent) {
  struct Case {
    const char* what;
    void (*interrupt)(Ref<Host> host, const engine::RoutineHandle& handle);
  };
  const Case cases[] = {
      {"component destroyed", [](Ref<Host> h, const engine::RoutineHandle&) { engine::Object::DestroyImmediate(h); }},
      {"object destroyed",
       [](Ref<Host> h, const engine::RoutineHandle&) { engine::Object::DestroyImmediate(h->gameObject()); }},
      {"object deactivated", [](Ref<Host> h, const engine::RoutineHandle&) { h->gameObject()->SetActive(false); }},
      {"stopped by its handle", [](Ref<Host> h, const engine::RoutineHandle& r) { h->StopCoroutine(r); }},
  };
  for (const auto& c : cases) {
    auto host = GameObject::Create("Host")->AddComponent<Host>();
    int calls = 0;
    auto handle = ComponentExtensions::WaitAndExecute(*host, 0.2f, [&] { ++calls; });
    Runtime::Step(0.1f);
    c.interrupt(host, handle);
    for (int i = 0; i < 5; ++i) Runtime::Step(0.1f);
    EXPECT_EQ(calls, 0) << c.what;
    if (host) host->gameObject()->SetActive(true);
    for (int i = 0; i < 5; ++i) Runtime::Step(0.1f);
    EXPECT_EQ(calls, 0) << c.what;
  }
}

TEST_F(ServicesTest, ResetTransformation) {
  auto parent = GameObject::Create("Parent");
  parent->transform()->SetPosition({1, 2, 3});
  auto child = GameObject::Create("Child", parent->transform());
  auto t = child->transform();
  t->SetPosition({5, 5, 5});
  t->SetLocalRotation(engine::Quaternion::Euler(10, 20, 30));
  t->SetLocalScale({2, 3, 4});
  ComponentExtensions::ResetTransformation(*t);
  EXPECT_EQ(t->position(), engine::Vector3::zero());
  EXPECT_EQ(t->localPosition(), engine::Vector3(-1, -2, -3));
  EXPECT_FLOAT_EQ(t->localRotation().w, 1.0f);
  EXPECT_EQ(t->localScale(), engine::Vector3::one());
}

// --- TransformExtensions

TEST_F(ServicesTest, SearchIsDepthFirstInChildOrder) {
  auto root = GameObject::Create("Root");
  auto a = GameObject::Create("A", root->transform());
  auto b = GameObject::Create("B", root->transform());
  auto bTarget = GameObject::Create("Target", b->transform());
  auto aMiddle = GameObject::Create("Middle", a->transform());
  auto aTarget = GameObject::Create("Target", aMiddle->transform());
  auto rootTarget = GameObject::Create("Target", root->transform());  // a child, but after A's subtree
  EXPECT_EQ(TransformExtensions::Search(root->transform(), "Root"), root->transform());
  EXPECT_EQ(TransformExtensions::Search(root->transform(), "Target"), aTarget->transform());
  EXPECT_NE(TransformExtensions::Search(root->transform(), "Target"), rootTarget->transform());
  EXPECT_EQ(TransformExtensions::Search(b->transform(), "Target"), bTarget->transform());
  EXPECT_FALSE(TransformExtensions::Search(root->transform(), "Nothing"));
  EXPECT_FALSE(TransformExtensions::Search({}, "Root"));
}

// --- ZbGameTime

TEST_F(ServicesTest, GameTimescaleHasAFloor) {
  struct Case {
    float set, read;
  };
  const Case cases[] = {{0.01f, 0.02f}, {0.0f, 0.02f}, {-1.0f, 0.02f}, {0.02f, 0.02f}, {0.5f, 0.5f}, {3.0f, 3.0f}};
  for (const auto& c : cases) {
    ZbGameTime::SetGameTimescale(c.set);
    EXPECT_FLOAT_EQ(ZbGameTime::gameTimescale(), c.read) << c.set;
  }
}

class DeltaProbe : public engine::Component {
 public:
  float seen = -1.0f;
  void Update() override { seen = ZbGameTime::deltaTime(); }
};

TEST_F(ServicesTest, GameDeltaTimeScalesTheEnginesStep) {
  auto probe = GameObject::Create("Probe")->AddComponent<DeltaProbe>();
  ZbGameTime::SetGameTimescale(0.5f);
  Runtime::Step(0.016f);
  EXPECT_FLOAT_EQ(probe->seen, 0.008f);
  engine::Time::SetTimeScale(0.5f);
  Runtime::Step(0.016f);
  EXPECT_FLOAT_EQ(probe->seen, 0.004f);
}

// --- GarbageCollect

TEST_F(ServicesTest, GarbageCollectOnAwakeAndEveryThirtiethFrame) {
  auto gc = GameObject::Create("GC")->AddComponent<GarbageCollect>();
  EXPECT_EQ(gc->collections(), 1);
  std::vector<int> framesCollected;
  int before = gc->collections();
  for (int i = 0; i < 61; ++i) {
    Runtime::Step();
    if (gc->collections() != before) framesCollected.push_back(engine::Time::frameCount());
    before = gc->collections();
  }
  EXPECT_EQ(framesCollected, (std::vector<int>{30, 60}));

  gc->framesTillCollect = 0;
  int now = gc->collections();
  for (int i = 0; i < 40; ++i) Runtime::Step();
  EXPECT_EQ(gc->collections(), now);
}

// --- ZbApplication

TEST_F(ServicesTest, QuitWithoutABehaviourHappensInTheFirstStep) {
  auto app = ZbApplication::instance();
  ASSERT_TRUE(app);
  engine::LogCapture log;
  auto handle = app->DoQuit();
  EXPECT_TRUE(log.Has("ZbApplication.instance.DoQuitExecute"));
  EXPECT_TRUE(log.Has("Quitting"));
  EXPECT_TRUE(engine::Application::quitRequested());
  EXPECT_FALSE(handle.IsRunning());
}

TEST_F(ServicesTest, QuitWaitsForTheRegisteredBehaviour) {
  auto app = ZbApplication::instance();
  auto behaviour = std::make_shared<ZbApplication::OnQuitBehaviour>();
  bool ran = false;
  behaviour->action = [&] { ran = true; };
  engine::LogCapture log;
  app->AddOnQuitBehaviour(behaviour);
  EXPECT_TRUE(log.Has("ZbApplication.instance.AddOnQuitBehaviour"));
  auto handle = app->DoQuit();
  for (int i = 0; i < 3; ++i) Runtime::Step();
  EXPECT_FALSE(ran);  // the routine only waits
  EXPECT_FALSE(engine::Application::quitRequested());
  EXPECT_TRUE(handle.IsRunning());
  behaviour->Run();
  EXPECT_TRUE(ran);
  EXPECT_FALSE(behaviour->isFinished);
  behaviour->isFinished = true;
  Runtime::Step();
  EXPECT_TRUE(engine::Application::quitRequested());
  EXPECT_TRUE(log.Has("Quitting"));
}

TEST_F(ServicesTest, CancelQuitStopsTheWait) {
  auto app = ZbApplication::instance();
  auto behaviour = std::make_shared<ZbApplication::OnQuitBehaviour>();
  app->AddOnQuitBehaviour(behaviour);
  auto handle = app->DoQuit();
  Runtime::Step();
  engine::LogCapture log;
  app->CancelQuit();
  EXPECT_TRUE(log.Has("ZbApplication.instance.CancelQuit"));
  EXPECT_FALSE(handle.IsRunning());
  EXPECT_FALSE(app->quitRoutine());
  behaviour->Run();  // no action: finished at once
  EXPECT_TRUE(behaviour->isFinished);
  for (int i = 0; i < 3; ++i) Runtime::Step();
  EXPECT_FALSE(engine::Application::quitRequested());
  // A second registration replaces the first.
  auto other = std::make_shared<ZbApplication::OnQuitBehaviour>();
  app->AddOnQuitBehaviour(other);
  EXPECT_EQ(app->onQuitBehaviour, other);
}

}  // namespace
