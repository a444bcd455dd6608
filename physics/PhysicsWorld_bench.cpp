// The world's frame step side by side with Box2D 2.4 on the same scenes, in one run and the same
// units: a step of 1/60 s, balls as circles, the same closed table of four cushions (Box2D: one
// loop round the table, wound clockwise so that its one-sided edges face the inside, whose
// edges its broad phase keeps apart; ours: one chain per rail), no gravity in the table's plane.
// Every run checks, outside the timed part, that all balls are still on the table in both. Ours steps with
// maxCollisionSubsteps 9 and the cloth's friction; Box2D with its default iterations (8 velocity, 3 position) and a
// linear damping for the cloth. Scenes: a 16-ball break, a settled rack (every ball touching, at rest), and breaks of
// 100 and 1,000 balls put into the worlds in a shuffled order. Each iteration replays the scene's first 120 steps from
// the same start, so every engine steps the same stretch of play; the start is set up outside the timed part.
//
// Counters: ns_per_step; allocs_per_step (operator new, counted once warm; Box2D's own blocks
// come from malloc through b2Alloc, which the counter does not see); for ours also
// passes_per_frame and the collision statistics per step.

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/testing/BenchAllocations.h"
#include "physics/CollisionDetection.h"
#include "physics/PhysicsWorld.h"
#include "physics/Shape.h"

namespace {

using engine::Vector3;
using namespace ZbPhysics;

constexpr float kRadius = 0.0286f;
constexpr float kMass = 0.17f;
constexpr float kStep = 1.0f / 60.0f;
constexpr int kSteps = 120;

// A rack of n balls in a triangle (the apex first), a cue ball struck at the apex, on a table
// twice as long as wide that leaves the rack room around it.
struct Scene {
  std::vector<Vector3> positions;  // [0] is the cue ball
  Vector3 cueVelocity;
  float halfWidth = 0.635f;
  float halfLength = 1.27f;
  std::vector<int> order;  // insertion order of the bodies

  static Scene Rack(int balls, bool settled, bool shuffled) {
    Scene s;
    const float gap = settled ? 0.0f : 0.0001f;
    const float spacing = 2.0f * kRadius + gap;
    int rows = 0;
    while (rows * (rows + 1) / 2 < balls) ++rows;
    const float rackWidth = spacing * static_cast<float>(rows);
    s.halfWidth = std::max(0.635f, rackWidth * 1.25f);
    s.halfLength = 2.0f * s.halfWidth;
    s.positions.push_back({0.0f, 0.0f, -s.halfLength * 0.5f});
    for (int row = 0, placed = 0; row < rows && placed < balls; ++row) {
      for (int i = 0; i <= row && placed < balls; ++i, ++placed) {
        s.positions.push_back({spacing * (static_cast<float>(i) - 0.5f * static_cast<float>(row)), 0.0f,
                               spacing * 0.8660254f * static_cast<float>(row)});
      }
    }
    s.cueVelocity = settled ? Vector3::zero() : Vector3(0.04f, 0.0f, 7.0f);
    s.order.resize(s.positions.size());
    std::iota(s.order.begin(), s.order.end(), 0);
    if (shuffled) std::shuffle(s.order.begin(), s.order.end(), std::mt19937(17));
    return s;
  }

  // Counter-clockwise seen from above with x to the right and z up.
  std::vector<Vector3> Corners() const {
    return {{-halfWidth, 0, -halfLength},
            {halfWidth, 0, -halfLength},
            {halfWidth, 0, halfLength},
            {-halfWidth, 0, halfLength}};
  }

  // Whether a ball's centre lies within the cushions.
  bool OnTable(float x, float z) const { return std::fabs(x) < halfWidth && std::fabs(z) < halfLength; }
};

class Ours {
 public:
  explicit Ours(const Scene& scene) : scene_(scene) {
    world_.maxCollisionSubsteps = 9;
    world_.worldConstants.floorPhysicsDefinitions->dynamicFrictionCoefficient = 0.2f;
    world_.worldConstants.floorPhysicsDefinitions->rollingFrictionCoefficient = 0.01f;
    auto ballMaterial = std::make_shared<PhysicsBodyDefinition>();
    ballMaterial->restitutionCoefficient = 0.93f;
    ballMaterial->dynamicFrictionCoefficient = 0.06f;
    auto cushionMaterial = std::make_shared<PhysicsBodyDefinition>();
    cushionMaterial->restitutionCoefficient = 0.75f;
    cushionMaterial->coefficientOfRestitutionPriority = 1;
    balls_.resize(scene.positions.size());
    for (int index : scene.order) {
      auto ball = std::make_shared<PhysicsBody>();
      ball->type = PhysicsBody::PhysicsBodyType::DynamicBody;
      auto sphere = std::make_shared<SphereShape>();
      sphere->radius = kRadius;
      sphere->mass = kMass;
      ball->shape = sphere;
      ball->physicsDefinitions = ballMaterial;
      balls_[static_cast<size_t>(index)] = ball;
      world_.AddPhysicsBody(ball);
    }
    // One chain per rail, as the table's cushions are, so that the sweep keeps the middle of the
    // table away from them (one chain round the whole table would pair every ball with it).
    const std::vector<Vector3> corners = scene.Corners();
    for (size_t i = 0; i < corners.size(); ++i) {
      auto rail = std::make_shared<PhysicsBody>();
      auto chain = std::make_shared<CompositeLineShape>();
      chain->lines.emplace_back(corners[i], corners[(i + 1) % corners.size()]);
      rail->shape = chain;
      rail->physicsDefinitions = cushionMaterial;
      world_.AddPhysicsBody(rail);
    }
  }

  void Reset() {
    for (size_t i = 0; i < balls_.size(); ++i) {
      balls_[i]->currentTransform = PhysicsBody::Transform::Identity();
      balls_[i]->currentTransform.position = scene_.positions[i];
      balls_[i]->myMotion.Stop();
    }
    balls_[0]->myMotion.velocity = scene_.cueVelocity;
  }
  void Step() {
    world_.Step(kStep);
    passes_ += world_.passesInLastStep();
  }
  long passes() const { return passes_; }
  int BallsOffTheTable() const {
    int off = 0;
    for (const auto& ball : balls_) {
      const Vector3 p = ball->currentTransform.position;
      if (!scene_.OnTable(p.x, p.z)) ++off;
    }
    return off;
  }

 private:
  const Scene& scene_;
  PhysicsWorld world_;
  std::vector<std::shared_ptr<PhysicsBody>> balls_;
  long passes_ = 0;
};

class Box2D {
 public:
  explicit Box2D(const Scene& scene) : scene_(scene), world_(b2Vec2(0.0f, 0.0f)) {
    b2BodyDef railDef;
    b2Body* rails = world_.CreateBody(&railDef);
    // A chain's edges collide on their right only: wound clockwise, that is the table's inside.
    std::vector<b2Vec2> corners;
    for (const Vector3& c : scene.Corners()) corners.emplace_back(c.x, c.z);
    std::reverse(corners.begin(), corners.end());
    b2ChainShape chain;
    chain.CreateLoop(corners.data(), static_cast<int32>(corners.size()));
    b2FixtureDef railFixture;
    railFixture.shape = &chain;
    railFixture.restitution = 0.75f;
    railFixture.friction = 0.14f;
    rails->CreateFixture(&railFixture);

    b2CircleShape circle;
    circle.m_radius = kRadius;
    b2FixtureDef ballFixture;
    ballFixture.shape = &circle;
    ballFixture.density = kMass / (b2_pi * kRadius * kRadius);
    ballFixture.restitution = 0.93f;
    ballFixture.friction = 0.06f;
    balls_.resize(scene.positions.size());
    for (int index : scene.order) {
      b2BodyDef def;
      def.type = b2_dynamicBody;
      // The cloth's rolling resistance as a damping.
      def.linearDamping = 0.1f;
      def.angularDamping = 0.1f;
      b2Body* body = world_.CreateBody(&def);
      body->CreateFixture(&ballFixture);
      balls_[static_cast<size_t>(index)] = body;
    }
  }

  void Reset() {
    for (size_t i = 0; i < balls_.size(); ++i) {
      balls_[i]->SetTransform(b2Vec2(scene_.positions[i].x, scene_.positions[i].z), 0.0f);
      balls_[i]->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
      balls_[i]->SetAngularVelocity(0.0f);
      balls_[i]->SetAwake(true);
    }
    balls_[0]->SetLinearVelocity(b2Vec2(scene_.cueVelocity.x, scene_.cueVelocity.z));
  }
  void Step() { world_.Step(kStep, 8, 3); }
  int BallsOffTheTable() const {
    int off = 0;
    for (const b2Body* ball : balls_) {
      if (!scene_.OnTable(ball->GetPosition().x, ball->GetPosition().y)) ++off;
    }
    return off;
  }

 private:
  const Scene& scene_;
  b2World world_;
  std::vector<b2Body*> balls_;
};

template <class Engine>
void Run(benchmark::State& state, const Scene& scene) {
  Engine engine(scene);
  // Warm: the lists and pools grow to what the scene needs. Every replay is the same, so the
  // warm rounds also show that no ball leaves the table, after every step.
  for (int round = 0; round < 2; ++round) {
    engine.Reset();
    for (int i = 0; i < kSteps; ++i) {
      engine.Step();
      if (const int off = engine.BallsOffTheTable(); off > 0) {
        state.SkipWithError((std::to_string(off) + " balls left the table at step " + std::to_string(i)).c_str());
        return;
      }
    }
  }
  CollisionDetection::stats.Clear();
  long long allocations = 0;
  long long ballBall = 0;
  long long ballLine = 0;
  for (auto _ : state) {
    state.PauseTiming();
    engine.Reset();
    state.ResumeTiming();
    const long long before = engine::testing::benchAllocations;
    for (int i = 0; i < kSteps; ++i) engine.Step();
    allocations += engine::testing::benchAllocations - before;
  }
  if (const int off = engine.BallsOffTheTable(); off > 0) {
    state.SkipWithError((std::to_string(off) + " balls left the table").c_str());
    return;
  }
  const double steps = static_cast<double>(state.iterations()) * kSteps;
  state.counters["ns_per_step"] =
      benchmark::Counter(kSteps * 1e-9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["allocs_per_step"] = static_cast<double>(allocations) / steps;
  if constexpr (std::is_same_v<Engine, Ours>) {
    ballBall = CollisionDetection::stats.ballBallCheck;
    ballLine = CollisionDetection::stats.ballLineCheck;
    state.counters["passes_per_frame"] = static_cast<double>(engine.passes()) / (steps + 2.0 * kSteps);
    state.counters["ball_ball_checks"] = static_cast<double>(ballBall) / steps;
    state.counters["ball_line_checks"] = static_cast<double>(ballLine) / steps;
    state.counters["sweep_pairs"] = CollisionDetection::stats.sweepPotentialCollisions;
  }
}

// The memory bench's world as its component builds it (20 spheres with the engine's defaults:
// static, radius 0, all at the origin), stepped and sphere-cast as one frame of the component
// does; beside it the same with a dynamic rack of 20 touching balls rolling slowly, whose sweep
// has real work to do.
void MemoryBench(benchmark::State& state, bool dynamicRack) {
  PhysicsWorld world;
  world.useBroadPhase = true;
  auto definition = std::make_shared<PhysicsBodyDefinition>();
  for (int i = 0; i < 20; ++i) {
    auto body = std::make_shared<PhysicsBody>();
    auto sphere = std::make_shared<SphereShape>();
    body->shape = sphere;
    body->physicsDefinitions = definition;
    if (dynamicRack) {
      body->type = PhysicsBody::PhysicsBodyType::DynamicBody;
      sphere->radius = kRadius;
      sphere->mass = kMass;
      body->currentTransform.position = {2.0f * kRadius * static_cast<float>(i % 5), 0,
                                         2.0f * kRadius * static_cast<float>(i / 5)};
    }
    world.AddPhysicsBody(body);
  }
  auto restart = [&world, dynamicRack] {
    if (!dynamicRack) return;
    for (int i = 0; i < world.physicsBodies.Count(); ++i) {
      PhysicsBody& body = *world.physicsBodies[i];
      body.currentTransform.position = {2.0f * kRadius * static_cast<float>(i % 5), 0,
                                        2.0f * kRadius * static_cast<float>(i / 5)};
      body.myMotion.velocity = {0.0f, 0.0f, 0.05f * static_cast<float>(i % 3)};
    }
  };
  const engine::Ray ray(Vector3::zero(), Vector3::forward());
  auto frame = [&] {
    world.SphereCastAll(ray, 10.0f, 10.0f, 10.0f, definition, Vector3::zero());
    world.Step(kStep);
  };
  restart();
  for (int i = 0; i < 60; ++i) frame();
  long long allocations = 0;
  int frames = 0;
  for (auto _ : state) {
    if (++frames % 600 == 0) restart();
    const long long before = engine::testing::benchAllocations;
    frame();
    allocations += engine::testing::benchAllocations - before;
  }
  state.counters["allocs_per_step"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK_CAPTURE(MemoryBench, static20, false);
BENCHMARK_CAPTURE(MemoryBench, dynamicRack20, true);

const bool registered = [] {
  struct Entry {
    const char* name;
    int balls;
    bool settled;
    bool shuffled;
  };
  static const Entry entries[] = {{"break16", 15, false, false},
                                  {"settled16", 15, true, false},
                                  {"break100", 99, false, true},
                                  {"break1000", 999, false, true}};
  for (const Entry& e : entries) {
    static std::vector<std::unique_ptr<Scene>> scenes;
    scenes.push_back(std::make_unique<Scene>(Scene::Rack(e.balls, e.settled, e.shuffled)));
    const Scene* scene = scenes.back().get();
    benchmark::RegisterBenchmark((std::string(e.name) + "/zbphysics").c_str(), [scene](benchmark::State& s) {
      Run<Ours>(s, *scene);
    })->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark((std::string(e.name) + "/box2d").c_str(), [scene](benchmark::State& s) {
      Run<Box2D>(s, *scene);
    })->Unit(benchmark::kMicrosecond);
  }
  return true;
}();

}  // namespace
