// Feeds arbitrary streams of in-match messages from the other phone to an online match in the
// game's match scene (testing/OnlineMessageStream.h): no crash, the game time scale stays finite
// and positive, the score stays one the rules allow. Each input plays a fresh match; run with
// TT_ASSETS_DIR set to the assets folder. Seeds: assets/fuzz/OnlineMessages_fuzz, which
// OnlineMessageSeeds_test plays through the same stream.
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/Log.h"
#include "matchscene/online/testing/OnlineMessageStream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::Log::SetEchoToStderr(false);
  match_testing::OnlineMessageStream stream;
  if (!stream.Feed(std::span<const uint8_t>(data, size))) __builtin_trap();
  return 0;
}
