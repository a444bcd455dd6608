// Counts heap allocations to show that rally code allocates nothing once warm. This test runs alone:
// This executable's global allocation functions are replaced by ones that forward to malloc and free
// and count while counting is switched on; every form (plain, array, sized, nothrow, aligned) is
// replaced so that allocation and release always meet in the same family, which the address
// sanitizer checks.
#include <cstdlib>
#include <new>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/testing/EngineTest.h"
#include "match/ball/PhysicsBall.h"
#include "match/flight/FlightPool.h"
#include "match/flight/FlightSimulator.h"
#include "match/flight/MagnusForceAndAirResistanceSquaredBallFlight.h"
#include "match/flight/TableIntersectionSearch.h"
#include "match/flight/testing/FlightTestSupport.h"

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

class RallyAllocationTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Runtime::SetFrameRate(30);
    engine::Ref<engine::GameObject> object = engine::GameObject::Create("Ball");
    object->AddComponent<engine::Rigidbody>()->mass = 0.0027f;
    object->AddComponent<engine::SphereCollider>()->radius = 0.02f;
    ball_ = object->AddComponent<PhysicsBall>();
    ball_->ballHitTableSounds = {"ball-hits-the-table-long-clip-name"};
    ball_->ballHitFloorSounds = {"ball-hits-the-floor-long-clip-name"};
    ball_->onCollision = [this](MatchBall&, const Vector3&, const Vector3&, HitObjectTag) { ++contacts_; };
    engine::Ref<engine::GameObject> floor = engine::GameObject::Create("Floor");
    floor->AddComponent<engine::PlaneCollider>();
  }

  // One shot from a varying launch: searched ahead, recorded and played to its end, then a few
  // frames of the free ball.
  void PlayShot(int i) {
    FlightParams launch;
    const float f = static_cast<float>(i % 7);
    launch.position = {-0.4f + 0.1f * f, 0.9f + 0.02f * f, -1.5f};
    launch.velocity = {0.1f * (f - 3.0f), 1.2f + 0.1f * f, 6.5f + 0.2f * f};
    launch.angularVelocity = {10.0f * (f - 2.0f), 3.0f, 0.0f};
    auto sim = FlightSimulator::SequenceSimulationParams::DefaultRecordFlightParams(launch, &model_);
    sim.deltaTime = i % 2 == 0 ? 0.01f : 0.1f;
    ball_->SetPosition(launch.position);
    FlightSimulator::instance().FillFlightSequence(ball_->flightSequence, sim);
    ball_->flightSequence.Reset();
    ball_->SetKinematic(true);
    TableIntersectionSearch::instance().FindIntersectionsWithTable(launch.position, launch.velocity, 1.0f, 0.2f);
    for (int frame = 0; frame < 200 && ball_->flightSequence.isActive(); ++frame) engine::Runtime::Step();
    engine::Runtime::Run(5);
  }

  flight_testing::ScopedFlightConstants constants_;
  MagnusForceAndAirResistanceSquaredBallFlight model_;
  engine::Ref<PhysicsBall> ball_;
  int contacts_ = 0;
};

TEST_F(RallyAllocationTest, ShotsAllocateNothingOnceWarm) {
  for (int i = 0; i < 14; ++i) PlayShot(i);  // every launch once at both steps
  const int warmContacts = contacts_;
  long allocations = 0;
  {
    AllocationCounter counter;
    for (int i = 0; i < 140; ++i) PlayShot(i);
    allocations = counter.count();
  }
  EXPECT_EQ(allocations, 0);
  EXPECT_GT(contacts_ - warmContacts, 140);  // the shots were really played
}

TEST_F(RallyAllocationTest, TheCounterSeesAllocations) {
  AllocationCounter counter;
  auto* p = new int(3);
  delete p;
  std::vector<int> v(10);
  EXPECT_EQ(counter.count(), 2);
}

}  // namespace
