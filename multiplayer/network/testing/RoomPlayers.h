#pragma once

// Players of the room servers that a test starts on loopback ports: each a client of one server
// and the log of its reports, the lobby and room options the tests meet in, and a pool that
// services its players until what a test waits for has happened.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "multiplayer/network/RoomServerClient.h"
#include "multiplayer/network/RoomTypes.h"
#include "multiplayer/network/testing/ReportLog.h"

namespace room_testing {

// One player: a client of the room server on 127.0.0.1 at port and the log of its reports.
struct Player {
  explicit Player(uint16_t port) : client(std::make_unique<RoomServerClient>("127.0.0.1", port)), log(*client) {}
  std::unique_ptr<RoomServiceClient> client;
  ReportLog log;
};

// The lobby of the tests' rooms and the level their rooms list.
inline const TypedLobby kLobby{"tabletennisRookie", LobbyType::SqlLobby};
inline const RoomProperties kLevel{{"levelName", std::string("tabletennisRookie")}};

// A room for two of the level, its skill "C0" listed in the lobby.
inline RoomOptions SkillRoom(double skill) {
  RoomOptions o;
  o.maxPlayers = 2;
  o.customProperties = kLevel;
  o.customProperties["C0"] = skill;
  o.propertiesListedInLobby = {"C0"};
  return o;
}

// The text as an event's payload.
inline std::span<const uint8_t> Bytes(const std::string& s) {
  return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

// The players of a test, serviced together while it waits.
class RoomPlayers {
 public:
  // A new player of the server at port, not connected yet.
  Player& New(uint16_t port) { return Add(std::make_unique<Player>(port)); }
  Player& Add(std::unique_ptr<Player> p) {
    players_.push_back(std::move(p));
    return *players_.back();
  }
  // A new player connected to the server at port, in its lobby (joined by itself), its log taken.
  Player& Connected(uint16_t port, const std::string& appName = "tabletennis", const std::string& appId = "app-id") {
    Player& p = New(port);
    p.client->SetAutoJoinLobby(true);
    EXPECT_TRUE(p.client->Connect(appId, appName));
    EXPECT_TRUE(Until([&] { return p.log.Has("lobby"); })) << ::testing::PrintToString(p.log.lines);
    p.log.Take();
    return p;
  }
  // Services every player until done() (the wall clock bounds it only against a hang).
  bool Until(const std::function<bool()>& done, double seconds = 10) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
      for (auto& p : players_) p->client->Service();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
  }
  // That line of the player's log arrives.
  bool Hears(Player& p, const std::string& line, double seconds = 10) {
    return Until([&] { return p.log.Has(line); }, seconds);
  }
  Player& operator[](size_t index) { return *players_.at(index); }

 private:
  std::vector<std::unique_ptr<Player>> players_;
};

}  // namespace room_testing
