// The fuzz target's check over its seeds: every model type reads each seed as a root message
// and gives a record that writes and reads back to the same bytes, or a clean failure.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Resources.h"
#include "models/bocce/testing/FuzzBocceModels.h"
#include "models/other/testing/FuzzOtherModels.h"
#include "models/pool/testing/FuzzPoolModels.h"
#include "models/snooker/testing/FuzzSnookerModels.h"

namespace {

TEST(ModelReaderSeeds, EverySeedReadsCleanlyAsEveryType) {
  const std::filesystem::path folder = std::filesystem::path(engine::Resources::root()) / "fuzz/ModelReader_fuzz";
  int seeds = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    SCOPED_TRACE(entry.path().string());
    std::ifstream in(entry.path(), std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    FuzzSnookerModels(bytes);
    FuzzPoolModels(bytes);
    FuzzOtherModels(bytes);
    FuzzBocceModels(bytes);
    ++seeds;
  }
  EXPECT_GE(seeds, 5);
}

}  // namespace
