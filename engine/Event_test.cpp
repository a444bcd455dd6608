/*
 * Raises events while handlers are added, removed, disconnected or destroyed, and checks which
 * handlers ran and in what order. Handlers write to a log or counter captured by reference; a test
 * changes the list, raises again and compares, so both a missing and an extra call show up. The
 * first tests work with tokens, the next ones with connections that are moved, ended in mid-raise
 * or left behind by their event, and the last ones tie handlers to owners such as engine
 * components. Checks of size() beside the logs show that a handler has left the live count and was
 * not just silent.
 */
#include "engine/Event.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/testing/EngineTest.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

// The second Remove of the same token fails because the first took the entry out of the list.
// Tokens count up from 1, so the 0 returned for an empty handler cannot name a real one.
TEST(EventTest, HandlersRunInOrderAndTokensRemoveThem) {
  Event<int> e;
  std::vector<std::string> calls;
  auto a = e.Add([&](int v) { calls.push_back("a" + std::to_string(v)); });
  e.Add([&](int v) { calls.push_back("b" + std::to_string(v)); });
  e.Invoke(1);
  EXPECT_TRUE(e.Remove(a));
  EXPECT_FALSE(e.Remove(a));
  EXPECT_FALSE(e.Remove(999));
  e(2);
  EXPECT_THAT(calls, ElementsAre("a1", "b1", "b2"));
  EXPECT_EQ(e.size(), 1u);
  EXPECT_EQ(e.Add(nullptr), 0) << "an empty handler is not added";
}

// Invoke fixes its entry count before the first call, which is why the handler added in the first
// raise runs in the second. That second raise adds one more, which would wait for a third.
TEST(EventTest, ChangesDuringARaise) {
  Event<> e;
  std::vector<std::string> calls;
  Event<>::Token second = 0;
  e.Add([&] {
    calls.push_back("first");
    e.Remove(second);                          // removed before it runs: skipped
    e.Add([&] { calls.push_back("added"); });  // waits for the next raise
  });
  // The first handler reads this token by reference, because it is known only once the second
  // handler has been added.
  second = e.Add([&] { calls.push_back("second"); });
  e.Invoke();
  EXPECT_THAT(calls, ElementsAre("first"));
  calls.clear();
  e.Invoke();
  EXPECT_THAT(calls, ElementsAre("first", "added"));
}

TEST(EventTest, HandlerRemovingItselfAndClearing) {
  Event<const std::string&> e;
  int runs = 0;
  Event<const std::string&>::Token self = 0;
  self = e.Add([&](const std::string&) {
    ++runs;
    // This marks the entry dead, but its function object is freed only when the raise ends, so the
    // running handler does not destroy itself.
    e.Remove(self);
  });
  e.Invoke("x");
  e.Invoke("y");
  EXPECT_EQ(runs, 1);
  // Clear marks both entries dead while the raise is still at the first one. The second is then
  // skipped, so runs stays at 1, and the list is emptied when the raise ends.
  e.Add([&](const std::string&) { e.Clear(); });
  e.Add([&](const std::string&) { ++runs; });
  e.Invoke("z");
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(e.empty());
}

// Ways a connection ends; each must take its handler off the event and leave the others.
TEST(ScopedConnectionTest, EndingAConnectionRemovesOnlyItsHandler) {
  struct Case {
    const char* name;
    std::function<void(std::optional<ScopedConnection>&)> end;
  };
  const Case cases[] = {
      {"destroyed", [](std::optional<ScopedConnection>& c) { c.reset(); }},
      {"Disconnect", [](std::optional<ScopedConnection>& c) { c->Disconnect(); }},
      {"Disconnect twice",
       [](std::optional<ScopedConnection>& c) {
         c->Disconnect();
         c->Disconnect();
       }},
      {"assigned an empty one", [](std::optional<ScopedConnection>& c) { *c = ScopedConnection(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Event<int> e;
    std::vector<std::string> calls;
    e.Add([&](int v) { calls.push_back("plain" + std::to_string(v)); });
    std::optional<ScopedConnection> kept{e.Connect([&](int v) { calls.push_back("kept" + std::to_string(v)); })};
    std::optional<ScopedConnection> ended{e.Connect([&](int v) { calls.push_back("ended" + std::to_string(v)); })};
    EXPECT_TRUE(ended->connected());
    EXPECT_EQ(e.size(), 3u);
    e.Invoke(1);
    c.end(ended);
    // After the "destroyed" case the optional is empty, so it is tested before the connection in
    // it is asked.
    EXPECT_FALSE(ended && ended->connected());
    EXPECT_TRUE(kept->connected());
    EXPECT_EQ(e.size(), 2u);
    e.Invoke(2);
    EXPECT_THAT(calls, ElementsAre("plain1", "kept1", "ended1", "plain2", "kept2"));
  }
}

// A move leaves the source with token 0 and no slots, so ending the source afterwards cannot reach
// the handler that now belongs to the target.
TEST(ScopedConnectionTest, MovingAConnectionMovesTheHandlerLifetime) {
  Event<> e;
  int a = 0;
  int b = 0;
  ScopedConnection first = e.Connect([&] { ++a; });
  ScopedConnection moved(std::move(first));
  EXPECT_FALSE(first.connected()) << "a moved-from connection is empty";
  first = ScopedConnection();  // ending it leaves the handler
  first.Disconnect();
  e.Invoke();
  EXPECT_EQ(a, 1);
  EXPECT_TRUE(moved.connected());

  // Assigning over a live connection ends the old handler and keeps the new one.
  ScopedConnection other = e.Connect([&] { ++b; });
  // The assignment takes over the connection from other first and then ends the handler that moved
  // held, so the size goes from 2 to 1.
  moved = std::move(other);
  e.Invoke();
  EXPECT_EQ(a, 1) << "the handler assigned over is removed";
  EXPECT_EQ(b, 1);
  EXPECT_EQ(e.size(), 1u);

  // Connections kept in a growing vector (moved on reallocation) still end with it.
  {
    std::vector<ScopedConnection> list;
    // Each of the 20 handlers adds 1 to a, so one raise takes it from 1 to 21. A reallocation that
    // ended a moved connection would leave the sum short.
    for (int i = 0; i < 20; ++i) list.push_back(e.Connect([&] { ++a; }));
    e.Invoke();
    EXPECT_EQ(a, 21);
  }
  EXPECT_EQ(e.size(), 1u);
  e.Invoke();
  EXPECT_EQ(a, 21);
  // One raise each after the assignment, inside the block and after it: b counts all three, while
  // a stops at 21 once the vector is gone.
  EXPECT_EQ(b, 3);
}

TEST(ScopedConnectionTest, EventMovedOrDestroyedBeforeItsConnections) {
  int calls = 0;
  ScopedConnection first;
  ScopedConnection second;
  ScopedConnection outlived;
  Event<> target;
  {
    auto e = std::make_unique<Event<>>();
    first = e->Connect([&] { ++calls; });
    second = e->Connect([&] { calls += 10; });
    // Connections point to the shared handler list and not to the Event object, so handing the
    // list to target keeps them valid. The source is left without a list and makes a new one on
    // the next Connect.
    target = std::move(*e);                        // the connections follow their handlers
    outlived = e->Connect([&] { calls += 100; });  // the moved-from event still works
    e->Invoke();
    EXPECT_EQ(calls, 100);
  }  // destroyed before outlived
  EXPECT_FALSE(outlived.connected());
  outlived.Disconnect();  // nothing left to touch (ASan)
  EXPECT_TRUE(first.connected());
  target.Invoke();
  // 100 from the handler on the moved-from event, plus 1 and 10 from the two that went to target.
  // With second gone, the next raise adds just 1.
  EXPECT_EQ(calls, 111);
  second.Disconnect();
  EXPECT_EQ(target.size(), 1u);
  target.Invoke();
  EXPECT_EQ(calls, 112);
}

// Covers a connection ended by an earlier handler and one ended by its own handler, both within
// one raise. The two untouched handlers must run in both raises.
TEST(ScopedConnectionTest, DisconnectingDuringARaise) {
  Event<> e;
  std::vector<std::string> calls;
  std::optional<ScopedConnection> self;
  ScopedConnection later;
  const std::string text = "captured text that lives on the heap, not in the small buffer";
  ScopedConnection first = e.Connect([&] {
    calls.push_back("first");
    later.Disconnect();  // not run yet: skipped
  });
  // The text is captured by copy, so it lives inside the handler. Freeing the handler at once in
  // self.reset() would make the push_back after it read freed memory.
  self.emplace(e.Connect([&, text] {
    self.reset();           // ends its own connection while running
    calls.push_back(text);  // its captures stay valid until it returns
  }));
  later = e.Connect([&] { calls.push_back("later"); });
  ScopedConnection last = e.Connect([&] { calls.push_back("last"); });
  e.Invoke();
  EXPECT_THAT(calls, ElementsAre("first", text, "last"));
  EXPECT_EQ(e.size(), 2u);
  calls.clear();
  e.Invoke();
  EXPECT_THAT(calls, ElementsAre("first", "last"));
}

// With the owner removed outside a raise, Compact frees its handler, whose capture ends the
// "owned" connection. That nested Remove marks its entry dead and returns without compacting,
// since Compact counts itself as a raise; the outer loop then sees 2 live of 3 entries and goes
// round again.
TEST(ScopedConnectionTest, HandlerWhoseDestructionEndsAnotherConnection) {
  // A handler may own another handler's connection (through a capture): freeing the first one
  // re-enters the event while it tidies its list.
  for (const bool duringRaise : {false, true}) {
    SCOPED_TRACE(duringRaise ? "removed during a raise" : "removed outside a raise");
    Event<> e;
    std::vector<std::string> calls;
    auto owned = std::make_shared<std::optional<ScopedConnection>>();
    Event<>::Token owner = 0;
    owner = e.Add([&, owned] {
      calls.push_back("owner");
      if (duringRaise) e.Remove(owner);
    });
    e.Add([&] { calls.push_back("before"); });
    owned->emplace(e.Connect([&] { calls.push_back("owned"); }));
    // Leaves the copy captured by the owner handler as the last one, so freeing that handler is
    // what ends the connection.
    owned.reset();
    e.Add([&] { calls.push_back("after"); });
    if (duringRaise) {
      e.Invoke();
      // "owned" still runs here, because the removed owner handler, and with it the connection, is
      // freed after the raise.
      EXPECT_THAT(calls, ElementsAre("owner", "before", "owned", "after"));
    } else {
      EXPECT_TRUE(e.Remove(owner));
    }
    EXPECT_EQ(e.size(), 2u);
    calls.clear();
    e.Invoke();
    EXPECT_THAT(calls, ElementsAre("before", "after"));
  }
}

// The copy gets its own list with the same token numbers, so a token from the original removes the
// handler in the copy without touching the original.
TEST(ScopedConnectionTest, CopyOfAnEventTakesOnlyAddedHandlers) {
  Event<> e;
  std::vector<std::string> calls;
  const Event<>::Token token = e.Add([&] { calls.push_back("added"); });
  ScopedConnection c = e.Connect([&] { calls.push_back("connected"); });
  Event<> copy = e;
  copy.Invoke();
  EXPECT_THAT(calls, ElementsAre("added"));
  EXPECT_TRUE(copy.Remove(token)) << "tokens carry over";
  EXPECT_EQ(e.size(), 2u) << "the original is untouched";
}

// A component that listens to an event for as long as it lives.
class Listener : public Component {
 public:
  // Passing this as the owner stops calls as soon as the component is destroyed, while the stored
  // connection covers the handler until the memory is freed. The log is captured by reference and
  // must outlive the raises.
  void Listen(Event<int>& e, std::vector<std::string>& log) {
    connections.push_back(
        e.Connect(Ref<Object>(this), [this, &log](int v) { log.push_back(name() + std::to_string(v)); }));
  }
  std::vector<ScopedConnection> connections;
};

// Engine fixture for the owner tests, several of which create GameObjects or step the runtime.
class ScopedConnectionOwnerTest : public testing::EngineTest {};

TEST_F(ScopedConnectionOwnerTest, DestroyedComponentIsNotCalled) {
  Event<int> e;
  std::vector<std::string> log;
  Ref<Listener> a = GameObject::Create("a")->AddComponent<Listener>();
  Ref<Listener> b = GameObject::Create("b")->AddComponent<Listener>();
  a->Listen(e, log);
  b->Listen(e, log);
  e.Invoke(1);
  Object::DestroyImmediate(a->gameObject());
  // Its memory lives until the end of the frame, but it is gone: no call.
  e.Invoke(2);
  EXPECT_THAT(log, ElementsAre("a1", "b1", "b2"));
  // The raise before this has already dropped a's entry, so the connection finds no token to
  // remove and the count stays at 1.
  Runtime::Step();  // frees a, and its connection with it
  EXPECT_EQ(e.size(), 1u);
  e.Invoke(3);
  EXPECT_THAT(log, ElementsAre("a1", "b1", "b2", "b3"));
}

// The owner is checked right before each handler's call, not once at the start of the raise, so a
// destruction by an earlier handler takes effect at once.
TEST_F(ScopedConnectionOwnerTest, ComponentDestroyedByAnEarlierHandlerOfTheSameRaise) {
  Event<int> e;
  std::vector<std::string> log;
  Ref<Listener> victim = GameObject::Create("victim")->AddComponent<Listener>();
  ScopedConnection killer = e.Connect([&](int) { Object::DestroyImmediate(victim); });
  victim->Listen(e, log);
  e.Invoke(1);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(e.size(), 1u) << "the dead owner's handler is dropped";
  Runtime::Step();
  e.Invoke(2);
  EXPECT_TRUE(log.empty());
}

// Here the owner is a plain struct that the event knows nothing about; its connections alone end
// the handler. In the second half the event goes first, and the weak pointer in the connection
// finds no list.
TEST_F(ScopedConnectionOwnerTest, PlainOwnerAndEventDyingInEitherOrder) {
  struct Owner {
    std::vector<ScopedConnection> connections;
  };
  std::vector<std::string> log;
  auto e = std::make_unique<Event<int>>();
  auto owner = std::make_unique<Owner>();
  owner->connections.push_back(e->Connect([&](int v) { log.push_back("owner" + std::to_string(v)); }));
  e->Invoke(1);
  owner.reset();
  e->Invoke(2);
  EXPECT_THAT(log, ElementsAre("owner1"));
  EXPECT_TRUE(e->empty());

  owner = std::make_unique<Owner>();
  owner->connections.push_back(e->Connect([&](int v) { log.push_back("owner" + std::to_string(v)); }));
  e.reset();
  owner.reset();  // after its event: ASan checks nothing freed is touched
  EXPECT_THAT(log, ElementsAre("owner1"));
}

// Connect tests the handler and the owner before it touches the list, so nothing is stored and the
// event stays empty.
TEST_F(ScopedConnectionOwnerTest, ConnectGivesAnEmptyConnectionForNothingToCall) {
  Event<int> e;
  Ref<Listener> gone = GameObject::Create("gone")->AddComponent<Listener>();
  Object::DestroyImmediate(gone);
  EXPECT_FALSE(e.Connect(nullptr).connected());
  EXPECT_FALSE(e.Connect(Ref<Object>(gone), [](int) {}).connected());
  EXPECT_TRUE(e.empty());
}

}  // namespace
}  // namespace engine
