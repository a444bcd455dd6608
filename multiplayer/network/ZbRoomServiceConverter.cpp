/*
 * Translates ZbPeerState to PeerState by a switch whose cases all return, so the error log is
 * reached only by a value outside the five, such as 5.
 */
#include "multiplayer/network/ZbRoomServiceConverter.h"

#include "engine/Log.h"

PeerState ZbRoomServiceConverter::ToRoomService(ZbPeerState state) {
  switch (state) {
    case ZbPeerState::JoinedLobby: return PeerState::JoinedLobby;
    case ZbPeerState::Joined: return PeerState::Joined;
    case ZbPeerState::Joining: return PeerState::Joining;
    case ZbPeerState::Disconnecting: return PeerState::Disconnecting;
    case ZbPeerState::ConnectedToMaster: return PeerState::ConnectedToMaster;
  }
  engine::Log::Error("UNKNOWN STATE");
  return PeerState::Authenticated;
}
