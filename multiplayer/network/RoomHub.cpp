/*
 * Runs the room service inside the process: HubClient requests change the shared State directly,
 * and their outcomes are queued as reports in the inbox of each client concerned. A client
 * therefore has two views of its room, serverRoom_ and serverActor_, which change within the
 * request, and the inherited fields, which change at its next Service(). Joining goes through
 * Entered and leaving through LeaveServerRoom, which also tell the other members. State lists
 * clients by raw pointer, and EndSession takes them off that list, at the latest from the
 * destructor.
 */
#include "multiplayer/network/RoomHub.h"

#include <algorithm>
#include <map>
#include <vector>

#include "multiplayer/network/QueuedRoomClient.h"
#include "multiplayer/network/RoomSpace.h"

namespace {

// State stores pointers to this class before it is defined, and the class in turn needs State
// complete.
class HubClient;

}  // namespace

struct RoomHub::State {
  std::map<std::string, RoomSpace> spaces;
  // Connected clients; each removes itself when it disconnects or goes.
  std::vector<HubClient*> clients;
  int ping = 0;
  int maxUsers = 0;
};

namespace {

class HubClient final : public QueuedRoomClient {
 public:
  explicit HubClient(std::shared_ptr<RoomHub::State> hub) : hub_(std::move(hub)) {}
  // Without this the hub would keep a dangling pointer and the room a departed player. The report
  // queued here is never delivered, as the inbox dies with the client.
  ~HubClient() override { EndSession(false); }

  // True means only that the attempt began; a refusal also returns true and arrives as a report.
  // After Disconnect() the state stays as it was until Service(), so connecting again before that
  // returns false.
  bool Connect(const std::string& appId, const std::string& appName) override {
    if (connectionState() != ClientState::Disconnected) return false;
    SetConnecting();
    // The count excludes this client: with a limit of 2 and two clients listed, 2 >= 2 refuses the
    // third. A refused client is not listed, so connected() stays false for it.
    if (hub_->maxUsers > 0 && static_cast<int>(hub_->clients.size()) >= hub_->maxUsers) {
      Enqueue(RoomReport::Of(RoomReport::Kind::MaxCcuReached, RoomError::MaxUsersReached));
      return true;
    }
    // The newline keeps pairs apart that would read the same when joined: "ab" with "c" and "a"
    // with "bc" give different keys.
    space_ = appId + "\n" + appName;
    hub_->clients.push_back(this);
    Enqueue(RoomReport::Of(RoomReport::Kind::ConnectedToMaster));
    if (autoJoinLobby()) Enqueue(RoomReport::Of(RoomReport::Kind::JoinedLobby));
    return true;
  }
  bool ConnectToBestRegion(const std::string& appId, const std::string& appName) override {
    return Connect(appId, appName);
  }
  void Disconnect() override {
    if (connectionState() == ClientState::Disconnected && !connected()) return;
    SetPeerState(PeerState::Disconnecting);
    EndSession(false);
  }
  bool JoinLobby(const TypedLobby&) override {
    if (!CanStartRoomOperation()) return false;
    SetPeerState(PeerState::JoiningLobby);
    Enqueue(RoomReport::Of(RoomReport::Kind::JoinedLobby));
    return true;
  }
  bool CreateRoom(const std::string& name, const RoomOptions& options, const TypedLobby& lobby) override {
    if (!CanStartRoomOperation()) return false;
    SetPeerState(PeerState::Joining);
    Entered(space().Create(name, options, lobby), RoomReport::Kind::CreatedRoom, RoomReport::Kind::CreateRoomFailed);
    return true;
  }
  bool JoinRoom(const std::string& name) override {
    if (!CanStartRoomOperation()) return false;
    SetPeerState(PeerState::Joining);
    Entered(space().Join(name), RoomReport::Kind::JoinedRoom, RoomReport::Kind::JoinRoomFailed);
    return true;
  }
  bool JoinOrCreateRoom(const std::string& name, const RoomOptions& options, const TypedLobby& lobby) override {
    if (!CanStartRoomOperation()) return false;
    SetPeerState(PeerState::Joining);
    // Has to be looked up before JoinOrCreate, since afterwards the room may exist in either case
    // and the report kind could not be chosen.
    const bool exists = space().Find(name) != nullptr;
    Entered(space().JoinOrCreate(name, options, lobby),
            exists ? RoomReport::Kind::JoinedRoom : RoomReport::Kind::CreatedRoom,
            exists ? RoomReport::Kind::JoinRoomFailed : RoomReport::Kind::CreateRoomFailed);
    return true;
  }
  bool JoinRandomRoom(const RoomProperties& expected, int expectedMaxPlayers, MatchmakingMode mode,
                      const TypedLobby& lobby, const std::string& sqlFilter) override {
    if (!CanStartRoomOperation()) return false;
    SetPeerState(PeerState::Joining);
    Entered(space().JoinRandom({lobby, expected, expectedMaxPlayers, mode, sqlFilter}), RoomReport::Kind::JoinedRoom,
            RoomReport::Kind::JoinRandomFailed);
    return true;
  }
  bool LeaveRoom() override {
    // Both views are checked: after DropAll the peer state still says Joined until Service(),
    // while serverRoom_ is already empty.
    if (peerState() != PeerState::Joined || serverRoom_.empty()) return false;
    SetPeerState(PeerState::Leaving);
    LeaveServerRoom();
    Enqueue(RoomReport::Of(RoomReport::Kind::LeftRoom));
    if (autoJoinLobby()) Enqueue(RoomReport::Of(RoomReport::Kind::JoinedLobby));
    return true;
  }
  bool SetRoomProperties(const RoomProperties& properties) override {
    if (serverRoom_.empty() || !space().SetProperties(serverRoom_, properties)) return false;
    // The caller is included, so its own roomProperties() also changes only at its next Service().
    for (HubClient* c : RoomMates(true)) {
      RoomReport r = RoomReport::Of(RoomReport::Kind::PropertiesChanged);
      r.room = serverRoom_;
      r.properties = properties;
      c->Enqueue(std::move(r));
    }
    return true;
  }
  bool RaiseEvent(uint8_t code, std::span<const uint8_t> content, bool, uint8_t) override {
    if (serverRoom_.empty() || peerState() != PeerState::Joined) return false;
    // Walked in place: sending lists no one.
    for (HubClient* c : hub_->clients) {
      if (c == this || !InMyRoom(*c)) continue;
      RoomReport r = RoomReport::Of(RoomReport::Kind::Event);
      r.room = serverRoom_;
      r.actor = serverActor_;
      r.code = code;
      // Each receiver gets its own copy, so the caller's bytes need to last only for this call.
      r.content.assign(content.begin(), content.end());
      c->Enqueue(std::move(r));
    }
    return true;
  }
  int ping() const override { return hub_->ping; }

  // The connection ends; lost tells the client it was not its own doing.
  void EndSession(bool lost) {
    // Makes a repeated end harmless, as when the destructor runs after Disconnect() or DropAll():
    // no second report is queued.
    if (!connected()) return;
    LeaveServerRoom();
    std::erase(hub_->clients, this);
    Enqueue(RoomReport::Of(lost ? RoomReport::Kind::ConnectionFail : RoomReport::Kind::Disconnected));
  }

 private:
  bool connected() const { return std::find(hub_->clients.begin(), hub_->clients.end(), this) != hub_->clients.end(); }
  // operator[] makes an empty space the first time a key is used.
  RoomSpace& space() { return hub_->spaces[space_]; }

  // Two clients of one space that are in no room would match too, so callers check or set
  // serverRoom_ first.
  bool InMyRoom(const HubClient& c) const { return c.space_ == space_ && c.serverRoom_ == serverRoom_; }
  std::vector<HubClient*> RoomMates(bool withSelf) {
    std::vector<HubClient*> mates;
    for (HubClient* c : hub_->clients) {
      if ((withSelf || c != this) && InMyRoom(*c)) mates.push_back(c);
    }
    return mates;
  }

  // Ends each create or join request. If actor 2 joins a room holding actor 1, the joiner's report
  // carries others = {1} and actor 1 is queued PlayerEntered with 2. On failure only the caller
  // hears, and its server-side room is left alone.
  void Entered(const RoomSpace::Joined& joined, RoomReport::Kind success, RoomReport::Kind failure) {
    if (joined.error != RoomError::None) {
      Enqueue(RoomReport::Of(failure, joined.error));
      return;
    }
    serverRoom_ = joined.room;
    serverActor_ = joined.actor;
    const RoomRecord* room = space().Find(joined.room);
    RoomReport r = RoomReport::Of(success);
    r.room = joined.room;
    r.actor = joined.actor;
    for (int a : room->actors) {
      if (a != joined.actor) r.others.push_back(a);
    }
    r.properties = room->properties;
    Enqueue(std::move(r));
    for (HubClient* c : RoomMates(false)) {
      RoomReport entered = RoomReport::Of(RoomReport::Kind::PlayerEntered);
      entered.room = serverRoom_;
      entered.actor = serverActor_;
      c->Enqueue(std::move(entered));
    }
  }

  void LeaveServerRoom() {
    if (serverRoom_.empty()) return;
    space().Leave(serverRoom_, serverActor_);
    // The others are told before the fields are cleared, because RoomMates compares serverRoom_
    // and the reports carry serverActor_.
    for (HubClient* c : RoomMates(false)) {
      RoomReport left = RoomReport::Of(RoomReport::Kind::PlayerLeft);
      left.room = serverRoom_;
      left.actor = serverActor_;
      c->Enqueue(std::move(left));
    }
    serverRoom_.clear();
    serverActor_ = 0;
  }

  // Shared ownership keeps State alive after the RoomHub is gone, which the destructor relies on
  // when it searches the client list.
  std::shared_ptr<RoomHub::State> hub_;
  std::string space_;
  // The room as the service sees it (the client's own view follows when reports arrive).
  std::string serverRoom_;
  int serverActor_ = 0;
};

}  // namespace

RoomHub::RoomHub() : state_(std::make_shared<State>()) {}
RoomHub::~RoomHub() = default;

std::unique_ptr<RoomServiceClient> RoomHub::NewClient() { return std::make_unique<HubClient>(state_); }
void RoomHub::SetPing(int milliseconds) { state_->ping = milliseconds; }
void RoomHub::SetMaxUsers(int users) { state_->maxUsers = users; }

void RoomHub::DropAll() {
  // A copy, because EndSession erases from the original list and would upset a loop over it.
  const std::vector<HubClient*> clients = state_->clients;
  for (HubClient* c : clients) c->EndSession(true);
}
