#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "multiplayer/network/RoomTypes.h"

// What the room service reports to the game. Reports arrive on the main thread, inside the
// client's Service() (run once a frame), never inside the call that caused them.
class RoomServiceListener {
 public:
  virtual ~RoomServiceListener() = default;

  virtual void OnConnectedToMaster() {}
  virtual void OnFailedToConnect(RoomError /*cause*/) {}
  // The service refused the connection at its limit of concurrent users.
  virtual void OnMaxCcuReached() {}
  // An open connection was lost (not after Disconnect).
  virtual void OnConnectionFail() {}
  virtual void OnDisconnected() {}
  virtual void OnJoinedLobby() {}
  virtual void OnCreatedRoom() {}
  virtual void OnCreateRoomFailed(RoomError /*cause*/) {}
  // Also after a created room: the creator is in it.
  virtual void OnJoinedRoom() {}
  virtual void OnJoinRoomFailed(RoomError /*cause*/) {}
  virtual void OnJoinRandomFailed(RoomError /*cause*/) {}
  virtual void OnLeftRoom() {}
  virtual void OnPlayerEntered(int /*actor*/) {}
  // A player left the room or was lost with its connection.
  virtual void OnPlayerLeft(int /*actor*/) {}
  // An event another player of the room raised.
  virtual void OnEvent(uint8_t /*code*/, std::span<const uint8_t> /*content*/, int /*senderActor*/) {}
};

// The realtime room service client: connect to an application's room space, lobbies, rooms with
// properties and filters, and events between the players of a room. The calls return whether
// the request was accepted; the outcome comes later as a report.
class RoomServiceClient {
 public:
  virtual ~RoomServiceClient() = default;

  // Connects to the room space of this application id and name (rooms of other ids or names
  // never meet).
  virtual bool Connect(const std::string& appId, const std::string& appName) = 0;
  // Connects to the region with the best ping (this service has one region).
  virtual bool ConnectToBestRegion(const std::string& appId, const std::string& appName) = 0;
  virtual void Disconnect() = 0;
  virtual ClientState connectionState() const = 0;
  virtual PeerState peerState() const = 0;
  // Ready for room operations: connected and not inside a pending operation.
  virtual bool isReady() const = 0;

  // When set, the default lobby is joined after every connect.
  virtual void SetAutoJoinLobby(bool join) = 0;
  virtual bool JoinLobby(const TypedLobby& lobby) = 0;

  virtual bool CreateRoom(const std::string& name, const RoomOptions& options, const TypedLobby& lobby) = 0;
  virtual bool JoinRoom(const std::string& name) = 0;
  virtual bool JoinOrCreateRoom(const std::string& name, const RoomOptions& options, const TypedLobby& lobby) = 0;
  virtual bool JoinRandomRoom(const RoomProperties& expectedProperties, int expectedMaxPlayers, MatchmakingMode mode,
                              const TypedLobby& lobby, const std::string& sqlFilter) = 0;
  virtual bool LeaveRoom() = 0;
  virtual bool SetRoomProperties(const RoomProperties& properties) = 0;

  // The room joined ("" outside a room), its properties and this player's actor number.
  virtual const std::string& roomName() const = 0;
  virtual const RoomProperties& roomProperties() const = 0;
  virtual int actorNumber() const = 0;
  // The actor numbers of the other players in the room (empty outside a room).
  virtual const std::vector<int>& otherPlayers() const = 0;
  int otherPlayerCount() const { return static_cast<int>(otherPlayers().size()); }

  // Sends an event to the other players of the room; reliable events of one channel arrive once
  // and in order, unreliable ones may be lost or reordered.
  virtual bool RaiseEvent(uint8_t code, std::span<const uint8_t> content, bool reliable, uint8_t channel) = 0;
  // The round trip to the service in milliseconds.
  virtual int ping() const = 0;

  // Delivers the reports that arrived since the last call.
  virtual void Service() = 0;

  // Listeners are not owned; a listener removes itself before it goes.
  void AddListener(RoomServiceListener* listener);
  void RemoveListener(RoomServiceListener* listener);

 protected:
  // Calls the report on every listener, also when one is removed or added meanwhile.
  // The outermost report lists the listeners in a kept vector, so a warm client reports without
  // allocating; a report made from inside a listener takes its own list.
  template <class F>
  void Report(F&& call) {
    if (reporting_) {
      const std::vector<RoomServiceListener*> now = listeners_;
      ReportTo(now, call);
      return;
    }
    reporting_ = true;
    struct Scope {
      bool& flag;
      ~Scope() { flag = false; }
    } scope{reporting_};
    reportList_.assign(listeners_.begin(), listeners_.end());
    ReportTo(reportList_, call);
  }

 private:
  template <class F>
  void ReportTo(const std::vector<RoomServiceListener*>& now, F& call) {
    for (RoomServiceListener* l : now) {
      if (std::find(listeners_.begin(), listeners_.end(), l) != listeners_.end()) call(*l);
    }
  }

  std::vector<RoomServiceListener*> listeners_;
  std::vector<RoomServiceListener*> reportList_;
  bool reporting_ = false;
};
