/*
 * Checks which backend a Bridge getter hands out: one put into the services, or one made by the
 * seam on first use. The fixture fills the seam before each of its tests and clears it afterwards,
 * because an engine reset leaves it in place.
 */
#include "core/Bridge.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Seam.h"
#include "engine/Services.h"
#include "engine/testing/EngineTest.h"

namespace {

class Vibrator : public Bridge<Vibrator> {
 public:
  virtual ~Vibrator() = default;
  virtual std::string name() const = 0;
  virtual void Vibrate(int ms) = 0;
};

class LocalVibrator : public Vibrator {
 public:
  // Static, so it counts backends made across resets: 1 after the first use, 2 after the reset.
  static inline int made = 0;
  LocalVibrator() { ++made; }
  std::string name() const override { return "local"; }
  void Vibrate(int ms) override { buzzes.push_back(ms); }
  std::vector<int> buzzes;
};

class FailingVibrator : public Vibrator {
 public:
  std::string name() const override { return "failing"; }
  void Vibrate(int) override {}
};

class BridgeTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    LocalVibrator::made = 0;
    Seam<Vibrator::Backend>::Emplace([] { return std::make_shared<LocalVibrator>(); });
  }
  void TearDown() override {
    // The death test needs an empty seam, so the registration must not outlast this fixture.
    Seam<Vibrator::Backend>::Reset();
    EngineTest::TearDown();
  }
};

TEST_F(BridgeTest, TheChosenBackendIsMadeOnFirstUseAndKeptUntilTheReset) {
  EXPECT_EQ(LocalVibrator::made, 0);
  Vibrator& first = Vibrator::instance();
  EXPECT_EQ(first.name(), "local");
  first.Vibrate(30);
  EXPECT_EQ(&Vibrator::instance(), &first);
  EXPECT_EQ(LocalVibrator::made, 1);
  EXPECT_EQ(engine::Services::Find<Vibrator>().get(), &first);

  // The maker stays across the reset; the backend does not.
  engine::Runtime::Reset();
  auto* again = dynamic_cast<LocalVibrator*>(&Vibrator::instance());
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(LocalVibrator::made, 2);
  // The earlier buzz of 30 is gone, so this is a new object and not the old one kept.
  EXPECT_TRUE(again->buzzes.empty());
}

TEST_F(BridgeTest, ABackendPutInWinsAndTheChosenOneReturnsAfterTheReset) {
  engine::Services::Put<Vibrator>(std::make_shared<FailingVibrator>());
  EXPECT_EQ(Vibrator::instance().name(), "failing");
  // The slot answered first, so the maker was not called.
  EXPECT_EQ(LocalVibrator::made, 0);
  engine::Runtime::Reset();
  EXPECT_EQ(Vibrator::instance().name(), "local");
}

// Uses no fixture, so no maker is registered and the getter reaches its abort, which the death
// test runs in a child process.
TEST(BridgeDeathTest, WithoutABackendTheGetterStopsTheProgramSayingWhy) {
  EXPECT_DEATH(Vibrator::instance(), "No backend for .*Vibrator: its module's registration sets one");
}

}  // namespace
