// Counts heap allocations to show that planning a body's strokes and playing its plan allocate
// nothing once warm. This test runs alone:
// This executable's global allocation functions are replaced by ones that forward to malloc and free
// and count while counting is switched on; every form (plain, array, sized, nothrow, aligned) is
// replaced so that allocation and release always meet in the same family, which the address
// sanitizer checks.
#include <cstdlib>
#include <new>
#include <optional>

#include <gtest/gtest.h>

#include "engine/Runtime.h"
#include "engine/testing/EngineTest.h"
#include "match/flight/MagnusForceAndAirResistanceSquaredBallFlight.h"
#include "match/flight/testing/FlightTestSupport.h"
#include "match/kinetic/KineticElementHit.h"
#include "match/player/PlayerAnimationsController.h"
#include "match/player/testing/PlayerBodyKit.h"
#include "match/table/Table.h"

namespace {

thread_local bool gCounting = false;
thread_local long gAllocations = 0;

void* Allocate(std::size_t size) {
  if (gCounting) ++gAllocations;
  void* p = std::malloc(size == 0 ? 1 : size);
  if (p == nullptr) throw std::bad_alloc();
  return p;
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
  if (gCounting) ++gAllocations;
  const std::size_t a = static_cast<std::size_t>(alignment);
  const std::size_t rounded = (size + a - 1) / a * a;
  void* p = std::aligned_alloc(a, rounded == 0 ? a : rounded);
  if (p == nullptr) throw std::bad_alloc();
  return p;
}

// Counts the allocations made while it lives.
class AllocationCounter {
 public:
  AllocationCounter() {
    gAllocations = 0;
    gCounting = true;
  }
  ~AllocationCounter() { gCounting = false; }
  long count() const { return gAllocations; }
};

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new(std::size_t size, std::align_val_t a) { return AllocateAligned(size, a); }
void* operator new[](std::size_t size, std::align_val_t a) { return AllocateAligned(size, a); }
void* operator new(std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
  try {
    return AllocateAligned(size, a);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
  try {
    return AllocateAligned(size, a);
  } catch (...) {
    return nullptr;
  }
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }

namespace {

using engine::Vector3;

class BodyAllocationTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    constants_.emplace(flight_testing::Vacuum);
    engine::Runtime::SetFrameRate(60);
    body_ = body_testing::MakeBody(-1, {0.0f, 0.0f, -2.0f});
    ball_ = body_testing::MakeBall();
    plans_.reserve(32);
    engine::Runtime::Step();
  }

  // One incoming ball across the half: planned, queued and played until the hit and a little after.
  void PlayBall(int i) {
    const float f = static_cast<float>(i % 9);
    const Vector3 landing(-0.7f + 0.175f * f, Table::tabletopy + 0.02f, -0.25f - 0.12f * f);
    body_testing::Launch(*ball_, body_testing::ShotTo(-1, landing, 0.45f + 0.02f * static_cast<float>(i % 5)), model_);
    body_.controller->CreateHitPlans(i % 2 == 0 ? body_.controller->hitAnimations : body_.controller->backHitAnimations,
                                     *body_.plan, *ball_, 0.1f, i % 3 == 0, plans_);
    const PlayerAnimationsController::HitPlan* chosen = body_.controller->ChooseHitPlan(plans_);
    if (chosen != nullptr) {
      body_.controller->AddHitAnimation(*body_.plan, *chosen, ball_, [this](KineticElementHit&) { ++hits_; });
    }
    for (int frame = 0; frame < 120 && body_.plan->Count() > 0; ++frame) engine::Runtime::Step();
    engine::Runtime::Run(3);
    // Back to the middle for the next ball.
    body_.plan->CancelAll(true);
    body_.body->transform()->SetPosition({0.0f, 0.0f, -2.0f});
    engine::Runtime::Step();
  }

  std::optional<flight_testing::ScopedFlightConstants> constants_;
  MagnusForceAndAirResistanceSquaredBallFlight model_;
  body_testing::Body body_;
  engine::Ref<PhysicsBall> ball_;
  std::vector<PlayerAnimationsController::HitPlan> plans_;
  int hits_ = 0;
};

TEST_F(BodyAllocationTest, PlanningAndPlayingAllocateNothingOnceWarm) {
  for (int i = 0; i < 90; ++i) PlayBall(i);  // every ball of the cycle once
  const int warmHits = hits_;
  long allocations = 0;
  {
    AllocationCounter counter;
    for (int i = 0; i < 180; ++i) PlayBall(i);
    allocations = counter.count();
  }
  EXPECT_EQ(allocations, 0);
  EXPECT_GT(hits_ - warmHits, 150);  // the balls were really struck
}

TEST_F(BodyAllocationTest, TheCounterSeesAllocations) {
  AllocationCounter counter;
  auto* p = new int(3);
  delete p;
  EXPECT_EQ(counter.count(), 1);
}

}  // namespace
