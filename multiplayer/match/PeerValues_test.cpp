/*
 * Checks both halves of PeerValues::Take: refusal of values that are not finite, and clamping of
 * finite ones that lie outside their band. Each case starts from a default-made message and
 * changes only the fields under test, so the other fields keep their defaults.
 */
#include "multiplayer/match/PeerValues.h"

#include <limits>

#include <gtest/gtest.h>

#include "multiplayer/network/MStartSwipe.h"
#include "multiplayer/network/MatchMessages.h"

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

TEST(PeerValuesTest, NonFiniteValuesDropTheMessage) {
  MRemotePosInfo pos;
  pos.ballFlightTime = kNaN;
  EXPECT_FALSE(PeerValues::Take(pos));
  MRemotePosInfo pos2;
  pos2.playerPosition.x = kInf;
  EXPECT_FALSE(PeerValues::Take(pos2));
  MHitBallAvatar hit;
  hit.ballVelocity.y = kNaN;
  EXPECT_FALSE(PeerValues::Take(hit));
  MHitBallAvatar hit2;
  // A clamp alone would turn this infinity into kMaxSimDeltaTime; the refusal shows that
  // finiteness is tested first.
  hit2.simDeltaTime = kInf;
  EXPECT_FALSE(PeerValues::Take(hit2));
  MHitBall racket;
  racket.timeToLand = kNaN;
  EXPECT_FALSE(PeerValues::Take(racket));
  MStartSwipe swipe;
  swipe.gameTimescale = kNaN;
  EXPECT_FALSE(PeerValues::Take(swipe));
  MStartServeToss toss;
  toss.framerateScale = -kInf;
  EXPECT_FALSE(PeerValues::Take(toss));
}

TEST(PeerValuesTest, ValuesAreHeldToTheirBands) {
  MRemotePosInfo pos;
  // Each coordinate leaves the box on a chosen side: 100 comes back as 6, -3 as -0.5 and -50 as
  // -8.
  pos.playerPosition = {100.0f, -3.0f, -50.0f};
  pos.pingTime = -5;
  pos.framerateScale = 7.0f;
  ASSERT_TRUE(PeerValues::Take(pos));
  // Exact comparison works because a clamp returns the bound itself, with no arithmetic.
  EXPECT_EQ(pos.playerPosition,
            engine::Vector3(PeerValues::kArenaHalfWidth, PeerValues::kArenaFloor, -PeerValues::kArenaHalfLength));
  EXPECT_EQ(pos.pingTime, 0);
  EXPECT_EQ(pos.framerateScale, 1.0f);

  MHitBallAvatar hit;
  hit.simDeltaTime = 0.0f;
  hit.player2CurrentPosition = {0.0f, 0.0f, 1000.0f};
  hit.pingTimeMs = 1 << 30;
  hit.timeToGetToPosition = -1.0f;
  ASSERT_TRUE(PeerValues::Take(hit));
  EXPECT_EQ(hit.simDeltaTime, PeerValues::kMinSimDeltaTime);
  EXPECT_EQ(hit.player2CurrentPosition.z, PeerValues::kArenaHalfLength);
  EXPECT_EQ(hit.pingTimeMs, PeerValues::kMaxPingMs);
  EXPECT_EQ(hit.timeToGetToPosition, 0.0f);
  // The same message goes through again: values already held to their bands are accepted, so only
  // the step changes, from 5 to 0.1.
  hit.simDeltaTime = 5.0f;
  ASSERT_TRUE(PeerValues::Take(hit));
  EXPECT_EQ(hit.simDeltaTime, PeerValues::kMaxSimDeltaTime);

  MStartSwipe swipe;
  swipe.gameTimescale = 1e9f;
  swipe.framerateScale = 0.0f;
  ASSERT_TRUE(PeerValues::Take(swipe));
  EXPECT_EQ(swipe.gameTimescale, PeerValues::kMaxGameTimescale);
  EXPECT_EQ(swipe.framerateScale, PeerValues::kMinFrameRateScale);
  swipe.gameTimescale = -2.0f;
  ASSERT_TRUE(PeerValues::Take(swipe));
  EXPECT_EQ(swipe.gameTimescale, 0.0f);

  MStartServeToss toss;
  toss.pingTimeMs = 9000;
  toss.framerateScale = 0.5f;
  ASSERT_TRUE(PeerValues::Take(toss));
  EXPECT_EQ(toss.pingTimeMs, PeerValues::kMaxPingMs);
  EXPECT_EQ(toss.framerateScale, 0.5f);
}

}  // namespace
