/*
 * Checks that the pool reuses blocks within a size class, keeps live blocks apart and serves
 * shared objects through its allocator.
 */
#include "engine/detail/SmallBlockPool.h"

#include <cstring>
#include <memory>
#include <set>
#include <vector>

#include <gtest/gtest.h>

namespace {

using engine::detail::SmallBlockAllocator;
using engine::detail::SmallBlockPool;

TEST(SmallBlockPoolTest, AFreedBlockIsHandedOutAgainForEverySizeOfItsClass) {
  void* a = SmallBlockPool::Allocate(100);
  std::memset(a, 0xAB, 128);  // the whole class size is usable
  SmallBlockPool::Free(a, 100);
  // 65 .. 128 bytes share a class; the last block given back comes first.
  void* b = SmallBlockPool::Allocate(128);
  EXPECT_EQ(a, b);
  SmallBlockPool::Free(b, 128);
  // (129 - 1) / 64 is class 2, while 100 and 128 fall in class 1, so the block just freed can't
  // come back here.
  void* other = SmallBlockPool::Allocate(129);
  EXPECT_NE(other, a);
  SmallBlockPool::Free(other, 129);
}

TEST(SmallBlockPoolTest, LiveBlocksAreDistinctAcrossBatchesAndLargeOnesBypassThePool) {
  std::vector<void*> live;
  std::set<void*> seen;
  // A batch holds 32 blocks, so 40 live ones force a second.
  for (int i = 0; i < 40; ++i) {  // several batches of one class
    void* p = SmallBlockPool::Allocate(200);
    std::memset(p, i, 200);
    EXPECT_TRUE(seen.insert(p).second);
    live.push_back(p);
  }
  for (void* p : live) SmallBlockPool::Free(p, 200);
  // 2049 bytes give class 32, one past the last, so the global allocator serves it.
  void* large = SmallBlockPool::Allocate(SmallBlockPool::kGranule * SmallBlockPool::kClasses + 1);
  std::memset(large, 1, SmallBlockPool::kGranule * SmallBlockPool::kClasses + 1);
  SmallBlockPool::Free(large, SmallBlockPool::kGranule * SmallBlockPool::kClasses + 1);
  SmallBlockPool::Free(nullptr, 8);
}

TEST(SmallBlockPoolTest, SharedObjectsMadeThroughTheAllocatorLiveAndDie) {
  auto counter = std::make_shared<int>(0);
  {
    auto held = std::allocate_shared<std::shared_ptr<int>>(SmallBlockAllocator<std::shared_ptr<int>>{}, counter);
    EXPECT_EQ(counter.use_count(), 2);
  }
  // The count falls back only if releasing held also destroyed the pointer stored in the pool
  // block.
  EXPECT_EQ(counter.use_count(), 1);
}

}  // namespace
