#include "presentation/looks/CharacterRig.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/Transform.h"
#include "engine/display/LinearBlendSkin.h"
#include "match/kinetic/PlayerAnimationSet.h"
#include "match/player/PlayerTemplates.h"
#include "presentation/looks/CharacterMeshes.h"
#include "presentation/looks/PlayerTemplateLooks.h"
#include "progression/testing/SavedPlayerTest.h"
#include "social/testing/LooksForTests.h"

namespace {

using engine::Quaternion;
using engine::Vector3;
using Bone = CharacterMeshes::Bone;

constexpr float kFrame = 1.0f / 60.0f;

class CharacterRigPoseTest : public SavedPlayerTest {
 protected:
  void SetUp() override {
    SavedPlayerTest::SetUp();
    looks_for_tests::Install();
    PlayerTemplates::RegisterPlayerModel();
  }

  // A bare rig in its ready stance: a root with the hand at its rest and the racket above it.
  engine::Ref<CharacterRig> Rig() {
    root_ = engine::GameObject::Create("Body");
    const auto hand = engine::GameObject::Create(PlayerAnimationSet::kHandBone, root_->transform())->transform();
    hand->SetLocalPosition({0.35f, 0.95f, 0.22f});
    engine::GameObject::Create(PlayerAnimationSet::kRacketBone, hand)->transform()->SetLocalPosition({0, 0.1f, 0.08f});
    const auto rig = CharacterRig::AddTo(root_, hand, CharacterRig::Stance::Ready);
    rig->Advance(kFrame);
    return rig;
  }

  // Moves the root by `step` (and turns it by `turn` degrees) each frame for `frames` frames.
  static void Drive(CharacterRig& rig, Vector3 step, float turn, int frames) {
    engine::Transform& root = *rig.transform();
    for (int f = 0; f < frames; ++f) {
      root.SetPosition(root.position() + step);
      root.SetRotation(Quaternion::AngleAxis(turn, Vector3::up()) * root.rotation());
      rig.Advance(kFrame);
    }
  }

  engine::Ref<engine::GameObject> root_;
};

Vector3 FootAt(const CharacterRig& rig, size_t i) {
  return rig.bones[i == 0 ? Bone::FootRight : Bone::FootLeft]->position();
}

float Yaw(Quaternion q) {
  const Vector3 f = q * Vector3::forward();
  return std::atan2(f.x, f.z) * 57.29578f;
}

const float kFloor = CharacterMeshes::Ankle(1).y;

// A foot stands where it was put down while the body sways a little, then steps (lifted, one foot
// at a time at a walk) once the body has got far enough away, and lands on the floor at its
// stance beside the body; a hop takes both feet at once, and a body placed anew has its feet
// under it at once.
TEST_F(CharacterRigPoseTest, FeetStayPlantedThroughASwayAndStepOnceTheBodyHasMovedFar) {
  const auto rig = Rig();
  const Vector3 stance[2] = {rig->transform()->InverseTransformPoint(FootAt(*rig, 0)),
                             rig->transform()->InverseTransformPoint(FootAt(*rig, 1))};
  const Vector3 planted[2] = {FootAt(*rig, 0), FootAt(*rig, 1)};
  EXPECT_NEAR(planted[0].y, kFloor, 1e-3f);
  Drive(*rig, {0.01f, 0.0f, 0.0f}, 0.0f, 8);  // 8 cm
  for (size_t i = 0; i < 2; ++i) EXPECT_LT(Vector3::Distance(FootAt(*rig, i), planted[i]), 1e-3f) << "planted";

  // A walk at 1 m/s to the right for half a metre: both feet step, never both in the air.
  float highest = 0.0f;
  for (int f = 0; f < 30; ++f) {
    Drive(*rig, {1.0f * kFrame, 0.0f, 0.0f}, 0.0f, 1);
    EXPECT_FALSE(rig->feet[0].stepping && rig->feet[1].stepping) << "frame " << f;
    highest = std::max({highest, FootAt(*rig, 0).y, FootAt(*rig, 1).y});
  }
  EXPECT_GT(highest, kFloor + 0.6f * CharacterRig::kStepLift) << "lifted on the way";
  Drive(*rig, Vector3::zero(), 0.0f, 40);
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FALSE(rig->feet[i].stepping);
    EXPECT_NEAR(FootAt(*rig, i).y, kFloor, 1e-3f) << "landed on the floor";
    EXPECT_LT(Vector3::Distance(rig->transform()->InverseTransformPoint(FootAt(*rig, i)), stance[i]), 0.01f);
  }

  // A hop of 50 cm in a quarter of a second: both feet go together.
  bool together = false;
  for (int f = 0; f < 15; ++f) {
    Drive(*rig, {0.0f, 0.0f, 0.5f / 15.0f}, 0.0f, 1);
    together = together || (rig->feet[0].stepping && rig->feet[1].stepping);
  }
  EXPECT_TRUE(together);

  // Placed three metres away in one frame.
  Drive(*rig, {3.0f, 0.0f, 0.0f}, 0.0f, 1);
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_FALSE(rig->feet[i].stepping);
    EXPECT_LT(Vector3::Distance(rig->transform()->InverseTransformPoint(FootAt(*rig, i)), stance[i]), 1e-3f);
  }
}

// A small turn leaves the feet facing where they stood, the shins (and a share of it, the thighs)
// turning about their length towards them; a larger turn steps them round to the new heading.
TEST_F(CharacterRigPoseTest, FeetKeepTheirFacingThroughASmallTurnAndStepRoundAfterALargeOne) {
  const auto rig = Rig();
  const float start = Yaw(rig->bones[Bone::FootRight]->rotation());
  const Quaternion shinBefore = rig->bones[Bone::ShinRight]->localRotation();
  const Quaternion thighBefore = rig->bones[Bone::ThighRight]->localRotation();
  Drive(*rig, Vector3::zero(), 1.0f, 15);  // 15 degrees at 60 degrees a second
  EXPECT_NEAR(Yaw(rig->bones[Bone::FootRight]->rotation()), start, 0.5f) << "still facing where it stood";
  // The bones' lengths turned upwards, so a twist reads as a turn about the vertical.
  const Vector3 shinAxis = (CharacterMeshes::BindPosition(Bone::ShinRight) - CharacterMeshes::Ankle(1)).normalized();
  const Vector3 thighAxis =
      (CharacterMeshes::BindPosition(Bone::ThighRight) - CharacterMeshes::BindPosition(Bone::ShinRight)).normalized();
  const float shinTwist = CharacterRig::TwistAbout(rig->bones[Bone::ShinRight]->localRotation(), shinAxis) -
                          CharacterRig::TwistAbout(shinBefore, shinAxis);
  const float thighTwist = CharacterRig::TwistAbout(rig->bones[Bone::ThighRight]->localRotation(), thighAxis) -
                           CharacterRig::TwistAbout(thighBefore, thighAxis);
  EXPECT_LT(shinTwist, -10.0f) << "the shin turns back towards the planted foot";
  EXPECT_LT(thighTwist, -2.0f);
  EXPECT_GT(thighTwist, shinTwist * 0.8f) << "the thigh takes only a share";

  Drive(*rig, Vector3::zero(), 2.0f, 20);  // on to 55 degrees
  Drive(*rig, Vector3::zero(), 0.0f, 40);
  for (const Bone foot : {Bone::FootRight, Bone::FootLeft}) {
    EXPECT_NEAR(Yaw(rig->bones[foot]->rotation()), start + 55.0f, 1.0f) << "stepped round";
  }
}

// The skin as the skeleton bends it now.
std::vector<Vector3> Bent(const engine::SkinnedMeshRenderer& skin) {
  std::vector<engine::Matrix4x4> matrices;
  engine::LinearBlendSkin::BoneMatrices(skin, matrices);
  std::vector<Vector3> out;
  engine::LinearBlendSkin::Bend(*skin.sharedMesh, matrices, skin.transform()->localToWorldMatrix(), out, nullptr);
  return out;
}

// Turning the hand bone about the forearm turns the fist with it: the forearm takes the whole
// turn and the upper arm a share, so the skin over the elbow keeps its girth; a turn past the
// limit is held there rather than flipping the arm round.
TEST_F(CharacterRigPoseTest, TheForearmTwistsWithTheHandSpreadOverTheArm) {
  const engine::Ref<engine::GameObject> player = engine::GameObject::Create("Player");
  player->SetActive(false);
  const PlayerTemplates::Body body = PlayerTemplates::BuildBody(player, -1, PlayerTemplates::StartPosition(-1));
  PlayerTemplateLooks().human(body);
  player->SetActive(true);
  const auto rig = body.body->GetComponent<CharacterRig>();
  const auto part = player->transform()->FindDeep("Body001");
  ASSERT_TRUE(rig && part);
  const auto skin = part->GetComponent<engine::SkinnedMeshRenderer>();
  body.hand->SetLocalPosition({0.45f, 1.05f, 0.3f});
  rig->Pose();
  const engine::Transform& fore = *rig->bones[Bone::ForeArmRight];
  const engine::Transform& upper = *rig->bones[Bone::UpperArmRight];
  const Quaternion foreBefore = fore.localRotation(), upperBefore = upper.localRotation();
  const Vector3 elbow = fore.position();
  // The elbow's skin: vertices shared by the upper arm and the forearm.
  std::vector<size_t> around;
  for (size_t v = 0; v < skin->sharedMesh->boneWeights.size(); ++v) {
    const auto& w = skin->sharedMesh->boneWeights[v];
    const bool joint = (w.boneIndex0 == Bone::ForeArmRight && w.boneIndex1 == Bone::UpperArmRight) ||
                       (w.boneIndex0 == Bone::UpperArmRight && w.boneIndex1 == Bone::ForeArmRight);
    if (joint && w.weight0 > 0.3f && w.weight1 > 0.3f) around.push_back(v);
  }
  ASSERT_GT(around.size(), 8u);
  const auto girth = [&] {
    const std::vector<Vector3> bent = Bent(*skin);
    float sum = 0.0f;
    for (const size_t v : around) sum += Vector3::Distance(bent[v], elbow);
    return sum / static_cast<float>(around.size());
  };
  const float girthBefore = girth();

  const Vector3 fistBind = CharacterMeshes::Fist(1), elbowBind = CharacterMeshes::BindPosition(Bone::ForeArmRight);
  const Vector3 bindAxis = (fistBind - elbowBind).normalized();
  const Vector3 upperAxis = (elbowBind - CharacterMeshes::Shoulder(1)).normalized();
  const Vector3 axisNow = rig->transform()->TransformDirection(foreBefore * bindAxis);
  struct Case {
    float turn, forearm;
  };
  for (const Case c : {Case{60.0f, 60.0f}, Case{-45.0f, -45.0f}, Case{170.0f, CharacterRig::kMaxTwist}}) {
    SCOPED_TRACE(c.turn);
    body.hand->SetRotation(Quaternion::AngleAxis(c.turn, axisNow) * rig->transform()->rotation());
    rig->Pose();
    const float foreTwist = CharacterRig::TwistAbout(Quaternion::Inverse(foreBefore) * fore.localRotation(), bindAxis);
    const float upperTwist =
        CharacterRig::TwistAbout(Quaternion::Inverse(upperBefore) * upper.localRotation(), upperAxis);
    EXPECT_NEAR(foreTwist, c.forearm, 1.0f) << "the fist turns with the hand";
    EXPECT_NEAR(upperTwist, c.forearm * CharacterRig::kUpperTwistShare, 1.0f);
    EXPECT_LT(Vector3::Distance(fore.localRotation() * bindAxis, foreBefore * bindAxis), 1e-3f)
        << "about its length only";
    // With the whole turn on the forearm the elbow's skin closes in to 87 % of its girth.
    if (std::abs(c.turn) <= 60.0f) {
      EXPECT_GT(girth(), 0.93f * girthBefore) << "the elbow does not pinch";
    }
  }
}

// Besides the hand, the body follows the root's move and turn and the racket: it leans into a run
// forward and rolls into a sideways one, the free arm goes out into the move and away from a wide
// forehand, the head leads a turn, and it nods down to a low racket and up to a high one.
TEST_F(CharacterRigPoseTest, ThePoseFollowsTheRootsMoveAndTurnAndTheRacket) {
  const auto rig = Rig();
  Drive(*rig, Vector3::zero(), 0.0f, 30);
  const auto local = [&](Bone bone) { return rig->bones[bone]->localRotation(); };
  const auto pitch = [](Quaternion q) {
    const Vector3 f = q * Vector3::forward();
    return std::atan2(-f.y, std::hypot(f.x, f.z)) * 57.29578f;
  };
  const float restLean = pitch(local(Bone::Chest));
  const float restNod = pitch(local(Bone::Head));
  // The free fist's centre in the root's frame.
  const auto freeFist = [&] {
    const engine::Transform& fore = *rig->bones[Bone::ForeArmLeft];
    const Vector3 along = CharacterMeshes::Fist(-1) - CharacterMeshes::BindPosition(Bone::ForeArmLeft);
    return fore.localPosition() + fore.localRotation() * Vector3(along.x, along.y * fore.localScale().y, along.z);
  };
  const Vector3 restFree = freeFist();
  const engine::Ref<engine::Transform> racket = rig->racket;
  ASSERT_TRUE(racket);

  struct Case {
    const char* name;
    std::function<void()> drive;
    std::function<void()> check;
  };
  const std::vector<Case> cases = {
      {"forward",
       [&] {
         Drive(*rig, {0, 0, 1.5f * kFrame}, 0.0f, 20);
       },
       [&] { EXPECT_GT(pitch(local(Bone::Chest)), restLean + 3.0f) << "leans into the run"; }},
      {"sideways",
       [&] {
         Drive(*rig, {1.5f * kFrame, 0, 0}, 0.0f, 20);
       },
       [&] {
         EXPECT_GT((local(Bone::Chest) * Vector3::up()).x, 0.08f) << "rolls into the move";
         EXPECT_GT(freeFist().x, restFree.x + 0.02f) << "free arm into the move";
       }},
      {"turning", [&] { Drive(*rig, Vector3::zero(), 3.0f, 10); },
       [&] { EXPECT_GT(Yaw(local(Bone::Head)) - Yaw(local(Bone::Chest)), 8.0f) << "the head leads the turn"; }},
      {"wide forehand",
       [&] {
         rig->hand->SetLocalPosition({0.75f, 0.95f, 0.22f}), Drive(*rig, Vector3::zero(), 0, 1);
       },
       [&] { EXPECT_LT(freeFist().x, restFree.x - 0.03f) << "free arm balances"; }},
      {"low racket",
       [&] {
         racket->SetLocalPosition({0.0f, -0.35f, 0.08f}), Drive(*rig, Vector3::zero(), 0, 1);
       },
       [&] { EXPECT_GT(pitch(local(Bone::Head)), restNod + 4.0f) << "looks down"; }},
      {"high racket",
       [&] {
         racket->SetLocalPosition({0.0f, 0.6f, 0.08f}), Drive(*rig, Vector3::zero(), 0, 1);
       },
       [&] { EXPECT_LT(pitch(local(Bone::Head)), restNod - 4.0f) << "looks up"; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rig->transform()->SetPositionAndRotation(Vector3::zero(), Quaternion::identity());
    rig->hand->SetLocalPosition({0.35f, 0.95f, 0.22f});
    racket->SetLocalPosition({0.0f, 0.1f, 0.08f});
    Drive(*rig, Vector3::zero(), 0.0f, 60);
    EXPECT_NEAR(pitch(local(Bone::Chest)), restLean, 0.5f) << "settled";
    c.drive();
    c.check();
  }
}

}  // namespace
