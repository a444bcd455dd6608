// Feeds arbitrary bytes to the friends' profiles: as the back end's "cs/getProfiles" answer and as
// a friend's career file text. Each gives profiles or empty careers, never a crash.
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/Log.h"
#include "social/testing/FuzzFriendProfiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::Log::SetEchoToStderr(false);  // refused inputs log errors by design
  FuzzFriendProfiles(std::span<const uint8_t>(data, size));
  return 0;
}
