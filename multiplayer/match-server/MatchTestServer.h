#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The game a room of the test match server runs: it hears the players' match messages and
// answers the room's new game state, which the server sends to every player of the room.
class MatchTestRoomGame {
 public:
  virtual ~MatchTestRoomGame() = default;
  // The state a joining player is handed (none: no game state yet).
  virtual std::optional<std::vector<uint8_t>> State() const = 0;
  // A player's match message; a new state when it changed the game.
  virtual std::optional<std::vector<uint8_t>> OnMatchMessage(const std::string& playerId,
                                                             const std::vector<uint8_t>& data) = 0;
  // Called every `tickMs`; a new state when time moved the game on.
  virtual std::optional<std::vector<uint8_t>> OnTick() { return std::nullopt; }
};

struct MatchTestServerOptions {
  std::string host = "127.0.0.1";
  uint16_t port = 0;  // 0 picks a free one
  // Test switches, off by default.
  bool silent = false;        // accepts connections and frames but sends nothing
  bool errorAnswers = false;  // match and join answers carry an error
  // The room server name handed to matched players; empty: this server's own host:port.
  std::string serverName;
  // Makes the game of a new room (none: rooms without a game).
  std::function<std::unique_ptr<MatchTestRoomGame>()> makeGame;
  int tickMs = 100;
  // A certificate chain and its private key (PEM): set, the server speaks wss:// only.
  std::string tlsCertificatePem;
  std::string tlsPrivateKeyPem;
};

// The test-only match server of the WebSocket match-server protocol (the game links none of it):
// Boost.Beast on one address, one binary frame per message, both roles told apart by the first
// message of a connection. MsgRequestMatch pairs two requests of one game type and answers each
// with the room, this server's address, a room token and the player's index; MsgJoinRoom checks
// the token, answers, announces player counts, relays client messages with the sender's id,
// merges and rebroadcasts the room map and passes match messages to the room's game. A frame
// larger than the client's frame bound, or one that does not decode, drops the connection.
class MatchTestServer {
 public:
  explicit MatchTestServer(MatchTestServerOptions options);
  ~MatchTestServer();
  MatchTestServer(const MatchTestServer&) = delete;
  MatchTestServer& operator=(const MatchTestServer&) = delete;

  // Binds and starts serving; false with the reason when it cannot.
  bool Start(std::string* error);
  void Stop();
  uint16_t port() const;
  // "host:port" of this server.
  std::string address() const;
  // Frames received and connections accepted so far (tests).
  int framesReceived() const;
  int connectionsAccepted() const;

  class Impl;

 private:
  std::unique_ptr<Impl> impl_;
};
