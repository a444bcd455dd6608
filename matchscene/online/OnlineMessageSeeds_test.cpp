// The online message fuzz target's check over its seeds: each seed stream, played into an
// online match in the match scene, leaves the time scale finite and the score within the rules;
// played one after another in the world the one before left, each ends its match as it does alone
// in a new world.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "matchscene/online/testing/OnlineMessageStream.h"

namespace {

std::vector<std::vector<uint8_t>> Seeds() {
  const std::filesystem::path folder = std::filesystem::path(engine::Resources::root()) / "fuzz/OnlineMessages_fuzz";
  std::vector<std::filesystem::path> paths;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) paths.push_back(entry.path());
  std::sort(paths.begin(), paths.end());
  std::vector<std::vector<uint8_t>> seeds;
  for (const auto& path : paths) {
    std::ifstream in(path, std::ios::binary);
    seeds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return seeds;
}

TEST(OnlineMessageSeeds, EverySeedStreamLeavesTheMatchSound) {
  engine::LogCapture log;
  const std::vector<std::vector<uint8_t>> seeds = Seeds();
  ASSERT_GE(seeds.size(), 4u);
  for (size_t i = 0; i < seeds.size(); ++i) {
    SCOPED_TRACE("seed " + std::to_string(i));
    match_testing::OnlineMessageStream stream;
    EXPECT_TRUE(stream.Feed(seeds[i])) << stream.problem;
    EXPECT_GT(stream.received, 0);  // the stream reached the controller
  }
  // A stream that ends at once still plays the match's first frames.
  match_testing::OnlineMessageStream empty;
  EXPECT_TRUE(empty.Feed({})) << empty.problem;
}

// The fuzz target feeds every input to one stream: nothing of a stream reaches the next. Each
// seed, the empty stream between them and the seeds again in the other order end their matches to
// the bit as they do alone, all in the one world made first.
TEST(OnlineMessageSeeds, StreamsPlayedInTurnInOneWorldEndAsEachAlone) {
  engine::LogCapture log;
  std::vector<std::vector<uint8_t>> order = Seeds();
  ASSERT_GE(order.size(), 4u);
  order.insert(order.begin() + 2, std::vector<uint8_t>{});
  order.insert(order.end(), order.rbegin(), order.rend());
  std::vector<std::string> alone;
  for (const std::vector<uint8_t>& stream : order) {
    match_testing::OnlineMessageStream one;
    EXPECT_TRUE(one.Feed(stream)) << one.problem;
    EXPECT_EQ(one.worldsMade, 1);
    alone.push_back(one.outcome);
  }
  match_testing::OnlineMessageStream inTurn;
  for (size_t i = 0; i < order.size(); ++i) {
    SCOPED_TRACE("stream " + std::to_string(i));
    EXPECT_TRUE(inTurn.Feed(order[i])) << inTurn.problem;
    EXPECT_EQ(inTurn.outcome, alone[i]);
  }
  EXPECT_EQ(inTurn.worldsMade, 1);
}

// The matches save into the stream's own folder, never the process's data folder, and each
// stream's match starts from none of the files the one before saved.
TEST(OnlineMessageSeeds, EachStreamSavesIntoAnEmptiedFolderOfItsOwn) {
  engine::LogCapture log;
  const char* given = std::getenv("TT_DATA_DIR");
  ASSERT_TRUE(given != nullptr && *given != '\0');
  const std::filesystem::path processFolder = given;
  std::filesystem::remove_all(processFolder);
  std::filesystem::create_directories(processFolder);
  const std::vector<std::vector<uint8_t>> seeds = Seeds();
  ASSERT_FALSE(seeds.empty());

  std::filesystem::path folder;
  {
    match_testing::OnlineMessageStream stream;
    ASSERT_TRUE(stream.Feed(seeds[0])) << stream.problem;
    folder = stream.dataFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_NE(folder, processFolder);
    EXPECT_FALSE(std::filesystem::is_empty(folder)) << "the match saved";
    std::ofstream(folder / "left-by-the-last-stream.bytes") << "x";
    ASSERT_TRUE(stream.Feed(seeds[0])) << stream.problem;
    EXPECT_FALSE(std::filesystem::exists(folder / "left-by-the-last-stream.bytes"));
    EXPECT_EQ(stream.worldsMade, 1);
  }
  EXPECT_FALSE(std::filesystem::exists(folder)) << "the folder goes with its world";
  EXPECT_TRUE(std::filesystem::is_empty(processFolder));
}

}  // namespace
