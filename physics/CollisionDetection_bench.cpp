// The narrow phase against plain loops doing the same arithmetic on bare floats (no records,
// no dispatch, no counters, no checks), in the same run: sphere-sphere sweeps and
// sphere-against-cushion-chain tests over a seeded mix of hits and misses. Then the motion of 16
// balls for one frame (the prediction each detection pass asks for, the move and the cloth's
// friction), whose time is shown against the 16.7 ms of a frame.

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "physics/CollisionDetection.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsConstants.h"
#include "physics/Shape.h"

namespace {

using engine::Vector3;
using namespace ZbPhysics;

// Two balls touch when their centres are 0.056 apart. The shapes and the plain loops both read
// this constant, so the two sides of each comparison test the same geometry.
constexpr float kRadius = 0.028f;
constexpr int kPairs = 256;

struct Sweep {
  Vector3 from;
  Vector3 to;
};

// The returned pointer is the body's owner. A ColliderBody holds only a raw pointer to it, so
// callers must keep the shared_ptr for as long as the collider is in use.
std::shared_ptr<PhysicsBody> Ball(Vector3 at) {
  auto ball = std::make_shared<PhysicsBody>();
  ball->type = PhysicsBody::PhysicsBodyType::DynamicBody;
  auto sphere = std::make_shared<SphereShape>();
  sphere->radius = kRadius;
  sphere->mass = 0.17f;
  ball->shape = sphere;
  ball->currentTransform.position = at;
  return ball;
}

// Moves of up to 0.1 m (a fast ball in one frame) around a small area, so about a third meet.
std::vector<Sweep> Sweeps(unsigned seed, int n) {
  // The same seed repeats the same draws, so a benchmark and its plain loop must pass equal seeds:
  // 1 and 2 for the ball pairs, 3 for the cushions.
  std::mt19937 rng(seed);
  // Starts stay at least 0.05 inside the cushions at 0.2, more than one radius, so no ball begins
  // in contact with a cushion. With the move added a centre can reach 0.25, which is what lets
  // some balls hit.
  std::uniform_real_distribution<float> at(-0.15f, 0.15f);
  std::uniform_real_distribution<float> move(-0.1f, 0.1f);
  std::vector<Sweep> out;
  for (int i = 0; i < n; ++i) {
    const Vector3 from{at(rng), 0, at(rng)};
    out.push_back({from, from + Vector3(move(rng), 0, move(rng))});
  }
  return out;
}

void BM_SphereSphere(benchmark::State& state) {
  const std::vector<Sweep> a = Sweeps(1, kPairs);
  const std::vector<Sweep> b = Sweeps(2, kPairs);
  // Owns the bodies behind the raw pointers in first and second. Growing this vector moves the
  // shared_ptrs but not the bodies, so pointers taken earlier stay valid.
  std::vector<std::shared_ptr<PhysicsBody>> bodies;
  std::vector<ColliderBody> first;
  std::vector<ColliderBody> second;
  for (int i = 0; i < kPairs; ++i) {
    bodies.push_back(Ball(a[i].from));
    first.push_back({bodies.back().get(), {a[i].to, engine::Quaternion::identity()}});
    bodies.push_back(Ball(b[i].from));
    second.push_back({bodies.back().get(), {b[i].to, engine::Quaternion::identity()}});
  }
  // Runs on over all iterations, which is why hit_share divides by iterations times kPairs. It
  // should agree closely with the plain loop's share; a gap means the two no longer do the same
  // work.
  int hits = 0;
  Collision c;
  for (auto _ : state) {
    for (int i = 0; i < kPairs; ++i) {
      hits += CollisionDetection::TryGetCollision(first[i], second[i], c) ? 1 : 0;
      benchmark::DoNotOptimize(c.timeOfImpact);
    }
  }
  state.SetItemsProcessed(state.iterations() * kPairs);
  state.counters["hit_share"] = static_cast<double>(hits) / static_cast<double>(state.iterations() * kPairs);
}
BENCHMARK(BM_SphereSphere);

// The same sweep on bare floats.
void BM_SphereSpherePlainLoop(benchmark::State& state) {
  const std::vector<Sweep> a = Sweeps(1, kPairs);
  const std::vector<Sweep> b = Sweeps(2, kPairs);
  int hits = 0;
  for (auto _ : state) {
    for (int i = 0; i < kPairs; ++i) {
      const Sweep& s1 = a[i];
      const Sweep& s2 = b[i];
      const float r = 2 * kRadius;
      // Boxes.
      if (std::fmin(s1.from.x, s1.to.x) - kRadius > std::fmax(s2.from.x, s2.to.x) + kRadius ||
          std::fmin(s2.from.x, s2.to.x) - kRadius > std::fmax(s1.from.x, s1.to.x) + kRadius ||
          std::fmin(s1.from.z, s1.to.z) - kRadius > std::fmax(s2.from.z, s2.to.z) + kRadius ||
          std::fmin(s2.from.z, s2.to.z) - kRadius > std::fmax(s1.from.z, s1.to.z) + kRadius) {
        // The boxes are apart on x or z. The compares are strict, so boxes that just touch go on
        // to the sweep.
        continue;
      }
      const float dx = s2.from.x - s1.from.x;
      const float dz = s2.from.z - s1.from.z;
      // Ball 1's move as seen from ball 2, which can then be treated as standing. If ball 1 moves
      // +0.05 and ball 2 moves -0.05 on x, mx is 0.1.
      const float mx = (s1.to.x - s1.from.x) - (s2.to.x - s2.from.x);
      const float mz = (s1.to.z - s1.from.z) - (s2.to.z - s2.from.z);
      const float length = std::sqrt(mx * mx + mz * mz);
      const float distance = std::sqrt(dx * dx + dz * dz);
      // The balls must close distance - r to touch, so a shorter relative move cannot reach. The
      // second test keeps the divisions by length away from zero.
      if (distance - r > length || length <= 1e-5f) continue;
      // How far along the relative move the centres come closest. Zero or less means they are
      // separating or already level.
      const float p = (dx * mx + dz * mz) / length;
      if (p <= 0) continue;
      // The squared distance of closest approach, by Pythagoras. At r * r or more the balls pass
      // without meeting.
      const float f = distance * distance - p * p;
      if (f >= r * r) continue;
      // Backs up from the closest approach to the first touch. With centres 0.1 apart and a
      // head-on relative move of 0.1, p is 0.1, f is 0, travel is 0.044 and t is 0.44.
      const float travel = p - std::sqrt(r * r - f);
      if (length < travel) continue;
      const float t = travel / length;
      if (std::fabs(t) > 1) continue;
      const float x1 = s1.from.x + (s1.to.x - s1.from.x) * t;
      const float z1 = s1.from.z + (s1.to.z - s1.from.z) * t;
      const float x2 = s2.from.x + (s2.to.x - s2.from.x) * t;
      const float z2 = s2.from.z + (s2.to.z - s2.from.z) * t;
      const float l = std::sqrt((x2 - x1) * (x2 - x1) + (z2 - z1) * (z2 - z1));
      benchmark::DoNotOptimize(x1 + (x2 - x1) / l * kRadius);
      benchmark::DoNotOptimize(z1 + (z2 - z1) / l * kRadius);
      ++hits;
    }
  }
  state.SetItemsProcessed(state.iterations() * kPairs);
  state.counters["hit_share"] = static_cast<double>(hits) / static_cast<double>(state.iterations() * kPairs);
}
BENCHMARK(BM_SphereSpherePlainLoop);

// A square of four cushions around the area, 0.2 m from its middle.
const Vector3 kCorners[] = {{-0.2f, 0, -0.2f}, {0.2f, 0, -0.2f}, {0.2f, 0, 0.2f}, {-0.2f, 0, 0.2f}};

void BM_SphereComposite(benchmark::State& state) {
  const std::vector<Sweep> a = Sweeps(3, kPairs);
  auto rails = std::make_shared<PhysicsBody>();
  auto chain = std::make_shared<CompositeLineShape>();
  // The modulo closes the square: the fourth line runs from corner 3 back to corner 0.
  for (int i = 0; i < 4; ++i) chain->lines.push_back(LineShape(kCorners[i], kCorners[(i + 1) % 4]));
  rails->shape = chain;
  // The next pose equals the current one, so the cushions stand still for the span.
  ColliderBody railsCollider{rails.get(), rails->currentTransform};
  std::vector<std::shared_ptr<PhysicsBody>> bodies;
  std::vector<ColliderBody> balls;
  for (const Sweep& s : a) {
    bodies.push_back(Ball(s.from));
    balls.push_back({bodies.back().get(), {s.to, engine::Quaternion::identity()}});
  }
  int hits = 0;
  Collision c;
  for (auto _ : state) {
    for (ColliderBody& ball : balls) {
      hits += CollisionDetection::TryGetCollision(ball, railsCollider, c) ? 1 : 0;
      benchmark::DoNotOptimize(c.timeOfImpact);
    }
  }
  state.SetItemsProcessed(state.iterations() * kPairs);
  state.counters["hit_share"] = static_cast<double>(hits) / static_cast<double>(state.iterations() * kPairs);
}
BENCHMARK(BM_SphereComposite);

// The segment test's main path on bare floats: boxes, the lines' intersection, the four closest
// points, the reach conditions and the contact.
struct P {
  float x, z;
};
// Solves the line through a and b together with its perpendicular through q; L is the squared
// length of a-b, so a and b must differ. For a (0, 1), b (4, 1) and q (2, 5), A is 0, B is -4, c1
// is -4, c2 is 8 and L is 16, giving (2, 1).
P Foot(P a, P b, P q) {
  const float A = b.z - a.z;
  const float B = a.x - b.x;
  const float L = A * A + B * B;
  const float c1 = a.x * A + a.z * B;
  const float c2 = A * q.z - B * q.x;
  return {(A * c1 - B * c2) / L, (A * c2 + B * c1) / L};
}
// A box test, enough to place q on the segment only because callers pass points already on the
// line through a and b.
bool Within(P a, P b, P q) {
  return q.x >= std::fmin(a.x, b.x) - 1e-5f && q.x <= std::fmax(a.x, b.x) + 1e-5f &&
         q.z >= std::fmin(a.z, b.z) - 1e-5f && q.z <= std::fmax(a.z, b.z) + 1e-5f;
}
float Dist(P a, P b) { return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.z - b.z) * (a.z - b.z)); }

void BM_SphereCompositePlainLoop(benchmark::State& state) {
  const std::vector<Sweep> a = Sweeps(3, kPairs);
  int hits = 0;
  for (auto _ : state) {
    for (const Sweep& s : a) {
      const P s0{s.from.x, s.from.z};
      const P s1{s.to.x, s.to.z};
      // Any value above 1 means no hit so far, since accepted times are at most 1.
      float best = 2;
      for (int i = 0; i < 4; ++i) {
        const P p1{kCorners[i].x, kCorners[i].z};
        const P p2{kCorners[(i + 1) % 4].x, kCorners[(i + 1) % 4].z};
        // A cushion has no thickness, so only the ball's box is widened by the radius.
        if (std::fmin(p1.x, p2.x) > std::fmax(s0.x, s1.x) + kRadius ||
            std::fmin(s0.x, s1.x) - kRadius > std::fmax(p1.x, p2.x) ||
            std::fmin(p1.z, p2.z) > std::fmax(s0.z, s1.z) + kRadius ||
            std::fmin(s0.z, s1.z) - kRadius > std::fmax(p1.z, p2.z)) {
          continue;
        }
        const float a1 = p2.z - p1.z, b1 = p1.x - p2.x, c1 = p1.x * a1 + p1.z * b1;
        const float a2 = s1.z - s0.z, b2 = s0.x - s1.x, c2 = s0.x * a2 + s0.z * b2;
        // The determinant of the two line equations, near zero when path and cushion are parallel.
        // Such a pair has no crossing to divide out and is skipped.
        const float det = a1 * b2 - b1 * a2;
        if (std::fabs(det) < 1e-5f) continue;
        const P cross{(c1 * b2 - b1 * c2) / det, (a1 * c2 - c1 * a2) / det};
        const P footStart = Foot(p1, p2, s0);
        const P footEnd = Foot(p1, p2, s1);
        const P c = Foot(s0, s1, p1);
        const P e = Foot(s0, s1, p2);
        // Any one of four facts is enough: the centre crosses the cushion, the path ends within a
        // radius of it, or the path passes within a radius of either end point.
        const bool reaches = (Within(p1, p2, cross) && Within(s0, s1, cross)) ||
                             (Within(p1, p2, footEnd) && Dist(s1, footEnd) <= kRadius) ||
                             (Within(s0, s1, c) && Dist(p1, c) <= kRadius) ||
                             (Within(s0, s1, e) && Dist(p2, e) <= kRadius);
        if (!reaches) continue;
        const float dI = Dist(cross, s0);
        const float dA = Dist(footStart, s0);
        const float len = Dist(s1, s0);
        // Both values are divisors below: dA is zero for a centre starting on the line, len for a
        // ball that does not move.
        if (dA < 1e-5f || len < 1e-5f) continue;
        const P n{(s1.x - s0.x) / len, (s1.z - s0.z) / len};
        // By similar triangles the centre is one radius from the line at dI * kRadius / dA before
        // the crossing. Head-on that is 0.028; at 45 degrees dI / dA is 1.414 and it is about
        // 0.0396.
        const P touching{cross.x - n.x * dI * kRadius / dA, cross.z - n.z * dI * kRadius / dA};
        const P contact = Foot(p1, p2, touching);
        if (!Within(p1, p2, contact)) continue;
        const float t = std::fabs((touching.x - s0.x) * n.x + (touching.z - s0.z) * n.z) / len;
        if (t <= 1 && t < best) best = t;
      }
      if (best <= 1) ++hits;
      benchmark::DoNotOptimize(best);
    }
  }
  state.SetItemsProcessed(state.iterations() * kPairs);
  state.counters["hit_share"] = static_cast<double>(hits) / static_cast<double>(state.iterations() * kPairs);
}
BENCHMARK(BM_SphereCompositePlainLoop);

// One frame of 16 balls: the pose each would reach (what detection asks), the move and the
// cloth's friction. frame_budget is the frame's time as a share of 16.7 ms.
void BM_MotionFrame16Balls(benchmark::State& state) {
  PhysicsConstants cloth;
  cloth.floorPhysicsDefinitions->dynamicFrictionCoefficient = 0.2f;
  cloth.floorPhysicsDefinitions->rollingFrictionCoefficient = 0.01f;
  std::mt19937 rng(4);
  std::uniform_real_distribution<float> speed(-2, 2);
  std::vector<std::shared_ptr<PhysicsBody>> balls;
  for (int i = 0; i < 16; ++i) balls.push_back(Ball({0, 0, 0}));
  // Draws on from the same generator, so every strike differs while the whole sequence repeats
  // from run to run.
  auto restart = [&] {
    for (auto& b : balls) {
      b->currentTransform.position = {0, 0, 0};
      b->myMotion.velocity = {speed(rng), 0, speed(rng)};
      b->myMotion.angularVelocity = {speed(rng) * 30, speed(rng) * 5, speed(rng) * 30};
    }
  };
  restart();
  const float dt = 1.0f / 60;
  int frames = 0;
  for (auto _ : state) {
    for (auto& b : balls) {
      benchmark::DoNotOptimize(b->TransformAfterDelta(dt, 0.0f, cloth));
      b->AdvanceTransform(dt);
      b->AdvanceMotion(dt, cloth);
    }
    // Balls roll to rest within about 1000 frames: strike them again before that.
    if (++frames == 600) {
      // 600 frames are 10 seconds of motion. Pausing the timer keeps the random draws of the
      // restart out of the measured frame time.
      frames = 0;
      state.PauseTiming();
      restart();
      state.ResumeTiming();
    }
  }
  // As an inverted rate the counter shows elapsed time divided by iterations * 0.0167 s. A frame
  // that takes 1.67 microseconds shows as 0.0001.
  state.counters["frame_budget"] = benchmark::Counter(static_cast<double>(state.iterations()) * 16.7e-3,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MotionFrame16Balls);

}  // namespace
