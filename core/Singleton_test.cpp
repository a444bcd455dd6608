#include "core/Singleton.h"

#include <string>

#include <gtest/gtest.h>

#include "core/SingleReadParam.h"
#include "engine/Services.h"
#include "engine/testing/EngineTest.h"

namespace {

class PlainCounter : public Singleton<PlainCounter> {
 public:
  static inline int constructed = 0;
  int value = 0;

 private:
  friend class Singleton<PlainCounter>;
  PlainCounter() { ++constructed; }
};

class InitCounter : public SingletonInit<InitCounter> {
 public:
  static inline int constructed = 0;
  static inline int inits = 0;
  static inline bool sawItselfInInit = false;
  void Init() override {
    ++inits;
    // The getter already answers this object while it initialises.
    sawItselfInInit = &InitCounter::instance() == this;
  }
  InitCounter() { ++constructed; }
};

TEST(SingletonTest, PlainCreatesOnceAndCallsNothingElse) {
  EXPECT_EQ(PlainCounter::constructed, 0);
  PlainCounter& a = PlainCounter::Instance();
  a.value = 7;
  EXPECT_EQ(&PlainCounter::instance(), &a);
  EXPECT_EQ(PlainCounter::instance().value, 7);
  EXPECT_EQ(PlainCounter::constructed, 1);
}

TEST(SingletonTest, InitRunsExactlyOnceOnTheFirstCall) {
  EXPECT_EQ(InitCounter::inits, 0);
  InitCounter& a = InitCounter::instance();
  EXPECT_EQ(&InitCounter::Instance(), &a);
  InitCounter::instance();
  EXPECT_EQ(InitCounter::constructed, 1);
  EXPECT_EQ(InitCounter::inits, 1);
  EXPECT_TRUE(InitCounter::sawItselfInInit);
}

TEST(SingleReadParamTest, ReadingClearsTheFlagButKeepsTheValue) {
  SingleReadParam<int> p;
  EXPECT_FALSE(p.isSet());
  EXPECT_EQ(p.param(), 0);
  p.param(5);
  EXPECT_TRUE(p.isSet());
  EXPECT_EQ(p.param(), 5);
  EXPECT_FALSE(p.isSet());
  EXPECT_EQ(p.param(), 5);
  SingleReadParam<std::string> s;
  s.param("screen");
  EXPECT_EQ(s.param(), "screen");
  EXPECT_FALSE(s.isSet());
}

// A plain singleton with something to override, and the test's own version of it.
class TickSource : public Singleton<TickSource> {
 public:
  static inline int made = 0;
  TickSource() { ++made; }
  virtual ~TickSource() = default;
  virtual int now() const { return 1; }
};
class StoppedTickSource : public TickSource {
 public:
  int now() const override { return 42; }
};

class Counted : public SingletonInit<Counted> {
 public:
  static inline int inits = 0;
  void Init() override { ++inits; }
};

class SingletonServicesTest : public engine::testing::EngineTest {};

TEST_F(SingletonServicesTest, AnInstancePutInReplacesTheDefaultUntilTheReset) {
  TickSource::made = 0;
  engine::Services::Put<TickSource>(std::make_shared<StoppedTickSource>());
  EXPECT_EQ(TickSource::instance().now(), 42);
  EXPECT_EQ(TickSource::made, 1);  // the test's own, no default beside it

  engine::Runtime::Reset();
  EXPECT_EQ(TickSource::instance().now(), 1);
  EXPECT_EQ(TickSource::made, 2);
  TickSource& kept = TickSource::instance();
  EXPECT_EQ(&TickSource::instance(), &kept);
  EXPECT_EQ(TickSource::made, 2);
  // The created default is gone with the next reset too.
  engine::Runtime::Reset();
  TickSource::instance();
  EXPECT_EQ(TickSource::made, 3);
}

TEST_F(SingletonServicesTest, InitRunsOnCreatedInstancesOnlyOncePerReset) {
  Counted::inits = 0;
  auto own = std::make_shared<Counted>();
  engine::Services::Put<Counted>(own);
  EXPECT_EQ(&Counted::instance(), own.get());
  EXPECT_EQ(Counted::inits, 0);  // used as it is

  engine::Runtime::Reset();
  Counted& created = Counted::instance();
  EXPECT_NE(&created, own.get());
  Counted::instance();
  EXPECT_EQ(Counted::inits, 1);
  engine::Runtime::Reset();
  Counted::instance();
  EXPECT_EQ(Counted::inits, 2);
}

// A slot whose class numbers what is put in force, and makes its instance its own way.
class Numbered : public Singleton<Numbered> {
 public:
  static inline int made = 0;
  int hooks = 0;
  int size = 0;
  void OnSetInstance() { ++hooks; }
  static std::shared_ptr<Numbered> MakeInstance() {
    ++made;
    auto numbered = std::make_shared<Numbered>();
    numbered->size = 12;
    return numbered;
  }
};
class BigNumbered : public Numbered {};

TEST_F(SingletonServicesTest, TheSlotPutsFindsAndTakesOutWithoutMaking) {
  Numbered::made = 0;
  EXPECT_FALSE(Numbered::HasInstance());
  EXPECT_EQ(Numbered::FindInstance(), nullptr);
  EXPECT_EQ(Numbered::made, 0);  // looking makes nothing

  // A subclass put in is found as the class, with the hook run once on it.
  auto own = std::make_shared<BigNumbered>();
  Numbered::SetInstance(own);
  EXPECT_EQ(Numbered::FindInstance(), own.get());
  EXPECT_EQ(&Numbered::instance(), own.get());
  EXPECT_EQ(own->hooks, 1);
  EXPECT_EQ(Numbered::made, 0);

  Numbered::SetInstance(nullptr);  // null takes it out
  EXPECT_FALSE(Numbered::HasInstance());
  Numbered::SetInstance(own);
  Numbered::ResetInstance();
  EXPECT_EQ(Numbered::FindInstance(), nullptr);
  EXPECT_EQ(own->hooks, 2);
  EXPECT_EQ(own.use_count(), 1);  // the slot let it go

  // The getter makes through MakeInstance, runs the hook on what it made, and keeps it.
  Numbered& made = Numbered::instance();
  EXPECT_EQ(made.size, 12);
  EXPECT_EQ(made.hooks, 1);
  EXPECT_EQ(&Numbered::Instance(), &made);
  EXPECT_EQ(Numbered::made, 1);

  // A reset empties the slot; the next use makes a new one.
  engine::Runtime::Reset();
  EXPECT_FALSE(Numbered::HasInstance());
  EXPECT_EQ(Numbered::instance().size, 12);
  EXPECT_EQ(Numbered::made, 2);
}

TEST_F(SingletonServicesTest, AnInstancePutWithSetInstanceIsNotInitialised) {
  Counted::inits = 0;
  auto own = std::make_shared<Counted>();
  Counted::SetInstance(own);
  EXPECT_EQ(&Counted::instance(), own.get());
  EXPECT_EQ(Counted::inits, 0);
  Counted::ResetInstance();
  EXPECT_NE(&Counted::instance(), own.get());
  EXPECT_EQ(Counted::inits, 1);
}

}  // namespace
