/*
 * Tests the path of a player id, first the parsing of the answer's JSON and then the component
 * that asks for the id and raises the result. The component tests collect raised answers through
 * the fixture's Listen, so a test has to listen before the answer arrives. On the Android path a
 * scripted double records what is asked of Java, and the test plays the platform by sending a
 * message to the component's object by name.
 */
#include "core/ZbGPGamesServices.h"

#include <string>

#include <gtest/gtest.h>

namespace {

using Message = ZbGPGamesServices::PlayerIdStatusMessage;

// The unknown key "scopes" is skipped, while a known key of the wrong JSON type throws a
// SchemaError that names the key. Nothing is converted: the string "true" and the number 1 are
// both refused for isSuccess. The last case is a bare string, so its error has no key in front.
TEST(PlayerIdStatusMessageTest, RepliesSkipUnknownKeysButRefuseWrongValues) {
  const auto message =
      nlohmann::json::parse(R"({"isSuccess": true, "playerId": "g1", "scopes": ["games"]})").get<Message>();
  EXPECT_TRUE(message.isSuccess);
  EXPECT_EQ(message.playerId, "g1");

  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {R"({"isSuccess": "true"})", "isSuccess: expected true or false, got string \"true\""},
      {R"({"isSuccess": 1})", "isSuccess: expected true or false, got number 1"},
      {R"({"playerId": 1e300})", "playerId: expected a text, got number 1e+300"},
      {R"("g1")", "expected an object, got string \"g1\""},
  };
  for (const auto& c : cases) {
    try {
      nlohmann::json::parse(c.text).get<Message>();
      // Reached only when parsing did not throw, so a wrong value that is quietly accepted fails
      // the test.
      ADD_FAILURE() << c.text << " was accepted";
    } catch (const engine::json::SchemaError& e) {
      EXPECT_EQ(std::string(e.what()), c.error) << c.text;
    }
  }
}

}  // namespace

#include <memory>
#include <stdexcept>
#include <vector>

#include "core/AndroidJava.h"
#include "core/config/ConfigBase.h"
#include "core/testing/ScriptedAndroid.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/testing/EngineTest.h"

namespace {

class GamesServicesTest : public engine::testing::EngineTest {
 protected:
  // Every answer raised, in order.
  std::vector<Message> answers;
  // The listener captures the fixture, so the connection must not outlive it; the tests hold it in
  // a local.
  engine::ScopedConnection Listen(ZbGPGamesServices& services) {
    return services.onStatusChanged().Connect([this](const Message& m) { answers.push_back(m); });
  }
};

TEST_F(GamesServicesTest, OnAndroidThePlayerIdIsAskedOfJavaAfterInitAndTheAnswerArrivesByMessage) {
  auto android = ScriptedAndroid::Install();
  auto services = engine::GameObject::Create("ZbGPGamesServices")->AddComponent<ZbGPGamesServices>();
  // Before Init the API is the plain one: nothing is asked.
  services->GetPlayerId();
  EXPECT_TRUE(android->calls.empty());
  services->Init();
  // Comparing the whole list shows that Init acquires the Java object exactly once, before any id
  // is asked for through it.
  EXPECT_EQ(android->acquired,
            (std::vector<std::pair<std::string, std::string>>{{AndroidAPIImplementation::kJavaClass, "instance"}}));
  services->GetPlayerId();
  EXPECT_EQ(android->Lines(), (std::vector<std::string>{"ZbGPGamesServices.Motor_GetPlayerId()"}));

  auto connection = Listen(*services);
  // The message finds its target by object name and method name, so it depends on the name given
  // to Create above.
  EXPECT_TRUE(AndroidJava::SendPlatformMessage("ZbGPGamesServices", "API_Callback_OnMessage",
                                               R"({"isSuccess": true, "playerId": "g-77"})"));
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_TRUE(answers[0].isSuccess);
  EXPECT_EQ(answers[0].playerId, "g-77");
}

TEST_F(GamesServicesTest, TheSharedServicesLiveOnTheirNamedObjectAndCallNothingOffAndroid) {
  const engine::Ref<ZbGPGamesServices> services = ZbGPGamesServices::instance();
  ASSERT_TRUE(services);
  EXPECT_EQ(services->gameObject()->name(), "ZbGPGamesServices");
  ASSERT_NE(dynamic_cast<AndroidAPIImplementation*>(services->api.get()), nullptr);
  // The ASSERT above has proved the type, so the static_cast holds. The empty javaInstance shows
  // that off Android the same class is put in, only without its Java object.
  EXPECT_FALSE(static_cast<AndroidAPIImplementation&>(*services->api).javaInstance);
  services->GetPlayerId();  // no Java side: nothing, and no answer
  auto connection = Listen(*services);
  EXPECT_TRUE(answers.empty());
}

// An answer that does not parse ends the caller's wait with a failure.
TEST_F(GamesServicesTest, AnAnswerThatDoesNotParseRaisesAFailureAndAThrowingListenerIsContained) {
  auto services = ZbGPGamesServices::instance();
  auto connection = Listen(*services);
  engine::LogCapture log;
  // The second text does contain a playerId, yet the checks below expect none of it: one bad field
  // refuses the whole answer, and the raised failure carries nothing over from it.
  for (const char* text : {"not json", R"({"isSuccess": "yes", "playerId": "g1"})", R"(["g1"])", ""}) {
    services->API_Callback_OnMessage(text);
  }
  ASSERT_EQ(answers.size(), 4u);
  for (const Message& m : answers) {
    EXPECT_FALSE(m.isSuccess);
    EXPECT_EQ(m.playerId, "");
  }
  EXPECT_TRUE(log.Contains("player-id answer does not parse"));

  auto throwing = services->onStatusChanged().Connect([](const Message&) { throw std::runtime_error("listener"); });
  EXPECT_NO_THROW(services->API_Callback_OnMessage(R"({"isSuccess": true, "playerId": "g2"})"));
  EXPECT_TRUE(log.Has("A player-id listener failed: listener"));
}

TEST_F(GamesServicesTest, TheTestingApiAnswersAtOnceWithTheConfiguredAnswer) {
  auto config = std::make_shared<ConfigBase>();
  config->googlePlayerTestPlayerResponse = {true, "test-player"};
  ConfigBase::SetInstance(config);
  auto services = ZbGPGamesServices::instance();
  // Replaces the API that is already in place. The testing API answers to the shared instance, so
  // the test must listen on instance() and not on a component of its own, and must connect before
  // GetPlayerId because the answer is raised inside that call.
  services->api = std::make_unique<AndroidAPITestingImplementation>();
  auto connection = Listen(*services);
  services->GetPlayerId();
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_TRUE(answers[0].isSuccess);
  EXPECT_EQ(answers[0].playerId, "test-player");
}

}  // namespace
