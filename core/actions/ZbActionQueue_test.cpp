/*
 * Tests the scheduler, the action queue, and the waits and named operations that can be queued.
 * Most tests append to one shared log and compare it as a whole, so both the order and the absence
 * of calls are checked. Time is driven by hand: scheduler tests set and advance the wall clock,
 * wait tests run engine frames for a given span. Scripted actions complete only when told to, or
 * inside their start.
 */
#include "core/actions/ZbActionQueue.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/ComponentExtensions.h"
#include "core/actions/ReflectionAction.h"
#include "core/actions/ZbScheduler.h"
#include "core/config/ConfigBase.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/WallClock.h"
#include "engine/testing/EngineTest.h"

namespace {

using engine::WallClock;

// An action that records its calls and completes when the test says so (or at once).
class ScriptedAction : public QueuableAction {
 public:
  // Keeps a reference to the log, so the log must outlive the action and any late completion.
  ScriptedAction(std::string name, std::vector<std::string>& log, bool completeAtOnce = false)
      : name_(std::move(name)), log_(log), completeAtOnce_(completeAtOnce) {}
  void DoStart(OnComplete onComplete) override {
    log_.push_back(name_ + " start");
    // Stored before the at-once completion below, because Complete calls it from here.
    complete_ = std::move(onComplete);
    if (completeAtOnce_) Complete();
  }
  void Stop() override { log_.push_back(name_ + " stop"); }
  void OnDone() override { log_.push_back(name_ + " done"); }
  void Complete() {
    log_.push_back(name_ + " complete");
    // The callback is kept after use, so a test can report the same completion twice.
    if (complete_) complete_();
  }

 private:
  std::string name_;
  std::vector<std::string>& log_;
  bool completeAtOnce_;
  OnComplete complete_;
};

class ActionsTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    auto config = std::make_shared<ConfigBase>();
    config->debug = true;
    ConfigBase::SetInstance(config);
  }
  void TearDown() override {
    // The wall clock and the configuration are shared by the whole process, so they are put back
    // before the next test.
    WallClock::UseSystemClock();
    ConfigBase::ResetInstance();
    EngineTest::TearDown();
  }
  std::vector<std::string> log;
};

TEST_F(ActionsTest, ListenersDueInTheSameFrameFireNewestFirstAndOnce) {
  // With the clock set, time moves only through Advance, which makes the due times exact to the
  // tick.
  WallClock::SetUtcTicks(1'000 * WallClock::kTicksPerSecond, 0);
  engine::Ref<ZbScheduler> scheduler = ZbScheduler::instance();
  const int64_t now = WallClock::LocalNowTicks();
  // This listener and the next are both overdue at the first step; the one added last is called
  // first.
  scheduler->AddListener([this] { log.push_back("first"); }, now - 10);
  scheduler->AddListener([this] { log.push_back("second"); }, now - 5);
  scheduler->AddListener([this] { log.push_back("later"); }, now + WallClock::kTicksPerSecond);
  engine::Runtime::Step();
  EXPECT_EQ(log, (std::vector<std::string>{"second", "first"}));
  // One tick short of the due time nothing may fire. The Advance(1) below reaches it exactly, so a
  // listener is due at its time, not after it, and the extra step shows that it fires once.
  WallClock::Advance(WallClock::kTicksPerSecond - 1);
  engine::Runtime::Step();
  EXPECT_EQ(log.size(), 2u);
  WallClock::Advance(1);
  engine::Runtime::Step();
  engine::Runtime::Step();
  EXPECT_EQ(log, (std::vector<std::string>{"second", "first", "later"}));
  EXPECT_TRUE(scheduler->listeners.empty());
}

TEST_F(ActionsTest, AListenerAddedByACallbackWaitsForTheNextFrame) {
  WallClock::SetUtcTicks(1'000 * WallClock::kTicksPerSecond, 0);
  engine::Ref<ZbScheduler> scheduler = ZbScheduler::instance();
  const int64_t due = WallClock::LocalNowTicks();
  scheduler->AddListener(
      [this, scheduler, due] {
        log.push_back("outer");
        // The inner listener is already due when it is added, so only the rule about frames holds
        // it back. Without that rule, a callback that keeps adding due listeners could hold up a
        // frame without end.
        scheduler->AddListener([this] { log.push_back("inner"); }, due);
      },
      due);
  engine::Runtime::Step();
  EXPECT_EQ(log, (std::vector<std::string>{"outer"}));
  engine::Runtime::Step();
  EXPECT_EQ(log, (std::vector<std::string>{"outer", "inner"}));
}

TEST_F(ActionsTest, TheQueueRunsOneActionAtATimeInOrderAndSaysWhenItIsEmpty) {
  engine::Ref<ZbActionQueue> queue = ZbActionQueue::instance();
  auto a = std::make_shared<ScriptedAction>("A", log);
  auto b = std::make_shared<ScriptedAction>("B", log);
  queue->AddActionToExecution(a);
  queue->AddActionToExecution(b);
  // B is only queued, because A is still the current action.
  EXPECT_EQ(log, (std::vector<std::string>{"A start"}));
  EXPECT_FALSE(queue->IsEmpty());
  engine::LogCapture lines;
  // A's OnDone and B's start both happen inside this call, with no frame step between them.
  a->Complete();
  EXPECT_EQ(log, (std::vector<std::string>{"A start", "A complete", "A done", "B start"}));
  a->Complete();  // a second report of a finished action changes nothing
  // A's callback finds B as the current action and returns. If it were obeyed, B would be ended
  // early and the last line would be "B done".
  EXPECT_EQ(log.back(), "A complete");
  b->Complete();
  EXPECT_TRUE(queue->IsEmpty());
  EXPECT_EQ(log.back(), "B done");
  // Logged when the queue looks for a successor to B and finds none.
  EXPECT_TRUE(lines.Has("Empty action queue: Queue empty."));
}

TEST_F(ActionsTest, AnActionThatCompletesInsideItsStartLetsTheNextStartThere) {
  engine::Ref<ZbActionQueue> queue = ZbActionQueue::instance();
  // A goes from start to done inside this call, so nothing is running when B is added and B starts
  // from its own add.
  queue->AddActionToExecution(std::make_shared<ScriptedAction>("A", log, true));
  queue->AddActionToExecution(std::make_shared<ScriptedAction>("B", log, true));
  EXPECT_EQ(log, (std::vector<std::string>{"A start", "A complete", "A done", "B start", "B complete", "B done"}));
  EXPECT_TRUE(queue->IsEmpty());
}

TEST_F(ActionsTest, ClearingStopsTheRunningActionAndIgnoresItsLateCompletion) {
  engine::Ref<ZbActionQueue> queue = ZbActionQueue::instance();
  auto a = std::make_shared<ScriptedAction>("A", log);
  auto b = std::make_shared<ScriptedAction>("B", log);
  queue->AddActionToExecution(a);
  queue->AddActionToExecution(b);
  // B is dropped without a start or a stop, so the log never names it.
  queue->ClearActions();
  EXPECT_TRUE(queue->IsEmpty());
  // No action is current any more, so the report stops at the queue's callback and no "A done"
  // follows.
  a->Complete();
  EXPECT_EQ(log, (std::vector<std::string>{"A start", "A stop", "A complete"}));
}

TEST_F(ActionsTest, AQueuedWaitCompletesAfterItsTimeAndThenTheCallersCallbackRuns) {
  engine::Ref<engine::GameObject> go = engine::GameObject::Create("Waiter");
  engine::Ref<engine::Component> component = go->AddComponent<engine::Component>();
  engine::Ref<ZbActionQueue> queue = ZbActionQueue::instance();
  // Passed as the last run argument. The operation receives the queue's callback in its place, and
  // this one runs from OnDone, so it is called once, after the wait has been reported as finished.
  QueuableAction::OnComplete own = [this] { log.push_back("own"); };
  auto action = ReflectionAction::Create(ComponentExtensions::GetWaitAndExecuteParams(
      "WaitAndExecuteAction", "StopWaitAndExecuteAction", {component, 0.5f, own}, {component, std::any()}));
  ASSERT_NE(action, nullptr);
  queue->AddActionToExecution(std::shared_ptr<QueuableAction>(std::move(action)));
  EXPECT_TRUE(ComponentExtensions::HasStoredWait());
  // The two spans bracket the wait of 0.5: nothing has run at 0.4, and it is over by 0.6.
  engine::Runtime::RunFor(0.4f);
  EXPECT_TRUE(log.empty());
  engine::Runtime::RunFor(0.2f);
  EXPECT_EQ(log, (std::vector<std::string>{"own"}));
  EXPECT_TRUE(queue->IsEmpty());
  EXPECT_FALSE(ComponentExtensions::HasStoredWait());
}

TEST_F(ActionsTest, AWaitOfNoTimeCompletesAtOnceAndStoresNothing) {
  engine::Ref<engine::Component> component = engine::GameObject::Create("Waiter")->AddComponent<engine::Component>();
  // The callback runs inside this call and no wait is stored. The stop below therefore finds
  // nothing to stop and does not run its own callback, which leaves "now" as the only entry.
  ComponentExtensions::WaitAndExecuteAction(*component, 0.0f, [this] { log.push_back("now"); });
  EXPECT_EQ(log, (std::vector<std::string>{"now"}));
  EXPECT_FALSE(ComponentExtensions::HasStoredWait());
  ComponentExtensions::StopWaitAndExecuteAction(component.get(), [this] { log.push_back("stopped"); });
  EXPECT_EQ(log, (std::vector<std::string>{"now"}));
}

TEST_F(ActionsTest, StoppingARunningWaitStopsItAndRunsTheCallbackOnce) {
  engine::Ref<engine::Component> component = engine::GameObject::Create("Waiter")->AddComponent<engine::Component>();
  ComponentExtensions::WaitAndExecuteAction(*component, 1.0f, [this] { log.push_back("waited"); });
  engine::Runtime::RunFor(0.2f);
  // The first stop finds the stored wait and runs its callback; the second finds none and stays
  // silent.
  ComponentExtensions::StopWaitAndExecuteAction(component.get(), [this] { log.push_back("stopped"); });
  ComponentExtensions::StopWaitAndExecuteAction(component.get(), [this] { log.push_back("stopped"); });
  // Runs well past the wait's full second, so a wait that was still going would have logged
  // "waited".
  engine::Runtime::RunFor(1.5f);
  EXPECT_EQ(log, (std::vector<std::string>{"stopped"}));
}

TEST_F(ActionsTest, OnlyRegisteredOperationsThatTakeTheCompletionLastCanBeQueued) {
  // lastIsCompletion keeps its default of false. The count of 1 matches the one argument given
  // below, so the missing completion is the only reason for refusal.
  ReflectionAction::Operation noCompletion;
  noCompletion.parameterCount = 1;
  noCompletion.call = [](const std::any&, const std::vector<std::any>&) {};
  ReflectionAction::RegisterOperation("TestOps", "NoCompletion", noCompletion);
  ReflectionAction::Operation none;
  // Zero arguments match a count of zero, so only the check for at least one parameter refuses
  // this one; without it DoStart would take back() of an empty vector.
  none.parameterCount = 0;
  none.lastIsCompletion = true;
  ReflectionAction::RegisterOperation("TestOps", "NoParameters", none);
  struct Case {
    std::string type, run;
    size_t arguments;
  };
  // In order: no completion flag, no parameters, two names that were never registered, and an
  // operation given two arguments that is accepted with three further down. The names of real
  // functions show that a name leads only to the registry.
  const Case cases[] = {{"TestOps", "NoCompletion", 1},
                        {"TestOps", "NoParameters", 0},
                        {"TestOps", "system", 1},
                        {"std::filesystem", "remove_all", 1},
                        {"ComponentExtensions", "WaitAndExecuteAction", 2}};
  for (const Case& c : cases) {
    // A new capture for each case, so an error logged for an earlier one can't satisfy this check.
    engine::LogCapture lines;
    ReflectionAction::ActionBuilderParams params;
    params.typeName = c.type;
    params.runMethodName = c.run;
    params.runMethodParams.resize(c.arguments);
    EXPECT_EQ(ReflectionAction::Create(params), nullptr) << c.type << "." << c.run;
    EXPECT_TRUE(lines.Contains("Invalid builderParams")) << c.run;
  }
  // A stop operation that is not registered is a logged error, and nothing is called.
  engine::Ref<engine::Component> component = engine::GameObject::Create("Waiter")->AddComponent<engine::Component>();
  // Accepted although "Unknown" is not registered, since Create looks only at the run operation.
  // The action is never started; Stop alone brings out the error.
  auto action = ReflectionAction::Create(ComponentExtensions::GetWaitAndExecuteParams(
      "WaitAndExecuteAction", "Unknown", {component, 1.0f, std::any()}, {}));
  ASSERT_NE(action, nullptr);
  engine::LogCapture lines;
  action->Stop();
  EXPECT_TRUE(lines.Has(engine::LogLevel::Error, "ReflectionAction: no operation ComponentExtensions.Unknown"));
}

}  // namespace
