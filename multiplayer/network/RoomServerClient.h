#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "multiplayer/network/QueuedRoomClient.h"

// The room service client of the room server (multiplayer/room-server): one WebSocket connection
// to HOST:PORT, its own thread doing the socket work; the server's reports are queued under a
// lock and handed to the listeners in Service() on the main thread. A ping goes out every second.
// A connect not through (the server accepting and answering the handshake) within kConnectTimeout
// fails (FailedToConnect), and a server silent past kIdleTimeout is a lost connection
// (ConnectionFail).
class RoomServerClient : public QueuedRoomClient {
 public:
  static constexpr std::chrono::seconds kConnectTimeout{5};
  static constexpr std::chrono::seconds kIdleTimeout{5};

  struct Address {
    std::string host;
    uint16_t port = 0;
    bool operator==(const Address&) const = default;
  };
  // HOST:PORT (a name or an IPv4 address, or [IPv6]:PORT; port 1 to 65535), else nothing.
  static std::optional<Address> ParseAddress(std::string_view text);

  RoomServerClient(std::string host, uint16_t port);
  ~RoomServerClient() override;

  bool Connect(const std::string& appId, const std::string& appName) override;
  bool ConnectToBestRegion(const std::string& appId, const std::string& appName) override {
    return Connect(appId, appName);
  }
  void Disconnect() override;
  bool JoinLobby(const TypedLobby& lobby) override;
  bool CreateRoom(const std::string& name, const RoomOptions& options, const TypedLobby& lobby) override;
  bool JoinRoom(const std::string& name) override;
  bool JoinOrCreateRoom(const std::string& name, const RoomOptions& options, const TypedLobby& lobby) override;
  bool JoinRandomRoom(const RoomProperties& expected, int expectedMaxPlayers, MatchmakingMode mode,
                      const TypedLobby& lobby, const std::string& sqlFilter) override;
  bool LeaveRoom() override;
  bool SetRoomProperties(const RoomProperties& properties) override;
  bool RaiseEvent(uint8_t code, std::span<const uint8_t> content, bool reliable, uint8_t channel) override;
  int ping() const override;
  void Service() override;

  class Link;

 private:
  std::string host_;
  uint16_t port_;
  std::unique_ptr<Link> link_;
};
