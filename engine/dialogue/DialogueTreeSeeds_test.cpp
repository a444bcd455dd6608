// The fuzz target's check over its seeds: each seed reads to a tree that plays to its end, or is
// refused with a reason (the seeds named "bad-..." are refused).
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Resources.h"
#include "engine/testing/FuzzDialogueTree.h"

namespace {

TEST(DialogueTreeReaderSeeds, EverySeedReadsOrIsRefusedAsItsNameSays) {
  const std::filesystem::path folder =
      std::filesystem::path(engine::Resources::root()) / "fuzz/DialogueTreeReader_fuzz";
  int seeds = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    SCOPED_TRACE(entry.path().string());
    std::ifstream in(entry.path(), std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    FuzzDialogueTree(bytes);
    const bool bad = entry.path().filename().string().rfind("bad-", 0) == 0;
    EXPECT_EQ(engine::dialogue::DialogueTree::Read(std::string(bytes.begin(), bytes.end())).has_value(), !bad);
    ++seeds;
  }
  EXPECT_GE(seeds, 6);
}

}  // namespace
