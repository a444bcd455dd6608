// Counts heap allocations to show that a stroke allocates nothing once warm: its shot parameters,
// its launch searches, its recorded flight and the frames that play it. This test runs alone,
// because it counts every allocation of the process, on every thread, at the allocator itself:
// under the address sanitizer through its allocation hooks, otherwise by replacing malloc and
// its siblings (which operator new in all its forms ends in).
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <optional>
#include <random>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/testing/EngineTest.h"
#include "engine/testing/ProcessAllocationCounter.h"
#include "match/ball/PhysicsBall.h"
#include "match/ball/RallyContext.h"
#include "match/flight/FlightPool.h"
#include "match/flight/FlightSequence.h"
#include "match/flight/FlightSimulator.h"
#include "match/flight/MagnusForceAndAirResistanceSquaredBallFlight.h"
#include "match/flight/TableIntersectionSearch.h"
#include "match/flight/testing/FlightTestSupport.h"
#include "match/shot/FlightInitialConditionsSearch.h"
#include "match/shot/HitParamsDB.h"

namespace {

using engine::Vector3;
using Search = FlightInitialConditionsSearch;

// One stroke: where the ball is met, where it is aimed, and the swipe that drives the shot table.
struct Launch {
  Vector3 start;
  Vector3 target;
  float power;
  float quality;
  bool serve;
};

// A seeded table of launches: serves from behind the near end line, rally strokes from anywhere
// over and behind the near half, aimed anywhere on the far half.
std::vector<Launch> Launches(unsigned seed, int count) {
  std::mt19937 rng(seed);
  auto uniform = [&rng](float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); };
  std::vector<Launch> launches;
  for (int i = 0; i < count; ++i) {
    Launch l;
    l.serve = i % 3 == 0;
    l.start = l.serve ? Vector3(uniform(-0.6f, 0.6f), uniform(1.0f, 1.3f), uniform(-1.75f, -1.45f))
                      : Vector3(uniform(-0.7f, 0.7f), uniform(0.8f, 1.3f), uniform(-3.2f, -0.6f));
    l.target = {uniform(-0.6f, 0.6f), 0.0f, uniform(0.3f, 1.2f)};
    l.power = uniform(0.0f, 1.0f);
    l.quality = uniform(0.0f, 3.0f);
    launches.push_back(l);
  }
  return launches;
}

class RallyAllocationTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    constants_.emplace();
    engine::Runtime::SetFrameRate(30);
    engine::Ref<engine::GameObject> object = engine::GameObject::Create("Ball");
    object->AddComponent<engine::Rigidbody>()->mass = 0.0027f;
    object->AddComponent<engine::SphereCollider>()->radius = 0.02f;
    ball_ = object->AddComponent<PhysicsBall>();
    ball_->ballHitTableSounds = {"ball-hits-the-table-long-clip-name"};
    ball_->ballHitFloorSounds = {"ball-hits-the-floor-long-clip-name"};
    ball_->onContactsQueued = [this](MatchBall& b) { contacts_ += static_cast<int>(b.contacts().size()); };
    engine::Ref<engine::GameObject> floor = engine::GameObject::Create("Floor");
    floor->AddComponent<engine::PlaneCollider>();
    db_ = HitParamsDB::instance();
    search_.SetOwnedFlight(std::make_unique<MagnusForceAndAirResistanceSquaredBallFlight>());
    search_.velocityMagnitudeBoundaries = {0, 25, 0};
    search_.heightBoundaries = {0, 10, 0};
  }

  // A whole stroke as a player makes it, then its flight played to its end and a few frames of
  // the free ball.
  void PlayStroke(const Launch& l) {
    const HitParamsDB::Hit* hit = db_->GetHit(l.serve ? HitParamsDB::HitType::Serve : HitParamsDB::HitType::TopspinHit);
    const HitParamsDB::HitParams hp = hit->GetHitParams(l.power, l.quality, 3);
    const float dt = l.serve ? 0.01f : 0.1f;
    search_.symDeltaTime = dt;
    search_.Setup(Vector3(l.target.x - l.start.x, 0.0f, l.target.z - l.start.z).normalized(), l.start);
    const float h0 = hp.heightAboveNet;
    float h = h0;
    float angle = 0.0f;
    Search::MaxResult r;
    for (int i = 0; i < 3; ++i) {
      angle = Search::GetAngle(h, 0.02f, l.start);
      r = search_.FindMaxAcceptableVelocity(angle, hp.spin, Search::OptimumSearchType::SearchMin, l.serve);
      if (hp.shouldMissShot || r.simResult.resultClasification == Search::SimResultClasification::In) break;
      h = h0 + std::fabs(h0) * static_cast<float>(1 << i);
    }
    const float vmax =
        search_.FindMaxAcceptableVelocity(angle, hp.spin, Search::OptimumSearchType::SearchMax, l.serve).magnitude;
    const FlightParams launch =
        search_.GetInitialConditions(r.magnitude + hp.strength * (vmax - r.magnitude), angle, hp.spin);
    auto sim = FlightSimulator::SequenceSimulationParams::DefaultRecordFlightParams(launch, search_.symFlight);
    sim.deltaTime = dt;
    ball_->SetPosition(launch.position);
    ball_->rally().simulator.FillFlightSequence(ball_->flightSequence, sim);
    ball_->flightSequence.Reset();
    ball_->SetKinematic(true);
    ball_->rally().tableIntersection.FindIntersectionsWithTable(launch.position, launch.velocity, 1.0f, 0.2f);
    ++strokes_;
    for (int frame = 0; frame < 200 && ball_->flightSequence.isActive(); ++frame) engine::Runtime::Step();
    engine::Runtime::Run(3);
  }

  std::optional<flight_testing::ScopedFlightConstants> constants_;
  std::shared_ptr<HitParamsDB> db_;
  Search search_;
  engine::Ref<PhysicsBall> ball_;
  int contacts_ = 0;
  int strokes_ = 0;
};

TEST_F(RallyAllocationTest, NewStrokesAllocateNothingOnceWarm) {
  ASSERT_TRUE(db_) << "the authored shot table (TT_ASSETS_DIR)";
  engine::Random::InitState(22);
  for (const Launch& l : Launches(1, 12)) PlayStroke(l);
  const int warmContacts = contacts_;
  // Launches never flown before: other points, aims, speeds and spins.
  const std::vector<Launch> fresh = Launches(2, 90);
  long allocations = 0;
  {
    AllocationCounter counter;
    for (const Launch& l : fresh) PlayStroke(l);
    allocations = counter.count();
  }
  EXPECT_EQ(allocations, 0);
  EXPECT_GT(contacts_ - warmContacts, 90);  // the strokes were really played
}

TEST_F(RallyAllocationTest, LongestHopsAndMostStagesAllocateNothingOnceWarm) {
  // A warm-up of short flights only; then flights of the most steps a hop may take (a ball that
  // never comes down) and of the most stages (bounces on the table until the hop limit).
  FlightSequence& sequence = ball_->flightSequence;
  MagnusForceAndAirResistanceSquaredBallFlight model;
  FlightParams shortFlight;
  shortFlight.position = {0, 0.2f, -2.0f};
  auto sim = FlightSimulator::SequenceSimulationParams::DefaultRecordFlightParams(shortFlight, &model);
  ball_->rally().simulator.FillFlightSequence(sequence, sim);
  ASSERT_EQ(sequence.stageCount(), 1);

  // Without gravity a ball sent up never comes down.
  FlightParams upward;
  upward.position = {0, 1.0f, -1.0f};
  upward.velocity = {0, 1.0f, 0};
  FlightParams bouncing;
  bouncing.position = {0, 1.2f, -0.6f};
  bouncing.velocity = {0.3f, 0, 0};
  long allocations = 0;
  {
    AllocationCounter counter;
    for (int i = 0; i < 3; ++i) {
      engine::Physics::gravity = Vector3::zero();
      sim.startParams = upward;
      ball_->rally().simulator.FillFlightSequence(sequence, sim);
      EXPECT_EQ(sequence.stageCount(), 1);
      EXPECT_GT(sequence.flightDuration(), sim.deltaTime * static_cast<float>(sim.maxIterations));
      engine::Physics::ResetSettings();
      sim.startParams = bouncing;
      ball_->rally().simulator.FillFlightSequence(sequence, sim);
      EXPECT_EQ(sequence.stageCount(), sim.maxHops);
    }
    allocations = counter.count();
  }
  EXPECT_EQ(allocations, 0);
}

TEST_F(RallyAllocationTest, TheCounterSeesEveryFormOnEveryThread) {
  struct Form {
    const char* what;
    void (*allocate)();
  };
  const Form forms[] = {
      {"new", [] { delete static_cast<int*>(Keep(new int(3))); }},
      {"new[]", [] { delete[] static_cast<int*>(Keep(new int[4])); }},
      {"nothrow new", [] { ::operator delete(Keep(::operator new(8, std::nothrow))); }},
      {"aligned new",
       [] { ::operator delete (Keep(::operator new (64, std::align_val_t{64})), std::align_val_t{64}); }},
      {"vector", [] { Keep(std::vector<int>(10).data()); }},
      {"malloc", [] { std::free(Keep(std::malloc(16))); }},
      {"calloc", [] { std::free(Keep(std::calloc(4, 4))); }},
      {"aligned_alloc", [] { std::free(Keep(std::aligned_alloc(64, 64))); }},
  };
  for (const Form& form : forms) {
    AllocationCounter counter;
    form.allocate();
    EXPECT_GE(counter.count(), 1) << form.what;
  }

  std::atomic<bool> go{false};
  std::atomic<bool> done{false};
  std::thread other([&] {
    while (!go) std::this_thread::yield();
    delete static_cast<int*>(Keep(new int(5)));
    done = true;
  });
  long count = 0;
  {
    AllocationCounter counter;
    go = true;
    while (!done) std::this_thread::yield();
    count = counter.count();
  }
  other.join();
  EXPECT_GE(count, 1);
}

}  // namespace
