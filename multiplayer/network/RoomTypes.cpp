/*
 * Maps room errors and client peer states to fixed English texts. Both functions return string
 * literals, so the pointers stay valid for the whole run and are not freed by the caller.
 */
#include "multiplayer/network/RoomTypes.h"

const char* RoomErrorText(RoomError error) {
  switch (error) {
    case RoomError::None: return "no error";
    case RoomError::RoomExists: return "a room of that name exists";
    case RoomError::RoomMissing: return "no room of that name";
    case RoomError::RoomFull: return "the room is full";
    case RoomError::RoomClosed: return "the room is closed";
    case RoomError::NoMatchFound: return "no room matches";
    case RoomError::BadFilter: return "the lobby filter is not valid";
    case RoomError::NotReady: return "the client is not ready for this operation";
    case RoomError::MaxUsersReached: return "the service has reached its limit of users";
    case RoomError::ServerError: return "the room service failed";
  }
  // Reached only by a value outside the enum, such as one cast from a raw byte. The switch has no
  // default, so compilers that check enum switches can point out an enumerator added without a
  // text.
  return "unknown error";
}

const char* PeerStateName(PeerState state) {
  switch (state) {
    case PeerState::Uninitialized: return "Uninitialized";
    case PeerState::Authenticated: return "Authenticated";
    case PeerState::ConnectingToMaster: return "ConnectingToMaster";
    case PeerState::ConnectedToMaster: return "ConnectedToMaster";
    case PeerState::JoiningLobby: return "JoiningLobby";
    case PeerState::JoinedLobby: return "JoinedLobby";
    case PeerState::Joining: return "Joining";
    case PeerState::Joined: return "Joined";
    case PeerState::Leaving: return "Leaving";
    case PeerState::Disconnecting: return "Disconnecting";
    case PeerState::Disconnected: return "Disconnected";
  }
  return "Unknown";
}
