#include "multiplayer/network/RoomServerClient.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/CommandLine.h"
#include "engine/Log.h"
#include "engine/testing/EngineTest.h"
#include "multiplayer/network/ZbNetwork.h"
#include "multiplayer/network/ZbNetworkRoomService.h"

namespace {

using Address = RoomServerClient::Address;

TEST(RoomServerClientTest, TheAddressSettingIsHostColonPort) {
  struct Case {
    std::string text;
    std::optional<Address> address;
  };
  const Case cases[] = {
      {"127.0.0.1:8790", Address{"127.0.0.1", 8790}},
      {"rooms.example-1.net:443", Address{"rooms.example-1.net", 443}},
      {"[::1]:9000", Address{"::1", 9000}},
      {"localhost:65535", Address{"localhost", 65535}},
      {"localhost", std::nullopt},
      {":8790", std::nullopt},
      {"host:", std::nullopt},
      {"host:0", std::nullopt},
      {"host:65536", std::nullopt},
      {"host:123456", std::nullopt},
      {"host:80x", std::nullopt},
      {"host:-1", std::nullopt},
      {"ho st:80", std::nullopt},
      {"host/path:80", std::nullopt},
      {"[::1:80", std::nullopt},
      {"[]:80", std::nullopt},
      {"::1:80", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(RoomServerClient::ParseAddress(c.text), c.address);
  }
}

TEST(RoomServerClientTest, ABadSettingIsSaidAndTheGameStaysOnItsOwnRoomSpace) {
  engine::Runtime::Reset();
  engine::CommandLine::Set("room-server", "nowhere");
  std::vector<std::string> errors;
  const int sink = engine::Log::AddSink([&](engine::LogLevel level, std::string_view text) {
    if (level == engine::LogLevel::Error) errors.emplace_back(text);
  });
  auto* network = dynamic_cast<ZbNetworkRoomService*>(&ZbNetwork::instance());
  engine::Log::RemoveSink(sink);
  engine::CommandLine::Set("room-server", std::nullopt);
  ASSERT_NE(network, nullptr);
  EXPECT_EQ(dynamic_cast<RoomServerClient*>(&network->client()), nullptr);
  EXPECT_EQ(
      errors,
      (std::vector<std::string>{"--room-server takes HOST:PORT, not 'nowhere'; online play stays on this device"}));
  engine::Runtime::Reset();
}

}  // namespace
