#pragma once

#include <functional>
#include <string>

#include "engine/Component.h"
#include "match/setup/MultiplayerRoomType.h"
#include "multiplayer/lobby/IntroExchange.h"
#include "multiplayer/lobby/RankedConnectionDescription.h"
#include "multiplayer/network/RoomServiceClient.h"
#include "multiplayer/network/StandardDeserializer.h"

class ZbNetwork;

// The ranked lobby's search: restarts the room service connection under the match-server
// application name, joins the room type's filtered lobby, tries to join a room whose creator's
// skill value lies in a band around its own, widening the band step by step
// (RankedConnectionDescription), and hosts a room of its own with its value when nobody is found.
// Once another player is in the room it runs the intro exchange; when the peer's intro is accepted
// the search is over (onMatched). A join attempt or the own room's creation that gets no answer
// within the step's answerTimeout counts as failed. An opponent leaving, a failure of the room
// service or an error of the facade (a connect that failed: onError) starts the search over.
//
// Only the search: the ranked lobby's screen (shell/online/MultiplayerLobbyLayer) and the headless
// online side drive it.
class RankedMatchmaker : public engine::Component, private RoomServiceListener {
 public:
  enum class Phase { Idle, Connecting, Searching, Hosting, Introducing, Matched };

  MultiplayerRoomType roomType = MultiplayerRoomType::PeeWee;
  int skillLevel = 0;
  IntroExchange exchange;
  // A lobby step worth telling (the headless lobby prints them).
  std::function<void(const std::string&)> onStep;
  // The status line of the screen.
  std::function<void(const std::string&)> onStatus;
  // Each set-up (the opening and every new search after a failure): the screen starts its spinner.
  std::function<void()> onSetUp;
  // The peer's intro was accepted: exchange.p holds the match's parameters.
  std::function<void()> onMatched;
  // The room service could not be reached (the facade reports an error), with the status text;
  // the search then starts over unless the handler stopped it.
  std::function<void(const std::string&)> onError;

  // The application name followed by the room type's name: the filtered lobby and the rooms' tag.
  static std::string RoomName(MultiplayerRoomType type);
  // The member name of the type ("PeeWee"); the number for a value outside the enumeration.
  static std::string RoomTypeName(MultiplayerRoomType type);
  std::string RoomName() const { return RoomName(roomType); }

  // The lobby opens: its timer from 0, then the set-up.
  void Open();
  // The set-up: a new support room name, the intro state cleared, the search from the first step.
  void Begin();
  // The match found is loading: the lobby's time and success are reported.
  void MatchLoading();
  // The player leaves the lobby (also the back key while not connected): the connection stops,
  // the lobby's time and failure are reported, then onLeft.
  void Leave();
  std::function<void()> onLeft;
  // Seconds since the lobby opened.
  float lobbyTimer() const { return lobbyTimer_; }
  // Stops the search and the connection.
  void Stop();
  Phase phase() const { return phase_; }
  // The own intro has been sent or another player is in the room.
  bool isConnected();
  // Join attempts made in this run (tests read it).
  int attempts() const { return attempts_; }
  // Searches through that facade instead of the game's (a second side in one process).
  void UseNetwork(ZbNetwork* other) { networkOverride_ = other; }

  void Update() override;
  void OnDestroy() override;

 private:
  enum class Wait { None, Restart, Lobby, BeforeAttempt, JoinAnswer, CreateAnswer, InRoom };

  ZbNetwork& network();
  RoomServiceClient* client();
  void Restart();
  void StartSearchStep();
  void Attempt();
  void AfterAttempt();
  void Host();
  void NextRun();
  void Supervise();
  void ConnectionError();
  void Step(const std::string& line);
  void Status(const std::string& line);

  void OnJoinedLobby() override;
  void OnCreatedRoom() override;
  void OnCreateRoomFailed(RoomError cause) override;
  void OnJoinRoomFailed(RoomError cause) override;
  void OnJoinRandomFailed(RoomError cause) override;
  void OnMaxCcuReached() override;
  void OnConnectionFail() override;
  void OnFailedToConnect(RoomError cause) override;

  Phase phase_ = Phase::Idle;
  float lobbyTimer_ = 0;
  Wait wait_ = Wait::None;
  float waited_ = 0;
  float waitFor_ = 0;
  int restartFrames_ = 0;
  bool joinedLobby_ = false;
  bool joinedSqlLobby_ = false;
  bool joinedRoomFailed_ = false;
  bool roomCreated_ = false;
  bool setUpAgain_ = false;
  RankedConnectionDescription::ConnectionDescription schedule_;
  RankedConnectionDescription::ConnectionTry step_;
  int stepIndex_ = 0;
  int repeats_ = 0;
  int attempt_ = 0;
  int attempts_ = 0;
  StandardDeserializer deserializer_;
  RoomServiceClient* listened_ = nullptr;
  ZbNetwork* networkOverride_ = nullptr;
};
