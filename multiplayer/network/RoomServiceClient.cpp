/*
 * Keeps the list of listeners free of nulls and duplicates, so a report reaches each registered
 * listener at most once.
 */
#include "multiplayer/network/RoomServiceClient.h"

#include <algorithm>

void RoomServiceClient::AddListener(RoomServiceListener* listener) {
  if (listener != nullptr && std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end()) {
    listeners_.push_back(listener);
  }
}

void RoomServiceClient::RemoveListener(RoomServiceListener* listener) { std::erase(listeners_, listener); }
