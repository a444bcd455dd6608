/*
 * Checks what the base player does by itself, with no match bound to it: finding its body, making
 * sound emitters, weighing skill and arming a move. MakePlayer builds a bare player whose number
 * of children the tests vary, because the body lookup depends on it. The skill test also relies on
 * state outside the player, the hit database put up as a service and the shared match parameters,
 * so both are set before the player is asked.
 */
#include "match/player/TableTennisPlayerBase.h"

#include <gtest/gtest.h>

#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/Services.h"
#include "engine/Transform.h"
#include "engine/testing/EngineTest.h"
#include "match/ball/PhysicsBall.h"
#include "match/kinetic/KineticPlan.h"
#include "match/setup/MatchParameters.h"

namespace {

class PlayerBaseTest : public engine::testing::EngineTest {
 protected:
  // Hangs plain children under the player and gives none of them a kinetic plan, so the first
  // lookup of the body decides what happens: three children are ambiguous, one gets a plan, none
  // leaves no body.
  engine::Ref<TableTennisPlayerBase> MakePlayer(int children) {
    engine::Ref<engine::GameObject> go = engine::GameObject::Create("Player");
    for (int i = 0; i < children; ++i) engine::GameObject::Create("Child" + std::to_string(i), go->transform());
    return go->AddComponent<TableTennisPlayerBase>();
  }
};

TEST_F(PlayerBaseTest, TheBodyIsTheChildWithTheKineticPlan) {
  auto three = MakePlayer(3);
  EXPECT_FALSE(three->kineticPlan());
  EXPECT_EQ(three->playerPosition(), engine::Vector3::zero());
  three->SetPlayerPosition({1.0f, 0.0f, 1.0f});  // dropped
  // The lookup has already failed once above, so finding this plan also shows that an empty result
  // is not remembered.
  three->transform()->GetChild(1)->gameObject()->AddComponent<KineticPlan>();
  ASSERT_TRUE(three->kineticPlan());
  EXPECT_TRUE(three->kineticPlan()->gameObject() == three->transform()->GetChild(1)->gameObject());

  auto one = MakePlayer(1);
  // Asking for the plan is what adds it to the single child; nothing else here creates one.
  const engine::Ref<KineticPlan> made = one->kineticPlan();
  ASSERT_TRUE(made);
  EXPECT_TRUE(made->gameObject() == one->transform()->GetChild(0)->gameObject());
  one->SetPlayerPosition({0.5f, 0.0f, -2.0f});
  EXPECT_EQ(one->transform()->GetChild(0)->position(), engine::Vector3(0.5f, 0.0f, -2.0f));
  EXPECT_EQ(one->playerPos(), engine::Vector3(0.5f, 0.0f, -2.0f));
}

TEST_F(PlayerBaseTest, InitMakesThreeEmittersOnTheRacketOnceAndSoundsFillThemInTurn) {
  auto player = MakePlayer(1);
  engine::Ref<engine::GameObject> rubber = engine::GameObject::Create("RUBBER001", player->transform()->GetChild(0));
  player->Init(1, 1, {}, true);
  // Binding a player again must leave the emitter count at three, not six, and keep them all under
  // the racket object.
  player->Init(1, 1, {}, true);
  ASSERT_EQ(player->audioSources.size(), 3u);
  for (const auto& source : player->audioSources) EXPECT_TRUE(source->transform()->parent() == rubber->transform());
  EXPECT_EQ(player->teamTag, 1);
  EXPECT_EQ(player->tableSide, 1);
  EXPECT_TRUE(player->canAlwaysHit);
  EXPECT_FALSE(player->canHitNow);
  // The shipped stroke clips: each sounds on the next free source.
  for (const char* clip : {"ball_hit_soft", "ball_hit_medium", "ball_hit_hard"}) player->PlaySound(clip, 0.5f);
  EXPECT_EQ(player->audioSources[2]->clip, "ball_hit_hard");
  // No frame is stepped since the three calls, so all the emitters are still busy; the next sound
  // depends on that to fall back to the first one.
  for (const auto& source : player->audioSources) EXPECT_TRUE(source->isPlaying());
  player->PlaySound("ball_hit_hard2", 0.25f);  // all busy: the first one
  EXPECT_EQ(player->audioSources[0]->clip, "ball_hit_hard2");
  EXPECT_EQ(player->audioSources[0]->volume, 0.25f);
  EXPECT_FALSE(player->audioSources[0]->loop);
}

TEST_F(PlayerBaseTest, TheSkillDifferenceWeighsTheIncomingAttack) {
  auto player = MakePlayer(0);
  engine::Ref<engine::GameObject> ballObject = engine::GameObject::Create("Ball");
  PhysicsBall& ball = *ballObject->AddComponent<PhysicsBall>();
  ball.hitParams.attackPoints = 7.0f;
  ball.hitParams.reductionFactor = 0.5f;
  ball.hitParams.opponentDefensePoints = 1.0f;
  auto db = std::make_shared<HitParamsDB>();
  HitParamsDB::Hit& topspin = db->hits.emplace_back();
  topspin.type = HitParamsDB::HitType::TopspinHit;
  topspin.ranges.emplace_back().addDefenseSkillPoints = 1.0f;
  // GetSkillDifference takes no database argument, so the hit ranges reach it through this
  // service.
  engine::Services::Put<HitParamsDB>(db);
  MatchParameters::ResetInitParameters();
  // A reference to the shared parameters, so each write in the loop below is seen by the player's
  // next call.
  MatchParameters::MatchParams& params = *MatchParameters::InitParameters();
  struct Case {
    float own, scale, offset;
    FloatRange clamp;
    float expected;
  };
  // In the last three rows, scaling comes before the offset: 4 x 2 + 1 = 9, where the other order
  // would give 10. Then 4 is clamped down to 2, and (0 - 7) x 0.5 + 1 + 1 = -1.5 is clamped up to
  // -1.
  const Case cases[] = {
      {5, 1, 0, {-1000, 1000}, 1},  // (5 - 7) x 0.5 + 1 + the range's 1
      {9, 1, 0, {-1000, 1000}, 4},  // the factor only weighs a weaker receiver
      {9, 2, 1, {-1000, 1000}, 9}, {9, 1, 0, {-1, 2}, 2}, {0, 1, 0, {-1, 2}, -1},
  };
  for (const Case& c : cases) {
    player->skillPoints = c.own;
    params.skillPointsScale = c.scale;
    params.skillPointsOffset = c.offset;
    params.maxSkillPointsDifference = c.clamp;
    EXPECT_FLOAT_EQ(player->GetSkillDifference(ball, 0.5f, HitParamsDB::HitType::TopspinHit, PlayerSkillType::Defence),
                    c.expected)
        << c.own << " " << c.scale;
  }
  // Drops the scale, offset and clamp of the last case, which would otherwise carry over into
  // later tests.
  MatchParameters::ResetInitParameters();
}

TEST_F(PlayerBaseTest, AMoveToPositionIsArmedNotExecuted) {
  auto player = MakePlayer(1);
  int done = 0;
  // The start differs from the body's actual place at the origin, so the final position check
  // would catch a plan that moved the body while being armed.
  player->movePlan.MoveToPosition({0, 0, -2}, {1, 0, -2}, nullptr, 0.5f, 0.8f, [&] { ++done; });
  EXPECT_TRUE(player->movePlan.isActive);
  EXPECT_EQ(player->movePlan.ellapsedTime, 0.0f);
  EXPECT_EQ(player->movePlan.desiredPosition, engine::Vector3(1, 0, -2));
  EXPECT_EQ(done, 0);
  EXPECT_EQ(player->playerPosition(), engine::Vector3::zero());
}

}  // namespace
