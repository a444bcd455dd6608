/*
 * Runs bots and connection tests against a live match server, and checks the message converter and
 * the bot's range check without one. The server tests step the engine by hand: StepUntil advances
 * frame time by a sixtieth of a second and sleeps briefly in real time, so waits of several
 * seconds pass quickly. SetUp must have started the server before Url() is used, because the
 * address comes from the running server.
 */
#include <any>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/testing/EngineTest.h"
#include "multiplayer/match-server/MatchTestServer.h"
#include "save/records/ProtoSerializer.h"
#include "tools/match-server/BocceTestGame.h"
#include "tools/matchserver/BGameClient.h"
#include "tools/matchserver/BocceGameMessageConverter.h"
#include "tools/matchserver/ConnectionTest.h"
#include "tools/matchserver/RoomConnectionTest.h"

namespace {

// A match server on loopback whose rooms play the scripted bocce match.
class BocceClientTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    MatchTestServerOptions options;
    options.makeGame = [] { return std::make_unique<BocceTestGame>(2, 2); };
    server_ = std::make_unique<MatchTestServer>(options);
    std::string error;
    ASSERT_TRUE(server_->Start(&error)) << error;
  }
  void TearDown() override {
    // The engine is reset first, while the server its clients talk to is still running.
    engine::Runtime::Reset();
    server_->Stop();
    EngineTest::TearDown();
  }
  std::string Url() const { return "ws://" + server_->address() + "/"; }
  // Tests the condition before each step and once more after the last, so a condition met by the
  // final frame still counts. With maxFrames 0 it only tests the condition.
  bool StepUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      engine::Runtime::Step(1.0f / 60.0f);
      // Gives the network real time between frames. 3600 frames cover 60 seconds of frame time but
      // sleep for only about 0.72 seconds in all.
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return done();
  }
  engine::Ref<ConnectionTest> AddConnectionTest(const std::string& name) {
    const engine::Ref<engine::GameObject> object = engine::GameObject::Create(name);
    // The component is added while the object is inactive, so that OnEnable, which starts the
    // search, runs only after the address is set.
    object->SetActive(false);
    engine::Ref<ConnectionTest> test = object->AddComponent<ConnectionTest>();
    test->matchServerAddress = Url();
    object->SetActive(true);
    return test;
  }

  std::unique_ptr<MatchTestServer> server_;
};

TEST_F(BocceClientTest, TwoBotsArePairedInOneRoomAndPlayTheMatchToItsEnd) {
  engine::Ref<ConnectionTest> a = AddConnectionTest("TestA");
  engine::Ref<ConnectionTest> b = AddConnectionTest("TestB");
  // The bots exist only once a room has been found, so this wait must pass before the conditions
  // below use them.
  ASSERT_TRUE(StepUntil([&] { return a->bot() && b->bot(); }, 600));
  ASSERT_TRUE(StepUntil(
      [&] {
        return a->bot()->room()->connectionState() == matchserver::RoomServer::ConnectionState::JoinedRoom &&
               b->bot()->room()->connectionState() == matchserver::RoomServer::ConnectionState::JoinedRoom;
      },
      600));
  // Equal room names show that the server paired the two requests with each other.
  EXPECT_EQ(a->bot()->room()->connectArguments().roomName, b->bot()->room()->connectArguments().roomName);
  // Two throws of 7 s and two simulations of 4 s, at 60 frames a second.
  ASSERT_TRUE(StepUntil([&] { return a->bot()->matchComplete() && b->bot()->matchComplete(); }, 3600));
  // Each bot threw once and answered each simulation once, whichever answer reached the room first.
  EXPECT_EQ(a->bot()->answersSent(), 3);
  EXPECT_EQ(b->bot()->answersSent(), 3);
  const bocce::BocceState* state = a->bot()->room()->MatchState<bocce::BocceState>();
  ASSERT_NE(state, nullptr);
  EXPECT_EQ(state->State, bocce::CommandState::MatchComplete);
  // Every simulation answer adds one ball, numbered by the balls before it.
  ASSERT_TRUE(state->World);
  // Four answers arrive but two balls remain, since the server replaces its world with each
  // answer. In the first simulation both bots send 0 + 1 balls, in the second 1 + 1.
  ASSERT_EQ(state->World->Balls.size(), 2u);
  EXPECT_EQ(state->World->Balls[1].Index, 1);
}

TEST_F(BocceClientTest, RoomConnectionTestsJoinSendAndRejoin) {
  // Like AddConnectionTest, sets the address while the object is inactive, before the component is
  // enabled.
  const auto add = [&](const std::string& name) {
    const engine::Ref<engine::GameObject> object = engine::GameObject::Create(name);
    object->SetActive(false);
    engine::Ref<RoomConnectionTest> test = object->AddComponent<RoomConnectionTest>();
    test->roomServerAddress = Url();
    object->SetActive(true);
    return test;
  };
  engine::Ref<RoomConnectionTest> first = add("RoomTestA");
  engine::Ref<RoomConnectionTest> second = add("RoomTestB");
  ASSERT_TRUE(StepUntil([&] { return first->rounds() >= 2 && second->rounds() >= 2; }, 1200));
  EXPECT_GT(first->messagesHeard() + second->messagesHeard(), 0);
  // Re-enabled, it stops the old connection and hears each message once.
  first->gameObject()->SetActive(false);
  first->gameObject()->SetActive(true);
  // Both counts are taken after the restart, so only what follows it is measured.
  const int heard = first->messagesHeard();
  const int rounds = second->rounds();
  ASSERT_TRUE(StepUntil([&] { return second->rounds() >= rounds + 1; }, 600));
  // Ties the messages heard to the rounds the second client made meanwhile: one more round allows
  // at most 2 * 1 + 2 = 4. A connection left over from before the restart would add to the count.
  EXPECT_LE(first->messagesHeard() - heard, 2 * (second->rounds() - rounds) + 2);
}

TEST(BocceGameMessageConverter, DecodesStatesAndPlayerControls) {
  BocceGameMessageConverter converter;
  EXPECT_FALSE(converter.ConvertFromData(std::nullopt).has_value());
  // Bytes that cannot be decoded give an empty any, not a default state.
  EXPECT_FALSE(converter.ConvertFromData(std::vector<uint8_t>{0x10, 0x09}).has_value());  // state 9
  bocce::BocceState state;
  state.Index = 4;
  const std::any decoded = converter.ConvertFromData(ProtoSerializer::Encode(state));
  // The pointer form of any_cast returns null on a wrong type, where the value form on the next
  // line would throw. The ASSERT therefore stops the test first.
  ASSERT_NE(std::any_cast<bocce::BocceState>(&decoded), nullptr);
  EXPECT_EQ(std::any_cast<bocce::BocceState>(decoded).Index, 4);

  bocce::PlayerControl control;
  control.MessageType = bocce::MsgType::MtPlayerControl;
  control.TurnId = "t";
  const std::any c = BocceGameMessageConverter::DeserializeBocceData(ProtoSerializer::Encode(control));
  EXPECT_NE(std::any_cast<bocce::PlayerControl>(&c), nullptr);
  bocce::PlayerControlSet set;
  set.MessageType = bocce::MsgType::MtPlayerControlSet;
  const std::any s = BocceGameMessageConverter::DeserializeBocceData(ProtoSerializer::Encode(set));
  EXPECT_NE(std::any_cast<bocce::PlayerControlSet>(&s), nullptr);
  // A message that is not a player control gives an empty any.
  bocce::PlayerStarted started;
  EXPECT_FALSE(BocceGameMessageConverter::DeserializeBocceData(ProtoSerializer::Encode(started)).has_value());
}

TEST(BGameClient, ActsOnlyOnStatesInRange) {
  bocce::BocceState ok;
  // A valid state with a world of three balls; each case below spoils its own copy, so one broken
  // limit is tested at a time.
  ok.World.emplace().Balls.resize(3);
  EXPECT_TRUE(BGameClient::StateInRange(ok));
  // Each change steps just past one limit: index -1, 65 balls, 17 started players, a turn id of
  // 129 characters, 17 responded players.
  const std::vector<std::function<void(bocce::BocceState&)>> breaks = {
      [](bocce::BocceState& s) { s.Index = -1; },
      [](bocce::BocceState& s) { s.World->Balls.resize(BGameClient::kMaxBalls + 1); },
      [](bocce::BocceState& s) { s.StartedPlayers.resize(BGameClient::kMaxPlayers + 1); },
      [](bocce::BocceState& s) { s.Turn.emplace().TurnId.assign(BGameClient::kMaxIdLength + 1, 'x'); },
      [](bocce::BocceState& s) { s.Symulation.emplace().RespondedPlayers.resize(BGameClient::kMaxPlayers + 1); },
  };
  for (size_t i = 0; i < breaks.size(); ++i) {
    bocce::BocceState bad = ok;
    breaks[i](bad);
    // Prints the case number, so a failure shows which limit was let through.
    EXPECT_FALSE(BGameClient::StateInRange(bad)) << i;
  }
  bocce::BocceState started;
  started.StartedPlayers.emplace_back().PlayerId = "me";
  EXPECT_TRUE(BGameClient::IsPlayerStarted(started, "me"));
  EXPECT_FALSE(BGameClient::IsPlayerStarted(started, "other"));
}

}  // namespace
