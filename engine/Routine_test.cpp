#include "engine/Routine.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/testing/EngineTest.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

// Owns routines and writes "what@frame" into its log.
class Runner : public Component {
 public:
  std::vector<std::string> log;
  bool flag = false;

  void Note(const std::string& what) { log.push_back(what + "@" + std::to_string(Time::frameCount())); }

  Routine Frames(int n) {
    Note("begin");
    for (int i = 0; i < n; ++i) {
      co_await NextFrame{};
      Note("frame");
    }
    Note("end");
  }
  Routine Seconds(float s) {
    co_await WaitForSeconds{s};
    Note("seconds");
  }
  Routine Realtime(float s) {
    co_await WaitForSecondsRealtime{s};
    Note("realtime");
  }
  Routine Until() {
    co_await WaitUntil{[this] { return flag; }};
    Note("until");
  }
  Routine UntilHeavy() {
    std::string big(200, 'x');
    engine::Ref<Component> self(this);
    // Named first: GCC 12 destroys a lambda awaited as a temporary twice when it owns heap state.
    WaitUntil until{[this, big, self] { return flag && big.size() == 200 && self; }};
    co_await until;
    Note("until heavy");
  }
  Routine While() {
    co_await WaitWhile{[this] { return flag; }};
    Note("while");
  }
  Routine Child() {
    Note("child");
    co_await NextFrame{};
    co_await NextFrame{};
    Note("child done");
  }
  Routine Parent() {
    Note("parent");
    co_await Child();
    Note("parent done");
  }
  Routine Instant() {
    Note("instant");
    co_return;
  }
  Routine ParentOfInstant() {
    co_await Instant();
    Note("after instant");
  }
  Routine WaitFor(RoutineHandle other) {
    co_await other;
    Note("other ended");
  }
  Routine Forever() {
    for (;;) {
      co_await NextFrame{};
      Note("tick");
    }
  }
  Routine Throws() {
    co_await NextFrame{};
    throw std::runtime_error("bad step");
  }
  Routine StopsItself() {
    Note("a");
    StopAllCoroutines();
    co_await NextFrame{};
    Note("never");
  }
};

class RoutineTest : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Log::SetEchoToStderr(false);
    runner = GameObject::Create("R")->AddComponent<Runner>();
  }
  void TearDown() override {
    EngineTest::TearDown();
    Log::SetEchoToStderr(true);
  }
  Ref<Runner> runner;
};

TEST_F(RoutineTest, FirstStepRunsInsideStartAndNextFrameResumesOncePerFrame) {
  auto handle = runner->StartCoroutine(runner->Frames(2));
  EXPECT_THAT(runner->log, ElementsAre("begin@0"));
  EXPECT_TRUE(handle.IsRunning());
  Runtime::Run(3);
  EXPECT_THAT(runner->log, ElementsAre("begin@0", "frame@1", "frame@2", "end@2"));
  EXPECT_FALSE(handle.IsRunning());
  EXPECT_TRUE(handle) << "the handle still names the ended routine";
}

TEST_F(RoutineTest, StartedDuringAFrameResumesInTheNextOne) {
  Runtime::Step();
  class Starter : public Runner {
   public:
    void Update() override {
      if (Time::frameCount() == 2) StartCoroutine(Frames(1));
    }
  };
  auto s = GameObject::Create("S")->AddComponent<Starter>();
  Runtime::Run(3);
  EXPECT_THAT(s->log, ElementsAre("begin@2", "frame@3", "end@3"));
}

struct SecondsCase {
  float wait;
  int fps;
  int expectedFrame;
};

TEST_F(RoutineTest, WaitForSecondsEndsOnTheFirstFrameAtOrPastTheTime) {
  for (SecondsCase c :
       {SecondsCase{0.5f, 60, 30}, SecondsCase{0.1f, 50, 5}, SecondsCase{0.0f, 60, 1}, SecondsCase{0.05f, 30, 2}}) {
    Runtime::Reset();
    Runtime::SetFrameRate(c.fps);
    auto r = GameObject::Create("R")->AddComponent<Runner>();
    r->StartCoroutine(r->Seconds(c.wait));
    Runtime::Run(c.expectedFrame + 3);
    EXPECT_THAT(r->log, ElementsAre("seconds@" + std::to_string(c.expectedFrame)))
        << c.wait << " s at " << c.fps << " fps";
  }
}

TEST_F(RoutineTest, ZeroTimeScaleHoldsScaledWaitsButNotRealtimeOnes) {
  runner->StartCoroutine(runner->Seconds(0.1f));
  runner->StartCoroutine(runner->Realtime(0.1f));
  Time::SetTimeScale(0.0f);
  Runtime::Run(20);
  EXPECT_THAT(runner->log, ElementsAre("realtime@6"));
  Time::SetTimeScale(1.0f);
  Runtime::Run(6);
  EXPECT_THAT(runner->log, ElementsAre("realtime@6", "seconds@26"));
}

TEST_F(RoutineTest, HalfTimeScaleDoublesScaledWaits) {
  Time::SetTimeScale(0.5f);
  runner->StartCoroutine(runner->Seconds(0.1f));
  Runtime::Run(20);
  EXPECT_THAT(runner->log, ElementsAre("seconds@12"));
}

// A condition that owns heap state (a string, a handle) waits, resumes and is freed once.
TEST_F(RoutineTest, AWaitWhoseConditionOwnsHeapStateResumesOnceAndFreesItOnce) {
  runner->flag = false;
  runner->StartCoroutine(runner->UntilHeavy());
  Runtime::Run(3);
  EXPECT_TRUE(runner->log.empty());
  runner->flag = true;
  Runtime::Run(3);
  ASSERT_EQ(runner->log.size(), 1u);
  EXPECT_EQ(runner->log[0].rfind("until heavy@", 0), 0u);
}

TEST_F(RoutineTest, WaitUntilAndWaitWhileCheckOncePerFrame) {
  runner->StartCoroutine(runner->Until());
  runner->StartCoroutine(runner->While());
  runner->flag = false;
  Runtime::Step();
  EXPECT_THAT(runner->log, ElementsAre("while@1"));
  Runtime::Step();
  runner->flag = true;
  Runtime::Step();
  EXPECT_THAT(runner->log, ElementsAre("while@1", "until@3"));
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndBeforeTheOuterGoesOn) {
  runner->StartCoroutine(runner->Parent());
  EXPECT_THAT(runner->log, ElementsAre("parent@0", "child@0"));
  Runtime::Run(3);
  EXPECT_THAT(runner->log, ElementsAre("parent@0", "child@0", "child done@2", "parent done@2"));
}

TEST_F(RoutineTest, NestedRoutineThatEndsAtOnceDoesNotSuspend) {
  runner->StartCoroutine(runner->ParentOfInstant());
  EXPECT_THAT(runner->log, ElementsAre("instant@0", "after instant@0"));
}

TEST_F(RoutineTest, WaitingOnAHandleResumesWhenThatRoutineEnds) {
  auto frames = runner->StartCoroutine(runner->Frames(2));
  runner->StartCoroutine(runner->WaitFor(frames));
  Runtime::Run(4);
  EXPECT_THAT(runner->log, ElementsAre("begin@0", "frame@1", "frame@2", "end@2", "other ended@2"));
}

TEST_F(RoutineTest, WaitingOnAStoppedRoutineResumesNextFrame) {
  auto forever = runner->StartCoroutine(runner->Forever());
  runner->StartCoroutine(runner->WaitFor(forever));
  Runtime::Step();
  runner->StopCoroutine(forever);
  EXPECT_FALSE(forever.IsRunning());
  Runtime::Step();
  EXPECT_THAT(runner->log, ElementsAre("tick@1", "other ended@2"));
}

TEST_F(RoutineTest, StopCoroutineStopsOnlyThatRoutine) {
  auto a = runner->StartCoroutine(runner->Forever());
  auto b = runner->StartCoroutine(runner->Frames(1));
  runner->StopCoroutine(a);
  Runtime::Run(2);
  EXPECT_FALSE(a.IsRunning());
  EXPECT_THAT(runner->log, ElementsAre("begin@0", "frame@1", "end@1"));
}

TEST_F(RoutineTest, StopCoroutineOfAnotherComponentIsIgnored) {
  auto other = GameObject::Create("O")->AddComponent<Runner>();
  auto h = runner->StartCoroutine(runner->Forever());
  other->StopCoroutine(h);
  EXPECT_TRUE(h.IsRunning());
}

TEST_F(RoutineTest, StopAllCoroutinesFromInsideARoutineEndsItAtItsNextWait) {
  auto h = runner->StartCoroutine(runner->StopsItself());
  EXPECT_FALSE(h.IsRunning());
  Runtime::Run(2);
  EXPECT_THAT(runner->log, ElementsAre("a@0"));
}

struct EndCase {
  const char* what;
  void (*act)(Ref<Runner>);
};

TEST_F(RoutineTest, RoutinesEndWithTheirComponentOrObject) {
  const EndCase cases[] = {
      {"destroy component", [](Ref<Runner> r) { Object::DestroyImmediate(r); }},
      {"destroy object", [](Ref<Runner> r) { Object::Destroy(r->gameObject()); }},
      {"deactivate object", [](Ref<Runner> r) { r->gameObject()->SetActive(false); }},
      {"deactivate parent",
       [](Ref<Runner> r) {
         auto parent = GameObject::Create("P");
         r->transform()->SetParent(parent->transform());
         parent->SetActive(false);
       }},
  };
  for (const auto& c : cases) {
    Runtime::Reset();
    auto r = GameObject::Create("R")->AddComponent<Runner>();
    auto h = r->StartCoroutine(r->Forever());
    Runtime::Step();
    c.act(r);
    Runtime::Run(2);
    EXPECT_FALSE(h.IsRunning()) << c.what;
    if (r) {
      r->gameObject()->SetActive(true);
      Runtime::Run(2);
      EXPECT_THAT(r->log, ElementsAre("tick@1")) << c.what << ": a deactivated routine does not come back";
    }
  }
}

TEST_F(RoutineTest, DisablingTheComponentKeepsItsRoutinesRunning) {
  auto h = runner->StartCoroutine(runner->Forever());
  runner->SetEnabled(false);
  Runtime::Run(2);
  EXPECT_TRUE(h.IsRunning());
  EXPECT_THAT(runner->log, ElementsAre("tick@1", "tick@2"));
}

TEST_F(RoutineTest, StartOnAnInactiveObjectGivesAnEmptyHandle) {
  runner->gameObject()->SetActive(false);
  LogCapture log;
  auto h = runner->StartCoroutine(runner->Frames(1));
  EXPECT_FALSE(h);
  EXPECT_FALSE(h.IsRunning());
  EXPECT_TRUE(runner->log.empty());
  EXPECT_TRUE(log.Has(LogLevel::Error, "Coroutine couldn't be started because the game object 'R' is inactive!"));
}

TEST_F(RoutineTest, ExceptionEndsTheRoutineAndIsLogged) {
  LogCapture log;
  auto h = runner->StartCoroutine(runner->Throws());
  Runtime::Step();
  EXPECT_FALSE(h.IsRunning());
  EXPECT_TRUE(log.Has(LogLevel::Error, "Exception in a routine: bad step"));
}

TEST_F(RoutineTest, SteppedByHandWaitsAreIgnored) {
  Routine r = runner->Frames(2);
  EXPECT_TRUE(runner->log.empty()) << "a routine does nothing until stepped";
  EXPECT_TRUE(r.MoveNext());
  EXPECT_TRUE(r.MoveNext());
  EXPECT_FALSE(r.MoveNext());
  EXPECT_FALSE(r.MoveNext());
  EXPECT_THAT(runner->log, ElementsAre("begin@0", "frame@0", "frame@0", "end@0"));
}

TEST_F(RoutineTest, SteppedByHandNestedRoutinesStepInside) {
  Routine r = runner->Parent();
  int steps = 0;
  while (r.MoveNext()) ++steps;
  EXPECT_EQ(steps, 2);
  EXPECT_THAT(runner->log, ElementsAre("parent@0", "child@0", "child done@0", "parent done@0"));
}

TEST_F(RoutineTest, FixedUpdateWaitsFollowFixedSteps) {
  class FixedWaiter : public Runner {
   public:
    int count = 0;
    Routine Loop() {
      for (;;) {
        co_await WaitForFixedUpdate{};
        ++count;
      }
    }
  };
  Runtime::SetFrameRate(25);  // two fixed steps of 0.02 s per frame
  auto f = GameObject::Create("F")->AddComponent<FixedWaiter>();
  f->StartCoroutine(f->Loop());
  Runtime::Run(3);
  EXPECT_EQ(f->count, 6);
}

TEST_F(RoutineTest, EndOfFrameWaitsNeverResumeTwiceInOneFrame) {
  class EndOfFrameLoop : public Runner {
   public:
    Routine Loop() {
      for (;;) {
        co_await WaitForEndOfFrame{};
        Note("eof");
      }
    }
  };
  auto e = GameObject::Create("E")->AddComponent<EndOfFrameLoop>();
  e->StartCoroutine(e->Loop());
  Runtime::Run(3);
  EXPECT_THAT(e->log, ElementsAre("eof@1", "eof@2", "eof@3"));
}

TEST_F(RoutineTest, UnfinishedRoutinesAreFreedOnReset) {
  // Leaks would show under the address sanitizer.
  for (int i = 0; i < 10; ++i) {
    runner->StartCoroutine(runner->Forever());
    runner->StartCoroutine(runner->Parent());
    runner->StartCoroutine(runner->Until());
  }
  Runtime::Step();
  Routine unstarted = runner->Frames(3);
}

}  // namespace
}  // namespace engine
