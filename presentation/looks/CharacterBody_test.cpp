#include "presentation/looks/CharacterBody.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/Templates.h"
#include "engine/Transform.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/FullBodyBipedIK.h"
#include "engine/display/LinearBlendSkin.h"
#include "match/kinetic/PlayerAnimationSet.h"
#include "match/player/PlayerTemplates.h"
#include "presentation/looks/CharacterMeshes.h"
#include "presentation/looks/CharacterRig.h"
#include "presentation/looks/PlayerTemplateLooks.h"
#include "progression/testing/SavedPlayerTest.h"
#include "social/testing/LooksForTests.h"

namespace {

using engine::Vector3;
using Bone = CharacterMeshes::Bone;

class CharacterBodyTest : public SavedPlayerTest {
 protected:
  void SetUp() override {
    SavedPlayerTest::SetUp();
    looks_for_tests::Install();
    PlayerTemplates::RegisterPlayerModel();
  }
};

engine::Ref<engine::SkinnedMeshRenderer> Part(const engine::Ref<engine::GameObject>& root, const std::string& name) {
  const auto t = root->transform()->FindDeep(name);
  return t ? t->GetComponent<engine::SkinnedMeshRenderer>() : engine::Ref<engine::SkinnedMeshRenderer>();
}

// The skin's vertices as the skeleton bends them now.
std::vector<Vector3> Bent(const engine::SkinnedMeshRenderer& skin) {
  std::vector<engine::Matrix4x4> matrices;
  engine::LinearBlendSkin::BoneMatrices(skin, matrices);
  std::vector<Vector3> out;
  engine::LinearBlendSkin::Bend(*skin.sharedMesh, matrices, skin.transform()->localToWorldMatrix(), out, nullptr);
  return out;
}

// The nearest bent vertex of the right fist to a point.
float FistDistance(const engine::SkinnedMeshRenderer& skin, Vector3 point) {
  const std::vector<Vector3> bent = Bent(skin);
  float best = 1e9f;
  for (size_t v = 0; v < bent.size(); ++v) {
    const auto& w = skin.sharedMesh->boneWeights[v];
    if (w.boneIndex0 != Bone::ForeArmRight || w.weight0 < 1.0f) continue;
    best = std::min(best, Vector3::Distance(bent[v], point));
  }
  return best;
}

// Every kind of match body gets the rig on its body, reaching for the hand the animator and the IK
// move, and the racket on the racket bone; the model its look initialiser makes is bent by that
// rig, male parts on, female parts off until a look says otherwise.
TEST_F(CharacterBodyTest, EachMatchBodyIsRiggedAndItsModelBentByTheRig) {
  const PlayerTemplates::Looks looks = PlayerTemplateLooks();
  const std::vector<std::pair<const char*, std::function<void(const PlayerTemplates::Body&)>>> cases = {
      {"human", looks.human},
      {"computer", [&looks](const PlayerTemplates::Body& b) { looks.computer(b, 0); }},
      {"remote", &AddRemotePlayerLooks},
  };
  for (const auto& [name, dress] : cases) {
    SCOPED_TRACE(name);
    const engine::Ref<engine::GameObject> root = engine::GameObject::Create(name);
    root->SetActive(false);
    const PlayerTemplates::Body body = PlayerTemplates::BuildBody(root, 1, PlayerTemplates::StartPosition(1));
    dress(body);
    const auto rig = body.body->GetComponent<CharacterRig>();
    ASSERT_TRUE(rig);
    EXPECT_EQ(rig->hand, body.hand);
    const auto racket = body.racket->GetComponent<engine::Renderer>();
    ASSERT_TRUE(racket);
    EXPECT_EQ(body.racket->GetComponent<engine::MeshFilter>()->sharedMesh, CharacterMeshes::Racket());
    // Activation makes the model (the look initialiser) and fits it.
    root->SetActive(true);
    const auto shirt = Part(root, "Shirt001");
    ASSERT_TRUE(shirt);
    EXPECT_EQ(shirt->sharedMesh, CharacterMeshes::ForPart("Shirt001"));
    EXPECT_EQ(shirt->bones, rig->BoneList());
    EXPECT_TRUE(shirt->Bends());
  }
}

// Bending a two-bone limb keeps its lengths, reaches a target in reach, bends to the pole's side
// and straightens towards a target out of reach.
TEST(CharacterRigTest, ALimbBendsToReachItsTargetKeepingItsLengths) {
  const Vector3 from{0, 1, 0};
  const Vector3 pole{0, 0, -1};
  struct Case {
    Vector3 target;
    bool reached;
  };
  for (const Case& c :
       {Case{{0.3f, 0.6f, 0.1f}, true}, Case{{0.0f, 1.2f, 0.3f}, true}, Case{{0.0f, 0.0f, 0.0f}, false}}) {
    const Vector3 joint = CharacterRig::Bend(from, c.target, 0.3f, 0.3f, pole);
    EXPECT_NEAR(Vector3::Distance(from, joint), 0.3f, 1e-4f);
    if (c.reached) {
      EXPECT_NEAR(Vector3::Distance(joint, c.target), 0.3f, 1e-4f);
      EXPECT_LT(joint.z, (from.z + c.target.z) * 0.5f) << "bent towards the pole";
    } else {
      const Vector3 toTarget = (c.target - from).normalized();
      EXPECT_GT(Vector3::Dot((joint - from).normalized(), toTarget), 0.999f);
    }
  }
}

// The right fist stays on the hand bone wherever the animation or the hand IK puts it, the chest
// turns towards a forehand and away for a backhand, and the head keeps facing ahead more than the
// chest does.
TEST_F(CharacterBodyTest, TheFistFollowsTheHandAndTheChestTurnsWithTheStroke) {
  const engine::Ref<engine::GameObject> root = engine::GameObject::Create("Player");
  root->SetActive(false);
  const PlayerTemplates::Body body = PlayerTemplates::BuildBody(root, -1, PlayerTemplates::StartPosition(-1));
  PlayerTemplateLooks().human(body);
  root->SetActive(true);
  const auto rig = body.body->GetComponent<CharacterRig>();
  const auto skin = Part(root, "Body001");
  ASSERT_TRUE(rig && skin);
  const auto yawOf = [](const engine::Ref<engine::Transform>& t) {
    const Vector3 f = t->localRotation() * Vector3::forward();
    return std::atan2(f.x, f.z) * 57.29578f;
  };
  for (const Vector3 hand : {Vector3(0.35f, 0.95f, 0.22f), Vector3(0.55f, 1.1f, -0.15f), Vector3(-0.35f, 1.0f, 0.35f),
                             Vector3(0.4f, 1.55f, 0.5f)}) {
    SCOPED_TRACE(std::to_string(hand.x) + ", " + std::to_string(hand.y) + ", " + std::to_string(hand.z));
    body.hand->SetLocalPosition(hand);
    rig->Pose();
    EXPECT_LT(FistDistance(*skin, body.hand->position()), 0.06f);
    if (hand.x > 0.5f) {
      EXPECT_GT(yawOf(rig->bones[Bone::Chest]), 10.0f) << "turned towards the forehand";
    } else if (hand.x < 0.0f) {
      EXPECT_LT(yawOf(rig->bones[Bone::Chest]), -10.0f) << "turned towards the backhand";
    }
    EXPECT_LE(std::abs(yawOf(rig->bones[Bone::Head])), std::abs(yawOf(rig->bones[Bone::Chest])) + 1e-3f);
  }
  // The hand IK moves the hand at the end of the frame; the arm follows it then.
  const auto ik = body.body->GetComponent<engine::FullBodyBipedIK>();
  ASSERT_TRUE(ik && ik->onPostUpdate);
  body.hand->SetLocalPosition({0.3f, 1.2f, 0.45f});
  ik->onPostUpdate();
  EXPECT_LT(FistDistance(*skin, body.hand->position()), 0.06f);
}

// A character that is not a match body stands upright with its hand hanging at its side until an
// animator on its root moves the hand bone, which the arm then reaches; it is rigged once.
TEST_F(CharacterBodyTest, AMenuCharacterStandsWithItsArmsHangingAndReachesWhereItsAnimatorPutsTheHand) {
  PlayerTemplates::RegisterPlayerModel();
  const auto model = engine::Templates::Instantiate(PlayerTemplates::kMenuCharacterModel);
  ASSERT_TRUE(model);
  CharacterBody::AddToCharacter(model);
  const size_t objects = model->transform()->childCount();
  CharacterBody::AddToCharacter(model);
  EXPECT_EQ(model->transform()->childCount(), objects) << "rigged once";
  const auto skin = Part(model, "Body001");
  ASSERT_TRUE(skin && skin->Bends());
  EXPECT_FALSE(Part(model, "F_BODY_001")->gameObject()->activeSelf()) << "the female parts start switched off";
  const auto rig = model->GetComponent<CharacterRig>();
  ASSERT_TRUE(rig);
  EXPECT_EQ(rig->stance, CharacterRig::Stance::Standing);
  const Vector3 shoulder = rig->bones[Bone::UpperArmRight]->position();
  EXPECT_LT(rig->hand->position().y, shoulder.y - 0.45f) << "the hand hangs at the side";
  EXPECT_LT(FistDistance(*skin, rig->hand->position()), 0.06f);

  auto controller = std::make_shared<engine::AnimatorController>();
  engine::AnimationClip reach;
  reach.name = "Reach";
  reach.length = 1.0f;
  reach.loop = true;
  reach.root = {{0.0f, Vector3::zero()}, {1.0f, Vector3::zero()}};
  reach.bones.push_back({PlayerAnimationSet::kHandBone, {{0.0f, {0.45f, 1.2f, 0.3f}}, {1.0f, {0.45f, 1.2f, 0.3f}}}});
  controller->clips.push_back(reach);
  controller->Build();
  const auto animator = model->GetComponent<engine::Animator>();
  ASSERT_TRUE(animator);
  animator->SetController(controller);
  animator->Play("Reach");
  animator->Advance(0.1f);
  rig->Pose();
  EXPECT_NEAR(rig->hand->position().y, 1.2f, 1e-4f);
  EXPECT_LT(FistDistance(*skin, rig->hand->position()), 0.06f);
}

}  // namespace
