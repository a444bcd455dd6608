/*
 * Holds the match messages to their wire layout and checks the helpers around them. Each byte test
 * fills a record, sends it through a spied facade and compares the raised bytes with a list
 * written out by hand; for several records ReadBack then feeds the same bytes in again to check
 * the reading side. Further tests cover the turn from the peer's side of the table to the local
 * one, the copying of shot parameters, the debug loopback and the mapping of peer states.
 */
#include "multiplayer/network/MatchMessages.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/testing/EngineTest.h"
#include "match/flight/HitBallParams.h"
#include "match/player/HitBallParamsPhysicsFlight.h"
#include "multiplayer/match/MultiplayerMatchController.h"
#include "multiplayer/network/MStartSwipe.h"
#include "multiplayer/network/ZbNetworkDebug.h"
#include "multiplayer/network/ZbRoomServiceConverter.h"
#include "multiplayer/network/testing/FacadeTestKit.h"

namespace {

using engine::Vector3;
using facade_testing::Bytes;
using facade_testing::SpiedFacade;

class MatchMessagesTest : public engine::testing::EngineTest {
 protected:
  // The last sent message's bytes, handed back to the facade as if the peer had sent them, and
  // read into `into` by its Deserialize.
  template <class Record>
  void ReadBack(Record& into, int32_t kind) {
    ASSERT_FALSE(f.spy->raised.empty());
    f.spy->Receive(f.spy->raised.back().content);
    struct Reader : ZbNetworkDeserializer {
      Record* into;
      int32_t kind;
      bool read = false;
      // Called by the facade once it has read the header, which leaves the reader at the record's
      // first field.
      void Deserialize(int32_t k, ZbNetwork& n) override {
        EXPECT_EQ(k, kind);
        into->Deserialize(n);
        // isMessageBad is asked after the fields are read, so a record that reads more than the
        // message holds leaves read false.
        read = !n.isMessageBad();
      }
    } reader;
    reader.into = &into;
    reader.kind = kind;
    f.network->PollMessage(reader);
    // read also stays false if no message was delivered at all, so a poll that finds nothing
    // cannot pass.
    EXPECT_TRUE(reader.read);
    EXPECT_FALSE(f.network->HasData());
  }
  const facade_testing::SpyClient::Raised& Last() { return f.spy->raised.back(); }
  SpiedFacade f;
};

TEST_F(MatchMessagesTest, PositionsHitsAndScoresByteForByte) {
  // The final 0 is receivedTimestamp, which is not sent: the bytes below end with the 0.9 of
  // framerateScale.
  MRemotePosInfo pos{{1, 2, 3}, {4, 5, 6}, 0.5f, 1, 12.25f, 80, 0.9f, 0};
  pos.Send(*f.network);
  EXPECT_EQ(Last().content, Bytes().v3({1, 2, 3}).v3({4, 5, 6}).f(0.5f).i(1).f(12.25f).i(80).f(0.9f).Message(8));
  EXPECT_FALSE(Last().reliable);
  EXPECT_EQ(Last().channel, 1);
  MRemotePosInfo posBack;
  ReadBack(posBack, 8);
  EXPECT_EQ(posBack.ballPos, pos.ballPos);
  EXPECT_EQ(posBack.framerateScale, 0.9f);
  // An exact match, so the clock must not move between the read and this line.
  EXPECT_EQ(posBack.receivedTimestamp, engine::Time::realtimeSinceStartup());

  // The flags run true, false, true, so swapping isBallInGame with either neighbour changes the
  // bytes.
  MHitBall hit{{1, 0.8f, -1}, {0, 0.76f, 1}, 0.2f, 0.6f, 1.5f, -0.5f, true, false, true, 33, 0.1f, 0.9f, 1.1f};
  hit.Send(*f.network);
  EXPECT_EQ(Last().content, Bytes()
                                .v3({1, 0.8f, -1})
                                .v3({0, 0.76f, 1})
                                .f(0.2f)
                                .f(0.6f)
                                .f(1.5f)
                                .f(-0.5f)
                                .b(true)
                                .b(false)
                                .b(true)
                                .i(33)
                                .f(0.1f)
                                .f(0.9f)
                                .f(1.1f)
                                .Message(7));
  EXPECT_TRUE(Last().reliable);
  EXPECT_EQ(Last().channel, 0);
  MHitBall hitBack;
  ReadBack(hitBack, 7);
  EXPECT_EQ(hitBack.landingPosition, hit.landingPosition);
  EXPECT_EQ(hitBack.racketTimeScale, 1.1f);
  EXPECT_TRUE(hitBack.useNormalTime);

  // p1Points 3 and p2Points 5 are the first two ints, then the totals.
  MGameScoreSync score{3, 13, 5, 15, 1, 0, true, 0, 1, false, true};
  score.Send(*f.network);
  // The record lists 3, 13, 5, 15; the wire has 3, 5, 13, 15, the points before the totals.
  EXPECT_EQ(Last().content, Bytes().i(3).i(5).i(13).i(15).i(1).i(0).b(true).i(0).i(1).b(false).b(true).Message(9));
  MGameScoreSync scoreBack;
  ReadBack(scoreBack, 9);
  EXPECT_EQ(scoreBack.p2TotalPoints, 15);
  EXPECT_TRUE(scoreBack.isDisconnect);

  MRematchAccept rematch{7, 250, 1234.5f};
  rematch.Send(*f.network);
  EXPECT_EQ(Last().content, Bytes().i(7).i(250).f(1234.5f).Message(2));

  MStartServeToss toss{45, 1.25f};
  toss.Send(*f.network);
  EXPECT_EQ(Last().content, Bytes().i(45).f(1.25f).Message(15));

  MPresetMessage chat{"Nice shot!"};
  // Channel 1 differs from the 0 of the other reliable messages, which shows that the argument is
  // passed on.
  chat.Send(*f.network, 1);
  EXPECT_EQ(Last().content, Bytes().s("Nice shot!").Message(6));
  EXPECT_EQ(Last().channel, 1);
  MPresetMessage chatBack;
  ReadBack(chatBack, 6);
  EXPECT_EQ(chatBack.msg, "Nice shot!");
}

TEST_F(MatchMessagesTest, TheAvatarShotAndTheSwipeByteForByte) {
  MHitBallAvatar a;
  a.ballPosition = {1, 2, 3};
  a.ballVelocity = {4, 5, 6};
  a.ballAngularVelocity = {7, 8, 9};
  a.ballOptionalNormal = {0, 1, 0};
  a.player1StartPosition = {-1, 0, -2};
  a.player1EndPosition = {-1.5f, 0, -2.5f};
  a.timeToGetToPosition = 0.4f;
  a.hitFlightTime = 0.7f;
  a.player2CurrentPosition = {0.5f, 0, 2};
  a.hitTiming = -0.05f;
  a.maxTiming = 0.3f;
  a.attackPoints = 10;
  a.opponentDefensePoints = 8;
  a.reductionFactor = 0.5f;
  a.quality = 0.75f;
  a.simDeltaTime = 0.01f;
  a.isServe = true;
  a.isBallInGame = true;
  a.pingTimeMs = 60;
  a.hitType = 3;
  a.power = 0.8f;
  a.missWide = true;
  a.skillDifference = -2;
  a.Send(*f.network);
  EXPECT_EQ(Last().content, Bytes()
                                .v3({1, 2, 3})
                                .v3({4, 5, 6})
                                .v3({7, 8, 9})
                                .v3({0, 1, 0})
                                .v3({-1, 0, -2})
                                .v3({-1.5f, 0, -2.5f})
                                .f(0.4f)
                                .f(0.7f)
                                .v3({0.5f, 0, 2})
                                .f(-0.05f)
                                .f(0.3f)
                                .f(10)
                                .f(8)
                                .f(0.5f)
                                .f(0.75f)
                                .f(0.01f)
                                .b(true)
                                .b(true)
                                .i(60)
                                .i(3)
                                .f(0.8f)
                                .b(true)
                                .f(-2)
                                .Message(13));
  MHitBallAvatar back;
  ReadBack(back, 13);
  // A vector from the middle and the last two fields: a read list that skipped a field before them
  // would shift these values.
  EXPECT_EQ(back.player2CurrentPosition, a.player2CurrentPosition);
  EXPECT_EQ(back.skillDifference, -2);
  EXPECT_TRUE(back.missWide);

  MStartSwipe s;
  s.player1Position = {1, 0, -1};
  s.player2Position = {-1, 0, 1};
  s.hitName = "ForehandTopspin";
  s.timeOfhit = 0.55f;
  s.useDesiredEndPosition = true;
  s.desiredEndPosition = {0.2f, 0, -1.4f};
  s.hitType = 2;
  s.currentBallFlightTime = 0.3f;
  s.gameTimescale = 1;
  s.pingTimeMs = 90;
  s.hitPoint = {0.4f, 0.9f, -1.3f};
  // False here and true for isChosenHitPlanNull, so the two flags cannot be exchanged unnoticed.
  s.isBallNull = false;
  s.ballNullSwipeGesture = {0, 0, 1};
  s.isChosenHitPlanNull = true;
  s.framerateScale = 1.02f;
  s.Send(*f.network);
  EXPECT_EQ(Last().content, Bytes()
                                .v3({1, 0, -1})
                                .v3({-1, 0, 1})
                                .s("ForehandTopspin")
                                .f(0.55f)
                                .b(true)
                                .v3({0.2f, 0, -1.4f})
                                .i(2)
                                .f(0.3f)
                                .f(1)
                                .i(90)
                                .v3({0.4f, 0.9f, -1.3f})
                                .b(false)
                                .v3({0, 0, 1})
                                .b(true)
                                .f(1.02f)
                                .Message(14));
  MStartSwipe swipeBack;
  ReadBack(swipeBack, 14);
  EXPECT_EQ(swipeBack.hitName, "ForehandTopspin");
  EXPECT_EQ(swipeBack.hitPoint, s.hitPoint);
  EXPECT_TRUE(swipeBack.isChosenHitPlanNull);
}

TEST_F(MatchMessagesTest, MirroringAndTheShotCopies) {
  // x and z change sign and y stays; a second turn gives the start point back, so the same
  // function serves in both directions.
  const Vector3 p{0.5f, 1.0f, -1.2f};
  EXPECT_EQ(MultiplayerMatchController::RemoteToLocalPos(p), Vector3(-0.5f, 1.0f, 1.2f));
  EXPECT_EQ(MultiplayerMatchController::RemoteToLocalPos(MultiplayerMatchController::RemoteToLocalPos(p)), p);

  MStartSwipe s;
  s.player1Position = {1, 2, 3};
  s.player2Position = {4, 5, 6};
  s.desiredEndPosition = {7, 8, 9};
  // A negative y shows that height is kept as it is, not made positive: (-1, -2, -3) becomes (1,
  // -2, 3).
  s.hitPoint = {-1, -2, -3};
  s.ballNullSwipeGesture = {0.5f, 0, 0.5f};
  s.ConvertFromRemoteToLocalSpace();
  EXPECT_EQ(s.player1Position, Vector3(-1, 2, -3));
  EXPECT_EQ(s.player2Position, Vector3(-4, 5, -6));
  EXPECT_EQ(s.desiredEndPosition, Vector3(-7, 8, -9));
  EXPECT_EQ(s.hitPoint, Vector3(1, -2, 3));
  EXPECT_EQ(s.ballNullSwipeGesture, Vector3(-0.5f, 0, -0.5f));

  f.spy->pingMs = 42;
  // The shot copies ask the shared instance for the ping, so the spied facade, set to answer 42,
  // is installed as that instance. f.network is moved from here and must not be used afterwards in
  // this test.
  ZbNetwork::SetInstance(std::move(f.network));
  HitBallParams shot;
  shot.ballPosition = {1, 1, 1};
  shot.spinx = 2;
  shot.isServe = true;
  MHitBall hit;
  // Set before the copy, to show that the copy leaves it alone.
  hit.isBallInGame = true;
  hit.SetFromHitBallParams(shot);
  EXPECT_EQ(hit.pingTimeMs, 42);
  EXPECT_EQ(hit.spinx, 2);
  EXPECT_TRUE(hit.isServe);
  EXPECT_TRUE(hit.isBallInGame);  // the caller's
  hit.ConvertFromRemoteToLocalSpace();
  EXPECT_EQ(hit.ballPosition, Vector3(-1, 1, -1));

  HitBallParamsPhysicsFlight stroke;
  stroke.initFlightParams.velocity = {1, 2, 3};
  stroke.movePlan.desiredPosition = {4, 0, 5};
  stroke.hitParams.quality = 0.7f;
  stroke.hitType = 5;
  MHitBallAvatar avatar;
  // A marker value the stroke does not contain: still there after the copy, and turned to (-9, 9,
  // -9) with the rest.
  avatar.player2CurrentPosition = {9, 9, 9};
  avatar.SetFromHitBallParamsPhysicsFlight(stroke);
  EXPECT_EQ(avatar.ballVelocity, Vector3(1, 2, 3));
  EXPECT_EQ(avatar.player1EndPosition, Vector3(4, 0, 5));
  EXPECT_EQ(avatar.quality, 0.7f);
  EXPECT_EQ(avatar.hitType, 5);
  EXPECT_EQ(avatar.pingTimeMs, 42);
  EXPECT_EQ(avatar.player2CurrentPosition, Vector3(9, 9, 9));
  avatar.ConvertFromRemoteToLocalSpace();
  EXPECT_EQ(avatar.ballVelocity, Vector3(-1, 2, -3));
  EXPECT_EQ(avatar.player2CurrentPosition, Vector3(-9, 9, -9));
}

// The debug network keeps ints and floats, so the text and the flag below leave no trace and the
// vector follows straight after the 5.
TEST(ZbNetworkDebugTest, LoopsBackIntsAndFloatsWithoutTextsFlagsOrHeader) {
  ZbNetworkDebug debug;
  debug.BeginWrite(9);
  debug.AddInt(5);
  debug.AddString("not written");
  debug.AddBool(true);
  debug.AddVector3({1, 2, 3});
  debug.AddFloatRange({0.5f, 1});
  debug.EndWrite();
  debug.Send(true, 0);
  debug.BeginRead();
  // Index and kind are not taken off as a header, as the facade does it, but come out as the first
  // two ints.
  EXPECT_EQ(debug.GetInt(), 0);  // the running index
  EXPECT_EQ(debug.GetInt(), 9);  // the kind
  EXPECT_EQ(debug.GetInt(), 5);
  EXPECT_EQ(debug.GetVector3(), Vector3(1, 2, 3));
  EXPECT_EQ(debug.GetFloatRange(), FloatRange(0.5f, 1));
  // Reading past the end yields 0 and does not fail.
  EXPECT_EQ(debug.GetInt(), 0);  // past the end
  EXPECT_FALSE(debug.HasData());
  debug.BeginWrite(3);
  debug.Send(true, 0);
  debug.BeginRead();
  // The running index has gone from 0 to 1 with the second message.
  EXPECT_EQ(debug.GetInt(), 1);
}

TEST(ZbRoomServiceConverterTest, TheSameMeaningAndUnknownValues) {
  using Z = ZbRoomServiceConverter::ZbPeerState;
  EXPECT_EQ(ZbRoomServiceConverter::ToRoomService(Z::JoinedLobby), PeerState::JoinedLobby);
  EXPECT_EQ(ZbRoomServiceConverter::ToRoomService(Z::Joined), PeerState::Joined);
  EXPECT_EQ(ZbRoomServiceConverter::ToRoomService(Z::Joining), PeerState::Joining);
  EXPECT_EQ(ZbRoomServiceConverter::ToRoomService(Z::Disconnecting), PeerState::Disconnecting);
  EXPECT_EQ(ZbRoomServiceConverter::ToRoomService(Z::ConnectedToMaster), PeerState::ConnectedToMaster);
  std::vector<std::string> errors;
  // Added after the five known states have been converted, so it records just what the unknown
  // value logs; other levels are ignored.
  const int sink = engine::Log::AddSink([&](engine::LogLevel level, std::string_view text) {
    if (level == engine::LogLevel::Error) errors.emplace_back(text);
  });
  // 5 matches no state the converter knows: it falls back to Authenticated and logs one error.
  EXPECT_EQ(ZbRoomServiceConverter::ToRoomService(static_cast<Z>(5)), PeerState::Authenticated);
  // The sink holds a reference to errors, so it has to go before that vector does.
  engine::Log::RemoveSink(sink);
  EXPECT_EQ(errors, (std::vector<std::string>{"UNKNOWN STATE"}));
}

}  // namespace
