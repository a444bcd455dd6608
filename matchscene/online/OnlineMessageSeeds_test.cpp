// The online message fuzz target's check over its seeds: each seed stream, played into an
// online match in the match scene, leaves the time scale finite and the score within the rules.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "matchscene/online/testing/OnlineMessageStream.h"

namespace {

TEST(OnlineMessageSeeds, EverySeedStreamLeavesTheMatchSound) {
  engine::LogCapture log;
  const std::filesystem::path folder = std::filesystem::path(engine::Resources::root()) / "fuzz/OnlineMessages_fuzz";
  int seeds = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    SCOPED_TRACE(entry.path().string());
    std::ifstream in(entry.path(), std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    match_testing::OnlineMessageStream stream;
    EXPECT_TRUE(stream.Feed(bytes)) << stream.problem;
    EXPECT_GT(stream.received, 0);  // the stream reached the controller
    ++seeds;
  }
  EXPECT_GE(seeds, 4);
  // A stream that ends at once still plays the match's first frames.
  match_testing::OnlineMessageStream empty;
  EXPECT_TRUE(empty.Feed({})) << empty.problem;
}

}  // namespace
