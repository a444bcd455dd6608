#include "shell/FriendProfilesSource.h"

#include <gtest/gtest.h>

#include "engine/SceneManager.h"
#include "platform/ZbNotificationCenter.h"
#include "platform/local/LocalSupportMenu.h"
#include "platform/testing/LocalBackends.h"
#include "progression/ZbPlayerSettings.h"
#include "progression/career/PlayerCareer.h"
#include "save/records/PlayerModel.h"
#include "save/store/ProtoIO.h"
#include "save/store/ZbUID.h"
#include "services/backend/testing/StandInFixture.h"
#include "shell/GameScenes.h"
#include "shell/ScreenNavigation.h"
#include "social/friends/FriendProfileConfig.h"

namespace {

using services::testing::Fetch;
using services::testing::FreshNonce;
using services::testing::SignedTarget;

// The friends' profiles reach the menu through the back end's GetFriendProfiles flow, from the
// running stand-in: the player "77" (Ann) has two friends who play, Bob ("200", whose cloud save
// holds his career) and Cy ("300", no save).
class FriendProfilesSourceTest : public services::testing::StandInTest {
 protected:
  void SetUp() override {
    StandInTest::SetUp();
    GameScenes::Register();
    server->LinkInstall(ZbUID::InstallId(), "77");
    server->SetProfile("77", "Ann Smith", "https://pictures.example/ann.jpg");
    server->LinkInstall("bob-install", "200");
    server->LinkSocialId("fb-bob", "200");
    server->AddFriend("77", "fb-bob", "Bob Jones", "https://pictures.example/fb-bob.jpg");
    server->LinkInstall("cy-install", "300");
    server->LinkSocialId("fb-cy", "300");
    server->AddFriend("77", "fb-cy", "Cy", "");

    CareerScoreDAO career;
    career.maxStageReached = 4;
    career.stageScores.emplace_back().stars = 3;
    career.stageScores.emplace_back().stars = 2;
    CloudSyncData bobSave;
    auto& file = bobSave.files.emplace_back();
    file.key = PlayerCareer::scoreFilename;
    file.data = ProtoIO::SerializeToByte64(&career).value_or("");
    file.revision = 1;
    const std::string body = ProtoIO::SerializeToByte64(&bobSave).value_or("");
    const auto stored = Fetch(
        *server, "POST",
        SignedTarget(*server, "cs/update", {{"app", kAppName}, {"pid", "200"}, {"nonce", FreshNonce(*server)}}, body),
        body);
    ASSERT_EQ(stored.status, 200) << stored.body;
    ZbPlayerSettings::instance().Model().hasLoggedIntoFacebook = true;
  }
  // Refreshes and steps until the request has been answered; the times the event was raised.
  int Refresh() {
    auto manager = FriendProfilesManager::instance();
    int raised = 0;
    const int before = server->RequestCount("cs/getProfiles");
    engine::ScopedConnection listener = manager->onProfilesAvailable().Connect([&raised] { ++raised; });
    manager->RefreshFriendProfiles();
    EXPECT_TRUE(StepUntil([&] { return server->RequestCount("cs/getProfiles") > before; }));
    for (int i = 0; i < 20; ++i) StepUntil([] { return false; }, 0.005);
    listener.Disconnect();
    return raised;
  }
};

TEST_F(FriendProfilesSourceTest, TheMenuLoadsTheProfilesOfTheFriendsThroughTheBackEnd) {
  engine::SceneManager::LoadSceneNow(ScreenNavigation::kMenuScene);
  auto manager = FriendProfilesManager::instance();
  ASSERT_TRUE(StepUntil([&] { return manager->allProfiles.size() == 3; }));
  EXPECT_EQ(server->RequestCount("cs/getProfiles"), 1);
  EXPECT_EQ(server->RequestCount("users/getId"), 1);
  ASSERT_TRUE(manager->myProfile);
  EXPECT_EQ(manager->myProfile->playerName, "Ann Smith");
  EXPECT_EQ(manager->myProfile->fbIdForApp, "77");
  EXPECT_EQ(manager->myProfile->pictureUrl, "https://pictures.example/ann.jpg");
  EXPECT_EQ(FriendProfilesManager::PlayerName(), "Ann");
  ASSERT_EQ(manager->friendsProfiles.size(), 2u);
  EXPECT_EQ(manager->teamCount(), 2);
  // Bob's career comes from the file the config names; Cy has none and an empty career.
  EXPECT_EQ(manager->friendsProfiles[0].fbIdForApp, "200");
  EXPECT_EQ(manager->friendsProfiles[0].pictureUrl, "https://pictures.example/fb-bob.jpg");
  EXPECT_EQ(manager->friendsProfiles[0].maxStageReached(), 4);
  EXPECT_EQ(manager->friendsProfiles[0].starsCollected(), 5);
  EXPECT_EQ(manager->friendsProfiles[1].careerScore, CareerScoreDAO{});
  EXPECT_EQ(manager->friendsProfiles[1].starsCollected(), 0);
  EXPECT_EQ(manager->allProfiles[1].playerName, "Bob Jones");

  // A second refresh replaces the lists; a failed one answers from the file cache.
  EXPECT_EQ(Refresh(), 1);
  EXPECT_EQ(manager->allProfiles.size(), 3u);
  server->SetFault("cs/getProfiles", BackendStandIn::Fault{500, "down"});
  EXPECT_EQ(Refresh(), 1);
  EXPECT_EQ(manager->friendsProfiles.size(), 2u);
  EXPECT_EQ(manager->friendsProfiles[0].maxStageReached(), 4);
}

TEST_F(FriendProfilesSourceTest, OfflineNothingChangesAndTheSocialErrorEndsTheLogin) {
  auto manager = FriendProfilesManager::instance();
  EXPECT_EQ(Refresh(), 1);
  ASSERT_EQ(manager->allProfiles.size(), 3u);

  // Offline (no cached answer for a new player id): nothing changes, no event.
  LocalSupportMenuInUse()->SetNetworkConnected(false);
  ZbServerRequestsBackend::instance()->SetCachedPlayerId("other");
  manager->RefreshFriendProfiles();
  for (int i = 0; i < 10; ++i) StepUntil([] { return false; }, 0.005);
  EXPECT_EQ(manager->allProfiles.size(), 3u);
  LocalSupportMenuInUse()->SetNetworkConnected(true);

  // The configured social error while online: logged out, lists cleared, event raised.
  server->SetFault("cs/getProfiles", BackendStandIn::Fault{400, "100", "text/plain"});
  EXPECT_EQ(Refresh(), 1);
  EXPECT_FALSE(ZbPlayerSettings::instance().Model().hasLoggedIntoFacebook);
  EXPECT_TRUE(manager->allProfiles.empty());
  EXPECT_FALSE(manager->myProfile);
}

TEST_F(FriendProfilesSourceTest, TheConfigNamesTheFilesAskedForAndTheCareerKey) {
  // The shipped asset asks for the career scores file and reads the career from it.
  auto shipped = FriendProfileConfig::instance();
  ASSERT_TRUE(shipped);
  EXPECT_EQ(shipped->GetProfileFiles(), std::vector<std::string>{PlayerCareer::scoreFilename});
  EXPECT_EQ(&shipped->GetProfileFiles(), &shipped->GetProfileFiles());
  EXPECT_EQ(shipped->GetKeyForFile(FriendProfileConfig::ProfileFileHandle::CareerStage), PlayerCareer::scoreFilename);

  // Another key for the career: it is the one asked for, and Bob's save has no such file, so his
  // career is empty.
  auto other = std::make_shared<FriendProfileConfig>();
  other->profileFiles = {{FriendProfileConfig::ProfileFileHandle::CareerStage, "career2.bytes"}};
  FriendProfileConfig::SetInstance(other);
  auto manager = FriendProfilesManager::instance();
  EXPECT_EQ(Refresh(), 1);
  ASSERT_EQ(manager->friendsProfiles.size(), 2u);
  EXPECT_EQ(manager->friendsProfiles[0].careerScore, CareerScoreDAO{});

  // No file asked for at all: the friends are still listed.
  other->profileFiles.clear();
  EXPECT_EQ(Refresh(), 1);
  EXPECT_EQ(manager->friendsProfiles.size(), 2u);

  // A stage score asked for by name is made once.
  FriendProfileConfig::FriendProfileWrapper profile;
  profile.GetStageScore("s1").stars = 2;
  EXPECT_EQ(profile.GetStageScore("s1").stars, 2);
  EXPECT_EQ(profile.careerScore.stageScores.size(), 1u);
}

TEST_F(FriendProfilesSourceTest, AResolvedCloudConflictGivesTheOwnProfileTheCareerNowHeld) {
  auto manager = FriendProfilesManager::instance();
  EXPECT_EQ(Refresh(), 1);
  ASSERT_TRUE(manager->myProfile);
  const int before = manager->myProfile->starsCollected();

  // The cloud's copy won: PlayerCareer holds another record now.
  CareerScoreDAO cloud;
  cloud.maxStageReached = 9;
  cloud.stageScores.emplace_back().stars = 3;
  cloud.stageScores.emplace_back().stars = 3;
  cloud.stageScores.emplace_back().stars = 1;
  PlayerCareer::instance().scoreDAO = cloud;
  ZbNotificationCenter::instance()->Broadcast("SomethingElse");
  EXPECT_EQ(manager->myProfile->starsCollected(), before);
  ZbNotificationCenter::instance()->Broadcast("MessageConflictResolved");
  EXPECT_EQ(manager->myProfile->starsCollected(), 7);
  EXPECT_EQ(manager->myProfile->maxStageReached(), 9);
  EXPECT_EQ(manager->allProfiles.front().starsCollected(), 7);
  // The friends keep their own careers.
  EXPECT_EQ(manager->friendsProfiles[0].maxStageReached(), 4);
}

}  // namespace
