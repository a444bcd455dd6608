/*
 * Checks the pairs the sweep proposes, and the contact passes and sphere cast of the world that
 * owns it, against results worked out independently. Helpers build balls and lines, a quadratic
 * search over the bodies gives the expected pairs, and both sides become sets of ordered pointer
 * pairs that compare directly. The sorted list lives on between calls, so several tests sweep one
 * world repeatedly and read the counters in CollisionDetection::stats before the next sweep
 * overwrites them.
 */
#include "physics/SweepBroadPhase.h"

#include <algorithm>
#include <memory>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "physics/CollisionDetection.h"
#include "physics/PhysicsWorld.h"
#include "physics/Shape.h"

namespace {

using engine::Vector3;
using namespace ZbPhysics;
using BodyType = PhysicsBody::PhysicsBodyType;

std::shared_ptr<PhysicsBody> Ball(Vector3 position, Vector3 velocity, float radius, BodyType type) {
  auto body = std::make_shared<PhysicsBody>();
  body->type = type;
  auto sphere = std::make_shared<SphereShape>();
  sphere->radius = radius;
  body->shape = sphere;
  body->currentTransform.position = position;
  body->myMotion.velocity = velocity;
  return body;
}

// The type stays at PhysicsBody's default. The test with two static bodies depends on that default
// not being dynamic.
std::shared_ptr<PhysicsBody> Line(Vector3 a, Vector3 b) {
  auto body = std::make_shared<PhysicsBody>();
  body->shape = std::make_shared<LineShape>(a, b);
  return body;
}

using Pair = std::pair<const PhysicsBody*, const PhysicsBody*>;

// Gives a pair one spelling whichever body comes first, so the sweep's body1 and body2 and the
// search's i and j meet as the same set element.
Pair Unordered(const PhysicsBody* a, const PhysicsBody* b) { return a < b ? Pair{a, b} : Pair{b, a}; }

// Every pair with a dynamic body, both shapes active, whose swept boxes overlap.
std::set<Pair> BruteForce(const PhysicsWorld& world, float dt) {
  std::set<Pair> pairs;
  const auto& bodies = world.physicsBodies;
  for (int i = 0; i < bodies.Count(); ++i) {
    for (int j = i + 1; j < bodies.Count(); ++j) {
      const PhysicsBody* a = bodies[i].get();
      const PhysicsBody* b = bodies[j].get();
      if (!a->shape->isActive || !b->shape->isActive) continue;
      if (a->type != BodyType::DynamicBody && b->type != BodyType::DynamicBody) continue;
      // The box covers the way from the current pose to the pose after dt. This matches the sweep
      // only when integrationTime is 0, since otherwise the sweep sub-steps with friction.
      const AABBBounds boxA = a->shape->GetBounds(a->currentTransform, a->TransformAfterDelta(dt));
      const AABBBounds boxB = b->shape->GetBounds(b->currentTransform, b->TransformAfterDelta(dt));
      if (AABBBounds::CanCollide(boxA, boxB)) pairs.insert(Unordered(a, b));
    }
  }
  return pairs;
}

std::set<Pair> Proposed(const SweepBroadPhase& phase) {
  std::set<Pair> pairs;
  for (int i = 0; i < phase.potentialCollisions.Count(); ++i) {
    const auto& p = phase.potentialCollisions[i];
    // body1's box starts no further right than body2's.
    EXPECT_LE(p.body1.bounds().bottomLeftBound.x, p.body2.bounds().bottomLeftBound.x);
    // The set would swallow a repeated pair unnoticed, so insert's flag is what reveals a
    // duplicate, even one with its bodies the other way round.
    const bool fresh = pairs.insert(Unordered(p.body1.body, p.body2.body)).second;
    EXPECT_TRUE(fresh) << "a pair proposed twice";
  }
  return pairs;
}

TEST(SweepBroadPhaseTest, ProposesExactlyTheBruteForcePairsOnRandomRacks) {
  for (unsigned seed : {1u, 2u, 3u, 4u, 5u}) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> place(-0.6f, 0.6f);
    std::uniform_real_distribution<float> speed(-3.0f, 3.0f);
    std::uniform_int_distribution<int> kind(0, 9);
    PhysicsWorld world;
    for (int i = 0; i < 60; ++i) {
      // 0 gives a line, 1 a static ball, 2 a dynamic ball with an inactive shape and 3 to 9 an
      // active dynamic ball, so both exclusions in the search come into play.
      const int k = kind(rng);
      if (k == 0) {
        world.AddPhysicsBody(Line({place(rng), 0, place(rng)}, {place(rng), 0, place(rng)}));
      } else {
        auto ball = Ball({place(rng), 0.03f, place(rng)}, {speed(rng), 0, speed(rng)}, 0.0286f,
                         k == 1 ? BodyType::StaticBody : BodyType::DynamicBody);
        ball->shape->isActive = k != 2;
        world.AddPhysicsBody(ball);
      }
    }
    const float dt = 1.0f / 60.0f;
    world.broadPhase.FillPotentialCollisions(world.physicsBodies, dt, 0.0f, world.worldConstants);
    EXPECT_EQ(Proposed(world.broadPhase), BruteForce(world, dt)) << "seed " << seed;
    EXPECT_EQ(CollisionDetection::stats.sweepItems, 60);
    EXPECT_EQ(CollisionDetection::stats.sweepPotentialCollisions, world.broadPhase.potentialCollisions.Count());

    // Small moves keep the list nearly sorted: the refresh insertion-sorts it cheaply and the
    // pairs still match.
    for (int step = 0; step < 5; ++step) {
      // A speed of at most 3 over 1/60 moves a ball about 0.05 along an axis, against a spread of
      // 1.2, so few left edges change places.
      for (int i = 0; i < world.physicsBodies.Count(); ++i) world.physicsBodies[i]->AdvanceTransform(dt);
      world.broadPhase.FillPotentialCollisions(world.physicsBodies, dt, 0.0f, world.worldConstants);
      EXPECT_EQ(Proposed(world.broadPhase), BruteForce(world, dt)) << "seed " << seed << " step " << step;
      // The count is one per item plus one per swap, so staying under 180 allows fewer than 120
      // swaps; 60 reversed items would need 1770.
      EXPECT_LT(CollisionDetection::stats.sortIterations, 60 * 3) << "seed " << seed << " step " << step;
    }
  }
}

TEST(SweepBroadPhaseTest, NeverProposesTwoStaticBodiesAndPrunesWithTheActiveList) {
  PhysicsWorld world;
  world.AddPhysicsBody(Ball({0, 0, 0}, {}, 0.1f, BodyType::StaticBody));
  // The line runs straight through the ball, so the boxes overlap and only the rule about dynamic
  // bodies keeps the pair out.
  world.AddPhysicsBody(Line({-1, 0, 0}, {1, 0, 0}));
  world.broadPhase.FillPotentialCollisions(world.physicsBodies, 0.1f, 0.0f, world.worldConstants);
  EXPECT_EQ(world.broadPhase.potentialCollisions.Count(), 0);

  // Three balls in a row: the first box reaches the second only, the second the third.
  PhysicsWorld row;
  // The boxes span -0.1 to 0.1, 0.1 to 0.3 and 0.3 to 0.5. Neighbours share just an edge, so
  // touching has to count as overlapping.
  auto a = Ball({0.0f, 0, 0}, {}, 0.1f, BodyType::DynamicBody);
  auto b = Ball({0.2f, 0, 0}, {}, 0.1f, BodyType::DynamicBody);
  auto c = Ball({0.4f, 0, 0}, {}, 0.1f, BodyType::DynamicBody);
  for (const auto& body : {c, a, b}) row.AddPhysicsBody(body);
  row.broadPhase.FillPotentialCollisions(row.physicsBodies, 0.1f, 0.0f, row.worldConstants);
  EXPECT_EQ(Proposed(row.broadPhase), (std::set<Pair>{Unordered(a.get(), b.get()), Unordered(b.get(), c.get())}));
  // a moving right sweeps a box that reaches c too.
  a->myMotion.velocity = {2.0f, 0, 0};
  // The body count is unchanged, so the list is refreshed and must pick up the new velocity: a
  // travels 2 * 0.1 = 0.2 and its box now ends at 0.3, where c's begins.
  row.broadPhase.FillPotentialCollisions(row.physicsBodies, 0.1f, 0.0f, row.worldConstants);
  EXPECT_EQ(Proposed(row.broadPhase),
            (std::set<Pair>{Unordered(a.get(), b.get()), Unordered(b.get(), c.get()), Unordered(a.get(), c.get())}));
}

TEST(SweepBroadPhaseTest, AMembershipChangeRebuildsAndQuickSortsTheList) {
  PhysicsWorld world;
  for (int i = 0; i < 10; ++i) world.AddPhysicsBody(Ball({-0.3f * i, 0, 0}, {}, 0.1f, BodyType::DynamicBody));
  world.DetectCollisionsBroadPhase(0.1f);
  // Built in reverse order, then quick-sorted: more than one visit per item.
  const int rebuilt = CollisionDetection::stats.sortIterations;
  EXPECT_GT(rebuilt, 10);
  world.DetectCollisionsBroadPhase(0.1f);
  // Unchanged bodies: only refreshed and insertion-sorted, one visit per item.
  EXPECT_EQ(CollisionDetection::stats.sortIterations, 10);
  world.AddPhysicsBody(Ball({5, 0, 0}, {}, 0.1f, BodyType::DynamicBody));
  // The list is emptied as soon as a body joins. The sweep goes by the number of bodies, so one
  // leaving and another joining between sweeps would otherwise go unnoticed.
  EXPECT_EQ(world.broadPhase.axisSortedList.Count(), 0);
  world.DetectCollisionsBroadPhase(0.1f);
  EXPECT_EQ(CollisionDetection::stats.sweepItems, 11);
}

TEST(DetectionPassTest, ContactsOfBallsOfDifferentRadiiWithAndWithoutTheEpsilon) {
  struct Case {
    float gap;  // distance of the centres minus the sum of the radii
    bool detectionContact;
    bool overlapContact;
  };
  // The radii add up to 0.05. A gap of 0.0005 is no overlap but lies within minDistanceForContact,
  // while 0.0015 lies beyond it, so the table holds only for a distance between those two.
  const Case cases[] = {{-0.0005f, true, true}, {0.0005f, true, false}, {0.0015f, false, false}};
  for (const Case& c : cases) {
    PhysicsWorld world;
    // Moving, so that the swept boxes overlap and the pair is proposed at all.
    auto small = Ball({0, 0, 0}, {0.1f, 0, 0}, 0.02f, BodyType::DynamicBody);
    // In 0.1 s small covers 0.01, more than any gap here. The last case still expects no contact,
    // so contacts are judged at the current positions, not the swept ones.
    auto large = Ball({0.05f + c.gap, 0, 0}, {}, 0.03f, BodyType::DynamicBody);
    world.AddPhysicsBody(small);
    world.AddPhysicsBody(large);
    const auto found = world.DetectCollisionsAndContactsBroadPhase(0.1f, world.minDistanceForContact);
    EXPECT_EQ(found.contacts->Count() == 1, c.detectionContact) << "gap " << c.gap;
    EXPECT_EQ(world.DetectContactsBroadPhase(world.physicsBodies, 0.1f).Count() == 1, c.overlapContact)
        << "gap " << c.gap;
  }
}

TEST(SphereCastTest, GivesItsHitsInBodyOrderWhateverTheirTimesOfImpact) {
  PhysicsWorld world;
  auto far = Ball({0, 0, 3}, {}, 0.1f, BodyType::StaticBody);
  auto near = Ball({0, 0, 1}, {}, 0.1f, BodyType::DynamicBody);
  auto aside = Ball({2, 0, 1}, {}, 0.1f, BodyType::DynamicBody);
  auto cushion = Line({-1, 0, 4}, {1, 0, 4});
  for (const auto& body : {far, aside, cushion, near}) world.AddPhysicsBody(body);
  const auto definition = std::make_shared<PhysicsBodyDefinition>();
  const auto& hits = world.SphereCastAll(engine::Ray({0, 0, 0}, {0, 0, 1}), 0.1f, 0.5f, 10.0f, definition, {});
  ASSERT_EQ(hits.Count(), 3);
  EXPECT_EQ(hits[0].body2.body, far.get());
  EXPECT_EQ(hits[1].body2.body, cushion.get());
  EXPECT_EQ(hits[2].body2.body, near.get());
  // far comes first although it is struck later. A caller that needs the nearest hit must look for
  // the smallest timeOfImpact itself.
  EXPECT_GT(hits[0].timeOfImpact, hits[2].timeOfImpact);
  // Each hit carries the probe's motion, so it can be resolved as a preview.
  EXPECT_EQ(hits[2].body1.body, world.sphereCastBody().get());
  EXPECT_FLOAT_EQ(hits[2].body1.motionBeforeCollision.velocity.z, 10.0f);
  EXPECT_EQ(world.sphereCastBody()->physicsDefinitions, definition);
}

}  // namespace
