/*
 * Checks the movement demo by running the engine frame by frame with injected input and reading
 * the plan's queue. The fixture creates a body, a start and target transform and short key lists
 * for each test. The tests cover the walk through the key lists, the click, the sums made by Play
 * and the path search feeding Play. The last test needs no scene and checks that bad settings are
 * refused while they are parsed.
 */
#include "tools/benches/MoveListDemo.h"

#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/JsonFields.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "match/flight/testing/FlightTestSupport.h"
#include "match/kinetic/KineticAnimationInfoDB.h"
#include "match/kinetic/KineticElementHit.h"
#include "match/kinetic/KineticElementMove.h"
#include "match/player/testing/PlayerBodyKit.h"
#include "tools/benches/MoveListTool.h"

namespace {

using engine::KeyCode;
using engine::Vector3;
using K = KineticAnimationsStateEnum;

class MoveListDemoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Runtime::Reset();
    engine::Runtime::SetFrameRate(60);
    // The flight constants are put in place before the database and the body are asked for.
    constants_.emplace();
    ASSERT_TRUE(KineticAnimationInfoDB::instance());
    body_ = body_testing::MakeBody(-1, {0, 0, -2});
    demo = body_.plan->gameObject()->AddComponent<MoveListDemo>();
    demo->kineticPlan = body_.plan;
    demo->timeScale = 1;
    demo->startPositionTransform = engine::GameObject::Create("Start")->transform();
    demo->startPositionTransform->SetPosition({0, 0, -2});
    demo->endPositionTransform = engine::GameObject::Create("Target")->transform();
    demo->leftKeyAnims = {K::HopLeftShort, K::HopLeft};
    demo->rightKeyAnims = {K::HopRightShort, K::HopRight, K::HopRightFar};
  }
  void TearDown() override {
    // Teardown goes backwards: references to scene objects are dropped first, then the constants,
    // and the runtime is reset last.
    demo = {};
    body_ = {};
    constants_.reset();
    engine::Input::Reset();
    engine::Runtime::Reset();
  }
  // The move queued last, by its animator state.
  std::string LastQueued() const {
    if (demo->kineticPlan->Count() == 0) return "";
    // The cast gives null for a swing, so a queue ending in one yields an empty string, as an
    // empty queue does.
    const auto* move = dynamic_cast<const KineticElementMove*>(demo->kineticPlan->kineticPlan.back().get());
    return move != nullptr && move->animInfo != nullptr ? move->animInfo->animatorStateName : "";
  }
  // Steps frames with a key held, noting every hop queued (a new hop index).
  std::vector<std::string> Hold(KeyCode key, int hops) {
    std::vector<std::string> queued;
    engine::InputInjector::KeyDown(key);
    int last = 0;
    // The limit is 600 frames, 10 seconds at 60 frames a second, so a demo that stops queuing
    // gives a short list and a failed comparison instead of an endless loop.
    for (int frame = 0; frame < 600 && static_cast<int>(queued.size()) < hops; ++frame) {
      engine::Runtime::Step();
      // A hop is noticed by its changed index. The index keeps growing past the end of the list,
      // so a repeated last hop is still counted.
      if (demo->hOffsetIndex != 0 && demo->hOffsetIndex != last) queued.push_back(LastQueued());
      last = demo->hOffsetIndex;
    }
    engine::InputInjector::KeyUp(key);
    // One more frame with the key up lets Update see the release and set the index back to 0.
    engine::Runtime::Step();
    return queued;
  }

  engine::Ref<MoveListDemo> demo;
  body_testing::Body body_;
  std::optional<flight_testing::ScopedFlightConstants> constants_;
};

TEST_F(MoveListDemoTest, HoldingAKeyWalksItsListAndRepeatsTheLastAndAReversalStartsOver) {
  engine::Runtime::Step();
  // The right-hand list has three entries; the fourth hop has index 4 and is held to the last
  // entry.
  EXPECT_EQ(Hold(KeyCode::RightArrow, 4),
            (std::vector<std::string>{"HopRightShort", "HopRight", "HopRightFar", "HopRightFar"}));
  EXPECT_EQ(demo->hOffsetIndex, 0);
  // The walk starts again from 0 after the release, so the first hop to the left has index -1 and
  // takes the first entry.
  EXPECT_EQ(Hold(KeyCode::LeftArrow, 1), (std::vector<std::string>{"HopLeftShort"}));
}

TEST_F(MoveListDemoTest, AClickSwingsUnlessASwingIsAlreadyPlaying) {
  engine::Runtime::Step();
  engine::InputInjector::MouseDown(0, {10, 10});
  engine::Runtime::Step();
  ASSERT_EQ(demo->kineticPlan->indexOfElementOfType<KineticElementHit>(), 0);
  const int count = demo->kineticPlan->Count();
  // The button has to come up first, since the demo reacts to the press and not to a held button.
  engine::InputInjector::MouseUp(0, {10, 10});
  engine::Runtime::Step();
  engine::InputInjector::MouseDown(0, {10, 10});
  engine::Runtime::Step();
  EXPECT_EQ(demo->kineticPlan->Count(), count);
  EXPECT_EQ(demo->kineticPlan->indexOfElementOfType<KineticElementHit>(), 0);
}

TEST_F(MoveListDemoTest, ThePlayedListPlansEachMoveFromItsPoseAndEndsOnTheirSum) {
  const auto db = KineticAnimationInfoDB::instance();
  const MoveAnimationInfo* right = db->GetAnimation("HopRight");
  const MoveAnimationInfo* back = db->GetAnimation("HopBack");
  ASSERT_TRUE(right && back);
  // An adjustment of 1 should pick the maximum of a range and -1 the minimum. The expected sum
  // below adds nothing for the adjustments of 0, so it also relies on 0 giving no shift for these
  // clips.
  demo->moveList = {{K::HopRight, 1.0f, 0.0f}, {K::HopBack, 0.0f, -1.0f}};
  demo->useDesiredEnd = true;
  demo->Play();
  const Vector3 first = right->positionChange + Vector3(right->xAdjustRange.max, 0, 0);
  const Vector3 second = back->positionChange + Vector3(0, 0, back->zAdjustRange.min);
  const Vector3 expected = Vector3(0, 0, -2) + first + second;
  EXPECT_NEAR((demo->endPosition - expected).magnitude(), 0, 1e-4f);
  ASSERT_EQ(demo->kineticPlan->Count(), 2);
  const auto* second_element = dynamic_cast<const KineticElementMove*>(demo->kineticPlan->kineticPlan[1].get());
  ASSERT_NE(second_element, nullptr);
  // Without relative coordinates the second move is pinned to the planned end of the first.
  EXPECT_FALSE(second_element->startFromCurrentPosition);
  EXPECT_NEAR((second_element->startPosition - (Vector3(0, 0, -2) + first)).magnitude(), 0, 1e-4f);

  // The plan is emptied so that index 1 below is the second move of the new run and not one left
  // from the first.
  demo->kineticPlan->CancelAll(false);
  demo->relativeCoordinates = true;
  demo->Play();
  const auto* relative = dynamic_cast<const KineticElementMove*>(demo->kineticPlan->kineticPlan[1].get());
  EXPECT_TRUE(relative->startFromCurrentPosition);
}

TEST_F(MoveListDemoTest, ThePathSearchFillsTheListAndThePlayedListReachesTheTarget) {
  demo->endPositionTransform->SetPosition({1.1f, 0.7f, -2.3f});
  // A stale move and a set flag are planted here to show that the search replaces the one and
  // clears the other.
  demo->moveList = {{K::HopForward, 0, 0}};
  demo->goLeftRight = true;
  ASSERT_TRUE(demo->GoToPosition());
  EXPECT_GT(demo->numStepsToFind, 0);
  ASSERT_FALSE(demo->moveList.empty());
  EXPECT_FALSE(demo->goLeftRight);
  for (const MoveListDemo::MoveSegment& segment : demo->moveList) {
    EXPECT_EQ(segment.xAdjust, demo->moveList.front().xAdjust);
    EXPECT_EQ(segment.zAdjust, demo->moveList.front().zAdjust);
  }
  demo->useDesiredEnd = true;
  demo->Play();
  // The target stood at height 0.7 but the expected end is at 0, so the search must ignore its
  // height. The list is built from whole clips, hence a tolerance of 0.3 instead of an exact
  // match.
  EXPECT_LT((demo->endPosition - Vector3(1.1f, 0, -2.3f)).magnitude(), 0.3f);
}

TEST(MoveListDemoSettingsTest, BadSettingsAreRefusedAtLoad) {
  MoveListDemoSettings settings;
  const nlohmann::json good = {{"leftKeyAnims", {"HopLeft"}}, {"rightKeyAnims", {"HopRight"}}};
  // The valid settings are tried first, which shows that the variants below fail because of what
  // was changed in them.
  EXPECT_NO_THROW(good.get_to(settings));
  for (const char* text :
       {R"({"leftKeyAnims": [], "rightKeyAnims": ["HopRight"]})", R"({"rightKeyAnims": ["HopRight"]})",
        R"({"leftKeyAnims": ["HopSideways"], "rightKeyAnims": ["HopRight"]})",
        R"({"leftKeyAnims": ["HopLeft"], "rightKeyAnims": ["HopRight"], "timeScale": 0})",
        R"({"leftKeyAnims": ["HopLeft"], "rightKeyAnims": ["HopRight"],
                               "moveList": [{"animation": "Nope"}]})"}) {
    SCOPED_TRACE(text);
    // Each text is read into a new object, so a missing key cannot be covered by a value left from
    // an earlier read.
    std::remove_reference_t<decltype(settings)> fresh;
    EXPECT_THROW(nlohmann::json::parse(text).get_to(fresh), engine::json::SchemaError);
  }
}

}  // namespace
