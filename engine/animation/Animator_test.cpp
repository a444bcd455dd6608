#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/animation/FullBodyBipedIK.h"
#include "engine/testing/EngineTest.h"

namespace engine {
namespace {

// Two one-second clips: "Step" moves the root 1 m forward and lifts the hand; "Turn" turns 90
// degrees; "Loop" walks 0.5 m per 0.5 s loop. "Step" carries the curve "IKWeight".
std::shared_ptr<AnimatorController> TestController() {
  auto c = std::make_shared<AnimatorController>();
  c->clips = nlohmann::json::parse(R"([
    {"name": "Step", "length": 1, "root": [[0, 0, 0, 0], [1, 0, 0, 1]],
     "bones": [{"bone": "Hand", "keys": [[0, 0.3, 1, 0], [1, 0.3, 1.5, 1]]}],
     "curves": [{"name": "IKWeight", "curve": [[0, 0], [0.5, 1], [1, 0]]}]},
    {"name": "Turn", "length": 1, "root": [[0, 0, 0, 0]], "rootYaw": [[0, 0], [1, 90]]},
    {"name": "Loop", "length": 0.5, "loop": true, "root": [[0, 0, 0, 0], [0.5, 0, 0, 0.5]]},
    {"name": "Idle", "length": 1, "loop": true,
     "bones": [{"bone": "Hand", "keys": [[0, 0.3, 1, 0]]}]},
    {"name": "Walk", "length": 1, "loop": true,
     "bones": [{"bone": "Hand", "keys": [[0, 0.3, 1, 1]]}]}
  ])")
                 .get<std::vector<AnimationClip>>();
  c->blendStates = {{"Move", "SpeedX", "SpeedY", {{"Idle", 0, 0}, {"Walk", 0, 1}}}};
  c->Build();
  return c;
}

// Sums the root motion the hook is handed, and checks the body is never moved by the animator.
class RootMotionSink : public Component {
 public:
  Vector3 sum;
  Quaternion turn = Quaternion::identity();
  Vector3 bodyAtHook;
  void OnAnimatorMove() override {
    const Ref<Animator> anim = GetComponent<Animator>();
    sum += anim->deltaPosition();
    turn = anim->deltaRotation() * turn;
    bodyAtHook = transform()->position();
  }
};

class AnimatorTest : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Runtime::SetFrameRate(50);
    body_ = GameObject::Create("Body");
    hand_ = GameObject::Create("Hand", body_->transform())->transform();
    animator_ = body_->AddComponent<Animator>();
    animator_->SetController(TestController());
    sink_ = body_->AddComponent<RootMotionSink>();
  }

  Ref<GameObject> body_;
  Ref<Transform> hand_;
  Ref<Animator> animator_;
  Ref<RootMotionSink> sink_;
};

TEST_F(AnimatorTest, PlaysAStateAndHandsItsRootMotionToTheHookWithoutApplyingIt) {
  animator_->Play("Step");
  Runtime::Run(25);
  const Animator::StateInfo info = animator_->GetCurrentAnimatorStateInfo(0);
  EXPECT_TRUE(info.IsName("Step"));
  EXPECT_EQ(info.shortNameHash, Animator::StringToHash("Step"));
  EXPECT_NEAR(info.normalizedTime, 0.5f, 1e-4f);
  EXPECT_NEAR(sink_->sum.z, 0.5f, 1e-4f);
  EXPECT_EQ(body_->transform()->position(), Vector3::zero());
  // Bones are posed in the body's frame; the curve drives its parameter.
  EXPECT_NEAR(hand_->position().y, 1.25f, 1e-4f);
  EXPECT_NEAR(hand_->position().z, 0.5f - 0.5f, 1e-4f);  // the hand's recorded 0.5 less the root's 0.5
  EXPECT_NEAR(animator_->GetFloat("IKWeight"), 1.0f, 1e-4f);
  // A turned body gets the motion in its own axes; playback speed scales the clock.
  body_->transform()->SetRotation(Quaternion::AngleAxis(90.0f, Vector3::up()));
  animator_->speed = 2.0f;
  sink_->sum = Vector3::zero();
  Runtime::Run(5);
  EXPECT_NEAR(sink_->sum.x, 0.2f, 1e-4f);
  EXPECT_NEAR(animator_->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.7f, 1e-4f);
  // Past the end the clip holds: no more motion, the normalised time keeps counting.
  Runtime::Run(20);
  sink_->sum = Vector3::zero();
  Runtime::Run(5);
  EXPECT_EQ(sink_->sum, Vector3::zero());
  EXPECT_GT(animator_->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f);
}

// With root motion on the animator moves its object before the hook runs, in the object's own
// axes as it turns; the bones stay posed in the moved frame, and switching it off stops the moves.
TEST_F(AnimatorTest, RootMotionOnMovesAndTurnsTheObjectByWhatTheHookIsHanded) {
  EXPECT_FALSE(animator_->applyRootMotion());
  animator_->SetApplyRootMotion(true);
  animator_->Play("Step");
  Runtime::Run(25);
  EXPECT_NEAR(body_->transform()->position().z, 0.5f, 1e-4f);
  EXPECT_NEAR(sink_->sum.z, 0.5f, 1e-4f);
  EXPECT_NEAR(sink_->bodyAtHook.z, 0.5f, 1e-4f) << "moved before the hook";
  EXPECT_NEAR(hand_->position().z, 0.5f, 1e-4f) << "the hand's pose is in the moved frame, not added twice";
  EXPECT_NEAR(hand_->position().y, 1.25f, 1e-4f);

  animator_->Play("Turn");
  Runtime::Run(50);
  const Vector3 forward = body_->transform()->rotation() * Vector3(0, 0, 1);
  EXPECT_NEAR(forward.x, 1.0f, 1e-3f);
  EXPECT_NEAR(forward.z, 0.0f, 1e-3f);
  const Vector3 turnedAt = body_->transform()->position();
  EXPECT_NEAR(turnedAt.z, 0.5f, 1e-4f) << "a turn in place";

  animator_->Play("Step");
  Runtime::Run(25);
  EXPECT_NEAR(body_->transform()->position().x, turnedAt.x + 0.5f, 1e-3f);
  EXPECT_NEAR(body_->transform()->position().z, turnedAt.z, 1e-3f);

  animator_->SetApplyRootMotion(false);
  const Vector3 stopped = body_->transform()->position();
  sink_->sum = Vector3::zero();
  Runtime::Run(10);
  EXPECT_GT(sink_->sum.x, 0.1f) << "the hook still sees the motion";
  EXPECT_EQ(body_->transform()->position(), stopped);
}

TEST_F(AnimatorTest, CrossFadesOverAShareOfTheNewStatesLength) {
  animator_->Play("Step");
  Runtime::Run(5);
  animator_->CrossFade("Turn", 0.2f);  // 0.2 s
  Runtime::Run(5);
  EXPECT_TRUE(animator_->IsInTransition(0));
  EXPECT_TRUE(animator_->GetCurrentAnimatorStateInfo(0).IsName("Step"));
  EXPECT_TRUE(animator_->GetNextAnimatorStateInfo(0).IsName("Turn"));
  Runtime::Run(5);
  EXPECT_FALSE(animator_->IsInTransition(0));
  const Animator::StateInfo turn = animator_->GetCurrentAnimatorStateInfo(0);
  EXPECT_TRUE(turn.IsName("Turn"));
  EXPECT_NEAR(turn.normalizedTime, 0.2f, 1e-4f);
  float angle = 0.0f;
  Vector3 axis;
  sink_->turn.ToAngleAxis(angle, axis);
  EXPECT_GT(angle, 0.0f);
  // Unknown states are refused; the playing one goes on.
  animator_->Play("Nope");
  EXPECT_TRUE(animator_->GetCurrentAnimatorStateInfo(0).IsName("Turn"));
  // Without a playing state a cross-fade starts at once.
  animator_->SetController(TestController());
  animator_->CrossFade("Step", 0.5f);
  EXPECT_FALSE(animator_->IsInTransition(0));
  EXPECT_TRUE(animator_->GetCurrentAnimatorStateInfo(0).IsName("Step"));
}

TEST_F(AnimatorTest, LoopingClipsWrapTheirRootMotion) {
  animator_->Play("Loop");
  Runtime::Run(60);  // 1.2 s: 2.4 loops
  EXPECT_NEAR(sink_->sum.z, 1.2f, 1e-3f);
  EXPECT_NEAR(animator_->GetCurrentAnimatorStateInfo(0).normalizedTime, 2.4f, 1e-3f);
}

TEST_F(AnimatorTest, ABlendStateMixesItsClipsByTheParameters) {
  animator_->Play("Move");
  Runtime::Step();
  EXPECT_NEAR(hand_->position().z, 0.0f, 1e-4f);
  animator_->SetFloat("SpeedY", 1.0f);
  Runtime::Step();
  EXPECT_NEAR(hand_->position().z, 1.0f, 1e-4f);
  animator_->SetFloat("SpeedY", 0.5f);
  Runtime::Step();
  EXPECT_NEAR(hand_->position().z, 0.5f, 1e-4f);
}

TEST_F(AnimatorTest, ParametersAreMadeOnFirstUse) {
  EXPECT_EQ(animator_->GetFloat("Missing"), 0.0f);
  animator_->SetBool("Flag", true);
  EXPECT_TRUE(animator_->GetBool("Flag"));
  animator_->SetTrigger("Go");
  EXPECT_TRUE(animator_->GetBool("Go"));
  animator_->ResetTrigger("Go");
  EXPECT_FALSE(animator_->GetBool("Go"));
}

TEST_F(AnimatorTest, TheHandIkPullsTheHandTowardsTheEffectorByItsWeightAtTheEndOfTheFrame) {
  auto ik = body_->AddComponent<FullBodyBipedIK>();
  ik->rightArm.bones = {hand_};
  animator_->Play("Idle");
  ik->rightHandEffector.position = {0.3f, 2.0f, 0.0f};
  ik->rightHandEffector.positionWeight = 0.5f;
  Runtime::Step();
  EXPECT_NEAR(hand_->position().y, 1.5f, 1e-4f);
  ik->SetEnabled(false);
  Runtime::Step();
  EXPECT_NEAR(hand_->position().y, 1.0f, 1e-4f);
}

TEST_F(AnimatorTest, ACurveThatDrivesABlendParameterPosesTheBlendOfTheSameFrame) {
  auto c = std::make_shared<AnimatorController>(*TestController());
  c->clips.push_back(nlohmann::json::parse(R"({"name": "Drive", "length": 1,
     "bones": [{"bone": "Hand", "keys": [[0, 0.3, 1, 0]]}],
     "curves": [{"name": "SpeedY", "curve": [[0, 1], [1, 1]]}]})")
                         .get<AnimationClip>());
  c->Build();
  animator_->SetController(c);
  animator_->Play("Drive");
  Runtime::Step();
  animator_->CrossFade("Move", 0.5f);  // 0.5 s
  Runtime::Run(5);                     // the fade is at 0.2
  // "Drive" leaves SpeedY at 0.8 before the blend is posed: Walk (0, 1) then weighs 1/0.04
  // against Idle's (0, 0) 1/0.64, and only the blend moves the hand forward.
  const float fade = 0.2f, speedY = 0.8f;
  const float walk = (1.0f / 0.04f) / (1.0f / 0.04f + 1.0f / 0.64f);
  EXPECT_NEAR(animator_->GetFloat("SpeedY"), speedY, 1e-5f);
  EXPECT_NEAR(hand_->position().z, fade * walk, 1e-5f);
}

TEST_F(AnimatorTest, ANewControllersClipsAreLookedUpAfresh) {
  animator_->Play("Step");
  Runtime::Run(5);
  Ref<Transform> foot = GameObject::Create("Foot", body_->transform())->transform();
  // The old controller goes; the new one names other bones and curves for the same states.
  auto c = std::make_shared<AnimatorController>();
  c->clips = nlohmann::json::parse(R"([
    {"name": "Step", "length": 1,
     "bones": [{"bone": "Foot", "keys": [[0, 0.1, 0.2, 0.3]]}, {"bone": "Hand", "keys": [[0, 0, 2, 0]]}],
     "curves": [{"name": "Lean", "curve": [[0, 0.5], [1, 0.5]]}]}
  ])")
                 .get<std::vector<AnimationClip>>();
  c->Build();
  animator_->SetController(c);
  animator_->Play("Step");
  Runtime::Step();
  EXPECT_NEAR(Vector3::Distance(foot->position(), {0.1f, 0.2f, 0.3f}), 0.0f, 1e-5f);
  EXPECT_NEAR(hand_->position().y, 2.0f, 1e-5f);
  EXPECT_NEAR(animator_->GetFloat("Lean"), 0.5f, 1e-5f);
}

// The root motion handed on each frame is what the clip's own sampling gives for that frame's
// times, bit for bit, whether the yaw is flat (no keys, zero keys, or -0 keys) or turning, on a
// loop's wrap and on a clip held at its end.
using AnimatorRootMotionTest = testing::EngineTest;

TEST_F(AnimatorRootMotionTest, KeptSamplesGiveTheClipsOwnRootMotionEveryFrame) {
  const char* yaws[] = {"[]", "[[0, 0], [0.5, 0]]", "[[0, -0.0], [0.5, -0.0]]", "[[0, 0], [0.5, 40]]"};
  for (const char* yaw : yaws) {
    for (const bool loop : {true, false}) {
      SCOPED_TRACE(std::string(yaw) + (loop ? " looping" : " held"));
      Runtime::Reset();
      Runtime::SetFrameRate(60);
      auto c = std::make_shared<AnimatorController>();
      c->clips = nlohmann::json::parse(std::string(R"([{"name": "Clip", "length": 0.5, "loop": )") +
                                       (loop ? "true" : "false") +
                                       R"(, "root": [[0, 0, 0, 0], [0.2, 0.1, 0, 0.3], [0.5, -0.05, 0, 0.45]],
                                          "rootYaw": )" +
                                       yaw + "}]")
                     .get<std::vector<AnimationClip>>();
      c->Build();
      const AnimationClip& clip = c->clips.front();
      const Ref<GameObject> body = GameObject::Create("Body");
      const Ref<Animator> animator = body->AddComponent<Animator>();
      animator->SetController(c);
      animator->Play("Clip");
      float from = 0.0f;
      for (int frame = 0; frame < 50; ++frame) {
        const float dt = 1.0f / 60.0f;
        animator->Advance(dt);
        const float to = from + dt;
        // The clip's own sampling, piece by piece across the loop's end.
        Vector3 move;
        float turned = 0.0f;
        if (!loop) {
          const float a = std::clamp(from, 0.0f, clip.length), b = std::clamp(to, 0.0f, clip.length);
          move = Quaternion::Inverse(clip.RootRotationAt(a)) * (clip.RootPositionAt(b) - clip.RootPositionAt(a));
          turned = clip.rootYaw.Evaluate(b) - clip.rootYaw.Evaluate(a);
        } else {
          Quaternion turn = Quaternion::identity();
          for (float t = from; t < to;) {
            const float a = std::fmod(t, clip.length);
            const float b = std::min(clip.length, a + (to - t));
            move += turn *
                    (Quaternion::Inverse(clip.RootRotationAt(a)) * (clip.RootPositionAt(b) - clip.RootPositionAt(a)));
            turned += clip.rootYaw.Evaluate(b) - clip.rootYaw.Evaluate(a);
            turn = Quaternion::AngleAxis(turned, Vector3::up());
            t += b - a;
            if (!(b > a)) break;
          }
        }
        const Vector3 expected = Quaternion::identity() * move;
        ASSERT_EQ(animator->deltaPosition().x, expected.x) << "frame " << frame;
        ASSERT_EQ(animator->deltaPosition().z, expected.z) << "frame " << frame;
        const Quaternion expectedTurn = Quaternion::AngleAxis(turned, Vector3::up());
        ASSERT_EQ(animator->deltaRotation().y, expectedTurn.y) << "frame " << frame;
        ASSERT_EQ(animator->deltaRotation().w, expectedTurn.w) << "frame " << frame;
        from = to;
      }
    }
  }
}

TEST(AnimationClipTest, SampleSortedAnswersAsSampleFromAnyHint) {
  // Two keys at the same time, a jump and a hold: every time, forwards, backwards and with
  // stale or wild hints, gives Sample's value bit for bit.
  const std::vector<AnimationClip::PositionKey> keys = {
      {0.0f, {0, 0, 0}}, {0.25f, {1, 2, 3}}, {0.25f, {4, 0, -1}}, {0.6f, {4, 0, -1}}, {1.0f, {0.5f, 7, 2}}};
  ASSERT_TRUE(AnimationClip::IsSorted(keys));
  std::vector<float> times;
  for (int i = -3; i <= 43; ++i) times.push_back(static_cast<float>(i) * 0.025f);
  times.insert(times.end(), {0.25f, 0.6f, 1.0f, 0.0f, std::nextafter(0.25f, 0.0f), 0.9f, 0.1f});
  for (const uint32_t start : {0u, 1u, 2u, 4u, 5u, 99u}) {
    uint32_t hint = start;
    for (const float t : times) {
      const Vector3 a = AnimationClip::Sample(keys, t);
      const Vector3 b = AnimationClip::SampleSorted(keys, t, hint);
      EXPECT_TRUE(a.x == b.x && a.y == b.y && a.z == b.z) << "time " << t << " hint from " << start;
    }
  }
  EXPECT_FALSE(AnimationClip::IsSorted({{0.5f, {}}, {0.2f, {}}}));
  uint32_t hint = 3;
  EXPECT_EQ(AnimationClip::SampleSorted({}, 0.5f, hint), Vector3::zero());
}

TEST(AnimationCurveTest, EvaluatesBetweenAndBeyondItsKeys) {
  const AnimationCurve linear = AnimationCurve::Linear({{0.0f, 0.0f}, {1.0f, 2.0f}, {2.0f, 0.0f}});
  EXPECT_FLOAT_EQ(linear.Evaluate(-1.0f), 0.0f);
  EXPECT_FLOAT_EQ(linear.Evaluate(0.25f), 0.5f);
  EXPECT_FLOAT_EQ(linear.Evaluate(1.5f), 1.0f);
  EXPECT_FLOAT_EQ(linear.Evaluate(5.0f), 0.0f);
  EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.3f), 0.0f);
  // Flat tangents ease in and out.
  const AnimationCurve eased({{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
  EXPECT_FLOAT_EQ(eased.Evaluate(0.5f), 0.5f);
  EXPECT_LT(eased.Evaluate(0.1f), 0.1f);
  const AnimationCurve read = nlohmann::json::parse(R"([{"time": 0, "value": 1}, {"time": 1, "value": 3}])");
  EXPECT_FLOAT_EQ(read.Evaluate(1.0f), 3.0f);
}

}  // namespace
}  // namespace engine
