/*
 * Checks the hop cycle, the placing of the hand goal, the aim set-up and root motion on a small
 * hand-built character, and then the loading of the tool's settings. Cycle and motion tests step
 * the runtime, while the goal tests call OnAnimatorIK or LateUpdate directly, so that no hop moves
 * the character between setting an input and reading the result. The fixture's frames are turned
 * against each other on purpose, which keeps the world and hand-frame offsets apart.
 */
#include "tools/benches/MotionTestController.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/JsonFields.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/animation/AimIK.h"
#include "engine/animation/Animator.h"
#include "engine/animation/FullBodyBipedIK.h"
#include "engine/testing/EngineTest.h"
#include "tools/benches/MotionTestTool.h"

using engine::Quaternion;
using engine::Vector3;

namespace {

// Two half-second hops that walk the root half a metre to each side; "HopLeft" also turns it and
// neither carries "IKWeight" (the tests set it).
std::shared_ptr<engine::AnimatorController> HopController() {
  auto c = std::make_shared<engine::AnimatorController>();
  // Root keys are time followed by x, y and z, and yaw keys are time and degrees. "HopLeft" thus
  // runs from x = 0 to -0.5 in half a second, a speed of one metre a second, while turning 20
  // degrees.
  c->clips = nlohmann::json::parse(R"([
    {"name": "HopLeft", "length": 0.5, "root": [[0, 0, 0, 0], [0.5, -0.5, 0, 0]], "rootYaw": [[0, 0], [0.5, 20]]},
    {"name": "HopRight", "length": 0.5, "root": [[0, 0, 0, 0], [0.5, 0.5, 0, 0]]}
  ])")
                 .get<std::vector<engine::AnimationClip>>();
  c->Build();
  return c;
}

// Compares by the distance between the points, not axis by axis, and prints both points on
// failure.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR((actual - expected).magnitude(), 0.0f, tolerance)
      << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") vs (" << expected.x << ", " << expected.y << ", "
      << expected.z << ")";
}

// A character with its hand turned a quarter to the left, and targets in a frame turned 30
// degrees, so that the hand-frame and world-axes offsets differ.
class MotionTestControllerTest : public engine::testing::EngineTest {
 protected:
  // Some tests call TearDown and SetUp again inside a loop to get a new character for each case,
  // so everything a case relies on has to be created here.
  void SetUp() override {
    EngineTest::SetUp();
    // A frame is 0.02 s unscaled, or 0.004 s at the controller's default time scale of 0.2.
    engine::Runtime::SetFrameRate(50);
    frame_ = engine::GameObject::Create("Targets")->transform();
    frame_->SetPositionAndRotation({0.6f, 1.0f, 0.5f}, Quaternion::Euler(0, 30, 0));
    original_ = engine::GameObject::Create("OriginalTarget", frame_)->transform();
    original_->SetLocalPosition({0.0f, 0.1f, 0.0f});
    target_ = engine::GameObject::Create("HandTarget", frame_)->transform();
    // Relative to the original target this is 0.2 along x and 0.15 up in the targets' frame, so
    // turning the frame changes the horizontal part of the offset.
    target_->SetLocalPosition({0.2f, 0.25f, 0.0f});
    target_->SetLocalRotation(Quaternion::Euler(10, 0, 0));
    character_ = engine::GameObject::Create("Character");
    hand_ = engine::GameObject::Create("RightHand", character_->transform())->transform();
    hand_->SetLocalPosition({0.35f, 0.95f, 0.22f});
    hand_->SetLocalRotation(Quaternion::Euler(0, -90, 0));
    // The goal hangs under the character and not under the hand, so moving the hand towards it
    // does not drag it along.
    goal_ = engine::GameObject::Create("HandIKTarget", character_->transform())->transform();
    animator_ = character_->AddComponent<engine::Animator>();
    animator_->SetController(HopController());
    body_ = character_->AddComponent<engine::FullBodyBipedIK>();
    body_->rightArm.bones = {hand_};
    body_->rightHandEffector.target = goal_;
    aim_ = character_->AddComponent<engine::AimIK>();
    aim_->bone = engine::GameObject::Create("Racket", hand_)->transform();
    // The controller's Start does not run before the first step, so a test can still change fields
    // such as repetitions after SetUp and have the cycle use them.
    c_ = character_->AddComponent<MotionTestController>();
    c_->handTarget = target_;
    c_->originalTarget = original_;
    c_->hand = hand_;
    c_->handIKTarget = goal_;
    c_->bodyIK = body_;
    c_->aimIK = aim_;
  }
  Vector3 WorldOffset() const { return target_->position() - original_->position(); }
  // The world offset seen in the targets' frame, then turned by the hand's frame.
  Vector3 HandFrameOffset() const {
    // Worked out with quaternions rather than with the transform helpers the controller calls, so
    // the expected value does not repeat the code under test.
    return hand_->rotation() * (Quaternion::Inverse(frame_->rotation()) * WorldOffset());
  }
  // Runs frames and lists each hop started with the scaled time it started at.
  std::vector<std::pair<std::string, float>> Hops(int frames) {
    // The list's length doubles as the number of hops already seen, so entries match hops only
    // when the controller has started none before the call. At most one hop is recorded per frame.
    std::vector<std::pair<std::string, float>> hops;
    for (int i = 0; i < frames; ++i) {
      engine::Runtime::Step();
      if (c_->hopsStarted() > static_cast<int>(hops.size())) hops.push_back({c_->lastHop(), engine::Time::time()});
    }
    return hops;
  }

  engine::Ref<engine::Transform> frame_, original_, target_, hand_, goal_;
  engine::Ref<engine::GameObject> character_;
  engine::Ref<engine::Animator> animator_;
  engine::Ref<engine::FullBodyBipedIK> body_;
  engine::Ref<engine::AimIK> aim_;
  engine::Ref<MotionTestController> c_;
};

TEST_F(MotionTestControllerTest, HopsAlternateInBlocksOfRepetitionsEveryPlayDurationOfScaledTime) {
  struct Case {
    int repetitions;
    std::vector<std::string> order;
  };
  const std::vector<Case> cases = {
      {1, {"HopLeft", "HopRight", "HopLeft", "HopRight", "HopLeft"}},
      {2, {"HopLeft", "HopLeft", "HopRight", "HopRight", "HopLeft"}},
      {3, {"HopLeft", "HopLeft", "HopLeft", "HopRight", "HopRight"}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.repetitions);
    // The framework has already run SetUp once, so that character is taken down first and each
    // case starts with a hop count of zero.
    TearDown();
    SetUp();
    c_->repetitions = test.repetitions;
    // At 0.2 a hop every 0.5 s of scaled time is one every 2.5 s, 125 frames at 50 a second.
    const std::vector<std::pair<std::string, float>> hops = Hops(4 * 125 + 5);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.2f);
    ASSERT_EQ(hops.size(), test.order.size());
    for (size_t i = 0; i < hops.size(); ++i) {
      EXPECT_EQ(hops[i].first, test.order[i]) << i;
      if (i > 0) {
        // A wait can end only on a frame, so the gap may be off by one scaled frame of 0.004 s;
        // the rest is rounding slack.
        EXPECT_NEAR(hops[i].second - hops[i - 1].second, 0.5f, 0.0041f) << i;
      }
    }
    const engine::Animator::StateInfo next = animator_->GetNextAnimatorStateInfo(0);
    const engine::Animator::StateInfo now = animator_->GetCurrentAnimatorStateInfo(0);
    // The run ends a few frames after the fifth hop began, while its cross-fade of 0.2 scaled
    // seconds, or 50 frames, may still be going on. The hop can therefore be either the next state
    // or the current one.
    EXPECT_TRUE(next.IsName(test.order.back()) || now.IsName(test.order.back()));
  }
}

TEST_F(MotionTestControllerTest, RepetitionsBelowOneAreRefusedWithAnErrorAndNoHop) {
  for (int repetitions : {0, -3}) {
    SCOPED_TRACE(repetitions);
    TearDown();
    SetUp();
    // The capture must be in place before the first frame, because Start logs the error there.
    engine::LogCapture log;
    c_->repetitions = repetitions;
    engine::Runtime::Run(200);
    EXPECT_EQ(c_->hopsStarted(), 0);
    EXPECT_TRUE(log.Contains("repetitions must be at least 1, got " + std::to_string(repetitions)));
    // The rest of the frame still runs: time scale and IK goals.
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.2f);
  }
  // Set below 1 while the cycle runs: it stops at the next block instead of spinning.
  TearDown();
  SetUp();
  engine::LogCapture log;
  Hops(2);
  // The first hop is already playing. When its wait ends, about 125 frames in, both blocks see no
  // hops left to play and the check at the top of the loop ends the cycle, well within the 400
  // frames.
  c_->repetitions = 0;
  Hops(400);
  EXPECT_LE(c_->hopsStarted(), 2);
  EXPECT_TRUE(log.Contains("the hop cycle stops"));
}

TEST_F(MotionTestControllerTest, TheIkPassSetsTheAnimatorsHandGoalFromTheTargets) {
  animator_->SetFloat("IKWeight", 0.6f);
  c_->OnAnimatorIK(0);
  EXPECT_FLOAT_EQ(animator_->GetIKPositionWeight(engine::AvatarIKGoal::RightHand), 0.6f);
  EXPECT_FLOAT_EQ(animator_->GetIKRotationWeight(engine::AvatarIKGoal::RightHand), 0.6f);
  ExpectNear(goal_->localPosition(), target_->localPosition());
  // The target has a pitch of 10 degrees of its own; comparing with its parent's rotation shows
  // that the pitch is not used here.
  EXPECT_NEAR(Quaternion::Angle(goal_->localRotation(), frame_->localRotation()), 0.0f, 0.05f);
  ExpectNear(animator_->GetIKPosition(engine::AvatarIKGoal::RightHand), goal_->position());
  EXPECT_NEAR(Quaternion::Angle(animator_->GetIKRotation(engine::AvatarIKGoal::RightHand), goal_->rotation()), 0.0f,
              0.05f);
}

TEST_F(MotionTestControllerTest, WorldCoordsIgnoreLocalRotationAndTheCurveAndKeepTheRotationWeight) {
  animator_->SetFloat("IKWeight", 0.8f);
  for (const bool local : {false, true}) {
    for (const bool rotation : {false, true}) {
      // Eight combinations of the three settings must all give the same goal, because world axes
      // take precedence over each of them.
      for (const float curve : {0.0f, 1.0f}) {
        SCOPED_TRACE(std::to_string(local) + std::to_string(rotation) + std::to_string(curve));
        c_->useWorldCoords = true;
        c_->local = local;
        c_->useRotation = rotation;
        c_->localToGlobal = engine::AnimationCurve::Linear({{0.0f, curve}, {1.0f, curve}});
        // Arbitrary starting values for the weight and the goal's rotation; finding them unchanged
        // after LateUpdate shows that this mode writes neither.
        body_->rightHandEffector.rotationWeight = 0.37f;
        goal_->SetLocalRotation(Quaternion::Euler(0, 5, 0));
        c_->LateUpdate();
        ExpectNear(goal_->position(), hand_->position() + WorldOffset());
        EXPECT_FLOAT_EQ(body_->rightHandEffector.rotationWeight, 0.37f);
        EXPECT_FLOAT_EQ(body_->rightHandEffector.positionWeight, 0.8f);
        EXPECT_NEAR(Quaternion::Angle(goal_->localRotation(), Quaternion::Euler(0, 5, 0)), 0.0f, 0.05f);
      }
    }
  }
}

TEST_F(MotionTestControllerTest, TheCurveBlendsFromTheHandFrameOffsetAtZeroToTheWorldOffsetAtOne) {
  animator_->SetFloat("IKWeight", 0.5f);
  const Vector3 a = hand_->position() + HandFrameOffset();
  const Vector3 b = hand_->position() + WorldOffset();
  // The two candidate places must lie clearly apart, or the blend checks below would pass whatever
  // the curve gave.
  ASSERT_GT((a - b).magnitude(), 0.05f);
  struct Case {
    float curve;
    float blend;
  };
  // Curve values outside 0 to 1 are clamped: -0.5 lands on the hand-frame place and 1.7 on the
  // world one. The curves are flat, so the weight at which they are read does not matter yet.
  for (const Case& test :
       {Case{-0.5f, 0.0f}, Case{0.0f, 0.0f}, Case{0.25f, 0.25f}, Case{1.0f, 1.0f}, Case{1.7f, 1.0f}}) {
    SCOPED_TRACE(test.curve);
    c_->localToGlobal = engine::AnimationCurve::Linear({{0.0f, test.curve}, {1.0f, test.curve}});
    c_->LateUpdate();
    ExpectNear(goal_->position(), a + (b - a) * test.blend);
    EXPECT_NEAR(Quaternion::Angle(goal_->localRotation(), target_->localRotation()), 0.0f, 0.05f);
  }
  // The curve is read at the IK weight.
  c_->localToGlobal = engine::AnimationCurve::Linear({{0.0f, 0.0f}, {1.0f, 1.0f}});
  c_->LateUpdate();
  // The sloped curve read at a weight of 0.5 gives 0.5, so the goal lies midway between the two
  // places.
  ExpectNear(goal_->position(), a + (b - a) * 0.5f);
}

// The position is copied as a local value, so the goal sits in the character's frame where the
// target sits in its own. The effector's rotation weight is 0 until useRotation is set, and then
// equals the IK weight.
TEST_F(MotionTestControllerTest, LocalCopiesTheTargetsLocalPositionAndRotationGivesTheEffectorTheWeight) {
  animator_->SetFloat("IKWeight", 0.7f);
  c_->local = true;
  c_->LateUpdate();
  ExpectNear(goal_->localPosition(), target_->localPosition());
  EXPECT_FLOAT_EQ(body_->rightHandEffector.rotationWeight, 0.0f);
  c_->useRotation = true;
  c_->LateUpdate();
  EXPECT_FLOAT_EQ(body_->rightHandEffector.rotationWeight, 0.7f);
}

TEST_F(MotionTestControllerTest, AFullIkWeightPutsTheHandOnItsGoalAtTheEndOfTheFrame) {
  c_->useWorldCoords = true;
  // Stays at 1 while the hops play: their clips carry no curve.
  animator_->SetFloat("IKWeight", 1.0f);
  engine::Runtime::Step();
  // The goal was placed from the hand's position before the solver moved it. Measuring it again
  // from the moved hand would put it a further offset away, and the two would not meet.
  ExpectNear(hand_->position(), goal_->position());
  // Rules out a match that comes merely from both points lying at the origin.
  EXPECT_GT(goal_->position().magnitude(), 0.5f);
}

TEST_F(MotionTestControllerTest, TheAimSolverLooksAtTheOriginalTargetAndAimsAtTheHandTarget) {
  const Quaternion before = aim_->bone->rotation();
  c_->LateUpdate();
  EXPECT_TRUE(aim_->bone->rotation() == before);  // aimIKOn off
  EXPECT_EQ(aim_->targetPosition, Vector3::zero());
  // From here the bone's direction and the solver's target differ: LateUpdate turns the racket to
  // the original target, and only Solve turns it on to the hand target.
  c_->aimIKOn = true;
  c_->LateUpdate();
  const engine::Ref<engine::Transform> racket = aim_->bone;
  EXPECT_LT(Vector3::Angle(racket->forward(), original_->position() - racket->position()), 0.05f);
  ExpectNear(aim_->targetPosition, target_->position());
  aim_->Solve();
  EXPECT_LT(Vector3::Angle(racket->forward(), target_->position() - racket->position()), 0.05f);
}

TEST_F(MotionTestControllerTest, RootMotionMovesTheCharacterButDoesNotTurnIt) {
  // At full speed ten frames cover 0.2 s of the hop, enough for a visible shift to the left.
  c_->timeScale = 1.0f;
  engine::Runtime::Step();  // the first hop starts
  ASSERT_EQ(c_->lastHop(), "HopLeft");
  for (int i = 0; i < 10; ++i) {
    const Vector3 before = character_->transform()->position();
    engine::Runtime::Step();
    // Each frame the character must move by exactly the animator's own step, also while the hop is
    // still being blended in.
    ExpectNear(character_->transform()->position(), before + animator_->deltaPosition(), 1e-5f);
  }
  EXPECT_LT(character_->transform()->position().x, -0.05f);
  EXPECT_TRUE(character_->transform()->rotation() == Quaternion::identity());
  // Shows that there was a turn to leave out; without it the identity check above would prove
  // nothing.
  EXPECT_FALSE(animator_->deltaRotation() == Quaternion::identity());
  // Start stored the position before the hop moved the character, so it is still the origin.
  ExpectNear(c_->startPosition, Vector3::zero());
}

TEST(MotionTestSettingsTest, RepetitionsBelowOneAndOtherBadSettingsAreRefusedAtLoad) {
  // Both hop clips the cycle plays, shared by the cases so that the one setting named in each is
  // the reason for its refusal.
  const std::string hops = R"("clips": [{"name": "HopLeft", "length": 0.5}, {"name": "HopRight", "length": 0.5}])";
  MotionTestSettings good;
  EXPECT_NO_THROW(nlohmann::json::parse("{\"repetitions\": 2, " + hops + "}").get_to(good));
  EXPECT_EQ(good.repetitions, 2);
  EXPECT_NE(good.controller()->FindState("HopRight"), nullptr);
  struct Case {
    std::string text;
    std::string key;
  };
  const std::vector<Case> cases = {
      {"{\"repetitions\": 0, " + hops + "}", "repetitions"},
      {"{\"repetitions\": -1, " + hops + "}", "repetitions"},
      {"{\"timeScale\": 0, " + hops + "}", "timeScale"},
      {"{\"playDuration\": 0, " + hops + "}", "playDuration"},
      {"{\"transitionDuration\": 1.5, " + hops + "}", "transitionDuration"},
      {R"({"clips": [{"name": "HopLeft", "length": 0.5}]})", "clips"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.text);
    MotionTestSettings fresh;
    try {
      nlohmann::json::parse(test.text).get_to(fresh);
      // Reached only when parsing did not throw. It records a failure without ending the loop, so
      // the remaining cases still run.
      ADD_FAILURE() << "accepted";
    } catch (const engine::json::SchemaError& e) {
      // The path must name the offending key, so a refusal for some other reason does not pass.
      EXPECT_EQ(e.path(), test.key);
    }
  }
}

TEST(MotionTestSettingsTest, TheShippedSettingsLoadStrictly) {
  engine::Runtime::Reset();
  // Registration comes after the reset and before the load, which looks the settings up by their
  // type name.
  MotionTestTool::Register();
  engine::LogCapture log;
  EXPECT_NE(engine::Resources::LoadRegistered(MotionTestSettings::kTypeName), nullptr);
  // A non-null result alone is not enough: a problem that was logged while the load carried on
  // would also fail the test.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
  engine::Runtime::Reset();
}

}  // namespace
