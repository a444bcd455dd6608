// Feeds arbitrary datagrams to the local link's reader (FuzzLanDatagram).
#include <cstddef>
#include <cstdint>
#include <span>

#include "multiplayer/local/testing/FuzzLanDatagram.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzLanDatagram(std::span<const uint8_t>(data, size));
  return 0;
}
