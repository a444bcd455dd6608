#include "multiplayer/lobby/FriendsMatchmaker.h"

#include <algorithm>

#include "core/config/ConfigBase.h"
#include "engine/Log.h"
#include "multiplayer/network/ZbNetwork.h"
#include "multiplayer/network/ZbNetworkRoomService.h"
#include "platform/Analytics.h"
#include "save/store/ZbUID.h"

std::string FriendsMatchmaker::RoomName(const std::string& number) {
  return ConfigBase::instance().GetMatchServerAppName() + number;
}

bool FriendsMatchmaker::stringHasNonNumberCharacters(const std::string& text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return c < '0' || c > '9'; });
}

std::optional<std::string> FriendsMatchmaker::CheckNumber(const std::string& typed, std::string* refusal) {
  std::string number;
  for (char c : typed) {
    if (c != '\n' && c != '\r') number += c;
  }
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!number.empty() && blank(number.front())) number.erase(number.begin());
  while (!number.empty() && blank(number.back())) number.pop_back();
  if (number.empty() || number.rfind(kEmptyEntry, 0) == 0) {
    if (refusal != nullptr) *refusal = "Match Number should not be empty! Please enter a Match Number.";
    return std::nullopt;
  }
  if (stringHasNonNumberCharacters(number)) {
    if (refusal != nullptr) *refusal = "Match Number should contain only numbers!";
    return std::nullopt;
  }
  return number;
}

ZbNetwork& FriendsMatchmaker::network() { return ZbNetwork::instance(); }

RoomServiceClient* FriendsMatchmaker::client() { return network().roomClient(); }

void FriendsMatchmaker::Begin() {
  RoomServiceClient* current = client();
  if (listened_ != current) {
    if (listened_ != nullptr) listened_->RemoveListener(this);
    listened_ = current;
    if (listened_ != nullptr) listened_->AddListener(this);
  }
  exchange.lobby = IntroExchange::Lobby::Friends;
  exchange.roomType = MultiplayerRoomType::Training;
  exchange.supportRoomNameGUID = RoomName("") + ZbUID::NewGuid();
  exchange.Reset();
  deserializer_.onIntro = [this](const MIntro& intro) { exchange.OnIntro(intro, network()); };
  matchedReported_ = false;
  network().StopServer();
  joinedToLobby_ = false;
  pending_ = nullptr;
  if (RoomServiceClient* c = client()) c->SetAutoJoinLobby(true);
  network().Start(RoomName(""));
  // Without a room service client no lobby report comes.
  if (client() == nullptr) joinedToLobby_ = true;
  active_ = true;
  if (onStatus) onStatus("PLAY WITH FRIENDS");
}

void FriendsMatchmaker::Stop() {
  network().StopServer();
  active_ = false;
  pending_ = nullptr;
}

void FriendsMatchmaker::OnDestroy() {
  if (listened_ != nullptr) listened_->RemoveListener(this);
  listened_ = nullptr;
}

void FriendsMatchmaker::RunWhenInLobby(std::function<void()> action) {
  if (joinedToLobby_) {
    action();
  } else {
    pending_ = std::move(action);
  }
}

void FriendsMatchmaker::CreateMatch(const std::string& pid) {
  if (onStep) onStep("Match number " + pid);
  RunWhenInLobby([this, pid] {
    if (onStatus) onStatus("MATCH CREATED");
    network().JoinOrCreateRoom(RoomName(pid));
  });
}

bool FriendsMatchmaker::JoinMatch(const std::string& typed) {
  std::string refusal;
  const std::optional<std::string> number = CheckNumber(typed, &refusal);
  if (!number) {
    if (onRefused) onRefused("Invalid match number", refusal);
    return false;
  }
  if (onStatus) onStatus("JOINING MATCH " + *number + "...");
  if (onStep) onStep("Joining match " + *number);
  RunWhenInLobby([this, room = RoomName(*number)] { network().JoinRoom(room); });
  return true;
}

void FriendsMatchmaker::OnJoinedLobby() {
  joinedToLobby_ = true;
  if (pending_) {
    auto action = std::move(pending_);
    pending_ = nullptr;
    action();
  }
}

void FriendsMatchmaker::OnJoinRoomFailed(RoomError) {
  if (onRefused) {
    onRefused("Can't connect to the match",
              "Can't connect to the match number, please check Match Number and try again");
  }
}

void FriendsMatchmaker::Update() {
  if (!active_) return;
  ZbNetwork& net = network();
  if (net.isInError()) {
    const std::string text = "Error with the connection, retry later...";
    if (onStatus) onStatus(text);
    if (!errorReported_) {
      errorReported_ = true;
      if (onStep) onStep(text);
      if (onError) onError(text);
    }
    return;
  }
  errorReported_ = false;
  if (net.ConnectedPlayers() <= 0 && exchange.isHandShakeSent && !exchange.isHandShakeReceived) {
    if (onStep) onStep("Opponent left");
    Begin();
    return;
  }
  if (exchange.isHandShakeReceived) {
    if (!matchedReported_) {
      matchedReported_ = true;
      if (onStep) {
        onStep("Opponent found: " + IntroExchange::GetName(exchange.p.opponentName));
        onStep(std::string("Roles: ") +
               (exchange.p.activeTag == 0 ? "local player serves first" : "opponent serves first"));
      }
      if (onMatched) onMatched();
    }
    return;
  }
  if (net.ConnectedPlayers() > 0 && !exchange.isHandShakeSent) {
    if (onStatus) onStatus("Found an opponent!");
    exchange.SendIntro(net);
  }
  while (!exchange.isHandShakeReceived && net.PollMessage(deserializer_)) {
  }
}

void FriendsMatchmaker::MatchLoading() {
  if (const engine::Ref<Analytics> analytics = Analytics::instance())
    analytics->ReportMultiplayerGameMatch("FriendRoom");
}
