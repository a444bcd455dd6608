/*
 * Advances a physics world by one frame, by one of two routes. The variable-step route repeats
 * passes: detect over the time left, move the free bodies up to the earliest impact, resolve that
 * impact, then go on with the remainder. The fixed-step route walks in equal sub-steps and hands a
 * sub-step to the first route once a retest reports a hit. Both read the collision list that
 * detection last filled, so detection has to run before bodies are moved.
 */
#include <string>

#include "engine/Log.h"
#include "physics/CollisionDetection.h"
#include "physics/MathEx.h"
#include "physics/PhysicsWorld.h"
#include "physics/Shape.h"

namespace ZbPhysics {

using Internal::MathEx;

namespace {

bool Dynamic(const PhysicsBody* body) {
  return body != nullptr && body->type == PhysicsBody::PhysicsBodyType::DynamicBody;
}

bool Moves(const PhysicsBody* body) { return Dynamic(body) && body->shape && body->shape->isActive; }

bool InGroup(const ZbBetterList<Collision>& group, const PhysicsBody* body) {
  for (int i = 0; i < group.Count(); ++i) {
    if (group[i].ContainsBody(body)) return true;
  }
  return false;
}

}  // namespace

Collision PhysicsWorld::GetFirstCollision(const ZbBetterList<Collision>& list) {
  if (list.Count() == 0) return Collision{};
  int first = 0;
  for (int i = 1; i < list.Count(); ++i) {
    // Strict comparison keeps the earlier entry on a tie: times 0.5, 0.25, 0.25 give index 1.
    if (list[i].timeOfImpact < list[first].timeOfImpact) first = i;
  }
  return list[first];
}

ZbBetterList<Collision>& PhysicsWorld::GetCollisionGroup(const ZbBetterList<Collision>& /*collisions*/,
                                                         const Collision& firstCollision) {
  collisionGroups.Clear();
  // With no hit the group stays empty, so Step holds no body back. The returned reference is to a
  // member that the next call clears.
  if (firstCollision.isColliding) collisionGroups.Add(firstCollision);
  return collisionGroups;
}

int PhysicsWorld::ContactCount(const ZbBetterList<Contact>& list, const PhysicsBody* body) {
  int count = 0;
  for (int i = 0; i < list.Count(); ++i) {
    if (list[i].body1.body == body || list[i].body2.body == body) ++count;
  }
  return count;
}

void PhysicsWorld::Integrate(PhysicsBody& body, float deltaTime) {
  // Motion goes before transform here, the reverse of the order in both Step loops.
  body.AdvanceMotion(deltaTime, worldConstants);
  body.AdvanceTransform(deltaTime);
}

void PhysicsWorld::Step(float deltaTime) {
  passesInLastStep_ = 0;
  // Counting by twos, a limit of 9 lets passes 1, 3, 5, 7 and 9 split; pass 11 then takes all the
  // time left and ends the step.
  for (int pass = 1;; pass += 2) {
    ++passesInLastStep_;
    DetectCollisionsAndContactsBroadPhase({deltaTime, minDistanceForContact, 0.0f});
    const Collision first = GetFirstCollision(collisions);
    const ZbBetterList<Collision>& group = GetCollisionGroup(collisions, first);
    const bool split = first.isColliding && pass <= maxCollisionSubsteps;
    float advance = deltaTime;
    if (split) {
      // An overlapping pair can have a negative time of impact; clamping to 0 keeps free bodies
      // from moving backwards. With 1 s left and impact at 0.5, they advance 0.5 s and 0.5 s
      // remains.
      advance = deltaTime * MathEx::Min(MathEx::Max(first.timeOfImpact, 0.0f), 1.0f);
      deltaTime = MathEx::Max(0.0f, deltaTime - advance);
    }
    for (int i = 0; i < physicsBodies.Count(); ++i) {
      PhysicsBody* body = physicsBodies[i].get();
      if (!Moves(body) || InGroup(group, body)) continue;
      body->AdvanceTransform(advance);
      body->AdvanceMotion(advance, worldConstants);
    }
    const bool cluster =
        first.isColliding && useForceResolution && Dynamic(first.body1.body) && Dynamic(first.body2.body) &&
        (ContactCount(contacts, first.body1.body) > 1 || ContactCount(contacts, first.body2.body) >= 2);
    if (cluster) {
      ResolveCollisionGroupForce(collisionGroups);
      if (!split) {
        // The pass that does not split moved the free bodies over the whole time left, through
        // whatever they met: those meetings are resolved as in a pass without the pair.
        besidesForced_.Clear();
        for (int i = 0; i < collisions.Count(); ++i) {
          if (!collisions[i].ContainsBody(first.body1.body) && !collisions[i].ContainsBody(first.body2.body)) {
            besidesForced_.Add(collisions[i]);
          }
        }
        ResolveCollisions(besidesForced_);
        return;
      }
    } else if (split) {
      Collision resolved = first;
      ResolveCollision(resolved);
    } else {
      ResolveCollisions(collisions);
      return;
    }
    // An impact at the very end leaves no time over. One at time 0 uses none up, and then only the
    // pass limit ends the loop.
    if (deltaTime == 0.0f || !first.isColliding) return;
    if (pass > maxCollisionSubsteps) return;
  }
}

void PhysicsWorld::Step(float symDeltaTime, float integrateDeltaTime) {
  // Written as a negation so that NaN is rejected too. With zero, the sub-step loop below could
  // never cover its time.
  if (!(integrateDeltaTime > 0.0f)) {
    engine::Log::Error("Physics world: the fixed sub-step " + std::to_string(integrateDeltaTime) +
                       " is not a positive time; the world does not move");
    return;
  }
  while (symDeltaTime > 0.0f) {
    DetectCollisionsAndContactsBroadPhase({symDeltaTime, minDistanceForContact, integrateDeltaTime});
    if (collisions.Count() == 0) {
      for (int i = 0; i < physicsBodies.Count(); ++i) {
        PhysicsBody* body = physicsBodies[i].get();
        if (Moves(body)) body->AdvanceTransformAndMotion(symDeltaTime, integrateDeltaTime, worldConstants);
      }
      return;
    }
    int taken = 0;
    for (;;) {
      bool hit = false;
      for (int c = 0; c < collisions.Count() && !hit; ++c) {
        PhysicsBody* a = collisions[c].body1.body;
        PhysicsBody* b = collisions[c].body2.body;
        if (a == nullptr || b == nullptr) continue;
        // Tests the poses one sub-step ahead without moving anything, so on a hit the bodies still
        // stand before the impact.
        ColliderBody first{a, a->TransformAfterDelta(integrateDeltaTime)};
        ColliderBody second{b, b->TransformAfterDelta(integrateDeltaTime)};
        Collision retest;
        hit = CollisionDetection::TryGetCollision(first, second, retest);
      }
      if (hit) break;
      for (int i = 0; i < physicsBodies.Count(); ++i) {
        PhysicsBody* body = physicsBodies[i].get();
        if (!Moves(body)) continue;
        body->AdvanceTransform(integrateDeltaTime);
        body->AdvanceMotion(integrateDeltaTime, worldConstants);
      }
      ++taken;
      // Whole sub-steps only, so the last may overshoot: 0.05 s in sub-steps of 0.02 s moves 0.06
      // s.
      if (static_cast<float>(taken) * integrateDeltaTime >= symDeltaTime) return;
    }
    Step(integrateDeltaTime);
    // The extra one is the sub-step that Step just covered: from 0.05 s at 0.01 s with two taken,
    // 0.02 s remains, and detection starts afresh.
    symDeltaTime -= static_cast<float>(taken + 1) * integrateDeltaTime;
  }
}

}  // namespace ZbPhysics
