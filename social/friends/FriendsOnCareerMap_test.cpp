// The avatars on the career map: the row of friends at one stage, the walk to a new stage, the
// last stage, the fan-out's timings and the counts that stay equal to the friends.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "progression/career/PlayerCareerStages.h"
#include "progression/testing/SavedPlayerTest.h"
#include "social/friends/FriendProfileDisplayController.h"
#include "social/friends/FriendProfilesManager.h"
#include "social/testing/FriendProfilesForTests.h"
#include "ui/ColorMarkup.h"
#include "ui/Label.h"
#include "ui/Widget.h"

namespace {

using engine::Vector3;
using Profile = FriendProfilesManager::Profile;

constexpr int kStages = 6;

Profile AtStage(const std::string& id, int stage, const std::string& name = "Friend Person") {
  CareerScoreDAO career;
  career.maxStageReached = stage;
  return Profile(career, name, id, "");
}

class FriendsOnCareerMapTest : public SavedPlayerTest {
 protected:
  void SetUp() override {
    SavedPlayerTest::SetUp();
    auto stages = std::make_shared<PlayerCareerStages>();
    for (int i = 0; i < kStages; ++i) {
      auto stage = std::make_shared<PlayerCareerStages::StageDefinition>();
      stage->position = Vector3(100.0f * i, 0, 0);
      stages->stages.push_back(stage);
    }
    PlayerCareerStages::SetInstance(stages);
    manager = FriendProfilesManager::instance();
    map = FriendProfileDisplayController::Build(engine::GameObject::Create("Map"));
    map->buttonStageOffset = Vector3(0, 10, 0);
    map->multipleFriendsOffset = Vector3(5, 0, 0);
    map->expansionHorizontalOffset = Vector3(40, 0, 0);
    map->expansionVerticalOffset = Vector3(0, 40, 0);
    // Its start subscribes it to the profiles.
    engine::Runtime::Step(0.016f);
  }
  void Refresh(std::vector<Profile> friends) {
    manager->friendsProfiles = std::move(friends);
    FriendProfilesForTests::Announce(*manager);
  }
  // The totals of all stages add up to the friends listed.
  int Counted() const {
    int total = 0;
    for (const auto& count : map->friendProgressCount) total += count.totalFriendsAtStage;
    return total;
  }
  Vector3 At(int i) const { return map->profileButtons[static_cast<size_t>(i)]->transform()->localPosition(); }

  engine::Ref<FriendProfilesManager> manager;
  engine::Ref<FriendProfileDisplayController> map;
};

void ExpectNear(Vector3 a, Vector3 b, float within = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, within);
  EXPECT_NEAR(a.y, b.y, within);
  EXPECT_NEAR(a.z, b.z, within);
}

TEST_F(FriendsOnCareerMapTest, FiveFriendsAtAStageShowThreeInARowTheFirstOnTop) {
  Refresh({AtStage("a", 1), AtStage("b", 1), AtStage("c", 1), AtStage("d", 1), AtStage("e", 1)});
  engine::Runtime::Step(0.02f);
  ASSERT_EQ(map->profileButtons.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    ExpectNear(At(i), Vector3(100 + 5.0f * i, 10, 0));
    EXPECT_EQ(map->profileButtons[i]->totalFriendsAtStage, 5);
  }
  const auto depth = [&](int i) { return map->profileButtons[i]->myWidgets.front().widget->depth(); };
  EXPECT_GT(depth(0), depth(1));
  EXPECT_GT(depth(1), depth(2));
  EXPECT_EQ(map->profileButtons[0]->name->text(), "Friend");
  EXPECT_EQ(Counted(), 5);
  // Another layout with the same friends makes no avatar and keeps the totals.
  Refresh(manager->friendsProfiles);
  EXPECT_EQ(map->profileButtons.size(), 3u);
  EXPECT_EQ(Counted(), 5);
}

TEST_F(FriendsOnCareerMapTest, AFriendWalksThroughEveryStageToTheNewOneAndStaysAtTheLast) {
  Refresh({AtStage("a", 2, "[FF0000]Ann")});
  EXPECT_EQ(map->profileButtons[0]->name->text(), ui::ColorMarkup::Escape("[FF0000]Ann"));
  ExpectNear(At(0), Vector3(200, 10, 0));
  engine::Runtime::Step(0.05f);
  Refresh({AtStage("a", 5)});
  EXPECT_EQ(map->profileButtons[0]->desiredPositions.size(), 4u);
  // The path passes stages 3 and 4 in turn, slowing near the end, and snaps within 0.01.
  float lastStep = 1e9f;
  float lastX = 200;
  std::vector<bool> passed(kStages, false);
  for (int frame = 0; frame < 2000 && !map->profileButtons[0]->desiredPositions.empty(); ++frame) {
    engine::Runtime::Step(0.05f);
    const float x = At(0).x;
    EXPECT_GE(x, lastX - 1e-3f);
    EXPECT_NEAR(At(0).y, 10, 1e-3f);
    // Each step no longer than the last; the final snap is within approachError.
    if (frame > 0) {
      EXPECT_LE(x - lastX, lastStep + 0.011f);
    }
    lastStep = x - lastX;
    lastX = x;
    for (int s = 3; s <= 4; ++s) {
      if (x >= 100.0f * s) passed[s] = true;
    }
  }
  EXPECT_TRUE(passed[3] && passed[4]);
  ExpectNear(At(0), Vector3(500, 10, 0), 0.0f);
  EXPECT_EQ(Counted(), 1);
  EXPECT_EQ(map->friendProgressCount[5].totalFriendsAtStage, 1);

  // Past the last stage and at every later layout: it stays at the last stage, counted once.
  for (int stage : {7, 5, 9}) {
    Refresh({AtStage("a", stage)});
    EXPECT_EQ(map->profileButtons[0]->desiredPositions.size(), 1u) << stage;
    engine::Runtime::Step(0.05f);
    ExpectNear(At(0), Vector3(500, 10, 0));
    EXPECT_EQ(Counted(), 1);
    EXPECT_EQ(map->friendProgressCount[5].totalFriendsAtStage, 1);
  }
}

TEST_F(FriendsOnCareerMapTest, ATapFansTheStageOutForFiveSecondsAndGathersItAgain) {
  Refresh({AtStage("a", 0), AtStage("b", 0), AtStage("c", 0), AtStage("d", 3)});
  map->maxFriendsAtSinglePosition = 4;
  engine::Runtime::Step(0.02f);
  std::vector<Vector3> before;
  for (int i = 0; i < 4; ++i) before.push_back(At(i));
  // Alone at its stage: nothing.
  map->profileButtons[3]->OnClickFriendButton();
  EXPECT_FALSE(map->profileButtons[3]->isExpanding);

  map->profileButtons[1]->OnClickFriendButton();
  EXPECT_FALSE(map->profileButtons[0]->isExpanding);
  EXPECT_TRUE(map->profileButtons[1]->isExpanding);
  EXPECT_TRUE(map->profileButtons[2]->isExpanding);
  // Half a second out (a frame more for the sum of the steps).
  for (int i = 0; i < 11; ++i) engine::Runtime::Step(0.05f);
  ExpectNear(At(0), before[0]);
  ExpectNear(At(1), Vector3(40, 10, 0));
  ExpectNear(At(2), Vector3(0, 50, 0));
  // Still out after 4.5 s of waiting; back within the next second.
  for (int i = 0; i < 90; ++i) engine::Runtime::Step(0.05f);
  ExpectNear(At(1), Vector3(40, 10, 0));
  EXPECT_TRUE(map->profileButtons[1]->isExpanding);
  for (int i = 0; i < 20; ++i) engine::Runtime::Step(0.05f);
  for (int i = 0; i < 4; ++i) ExpectNear(At(i), before[i]);
  EXPECT_FALSE(map->profileButtons[1]->isExpanding);
  EXPECT_FALSE(map->profileButtons[2]->isExpanding);
}

TEST_F(FriendsOnCareerMapTest, TheOwnAvatarStandsAtTheCareerAndClearedListsKeepTheAvatars) {
  CareerScoreDAO mine;
  mine.maxStageReached = 2;
  map->myProfileOffset = Vector3(-20, 0, 0);
  manager->myProfile = Profile(mine, "Me Too", "me", "");
  Refresh({AtStage("a", 1)});
  ExpectNear(map->myProfileButton->transform()->localPosition(), Vector3(180, 0, 0));
  EXPECT_EQ(map->myProfileButton->name->text(), "Me");
  // A logout clears the lists: the avatars stay with their profiles.
  manager->myProfile.reset();
  Refresh({});
  ASSERT_EQ(map->profileButtons.size(), 1u);
  EXPECT_EQ(map->profileButtons[0]->friendId(), "a");
  EXPECT_TRUE(map->myProfileButton->friendProfile);
}

}  // namespace
