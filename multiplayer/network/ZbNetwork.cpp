#include "multiplayer/network/ZbNetwork.h"

#include "engine/Services.h"

void ZbNetwork::SetInstance(std::unique_ptr<ZbNetwork> network) {
  engine::Services::Put<ZbNetwork>(std::shared_ptr<ZbNetwork>(std::move(network)));
}
