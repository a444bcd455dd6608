#include "multiplayer/lobby/FriendsMatchmaker.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "core/config/ConfigBase.h"

namespace {

TEST(FriendsMatchmakerTest, MatchNumbersAreCheckedAsTyped) {
  const std::string empty = "Match Number should not be empty! Please enter a Match Number.";
  const std::string digits = "Match Number should contain only numbers!";
  struct Case {
    std::string typed;
    std::optional<std::string> number;
    std::string refusal;
  } cases[] = {
      {"", std::nullopt, empty},        {"   ", std::nullopt, empty},
      {"\n", std::nullopt, empty},      {"Enter Match Number", std::nullopt, empty},
      {"100a01", std::nullopt, digits}, {"-5", std::nullopt, digits},
      {" 100001\n", "100001", ""},      {"007", "007", ""},  // leading zeros stay
  };
  for (const Case& c : cases) {
    std::string refusal;
    EXPECT_EQ(FriendsMatchmaker::CheckNumber(c.typed, &refusal), c.number) << c.typed;
    EXPECT_EQ(refusal, c.refusal) << c.typed;
  }
  ConfigBase::SetInstance(std::make_shared<ConfigBase>());
  EXPECT_EQ(FriendsMatchmaker::RoomName("007"), ConfigBase::instance().GetMatchServerAppName() + "007");
  ConfigBase::SetInstance(nullptr);
}

}  // namespace
