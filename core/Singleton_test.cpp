#include "core/Singleton.h"

#include <gtest/gtest.h>

#include <string>

#include "core/SingleReadParam.h"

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

}  // namespace
