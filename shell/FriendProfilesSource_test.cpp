#include "shell/FriendProfilesSource.h"

#include <gtest/gtest.h>

#include "engine/SceneManager.h"
#include "platform/local/LocalSupportMenu.h"
#include "progression/ZbPlayerSettings.h"
#include "progression/career/PlayerCareer.h"
#include "save/records/PlayerModel.h"
#include "save/store/ProtoIO.h"
#include "services/backend/testing/StandInFixture.h"
#include "services/models/FriendsRecords.h"
#include "services/models/Pid.h"
#include "services/testing/LoopbackServer.h"
#include "shell/GameScenes.h"
#include "shell/ScreenNavigation.h"

namespace {

using services::testing::Bytes;
using services::testing::Loopback;

FriendsProfiles::FriendProfileData Friend(const char* name, const char* id, std::optional<CareerScoreDAO> career) {
  FriendsProfiles::FriendProfileData entry;
  entry.name = name;
  entry.id = id;
  entry.picture.emplace().data.emplace().url = std::string("https://pictures.example/") + id + ".jpg";
  if (career) {
    auto& file = entry.files.emplace_back();
    file.key = PlayerCareer::scoreFilename;
    file.data = ProtoIO::SerializeToByte64(&*career).value_or("");
  }
  return entry;
}

// The friends' profiles reach the menu through the back end's GetFriendProfiles flow. The
// stand-in does not answer "cs/getProfiles" yet: a loopback server of the test does.
class FriendProfilesSourceTest : public services::testing::StandInTest {
 protected:
  void SetUp() override {
    StandInTest::SetUp();
    PointAt(loopback.baseUrl());
    GameScenes::Register();
    AnswerId("77");
    CareerScoreDAO career;
    career.maxStageReached = 4;
    career.stageScores.emplace_back().stars = 3;
    FriendsProfiles profiles;
    profiles.myName = "Ann Smith";
    profiles.myId = "fb-ann";
    profiles.myPicture.emplace().data.emplace().url = "https://pictures.example/ann.jpg";
    profiles.profiles = {Friend("Bob Jones", "fb-bob", career), Friend("Cy", "fb-cy", std::nullopt)};
    loopback.Answer("cs/getProfiles", {200, Bytes(profiles)});
    ZbPlayerSettings::instance().Model().hasLoggedIntoFacebook = true;
  }
  void AnswerId(const char* id) {
    Pid pid;
    pid.pid = id;
    loopback.Answer("users/getId", {200, Bytes(pid)});
  }
  // Refreshes and steps until the request has been answered; the times the event was raised.
  int Refresh() {
    auto manager = FriendProfilesManager::instance();
    int raised = 0;
    const int before = loopback.Count("cs/getProfiles");
    const auto listener = manager->onProfilesAvailable.Add([&raised] { ++raised; });
    manager->RefreshFriendProfiles();
    EXPECT_TRUE(StepUntil([&] { return loopback.Count("cs/getProfiles") > before; }));
    for (int i = 0; i < 20; ++i) StepUntil([] { return false; }, 0.005);
    manager->onProfilesAvailable.Remove(listener);
    return raised;
  }

  Loopback loopback;
};

TEST_F(FriendProfilesSourceTest, TheMenuLoadsTheProfilesOfTheFriendsThroughTheBackEnd) {
  engine::SceneManager::LoadSceneNow(ScreenNavigation::kMenuScene);
  auto manager = FriendProfilesManager::instance();
  ASSERT_TRUE(StepUntil([&] { return manager->allProfiles.size() == 3; }));
  EXPECT_EQ(loopback.Value("cs/getProfiles", "pid"), std::optional<std::string>("77"));
  EXPECT_EQ(loopback.Value("cs/getProfiles", "filename"), std::optional<std::string>(PlayerCareer::scoreFilename));
  ASSERT_TRUE(manager->myProfile);
  EXPECT_EQ(manager->myProfile->playerName, "Ann Smith");
  EXPECT_EQ(manager->myProfile->pictureUrl, "https://pictures.example/ann.jpg");
  EXPECT_EQ(FriendProfilesManager::PlayerName(), "Ann");
  ASSERT_EQ(manager->friendsProfiles.size(), 2u);
  EXPECT_EQ(manager->teamCount(), 2);
  EXPECT_EQ(manager->friendsProfiles[0].fbIdForApp, "fb-bob");
  EXPECT_EQ(manager->friendsProfiles[0].careerScore.maxStageReached, 4);
  EXPECT_EQ(manager->friendsProfiles[1].careerScore, CareerScoreDAO{});
  EXPECT_EQ(manager->allProfiles[1].playerName, "Bob Jones");

  // A second refresh replaces the lists; a failed one answers from the file cache.
  EXPECT_EQ(Refresh(), 1);
  EXPECT_EQ(manager->allProfiles.size(), 3u);
  loopback.Answer("cs/getProfiles", {500, "down"});
  EXPECT_EQ(Refresh(), 1);
  EXPECT_EQ(manager->friendsProfiles.size(), 2u);
}

TEST_F(FriendProfilesSourceTest, OfflineNothingChangesAndTheSocialErrorEndsTheLogin) {
  auto manager = FriendProfilesManager::instance();
  EXPECT_EQ(Refresh(), 1);
  ASSERT_EQ(manager->allProfiles.size(), 3u);

  // Offline (no cached answer for a new player id): nothing changes, no event.
  LocalSupportMenu::Current()->SetNetworkConnected(false);
  ZbServerRequestsBackend::instance()->SetCachedPlayerId("other");
  manager->RefreshFriendProfiles();
  for (int i = 0; i < 10; ++i) StepUntil([] { return false; }, 0.005);
  EXPECT_EQ(manager->allProfiles.size(), 3u);
  LocalSupportMenu::Current()->SetNetworkConnected(true);

  // The configured social error while online: logged out, lists cleared, event raised.
  loopback.Answer("cs/getProfiles", {400, "100"});
  EXPECT_EQ(Refresh(), 1);
  EXPECT_FALSE(ZbPlayerSettings::instance().Model().hasLoggedIntoFacebook);
  EXPECT_TRUE(manager->allProfiles.empty());
  EXPECT_FALSE(manager->myProfile);
}

}  // namespace
