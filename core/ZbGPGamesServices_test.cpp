#include "core/ZbGPGamesServices.h"

#include <string>

#include <gtest/gtest.h>

namespace {

using Message = ZbGPGamesServices::PlayerIdStatusMessage;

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
      ADD_FAILURE() << c.text << " was accepted";
    } catch (const engine::json::SchemaError& e) {
      EXPECT_EQ(std::string(e.what()), c.error) << c.text;
    }
  }
}

}  // namespace
