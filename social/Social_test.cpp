#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "progression/testing/SavedPlayerTest.h"
#include "save/records/PlayerModel.h"
#include "social/friends/FriendProfilesManager.h"
#include "social/looks/CustomisationSelectLayer.h"
#include "social/profile/PlayerSettingsLayer.h"

namespace {

using Profile = FriendProfilesManager::Profile;

class SocialTest : public SavedPlayerTest {};

TEST_F(SocialTest, PlayerNameIsTheOwnProfilesFirstNameElseTheSavedName) {
  const struct {
    const char* label;
    bool makeManager;
    std::optional<std::string> profileName;
    std::optional<std::string> savedName;
    std::string expected;
  } cases[] = {
      {"no manager, no saved name", false, std::nullopt, std::nullopt, "You"},
      {"no manager, saved name", false, std::nullopt, "Ana", "Ana"},
      {"manager without a profile", true, std::nullopt, "Ana", "Ana"},
      {"manager without a profile, empty saved name", true, std::nullopt, "", "You"},
      {"profile of three words with a leading blank", true, " Maria Luisa Gomez", "Ana", "Maria"},
      {"profile of one word", true, "Bo", "", "Bo"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    ZbPlayerSettings::ResetInstance();
    engine::Runtime::Reset();
    ZbPlayerSettings::instance().Model().name = c.savedName;
    if (c.makeManager) {
      auto manager = FriendProfilesManager::instance();
      ASSERT_TRUE(manager);
      if (c.profileName) manager->myProfile = Profile(CareerScoreDAO{}, *c.profileName, "id", "");
    }
    EXPECT_EQ(FriendProfilesManager::PlayerName(), c.expected);
  }
}

TEST_F(SocialTest, RefreshWithoutSocialLoginClearsEverythingAndTellsListeners) {
  auto manager = FriendProfilesManager::instance();
  ASSERT_TRUE(manager);
  manager->myProfile = Profile(CareerScoreDAO{}, "Me Myself", "me", "");
  manager->friendsProfiles = {Profile(CareerScoreDAO{}, "Friend", "f1", "")};
  manager->allProfiles = {*manager->myProfile, manager->friendsProfiles[0]};
  int raised = 0;
  const engine::ScopedConnection listener = manager->onProfilesAvailable().Connect([&] { ++raised; });

  ZbPlayerSettings::instance().Model().hasLoggedIntoFacebook = true;
  manager->RefreshFriendProfiles();
  EXPECT_EQ(manager->profileRequests(), 1);
  EXPECT_EQ(raised, 0);
  EXPECT_EQ(manager->allProfiles.size(), 2u);

  ZbPlayerSettings::instance().Model().hasLoggedIntoFacebook = false;
  manager->RefreshFriendProfiles();
  EXPECT_EQ(raised, 1);
  EXPECT_FALSE(manager->myProfile);
  EXPECT_TRUE(manager->friendsProfiles.empty());
  EXPECT_TRUE(manager->allProfiles.empty());
  EXPECT_EQ(manager->profileRequests(), 1);
  EXPECT_EQ(FriendProfilesManager::PlayerName(), "You");
}

TEST_F(SocialTest, ActiveViewIsTheFirstViewOfTheActiveLookType) {
  auto layer = engine::GameObject::Create("Outfit")->AddComponent<CustomisationSelectLayer>();
  using Type = CustomisationConfig::LookSetType;
  EXPECT_EQ(layer->activeType, Type::Skin);
  EXPECT_EQ(layer->GetActiveViewInfo(), nullptr);

  auto pose = engine::GameObject::Create("SkinPose")->transform();
  layer->views.resize(4);
  layer->views[0].setType = Type::Face;
  layer->views[1].setType = Type::Skin;
  layer->views[1].cameraTransform = pose;
  layer->views[1].settings.useHorizontalLimits = true;
  layer->views[2].setType = Type::Skin;
  layer->views[3].setType = Type::Hair;
  const auto* view = layer->GetActiveViewInfo();
  ASSERT_EQ(view, &layer->views[1]);
  EXPECT_EQ(view->cameraTransform, pose);
  EXPECT_TRUE(view->settings.useHorizontalLimits);

  layer->activeType = Type::Racket;
  EXPECT_EQ(layer->GetActiveViewInfo(), nullptr);
}

TEST_F(SocialTest, SettingsScreenAsksForNameAndFlagUntilItIsHidden) {
  auto object = engine::GameObject::Create("Settings");
  auto layer = object->AddComponent<PlayerSettingsLayer>();
  EXPECT_TRUE(layer->mustSelectNameAndFlag);
  object->SetActive(false);
  EXPECT_FALSE(layer->mustSelectNameAndFlag);
  layer->ShowFirstTime();
  object->SetActive(true);
  EXPECT_TRUE(layer->mustSelectNameAndFlag);
}

}  // namespace
