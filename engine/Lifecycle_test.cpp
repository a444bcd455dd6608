/*
 * Pins down which callbacks the runtime sends to components, in what order, and when objects
 * really go away. Recorder notes callbacks as "name:callback" in one shared list, and Take hands
 * that list over and empties it, so an expectation covers what happened since the previous Take. A
 * recorder's hook lets a test act from inside a callback, for instance destroying an object during
 * Update. Time moves only through Runtime::Step and Run, one fixed step per frame, which makes the
 * sequences exact.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/testing/EngineTest.h"
#include "engine/testing/Recorder.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::Recorder;

class LifecycleTest : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Some tests cause errors on purpose; a LogCapture still sees them with the echo off.
    Log::SetEchoToStderr(false);
    // The list is shared between tests, so anything left over would show up in the first
    // expectation.
    Recorder::Take();
    // 50 frames a second with the default 0.02 s fixed step: one fixed step per frame.
    Runtime::SetFrameRate(50);
  }
  void TearDown() override {
    EngineTest::TearDown();
    // Comes after the base teardown, so callbacks recorded during it are dropped too.
    Recorder::Take();
    Log::SetEchoToStderr(true);
  }
};

// Records the routine phases of a frame beside the callbacks.
class PhaseRoutines : public Recorder {
 public:
  PhaseRoutines() : Recorder("R") {}
  void Start() override {
    // Records "R:Start" before the routines begin, so their entries can only follow it.
    Recorder::Start();
    StartCoroutine(Fixed());
    StartCoroutine(Next());
    StartCoroutine(EndOfFrame());
  }
  Routine Fixed() {
    // Start runs ahead of the fixed step, so this wait already ends in the first frame, right
    // after FixedUpdate.
    co_await WaitForFixedUpdate{};
    Record("WaitForFixedUpdate");
  }
  Routine Next() {
    // Begun in the first frame, it resumes in the second, between Update and OnAnimatorMove.
    co_await NextFrame{};
    Record("NextFrame");
  }
  Routine EndOfFrame() {
    co_await WaitForEndOfFrame{};
    Record("WaitForEndOfFrame");
  }
};

TEST_F(LifecycleTest, FrameRunsCallbacksInOrder) {
  auto go = GameObject::Create("A");
  auto r = go->AddComponent<PhaseRoutines>();
  // Awake and OnEnable run inside AddComponent, before any frame.
  EXPECT_THAT(Recorder::Take(), ElementsAre("R:Awake", "R:OnEnable"));

  Runtime::Step();
  EXPECT_THAT(Recorder::Take(),
              ElementsAre("R:Start", "R:FixedUpdate", "R:WaitForFixedUpdate", "R:Update", "R:OnAnimatorMove",
                          "R:OnAnimatorIK0", "R:LateUpdate", "R:WaitForEndOfFrame"));
  Runtime::Step();
  // The fixed-update and end-of-frame routines finished in the first frame, so NextFrame is the
  // only routine entry left. Start does not come again.
  EXPECT_THAT(Recorder::Take(), ElementsAre("R:FixedUpdate", "R:Update", "R:NextFrame", "R:OnAnimatorMove",
                                            "R:OnAnimatorIK0", "R:LateUpdate"));

  Object::Destroy(go);
  EXPECT_TRUE(go) << "a deferred destroy waits for the end of the frame";
  Runtime::Step();
  // The object still gets its full frame after Destroy; OnDisable and OnDestroy follow LateUpdate.
  EXPECT_THAT(Recorder::Take(), ElementsAre("R:FixedUpdate", "R:Update", "R:OnAnimatorMove", "R:OnAnimatorIK0",
                                            "R:LateUpdate", "R:OnDisable", "R:OnDestroy"));
  EXPECT_FALSE(go);
  // References turn false for the component as well as for its object.
  EXPECT_FALSE(r);
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
  auto go = GameObject::Create("A");
  auto a = go->AddComponent<Recorder>("A");
  Runtime::Step();
  Recorder::Take();
  a->hook = [](Recorder& self, const std::string& what) {
    if (what == "Update") {
      self.hook = nullptr;
      // B gets Awake and OnEnable at once, but the starts of this frame are over, so it receives
      // neither Start nor the rest of the frame.
      self.gameObject()->AddComponent<Recorder>("B");
    }
  };
  Runtime::Step();
  EXPECT_THAT(Recorder::Take(), ElementsAre("A:FixedUpdate", "A:Update", "B:Awake", "B:OnEnable", "A:OnAnimatorMove",
                                            "A:OnAnimatorIK0", "A:LateUpdate"));
  Runtime::Step();
  auto calls = Recorder::Take();
  // Stops the test before the indexing below if there are too few entries.
  ASSERT_GE(calls.size(), 3u);
  // The pending Start comes before the first FixedUpdate of the next frame, even though A is the
  // older component.
  EXPECT_EQ(calls[0], "B:Start");
  EXPECT_EQ(calls[1], "A:FixedUpdate");
  EXPECT_EQ(calls[2], "B:FixedUpdate");
}

TEST_F(LifecycleTest, ComponentsAddedInStartAreStartedInTheSameFrame) {
  auto go = GameObject::Create("A");
  auto a = go->AddComponent<Recorder>("A");
  a->hook = [](Recorder& self, const std::string& what) {
    // Unlike an add during Update, this happens while starts are still being handled, so B is
    // started before the frame moves on.
    if (what == "Start") self.gameObject()->AddComponent<Recorder>("B");
  };
  Recorder::Take();
  Runtime::Step();
  auto calls = Recorder::Take();
  ASSERT_GE(calls.size(), 4u);
  EXPECT_THAT(std::vector<std::string>(calls.begin(), calls.begin() + 4),
              ElementsAre("A:Start", "B:Awake", "B:OnEnable", "B:Start"));
}

TEST_F(LifecycleTest, DestroyImmediateDuringUpdateSkipsTheRestOfTheFrame) {
  auto a = GameObject::Create("A")->AddComponent<Recorder>("A");
  auto b = GameObject::Create("B")->AddComponent<Recorder>("B");
  Runtime::Step();
  // Drops the entries of the first frame, in which both were started.
  Recorder::Take();
  a->hook = [b](Recorder&, const std::string& what) {
    // Runs in A's Update, which comes before B's because A was created first. B has had its
    // FixedUpdate by then but must not get Update or LateUpdate.
    if (what == "Update") Object::DestroyImmediate(b->gameObject());
  };
  Runtime::Step();
  EXPECT_THAT(Recorder::Take(), ElementsAre("A:FixedUpdate", "B:FixedUpdate", "A:Update", "B:OnDisable", "B:OnDestroy",
                                            "A:OnAnimatorMove", "A:OnAnimatorIK0", "A:LateUpdate"));
  // The captured reference does not keep B alive; it turns false like any other.
  EXPECT_FALSE(b);
}

TEST_F(LifecycleTest, ObjectsDeactivatedOrCreatedDuringUpdate) {
  auto a = GameObject::Create("A")->AddComponent<Recorder>("A");
  auto b = GameObject::Create("B")->AddComponent<Recorder>("B");
  Runtime::Step();
  Recorder::Take();
  a->hook = [b](Recorder& self, const std::string& what) {
    if (what != "Update") return;
    self.hook = nullptr;
    b->gameObject()->SetActive(false);
    GameObject::Create("C")->AddComponent<Recorder>("C");
  };
  Runtime::Step();
  // B stops at OnDisable, with no OnDestroy since it is only inactive. C is awake and enabled but
  // gets nothing more until the next frame.
  EXPECT_THAT(Recorder::Take(), ElementsAre("A:FixedUpdate", "B:FixedUpdate", "A:Update", "B:OnDisable", "C:Awake",
                                            "C:OnEnable", "A:OnAnimatorMove", "A:OnAnimatorIK0", "A:LateUpdate"));
  // OnEnable is sent inside this call, which is why it precedes the starts of the next frame.
  b->gameObject()->SetActive(true);
  Runtime::Step();
  auto calls = Recorder::Take();
  ASSERT_GE(calls.size(), 3u);
  EXPECT_THAT(std::vector<std::string>(calls.begin(), calls.begin() + 3),
              ElementsAre("B:OnEnable", "C:Start", "A:FixedUpdate"))
      << "B was started before, so only C starts";
}

TEST_F(LifecycleTest, DestroyingSelfInsideACallbackIsSafe) {
  auto go = GameObject::Create("A");
  auto a = go->AddComponent<Recorder>("A");
  a->hook = [](Recorder& self, const std::string& what) {
    if (what == "Update") {
      // OnDisable and OnDestroy run inside this call, while the Update that made it is still on
      // the stack.
      Object::DestroyImmediate(self.gameObject());
      self.Record("after");  // the component's memory lives until the end of the frame
    }
  };
  Recorder::Take();
  Runtime::Step();
  // "A:after" is the last entry: the rest of the frame passes the destroyed component by.
  EXPECT_THAT(Recorder::Take(),
              ElementsAre("A:Start", "A:FixedUpdate", "A:Update", "A:OnDisable", "A:OnDestroy", "A:after"));
  EXPECT_FALSE(go);
  Runtime::Step();
  EXPECT_THAT(Recorder::Take(), IsEmpty());
}

TEST_F(LifecycleTest, DestroyWithDelayWaitsScaledTime) {
  auto go = GameObject::Create("A");
  go->AddComponent<Recorder>("A");
  // At 0.02 s a frame, 0.1 s is five frames: the object is still there after four (0.08 s) and
  // gone after the fifth.
  Object::Destroy(go, 0.1f);
  Runtime::Run(4);
  EXPECT_TRUE(go);
  Runtime::Step();
  EXPECT_FALSE(go);
}

TEST_F(LifecycleTest, AwakeWaitsForAnInactiveObjectToBecomeActive) {
  auto go = GameObject::Create("A");
  go->SetActive(false);
  go->AddComponent<Recorder>("A");
  // An inactive object holds back even Awake, and the frame below does not bring it either.
  EXPECT_THAT(Recorder::Take(), IsEmpty());
  Runtime::Step();
  EXPECT_THAT(Recorder::Take(), IsEmpty());
  go->SetActive(true);
  // Activation delivers both held-back callbacks immediately, without waiting for a frame.
  EXPECT_THAT(Recorder::Take(), ElementsAre("A:Awake", "A:OnEnable"));
  Object::DestroyImmediate(go);
  // OnDestroy is owed because Awake has run; that Start never did makes no difference.
  EXPECT_THAT(Recorder::Take(), ElementsAre("A:OnDisable", "A:OnDestroy"));
}

TEST_F(LifecycleTest, NeverAwokenComponentGetsNoOnDestroy) {
  auto go = GameObject::Create("A");
  go->SetActive(false);
  go->AddComponent<Recorder>("A");
  Object::DestroyImmediate(go);
  // The counterpart of the test above: with no Awake there is neither OnDisable nor OnDestroy.
  EXPECT_THAT(Recorder::Take(), IsEmpty());
}

TEST_F(LifecycleTest, SetActiveCascadesThroughChildrenInOrder) {
  auto parent = GameObject::Create("P");
  parent->AddComponent<Recorder>("P");
  auto child = GameObject::Create("C", parent->transform());
  child->AddComponent<Recorder>("C");
  auto grandchild = GameObject::Create("G", child->transform());
  grandchild->AddComponent<Recorder>("G");
  auto off = GameObject::Create("Off", parent->transform());
  // Switched off before its recorder is added, so that component never wakes and must not appear
  // in the lists below.
  off->SetActive(false);
  off->AddComponent<Recorder>("Off");
  Recorder::Take();

  parent->SetActive(false);
  // Parents come before their children, and the order is the same when switching back on.
  EXPECT_THAT(Recorder::Take(), ElementsAre("P:OnDisable", "C:OnDisable", "G:OnDisable"));
  EXPECT_FALSE(grandchild->activeInHierarchy());
  // activeSelf is the object's own flag, which a parent does not touch; activeInHierarchy also
  // takes the parents into account.
  EXPECT_TRUE(grandchild->activeSelf());

  parent->SetActive(false);  // no change, no calls
  EXPECT_THAT(Recorder::Take(), IsEmpty());

  parent->SetActive(true);
  EXPECT_THAT(Recorder::Take(), ElementsAre("P:OnEnable", "C:OnEnable", "G:OnEnable"));
  // Reactivating the parent leaves a child off that was switched off by itself.
  EXPECT_FALSE(off->activeInHierarchy());
}

// An OnEnable that switches another tree (which in turn switches a third) while its own tree is
// being switched: every tree ends up refreshed, the outer one to its end.
TEST_F(LifecycleTest, SwitchingOtherTreesFromOnEnableFinishesEveryTree) {
  auto third = GameObject::Create("T");
  third->AddComponent<Recorder>("T");
  third->SetActive(false);
  auto other = GameObject::Create("O");
  // The hook is set once AddComponent has returned, so the OnEnable sent while adding does not
  // trigger it.
  other->AddComponent<Recorder>("O")->hook = [third](Recorder&, const std::string& callback) {
    if (callback == "OnEnable") third->SetActive(true);
  };
  GameObject::Create("O2", other->transform())->AddComponent<Recorder>("O2");
  other->SetActive(false);
  auto root = GameObject::Create("A");
  root->AddComponent<Recorder>("A")->hook = [other](Recorder&, const std::string& callback) {
    if (callback == "OnEnable") other->SetActive(true);
  };
  GameObject::Create("B", root->transform())->AddComponent<Recorder>("B");
  GameObject::Create("C", root->transform())->AddComponent<Recorder>("C");
  root->SetActive(false);
  Recorder::Take();
  // The second round shows that the nested switching left nothing behind that changes the next
  // one.
  for (int round = 0; round < 2; ++round) {
    root->SetActive(true);
    // A's OnEnable switches O on, whose OnEnable switches T on. T finishes first, then O goes on
    // to O2, and only then does A's tree reach B and C.
    EXPECT_THAT(Recorder::Take(),
                ElementsAre("A:OnEnable", "O:OnEnable", "T:OnEnable", "O2:OnEnable", "B:OnEnable", "C:OnEnable"));
    root->SetActive(false);
    // The three trees are separate, so switching off the root does not switch off the others.
    other->SetActive(false);
    third->SetActive(false);
    Recorder::Take();
  }
}

TEST_F(LifecycleTest, DeactivatedObjectsGetNoUpdatesAndStartWaits) {
  auto go = GameObject::Create("A");
  go->AddComponent<Recorder>("A");
  // Switched off before any frame ran, so Start is still outstanding.
  go->SetActive(false);
  Recorder::Take();
  Runtime::Run(2);
  EXPECT_THAT(Recorder::Take(), IsEmpty());
  go->SetActive(true);
  Runtime::Step();
  auto calls = Recorder::Take();
  ASSERT_FALSE(calls.empty());
  // OnEnable comes from SetActive, and the outstanding Start follows in the next frame.
  EXPECT_EQ(calls[0], "A:OnEnable");
  EXPECT_EQ(calls[1], "A:Start");
}

TEST_F(LifecycleTest, DisabledComponentGetsNoCallbacksButStaysFindable) {
  auto go = GameObject::Create("A");
  auto a = go->AddComponent<Recorder>("A");
  Recorder::Take();
  a->SetEnabled(false);
  // Disabling sends OnDisable at once. Awake ran when the component was added, so only Start
  // remains outstanding.
  EXPECT_THAT(Recorder::Take(), ElementsAre("A:OnDisable"));
  EXPECT_FALSE(a->isActiveAndEnabled());
  Runtime::Step();
  EXPECT_THAT(Recorder::Take(), IsEmpty());
  // The search skips neither the disabled component nor its object.
  EXPECT_EQ(Object::FindObjectOfType<Recorder>(), a);
  a->SetEnabled(true);
  Runtime::Step();
  auto calls = Recorder::Take();
  ASSERT_GE(calls.size(), 2u);
  EXPECT_EQ(calls[0], "A:OnEnable");
  EXPECT_EQ(calls[1], "A:Start");
}

TEST_F(LifecycleTest, DisablingInsideAwakeSkipsOnEnable) {
  auto go = GameObject::Create("A");
  class SelfDisabling : public Recorder {
   public:
    SelfDisabling() : Recorder("S") {}
    void Awake() override {
      Recorder::Awake();
      // Comes before OnEnable would be sent. As the component was never enabled, no OnDisable is
      // sent for it either.
      SetEnabled(false);
    }
  };
  auto s = go->AddComponent<SelfDisabling>();
  EXPECT_THAT(Recorder::Take(), ElementsAre("S:Awake"));
  EXPECT_FALSE(s->enabled());
}

TEST_F(LifecycleTest, ExceptionInACallbackIsLoggedAndTheFrameGoesOn) {
  class Throwing : public Component {
   public:
    void Update() override { throw std::runtime_error("boom"); }
  };
  // Created before A, so the exception is thrown ahead of A's Update and could keep it from
  // running.
  auto go = GameObject::Create("T");
  go->AddComponent<Throwing>();
  GameObject::Create("A")->AddComponent<Recorder>("A");
  LogCapture log;
  Runtime::Step();
  EXPECT_TRUE(log.Contains("Exception in Update of T ("));
  EXPECT_TRUE(log.Contains("boom"));
  auto calls = Recorder::Take();
  // A reaching LateUpdate shows that the frame went on past the phase that threw.
  EXPECT_NE(std::find(calls.begin(), calls.end(), "A:LateUpdate"), calls.end());
}

TEST_F(LifecycleTest, ApplicationEventsReachAwakeComponentsOnActiveObjects) {
  GameObject::Create("A")->AddComponent<Recorder>("A");
  auto b = GameObject::Create("B")->AddComponent<Recorder>("B");
  // A disabled component still receives application events; only the inactive object of C is left
  // out.
  b->SetEnabled(false);
  auto c = GameObject::Create("C")->AddComponent<Recorder>("C");
  c->gameObject()->SetActive(false);
  Recorder::Take();
  Runtime::SendApplicationPause(true);
  Runtime::SendApplicationFocus(false);
  // The events are sent at once, without a frame, and one event reaches its receivers before the
  // next is sent.
  EXPECT_THAT(Recorder::Take(), ElementsAre("A:Pause", "B:Pause", "A:Blur", "B:Blur"));
}

TEST_F(LifecycleTest, QuitSendsOnApplicationQuitThenDestroysEverything) {
  auto keep = GameObject::Create("K");
  keep->AddComponent<Recorder>("K");
  // Keeps an object through scene changes, but not through quitting.
  Object::DontDestroyOnLoad(keep);
  GameObject::Create("A")->AddComponent<Recorder>("A");
  Recorder::Take();
  Runtime::Quit();
  // Both objects hear of the quit before either is destroyed, so a handler can still reach the
  // other.
  EXPECT_THAT(Recorder::Take(), ElementsAre("K:OnApplicationQuit", "A:OnApplicationQuit", "K:OnDisable", "K:OnDestroy",
                                            "A:OnDisable", "A:OnDestroy"));
  EXPECT_TRUE(Runtime::quitRequested());
  EXPECT_FALSE(keep);
  const int frames = Time::frameCount();
  Runtime::Run(5);
  // Once the run has quit, Run adds no frames.
  EXPECT_EQ(Time::frameCount(), frames);
}

TEST_F(LifecycleTest, QuitInsideAFrameTakesEffectAtItsEnd) {
  auto a = GameObject::Create("A")->AddComponent<Recorder>("A");
  a->hook = [](Recorder&, const std::string& what) {
    if (what == "Update") Runtime::Quit();
  };
  Runtime::Run(10);
  auto calls = Recorder::Take();
  // Quitting from Update lets the frame finish through LateUpdate; the quit and destroy callbacks
  // come after it.
  EXPECT_THAT(calls,
              ElementsAre("A:Awake", "A:OnEnable", "A:Start", "A:FixedUpdate", "A:Update", "A:OnAnimatorMove",
                          "A:OnAnimatorIK0", "A:LateUpdate", "A:OnApplicationQuit", "A:OnDisable", "A:OnDestroy"));
  // Ten frames were asked for, but the run ended after the one that quit.
  EXPECT_EQ(Time::frameCount(), 1);
}

TEST_F(LifecycleTest, ApplicationQuitEndsTheRunAtTheEndOfTheFrame) {
  auto a = GameObject::Create("A")->AddComponent<Recorder>("A");
  Runtime::Step();
  Application::Quit();
  // Outside a frame this only asks for the end, while Runtime::Quit above destroys the objects at
  // once.
  EXPECT_TRUE(a);
  Runtime::Run(5);
  EXPECT_FALSE(a);
  // One frame from Step and one from Run, at whose end the quit takes effect.
  EXPECT_EQ(Time::frameCount(), 2);
  EXPECT_TRUE(Runtime::quitRequested());
}

TEST_F(LifecycleTest, ResetDestroysEverythingWithCallbacks) {
  auto a = GameObject::Create("A")->AddComponent<Recorder>("A");
  Object::DontDestroyOnLoad(a);
  Recorder::Take();
  Runtime::Reset();
  // Reset takes kept objects too, but unlike quitting it sends no OnApplicationQuit.
  EXPECT_THAT(Recorder::Take(), ElementsAre("A:OnDisable", "A:OnDestroy"));
  EXPECT_FALSE(a);
  EXPECT_EQ(Time::frameCount(), 0);
}

TEST_F(LifecycleTest, OnDestroyRunsParentFirstAndChildrenStayReachableMeanwhile) {
  auto parent = GameObject::Create("P");
  auto p = parent->AddComponent<Recorder>("P");
  auto child = GameObject::Create("C", parent->transform());
  child->AddComponent<Recorder>("C");
  bool childSeen = false;
  // Capturing by reference is enough, as OnDestroy runs inside the DestroyImmediate below while
  // the locals still exist.
  p->hook = [&](Recorder& self, const std::string& what) {
    if (what == "OnDestroy") childSeen = static_cast<bool>(self.transform()->Find("C"));
  };
  Recorder::Take();
  Object::DestroyImmediate(parent);
  // The whole tree is disabled before the first OnDestroy, so P can still find C in its own.
  EXPECT_THAT(Recorder::Take(), ElementsAre("P:OnDisable", "C:OnDisable", "P:OnDestroy", "C:OnDestroy"));
  EXPECT_TRUE(childSeen);
  EXPECT_FALSE(child);
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObject) {
  auto go = GameObject::Create("A");
  auto a = go->AddComponent<Recorder>("A");
  auto b = go->AddComponent<Recorder>("B");
  Recorder::Take();
  Object::DestroyImmediate(a);
  EXPECT_THAT(Recorder::Take(), ElementsAre("A:OnDisable", "A:OnDestroy"));
  EXPECT_FALSE(a);
  // With A gone, the lookup by type moves on to the next recorder on the object.
  EXPECT_EQ(go->GetComponent<Recorder>(), b);
  Object::DestroyImmediate(go);
  EXPECT_THAT(Recorder::Take(), ElementsAre("B:OnDisable", "B:OnDestroy")) << "no second OnDestroy for A";
}

TEST_F(LifecycleTest, TransformCannotBeDestroyedAlone) {
  auto go = GameObject::Create("A");
  LogCapture log;
  Object::DestroyImmediate(go->transform());
  // The request is refused with one error, and the object keeps its transform.
  EXPECT_TRUE(go->transform());
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

TEST_F(LifecycleTest, AddingToAnObjectBeingDestroyedFails) {
  auto go = GameObject::Create("A");
  auto a = go->AddComponent<Recorder>("A");
  Ref<Recorder> added;
  a->hook = [&](Recorder& self, const std::string& what) {
    if (what == "OnDestroy") added = self.gameObject()->AddComponent<Recorder>("Late");
  };
  LogCapture log;
  Object::DestroyImmediate(go);
  // AddComponent hands back an empty reference and logs one error, and "Late" never joins the
  // object.
  EXPECT_FALSE(added);
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

}  // namespace
}  // namespace engine
