/*
 * Checks how the two remote players react to the peer's messages and to the match's set-up. The
 * players are built on bare objects with an empty match reference, so each test sees only the
 * player's own handling. The walk test steps the engine, while the others call the methods
 * directly and read the public state.
 */
#include "matchscene/online/TableTennisRemotePlayer.h"

#include <cmath>

#include <gtest/gtest.h>

#include "core/ZbGameTime.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/testing/EngineTest.h"
#include "match/ball/BallTemplate.h"
#include "match/ball/PhysicsBall.h"
#include "match/setup/MatchParameters.h"
#include "match/table/Table.h"
#include "matchscene/online/TableTennisRemotePlayerRacket.h"
#include "multiplayer/network/MatchMessages.h"
#include "progression/store/StoreItemAdapter.h"

namespace {

// From height 1 to an apex of 2 the speed is the square root of 2 * 9.81 * 1, about 4.43. Starting
// at the apex, above it or at a height that is not a number must give exactly zero, never a NaN
// that would spread into the toss.
TEST(RemotePlayerTossTest, TheUpwardSpeedIsZeroFromAboveTheApex) {
  const float g = -9.81f;
  EXPECT_NEAR(TableTennisRemotePlayer::TossUpwardSpeed(g, 2.0f, 1.0f), std::sqrt(2.0f * 9.81f), 1e-5f);
  EXPECT_EQ(TableTennisRemotePlayer::TossUpwardSpeed(g, 2.0f, 2.0f), 0.0f);
  EXPECT_EQ(TableTennisRemotePlayer::TossUpwardSpeed(g, 2.0f, 2.5f), 0.0f);
  EXPECT_EQ(TableTennisRemotePlayer::TossUpwardSpeed(g, 2.0f, std::nanf("")), 0.0f);
}

class RemotePlayerTest : public engine::testing::EngineTest {};

// Sends one message to both kinds of player: the avatar must stay where it was put, while the
// racket must take a new target.
TEST_F(RemotePlayerTest, APositionMessageMovesOnlyTheRacketKind) {
  auto avatarGo = engine::GameObject::Create("Remote");
  engine::GameObject::Create("Body", avatarGo->transform());
  auto avatar = avatarGo->AddComponent<TableTennisRemotePlayer>();
  avatar->Init(1, 1, {}, true);
  avatar->SetPlayerPosition({0.0f, 0.0f, 2.0f});
  MRemotePosInfo pos;
  pos.playerPosition = {0.5f, 0.0f, -2.5f};
  avatar->SetPosition(pos);
  EXPECT_EQ(avatar->playerPosition(), engine::Vector3(0.0f, 0.0f, 2.0f));

  auto racket = engine::GameObject::Create("RemoteRacket")->AddComponent<TableTennisRemotePlayerRacket>();
  racket->Init(1, 1, {}, true);
  EXPECT_NEAR(racket->racketY, Table::tabletopy + 0.125f, 1e-6f);
  // Table side 1 is the half with positive z.
  EXPECT_EQ(racket->desiredPosition, engine::Vector3(0.0f, racket->racketY, Table::halfLength));
  // The racket has no ball here, so no shift is added and the target is the converted position
  // alone. The message's height of 0 is replaced by racketY.
  racket->SetPosition(pos);
  // Mirrored into local space, at the hover height.
  EXPECT_EQ(racket->desiredPosition, engine::Vector3(-0.5f, racket->racketY, 2.5f));
  EXPECT_EQ(racket->ServeTimeOffsetFraction(), 0.0f);
}

// The ball is built but never put into play, so the hit must be refused as a whole: default flight
// values returned, no replay counted, the ball not moved to the message's position and no hitter
// recorded on it.
TEST_F(RemotePlayerTest, AHitForABallOutOfPlayChangesNothing) {
  auto avatarGo = engine::GameObject::Create("Remote");
  engine::GameObject::Create("Body", avatarGo->transform());
  auto avatar = avatarGo->AddComponent<TableTennisRemotePlayer>();
  avatar->Init(1, 1, {}, true);
  auto ballGo = engine::GameObject::Create("Ball");
  BuildBallTemplate(ballGo);
  auto ball = ballGo->GetComponent<PhysicsBall>();
  // Stops here if the template made no PhysicsBall, since the lines below dereference it.
  ASSERT_TRUE(ball);
  ball->SetPosition({0.0f, 1.0f, 0.0f});
  MHitBallAvatar hit;
  hit.ballPosition = {0.3f, 1.2f, 1.5f};
  hit.isServe = false;
  const HitBallParamsPhysicsFlight shot = avatar->HitBall(*ball, hit);
  EXPECT_EQ(shot.initFlightParams.position, engine::Vector3());
  EXPECT_EQ(avatar->shotsReplayed, 0);
  EXPECT_EQ(ball->position(), engine::Vector3(0.0f, 1.0f, 0.0f));
  EXPECT_FALSE(ball->playerThatHitBall());
}

// On a slow frame the walk advances by the rally's capped step, as the ball and the other players
// do, so it arrives with the ball.
TEST_F(RemotePlayerTest, TheWalkStepsByTheCappedGameStep) {
  auto avatarGo = engine::GameObject::Create("Remote");
  engine::GameObject::Create("Body", avatarGo->transform());
  auto avatar = avatarGo->AddComponent<TableTennisRemotePlayer>();
  avatar->Init(1, 1, {}, true);
  avatar->SetPlayerPosition({0.0f, 0.0f, 2.0f});
  // The plan covers one unit along x at one unit per second, so the x reached equals the seconds
  // the walk has counted.
  avatar->movePlan.MoveToPosition(avatar->playerPosition(), {1.0f, 0.0f, 2.0f}, nullptr, 1.0f, 1.0f, nullptr);
  engine::Runtime::Step(0.2f);
  // Proves that the 0.2 s frame really is longer than the cap; otherwise the checks below would
  // pass with the uncapped step too.
  ASSERT_GT(engine::Time::deltaTime(), ZbGameTime::cappedDeltaTime());
  EXPECT_FLOAT_EQ(avatar->movePlan.ellapsedTime, ZbGameTime::cappedDeltaTime());
  EXPECT_NEAR(avatar->playerPosition().x, ZbGameTime::cappedDeltaTime(), 1e-5f);
}

// Compares an avatar made under a set-up without a shoe with one made under a set-up that has one.
TEST_F(RemotePlayerTest, TheAvatarWalksAtTheSpeedsOfTheOpponentsShoe) {
  const auto make = [] {
    auto go = engine::GameObject::Create("Remote");
    engine::GameObject::Create("Body", go->transform());
    auto avatar = go->AddComponent<TableTennisRemotePlayer>();
    avatar->Init(1, 1, {}, true);
    return avatar;
  };
  // An intro without shoes: the planner's own speeds, never zero.
  auto params = std::make_shared<MatchParameters::MatchParams>();
  // The set-up is shared state that the avatar reads when it first needs its shoe, so it is put in
  // place before the avatar is made.
  params->matchType = MatchType::MultiPlayer;
  MatchParameters::InitParameters(params);
  auto plain = make();
  EXPECT_EQ(plain->shoe(), nullptr);
  EXPECT_GT(plain->moveSpeed(), 0.0f);

  // With the opponent's shoe: its speeds, as the room blends them.
  auto shod = std::make_shared<MatchParameters::MatchParams>(*params);
  // The values are changed on a copy, so the set-up without a shoe stays as it was.
  shod->multiplayerParams.remoteShoe.moveSpeed = {6.5f, 4.5f};
  shod->multiplayerParams.remoteShoe.jumpSpeed = {9.0f, 7.0f};
  shod->multiplayerParams.remoteShoe.shotsToMinSpeed = 10;
  shod->multiplayerParams.remoteShoe.normalizedVisualSpeed = 0.8f;
  MatchParameters::InitParameters(shod);
  // A new avatar is needed because the first has already looked for its shoe.
  auto avatar = make();
  ASSERT_NE(avatar->shoe(), nullptr);
  // The expected shoe is built from the same numbers and room type, so the test does not repeat
  // the blending formula. Zero is passed below because no shots have been played.
  const StoreItemAdapter::RemoteShoe expected({6.5f, 4.5f}, {9.0f, 7.0f}, 10, 0.8f, shod->multiplayerParams.roomType);
  EXPECT_FLOAT_EQ(avatar->moveSpeed(), expected.GetSpeed(0.0f));
  EXPECT_FLOAT_EQ(avatar->jumpSpeed(), expected.GetJumpSpeed(0));
  // Guards against the shoe being ignored, with both avatars walking at the planner's speed.
  EXPECT_NE(avatar->moveSpeed(), plain->moveSpeed());
  // Clears the shared set-up so that it does not reach later tests.
  MatchParameters::InitParameters(nullptr);
}

}  // namespace
