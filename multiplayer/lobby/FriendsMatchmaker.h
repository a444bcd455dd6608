#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "multiplayer/lobby/IntroExchange.h"
#include "multiplayer/network/RoomServiceClient.h"
#include "multiplayer/network/StandardDeserializer.h"

class ZbNetwork;

// The friends lobby's meeting by a match number: the creator's number is its back-end player id,
// and the private room for two is named by the match-server application name and the number. A
// create or join asked before the room service has entered its lobby runs when it does (a later
// one replaces it). In the room the intro exchange runs (friends' column: room type Training, the
// lobby's arena, no room rules); once the peer's intro is accepted the search is over (onMatched).
//
// Only the meeting: the friends lobby's screen (shell/online/MultiplayerLayer) and the headless
// online side drive it.
class FriendsMatchmaker : public engine::Component, private RoomServiceListener {
 public:
  static constexpr const char* kEmptyEntry = "Enter Match Number";

  IntroExchange exchange;
  std::function<void(const std::string&)> onStep;
  std::function<void(const std::string&)> onStatus;
  // A refused entry or join: the dialog's title and text.
  std::function<void(const std::string&, const std::string&)> onRefused;
  std::function<void()> onMatched;
  // The room service could not be reached (the facade reports an error), with the status text;
  // told once until the facade recovers. The lobby does not start over by itself.
  std::function<void(const std::string&)> onError;

  // The application name followed by the number.
  static std::string RoomName(const std::string& number);
  static bool stringHasNonNumberCharacters(const std::string& text);
  // The typed number trimmed and without line breaks; empty (with the dialog's text) when it is
  // empty, the field's prompt or not all digits. Leading zeros are kept.
  static std::optional<std::string> CheckNumber(const std::string& typed, std::string* refusal = nullptr);

  // The set-up: the connection made again, the intro state cleared.
  void Begin();
  // The creator's own match, named by its player id.
  void CreateMatch(const std::string& pid);
  // Joins the match of the typed number; false (refused) for an unusable entry.
  bool JoinMatch(const std::string& typed);
  void Stop();
  // The match met is loading: reported as a friends room match.
  void MatchLoading();
  bool matched() const { return exchange.isHandShakeReceived; }

  void Update() override;
  void OnDestroy() override;

 private:
  ZbNetwork& network();
  RoomServiceClient* client();
  void RunWhenInLobby(std::function<void()> action);
  void OnJoinedLobby() override;
  void OnJoinRoomFailed(RoomError cause) override;

  bool active_ = false;
  bool joinedToLobby_ = false;
  bool matchedReported_ = false;
  bool errorReported_ = false;
  std::function<void()> pending_;
  StandardDeserializer deserializer_;
  RoomServiceClient* listened_ = nullptr;
};
