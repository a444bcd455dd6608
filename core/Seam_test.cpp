#include "core/Seam.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Runtime.h"
#include "engine/testing/EngineTest.h"

namespace {

// What the seams' implementations say when they are dropped, in order.
std::vector<std::string>& Dropped() {
  static std::vector<std::string> dropped;
  return dropped;
}

class Greeter {
 public:
  virtual ~Greeter() { Dropped().push_back("greeter"); }
  virtual std::string Greet() const { return "hello"; }
};

class LoudGreeter : public Greeter {
 public:
  explicit LoudGreeter(std::string name) : name_(std::move(name)) {}
  ~LoudGreeter() override { Dropped().push_back("loud " + name_); }
  std::string Greet() const override { return "HELLO " + name_; }

 private:
  std::string name_;
};

// A seam that is one function, told apart from another of the same signature by its type.
struct Counter : SeamCall<int()> {
  using SeamCall::SeamCall;
};
struct OtherCounter : SeamCall<int()> {
  using SeamCall::SeamCall;
};

// Says its name when dropped; one type per registration below.
template <int N>
struct Marked {
  explicit Marked(std::string name) : name(std::move(name)) {}
  ~Marked() { Dropped().push_back(name); }
  std::string name;
};

class SeamTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    mark_ = SeamRegistry::levelCount();
    Dropped().clear();
  }
  void TearDown() override {
    // The test's own levels go; the program's registrations stay.
    SeamRegistry::UnregisterTo(mark_);
    Seam<Greeter>::Reset();
    Seam<Counter>::Reset();
    Seam<OtherCounter>::Reset();
    EngineTest::TearDown();
  }
  size_t mark_ = 0;
};

TEST_F(SeamTest, ASlotHoldsOneImplementationUntilItIsReset) {
  EXPECT_FALSE(Seam<Greeter>::HasValue());
  EXPECT_EQ(Seam<Greeter>::Find(), nullptr);

  LoudGreeter& loud = Seam<Greeter>::Emplace<LoudGreeter>("ann");
  EXPECT_EQ(Seam<Greeter>::Find(), &loud);
  EXPECT_EQ(Seam<Greeter>::Value().Greet(), "HELLO ann");

  // A second emplace drops the first; an engine reset keeps the registration.
  Seam<Greeter>::Emplace();
  EXPECT_EQ(Dropped(), (std::vector<std::string>{"loud ann", "greeter"}));
  engine::Runtime::Reset();
  ASSERT_TRUE(Seam<Greeter>::HasValue());
  EXPECT_EQ(Seam<Greeter>::Value().Greet(), "hello");

  Seam<Greeter>::Reset();
  EXPECT_FALSE(Seam<Greeter>::HasValue());
}

TEST_F(SeamTest, AShareTakenBeforeAnOverridePutsThePreviousImplementationBack) {
  Seam<Greeter>::Emplace<LoudGreeter>("kept");
  const Seam<Greeter>::Handle before = Seam<Greeter>::Share();
  Seam<Greeter>::Emplace<LoudGreeter>("test");
  EXPECT_EQ(Seam<Greeter>::Value().Greet(), "HELLO test");
  Seam<Greeter>::Reset(before);
  EXPECT_EQ(Seam<Greeter>::Value().Greet(), "HELLO kept");
  Seam<Greeter>::Reset(nullptr);
  EXPECT_FALSE(Seam<Greeter>::HasValue());
}

TEST_F(SeamTest, FunctionSeamsOfOneSignatureHaveSlotsOfTheirOwn) {
  int calls = 0;
  Seam<Counter>::Emplace([&calls] { return ++calls; });
  Seam<OtherCounter>::Emplace([] { return 40; });
  EXPECT_EQ(Seam<Counter>::Value()(), 1);
  EXPECT_EQ(Seam<Counter>::Value()(), 2);
  EXPECT_EQ(Seam<OtherCounter>::Value()(), 40);
  Seam<Counter>::Reset();
  EXPECT_EQ(Seam<Counter>::Find(), nullptr);
  EXPECT_EQ(Seam<OtherCounter>::Value()(), 40);
}

TEST_F(SeamTest, LevelsUnregisterInReverseOfTheirRegistration) {
  SeamRegistry::OpenLevel("low");
  Seam<Marked<1>>::Emplace("low first");
  Seam<Marked<2>>::Emplace("low second");
  SeamRegistry::OpenLevel("high");
  Seam<Marked<3>>::Emplace("high first");
  Seam<Marked<4>>::Emplace("high second");
  // Filled again by a later level, a seam still belongs to the level that filled it first.
  Seam<Marked<1>>::Emplace("low first, again");
  EXPECT_EQ(Dropped(), std::vector<std::string>{"low first"});
  Dropped().clear();
  const std::vector<std::string> levels = SeamRegistry::levels();
  ASSERT_GE(levels.size(), 2u);
  EXPECT_EQ(levels[levels.size() - 2], "low");
  EXPECT_EQ(levels.back(), "high");

  SeamRegistry::UnregisterTo(mark_);
  EXPECT_EQ(Dropped(), (std::vector<std::string>{"high second", "high first", "low second", "low first, again"}));
  EXPECT_EQ(SeamRegistry::levelCount(), mark_);
  EXPECT_FALSE(Seam<Marked<1>>::HasValue());
  EXPECT_FALSE(Seam<Marked<4>>::HasValue());
}

TEST_F(SeamTest, ASeamEmptiedBeforeTheTearDownIsNotEmptiedAgainAndARegistrationAfterItCounts) {
  SeamRegistry::OpenLevel("module");
  Seam<Marked<5>>::Emplace("early");
  Seam<Marked<6>>::Emplace("late");
  Seam<Marked<5>>::Reset();
  SeamRegistry::UnregisterTo(mark_);
  EXPECT_EQ(Dropped(), (std::vector<std::string>{"early", "late"}));

  // Registering again after the tear-down fills and unregisters the same way.
  Dropped().clear();
  SeamRegistry::OpenLevel("module");
  Seam<Marked<5>>::Emplace("early");
  Seam<Marked<6>>::Emplace("late");
  SeamRegistry::UnregisterTo(mark_);
  EXPECT_EQ(Dropped(), (std::vector<std::string>{"late", "early"}));
}

}  // namespace
