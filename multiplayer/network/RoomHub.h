#pragma once

#include <memory>

#include "multiplayer/network/RoomServiceClient.h"

// An in-process room service: every client it makes shares one room space per application id
// and name, with the rules of the room server. Deterministic and single-threaded: a request
// works on the rooms at once, and each client hears the outcome (and the other players' events,
// in the order they were raised) at its next Service(). Clients may outlive the hub's handle.
class RoomHub {
 public:
  RoomHub();
  ~RoomHub();
  RoomHub(const RoomHub&) = delete;
  RoomHub& operator=(const RoomHub&) = delete;

  std::unique_ptr<RoomServiceClient> NewClient();
  // The round trip the clients report, in milliseconds (0 unless set).
  void SetPing(int milliseconds);
  // Refuses connections beyond this many (0 for no limit).
  void SetMaxUsers(int users);
  // Ends every connection as lost (the clients hear OnConnectionFail).
  void DropAll();

  struct State;

 private:
  std::shared_ptr<State> state_;
};
