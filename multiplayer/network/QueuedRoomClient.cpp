/*
 * Turns queued service reports into the state a client shows and into listener calls. Derived
 * clients move the peer state when a request starts and queue reports in inbox_; Service() swaps
 * that list out and passes each report to Apply, which updates the fields first and calls the
 * listeners after, so a listener reads the new state. Both lists and the flags are unguarded
 * members, so requests, Enqueue and Service() have to run on one thread.
 */
#include "multiplayer/network/QueuedRoomClient.h"

#include <algorithm>

// Being inside a room counts as ready here, unlike in CanStartRoomOperation; the states in
// between, such as Joining or Leaving, do not.
bool QueuedRoomClient::isReady() const {
  return state_ == ClientState::Connected &&
         (peer_ == PeerState::ConnectedToMaster || peer_ == PeerState::JoinedLobby || peer_ == PeerState::Joined);
}

// A started request sets Joining, JoiningLobby or Leaving, which fails this test until its report
// is applied, so a second request is refused meanwhile.
bool QueuedRoomClient::CanStartRoomOperation() const {
  return state_ == ClientState::Connected && (peer_ == PeerState::ConnectedToMaster || peer_ == PeerState::JoinedLobby);
}

void QueuedRoomClient::ClearRoom() {
  room_.clear();
  properties_.clear();
  actor_ = 0;
  others_.clear();
}

// After a failed create or join the client returns to where it stood; inLobby_ remembers that,
// because peer_ was overwritten with Joining.
void QueuedRoomClient::BackFromRoomOperation() {
  peer_ = inLobby_ ? PeerState::JoinedLobby : PeerState::ConnectedToMaster;
}

void QueuedRoomClient::Service() {
  // Reports queued while delivering wait for the next call; a call from a listener while the
  // reports are delivered leaves them to the call under way.
  if (isDelivering_) return;
  // The destructor runs even if a listener throws; otherwise isDelivering_ would stay true and
  // later Service() calls would return at once.
  struct Delivery {
    QueuedRoomClient& client;
    ~Delivery() {
      client.delivering_.clear();
      client.isDelivering_ = false;
    }
  } delivery{*this};
  isDelivering_ = true;
  // delivering_ is empty at this point, so the swap leaves inbox_ empty and free to grow from
  // listener calls without disturbing the loop below.
  delivering_.swap(inbox_);
  for (RoomReport& report : delivering_) Apply(report);
}

void QueuedRoomClient::Apply(RoomReport& r) {
  using Kind = RoomReport::Kind;
  const bool connected = state_ == ClientState::Connected;
  switch (r.kind) {
    case Kind::ConnectedToMaster:
      state_ = ClientState::Connected;
      peer_ = PeerState::ConnectedToMaster;
      inLobby_ = false;
      Report([](RoomServiceListener& l) { l.OnConnectedToMaster(); });
      break;
    case Kind::FailedToConnect:
      state_ = ClientState::Disconnected;
      peer_ = PeerState::Disconnected;
      Report([&](RoomServiceListener& l) { l.OnFailedToConnect(r.error); });
      break;
    case Kind::MaxCcuReached:
      state_ = ClientState::Disconnected;
      peer_ = PeerState::Disconnected;
      Report([](RoomServiceListener& l) { l.OnMaxCcuReached(); });
      break;
    case Kind::ConnectionFail:
      state_ = ClientState::Disconnected;
      peer_ = PeerState::Disconnected;
      inLobby_ = false;
      ClearRoom();
      Report([](RoomServiceListener& l) { l.OnConnectionFail(); });
      Report([](RoomServiceListener& l) { l.OnDisconnected(); });
      break;
    case Kind::Disconnected:
      state_ = ClientState::Disconnected;
      peer_ = PeerState::Disconnected;
      inLobby_ = false;
      ClearRoom();
      Report([](RoomServiceListener& l) { l.OnDisconnected(); });
      break;
    case Kind::JoinedLobby:
      if (!connected) break;
      inLobby_ = true;
      // A listener may start a join from OnConnectedToMaster while the lobby report is still in
      // the same batch. Joining then has to stay, but inLobby_ is set, so a failed join falls back
      // to JoinedLobby.
      if (peer_ != PeerState::Joined && peer_ != PeerState::Joining) peer_ = PeerState::JoinedLobby;
      Report([](RoomServiceListener& l) { l.OnJoinedLobby(); });
      break;
    case Kind::CreatedRoom:
    case Kind::JoinedRoom:
      if (!connected) break;
      peer_ = PeerState::Joined;
      inLobby_ = false;
      room_ = r.room;
      actor_ = r.actor;
      others_ = r.others;
      properties_ = r.properties;
      // Creating a room also enters it, so listeners hear OnCreatedRoom and then OnJoinedRoom.
      if (r.kind == Kind::CreatedRoom) Report([](RoomServiceListener& l) { l.OnCreatedRoom(); });
      Report([](RoomServiceListener& l) { l.OnJoinedRoom(); });
      break;
    case Kind::CreateRoomFailed:
      if (!connected) break;
      BackFromRoomOperation();
      Report([&](RoomServiceListener& l) { l.OnCreateRoomFailed(r.error); });
      break;
    case Kind::JoinRoomFailed:
      if (!connected) break;
      BackFromRoomOperation();
      Report([&](RoomServiceListener& l) { l.OnJoinRoomFailed(r.error); });
      break;
    case Kind::JoinRandomFailed:
      if (!connected) break;
      BackFromRoomOperation();
      Report([&](RoomServiceListener& l) { l.OnJoinRandomFailed(r.error); });
      break;
    case Kind::LeftRoom:
      if (!connected) break;
      ClearRoom();
      peer_ = PeerState::ConnectedToMaster;
      Report([](RoomServiceListener& l) { l.OnLeftRoom(); });
      break;
    case Kind::PlayerEntered:
      // Reports can still be queued for a room the client has since left; the name check drops
      // them, and the checks below do the same.
      if (room_.empty() || r.room != room_) break;
      if (std::find(others_.begin(), others_.end(), r.actor) == others_.end()) others_.push_back(r.actor);
      Report([&](RoomServiceListener& l) { l.OnPlayerEntered(r.actor); });
      break;
    case Kind::PlayerLeft:
      if (room_.empty() || r.room != room_) break;
      std::erase(others_, r.actor);
      Report([&](RoomServiceListener& l) { l.OnPlayerLeft(r.actor); });
      break;
    case Kind::Event:
      if (room_.empty() || r.room != room_) break;
      Report([&](RoomServiceListener& l) { l.OnEvent(r.code, r.content, r.actor); });
      break;
    case Kind::PropertiesChanged:
      if (room_.empty() || r.room != room_) break;
      // Merges by key: a changed key is overwritten and keys not in the report keep their values.
      for (auto& [key, value] : r.properties) properties_[key] = value;
      break;
  }
}
