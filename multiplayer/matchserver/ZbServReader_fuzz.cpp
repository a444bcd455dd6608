// Feeds arbitrary frames to the match-server readers (testing/FuzzZbServ.h); its seeds are in
// assets/fuzz/ZbServReader_fuzz and ZbServSeeds_test runs the same check over them.
#include <cstddef>
#include <cstdint>
#include <span>

#include "multiplayer/matchserver/testing/FuzzZbServ.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzZbServFrame(std::span<const uint8_t>(data, size));
  return 0;
}
