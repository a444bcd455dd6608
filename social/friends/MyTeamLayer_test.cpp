// "My Team": the team ranked by stars with levels on the level curve, the login state before the
// first social login and the switch once it succeeds.
#include "social/friends/MyTeamLayer.h"

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "progression/character/LevelSystem.h"
#include "progression/testing/SavedPlayerTest.h"
#include "save/records/PlayerModel.h"
#include "social/friends/FriendProfilesManager.h"
#include "social/friends/TeamMateTag.h"
#include "social/testing/FriendProfilesForTests.h"
#include "ui/ColorMarkup.h"
#include "ui/Label.h"
#include "ui/ScrollView.h"
#include "ui/Sprite.h"

namespace {

using Profile = FriendProfilesManager::Profile;

Profile WithStars(const std::string& name, const std::string& id, int stars, const std::string& url) {
  CareerScoreDAO career;
  career.stageScores.emplace_back().stars = stars / 2;
  career.stageScores.emplace_back().stars = stars - stars / 2;
  return Profile(career, name, id, url);
}

class MyTeamLayerTest : public SavedPlayerTest {
 protected:
  void SetUp() override {
    SavedPlayerTest::SetUp();
    // Levels from 0, 10 and 30 stars.
    auto levels = std::make_shared<LevelSystem>();
    for (const auto& [level, name, stars] : {std::tuple{1, "Rookie", 10}, {2, "Amateur", 20}, {3, "Pro", 30}}) {
      LevelSystem::DefinedPoints point;
      point.level = level;
      point.levelName = name;
      point.starsNeededToNextLevel = stars;
      levels->points.push_back(point);
    }
    levels->Init();
    LevelSystem::SetInstance(levels);
    layer = MyTeamLayer::Build(engine::GameObject::Create("Root"), "MyTeam");
    manager = FriendProfilesManager::instance();
  }
  void SetProfiles(std::vector<Profile> friends) {
    manager->myProfile = WithStars("Me", "me", 25, "http://127.0.0.1:1/me.jpg");
    manager->friendsProfiles = std::move(friends);
    manager->allProfiles = {*manager->myProfile};
    for (const Profile& profile : manager->friendsProfiles) manager->allProfiles.push_back(profile);
  }
  // Rank, name, stars, level and level name of each shown entry, in order.
  std::vector<std::string> Shown() const {
    std::vector<std::string> out;
    for (const auto& tag : layer->teamMateTags) {
      if (!tag->gameObject()->activeSelf()) continue;
      out.push_back(tag->indexLabel->text() + " " + tag->nameLabel->text() + " " + tag->starsCountLabel->text() + " L" +
                    tag->starRankLabel->text() + " " + tag->levelNameLabel->text());
    }
    return out;
  }

  engine::Ref<MyTeamLayer> layer;
  engine::Ref<FriendProfilesManager> manager;
};

TEST_F(MyTeamLayerTest, TheTeamIsRankedByStarsWithItsLevelsAndFollowsTheRefreshes) {
  ZbPlayerSettings::instance().Model().hasLoggedIntoFacebook = true;
  SetProfiles({WithStars("Bob [FF0000]Red[-]", "b", 12, "http://127.0.0.1:1/b.jpg"),
               WithStars("Ann", "a", 40, "http://127.0.0.1:1/a.jpg")});
  layer->gameObject()->SetActive(true);
  EXPECT_EQ(layer->state, MyTeamLayer::ShownState::ShowingFriends);
  EXPECT_EQ(layer->title->text(), "My Team");
  EXPECT_EQ(layer->headerLabel->text(), "Team Members: 3");
  // The markup in a friend's name is shown as text.
  EXPECT_EQ(Shown(),
            (std::vector<std::string>{"1 Ann 40 L3 Pro", "2 Me 25 L2 Amateur",
                                      "3 " + ui::ColorMarkup::Escape("Bob [FF0000]Red[-]") + " 12 L2 Amateur"}));
  EXPECT_FLOAT_EQ(layer->teamMateTags[0]->fillSprite->fillAmount(), 10.0f / 30.0f);
  EXPECT_FLOAT_EQ(layer->teamMateTags[1]->fillSprite->fillAmount(), 0.75f);
  EXPECT_EQ(layer->teamMateTags[0]->gameObject()->name(), "00000");
  EXPECT_EQ(layer->teamMateTags[2]->gameObject()->name(), "00002");
  const int asked = layer->teamMateTags[0]->picturesAsked();

  // The same links again: no new downloads. One friend fewer: the last entry is hidden.
  SetProfiles({WithStars("Ann", "a", 40, "http://127.0.0.1:1/a.jpg")});
  FriendProfilesForTests::Announce(*manager);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"1 Ann 40 L3 Pro", "2 Me 25 L2 Amateur"}));
  EXPECT_EQ(layer->teamMateTags[0]->picturesAsked(), asked);
  EXPECT_EQ(layer->headerLabel->text(), "Team Members: 2");

  // Profiles cleared (a social error): the header counts the player alone and no entry shows.
  manager->myProfile.reset();
  manager->friendsProfiles.clear();
  manager->allProfiles.clear();
  FriendProfilesForTests::Announce(*manager);
  EXPECT_EQ(layer->headerLabel->text(), "Team Members: 1");
  EXPECT_TRUE(Shown().empty());

  // Hidden, the screen no longer follows the profiles.
  layer->gameObject()->SetActive(false);
  SetProfiles({});
  FriendProfilesForTests::Announce(*manager);
  EXPECT_EQ(layer->headerLabel->text(), "Team Members: 1");
}

TEST_F(MyTeamLayerTest, LoggedOutItAsksForTheLoginAndShowsTheTeamInTheFrameAfterIt) {
  layer->gameObject()->SetActive(true);
  EXPECT_EQ(layer->state, MyTeamLayer::ShownState::NeedToLogin);
  EXPECT_EQ(layer->title->text(), "My Team (Requires Facebook)");
  EXPECT_TRUE(layer->loginToFacebookButton->activeSelf());
  EXPECT_TRUE(layer->loginMessage->gameObject()->activeSelf());
  EXPECT_FALSE(layer->scroll->gameObject()->activeSelf());
  layer->Update();
  EXPECT_EQ(layer->state, MyTeamLayer::ShownState::NeedToLogin);

  ZbPlayerSettings::instance().Model().hasLoggedIntoFacebook = true;
  layer->Update();
  EXPECT_EQ(layer->state, MyTeamLayer::ShownState::ShowingFriends);
  EXPECT_EQ(layer->title->text(), "My Team");
  EXPECT_FALSE(layer->loginToFacebookButton->activeSelf());
  EXPECT_TRUE(layer->scroll->gameObject()->activeSelf());
  // The profiles arrive later and the list is built again.
  SetProfiles({WithStars("Ann", "a", 40, "")});
  FriendProfilesForTests::Announce(*manager);
  EXPECT_EQ(Shown().size(), 2u);
}

}  // namespace
