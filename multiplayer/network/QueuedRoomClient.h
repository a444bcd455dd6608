#pragma once

#include <string>
#include <vector>

#include "multiplayer/network/RoomReport.h"
#include "multiplayer/network/RoomServiceClient.h"

// The client's side shared by the room service clients: the state a client shows, changed by
// its requests at once and by the service's reports when Service() delivers them.
class QueuedRoomClient : public RoomServiceClient {
 public:
  ClientState connectionState() const override { return state_; }
  PeerState peerState() const override { return peer_; }
  bool isReady() const override;
  void SetAutoJoinLobby(bool join) override { autoJoinLobby_ = join; }
  const std::string& roomName() const override { return room_; }
  const RoomProperties& roomProperties() const override { return properties_; }
  int actorNumber() const override { return actor_; }
  const std::vector<int>& otherPlayers() const override { return others_; }
  void Service() override;

 protected:
  bool autoJoinLobby() const { return autoJoinLobby_; }
  // A room operation may start (connected, in no room, nothing pending).
  bool CanStartRoomOperation() const;
  void SetPeerState(PeerState state) { peer_ = state; }
  void SetConnecting() {
    state_ = ClientState::Connecting;
    peer_ = PeerState::ConnectingToMaster;
  }
  // Queued for the next Service().
  void Enqueue(RoomReport report) { inbox_.push_back(std::move(report)); }
  // Applies one report to the state and tells the listeners.
  void Apply(RoomReport& report);
  void ClearRoom();

 private:
  void BackFromRoomOperation();

  // Two lists that swap at each Service(), so that queueing allocates nothing once warm.
  std::vector<RoomReport> inbox_;
  std::vector<RoomReport> delivering_;
  bool isDelivering_ = false;
  ClientState state_ = ClientState::Disconnected;
  PeerState peer_ = PeerState::Uninitialized;
  bool autoJoinLobby_ = false;
  bool inLobby_ = false;
  std::string room_;
  RoomProperties properties_;
  int actor_ = 0;
  std::vector<int> others_;
};
