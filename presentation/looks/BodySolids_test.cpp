/*
 * Checks the solid figure on match bodies and on characters outside a match. The first test
 * dresses a built body through each look callback and reads the shirt colour back from the torso
 * and the arm, which ArmOf picks out by its mesh. The other two instantiate player templates, call
 * AddToCharacter and look at where the arm's two bones stand, first at rest and then posed by an
 * animator clip.
 */
#include "presentation/looks/BodySolids.h"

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
#include "match/kinetic/PlayerAnimationSet.h"
#include "match/player/PlayerTemplates.h"
#include "presentation/looks/PlayerTemplateLooks.h"
#include "progression/testing/SavedPlayerTest.h"

namespace {

using engine::Vector3;

// Exact comparison, alpha included, fits here because the colours are expected to pass through
// unchanged, with no arithmetic on them.
bool Same(engine::Color a, engine::Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

engine::Ref<engine::SkinnedMeshRenderer> ArmOf(const engine::Ref<engine::GameObject>& root) {
  for (const auto& skin : root->GetComponentsInChildren<engine::SkinnedMeshRenderer>()) {
    // ArmMesh returns the same shared mesh each time, so pointer equality tells the arm from other
    // skinned parts a model may have.
    if (skin->sharedMesh == BodySolids::ArmMesh()) return skin;
  }
  return {};
}

class BodySolidsTest : public SavedPlayerTest {};

// Each kind of match body wears its own shirt on the torso and the arm; only the local player's
// body is see-through, and every body holds the racket.
TEST_F(BodySolidsTest, EachMatchBodyHasTheSolidsInItsOwnShirt) {
  const PlayerTemplates::Looks looks = PlayerTemplateLooks();
  struct Case {
    const char* name;
    std::function<void(const PlayerTemplates::Body&)> dress;
    engine::Color shirt;
    float alpha;
  };
  // The computer's callback takes a second argument, so a lambda fixes it at 0 to fit the common
  // signature.
  const std::vector<Case> cases = {
      {"human", looks.human, BodySolids::kHumanShirt, 0.35f},
      {"computer", [&looks](const PlayerTemplates::Body& b) { looks.computer(b, 0); }, BodySolids::kComputerShirt,
       1.0f},
      {"remote", &AddRemotePlayerLooks, BodySolids::kRemoteShirt, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PlayerTemplates::Body body =
        PlayerTemplates::BuildBody(engine::GameObject::Create(c.name), 1, PlayerTemplates::StartPosition(1));
    c.dress(body);
    // The expected colour is the kind's constant with its alpha replaced, as Add does it: the
    // human shirt's 1.0 becomes 0.35.
    engine::Color shirt = c.shirt;
    shirt.a = c.alpha;
    const auto torso = body.body->transform()->Find("Torso");
    ASSERT_TRUE(torso);
    EXPECT_TRUE(Same(torso->GetComponent<engine::Renderer>()->material.color, shirt));
    const auto arm = ArmOf(body.player);
    ASSERT_TRUE(arm);
    EXPECT_TRUE(Same(arm->material.color, shirt));
    ASSERT_EQ(arm->bones.size(), 2u);
    EXPECT_EQ(arm->bones[1], body.hand) << "the arm reaches to the hand the animator and IK pose";
    EXPECT_TRUE(body.racket->Find("RacketSolid"));
  }
  const std::vector<engine::Color> shirts = {BodySolids::kHumanShirt, BodySolids::kComputerShirt,
                                             BodySolids::kRemoteShirt, BodySolids::kMenuShirt};
  for (size_t i = 0; i < shirts.size(); ++i) {
    // Starting at i + 1 visits each pair once and never compares a shirt with itself: 4 shirts
    // give 6 pairs.
    for (size_t j = i + 1; j < shirts.size(); ++j) EXPECT_FALSE(Same(shirts[i], shirts[j])) << i << " and " << j;
  }
}

// A character that is not a match body stands with its arm hanging from the shoulder, has no
// racket, and gets its solids once however often it is asked.
TEST_F(BodySolidsTest, ACharacterStandsWithItsArmHangingAndGetsItsSolidsOnce) {
  PlayerTemplates::RegisterPlayerModel();
  const auto model = engine::Templates::Instantiate(PlayerTemplates::kPlayerModel);
  ASSERT_TRUE(model);
  BodySolids::AddToCharacter(model, BodySolids::kMenuShirt);
  // Counted after the first call, so renderers the model brought along do not matter; the second
  // call must add none.
  const size_t solids = model->GetComponentsInChildren<engine::Renderer>().size();
  BodySolids::AddToCharacter(model, BodySolids::kMenuShirt);
  EXPECT_EQ(model->GetComponentsInChildren<engine::Renderer>().size(), solids);

  const auto torso = model->transform()->Find("Torso");
  ASSERT_TRUE(torso);
  EXPECT_TRUE(Same(torso->GetComponent<engine::Renderer>()->material.color, BodySolids::kMenuShirt));
  // Searched at any depth, since a racket solid would hang on a racket bone and not directly on
  // the root.
  EXPECT_FALSE(model->transform()->FindDeep("RacketSolid"));
  const auto arm = ArmOf(model);
  ASSERT_TRUE(arm);
  ASSERT_EQ(arm->bones.size(), 2u);
  const Vector3 shoulder = arm->bones[0]->position(), hand = arm->bones[1]->position();
  EXPECT_NEAR(hand.x, shoulder.x, 1e-5f);
  EXPECT_NEAR(hand.z, shoulder.z, 1e-5f);
  // A hand bone made by AddToCharacter rests 0.55 below the shoulder, which clears the 0.4 asked
  // for here.
  EXPECT_LT(hand.y, shoulder.y - 0.4f) << "the hand hangs below the shoulder";
}

// The menu character's animator poses the arm's hand, found by the hand bone's name.
TEST_F(BodySolidsTest, TheCharactersAnimatorPosesTheArmsHand) {
  PlayerTemplates::RegisterPlayerModel();
  const auto model = engine::Templates::Instantiate(PlayerTemplates::kMenuCharacterModel);
  ASSERT_TRUE(model);
  const auto animator = model->GetComponent<engine::Animator>();
  ASSERT_TRUE(animator);
  // Done before the controller is set, so the hand bone that the clip names is there by the time
  // the clip plays.
  BodySolids::AddToCharacter(model, BodySolids::kMenuShirt);
  auto controller = std::make_shared<engine::AnimatorController>();
  engine::AnimationClip reach;
  reach.name = "Reach";
  reach.length = 1.0f;
  reach.loop = true;
  reach.root = {{0.0f, Vector3::zero()}, {1.0f, Vector3::zero()}};
  // Both keys hold the same place, so the hand's position does not depend on how far the clip has
  // run.
  reach.bones.push_back({PlayerAnimationSet::kHandBone, {{0.0f, {0.5f, 1.2f, 0.4f}}, {1.0f, {0.5f, 1.2f, 0.4f}}}});
  controller->clips.push_back(reach);
  controller->Build();
  animator->SetController(controller);
  animator->Play("Reach");
  animator->Advance(0.1f);

  const auto arm = ArmOf(model);
  ASSERT_TRUE(arm);
  ASSERT_EQ(arm->bones.size(), 2u);
  // This is a world position while the clip's keys are local, so the two agree as long as the
  // model stands unturned at the origin.
  const Vector3 hand = arm->bones[1]->position();
  EXPECT_NEAR(hand.x, 0.5f, 1e-4f);
  EXPECT_NEAR(hand.y, 1.2f, 1e-4f);
  EXPECT_NEAR(hand.z, 0.4f, 1e-4f);
}

}  // namespace
