#include "engine/detail/SmallBlockPool.h"

#include <array>
#include <vector>

namespace engine::detail {
namespace {

struct FreeBlock {
  FreeBlock* next;
};

// A class that runs dry takes a batch of blocks at once, so a pool reaches the most blocks a
// match holds at one time within its first rallies. The batches go back to the global allocator
// when the thread ends.
constexpr std::size_t kBatch = 32;

struct FreeLists {
  std::array<FreeBlock*, SmallBlockPool::kClasses> heads{};
  std::vector<void*> batches;
  ~FreeLists() {
    for (void* batch : batches) ::operator delete(batch);
  }
};

FreeLists& Lists() {
  thread_local FreeLists lists;
  return lists;
}

std::size_t ClassOf(std::size_t size) { return size == 0 ? 0 : (size - 1) / SmallBlockPool::kGranule; }

}  // namespace

void* SmallBlockPool::Allocate(std::size_t size) {
  const std::size_t c = ClassOf(size);
  if (c >= kClasses) return ::operator new(size);
  FreeLists& lists = Lists();
  FreeBlock*& head = lists.heads[c];
  if (head == nullptr) {
    const std::size_t blockSize = (c + 1) * kGranule;
    auto* batch = static_cast<unsigned char*>(::operator new(kBatch* blockSize));
    lists.batches.push_back(batch);
    for (std::size_t i = kBatch; i-- > 0;) {
      auto* block = reinterpret_cast<FreeBlock*>(batch + i * blockSize);
      block->next = head;
      head = block;
    }
  }
  FreeBlock* block = head;
  head = block->next;
  return block;
}

void SmallBlockPool::Free(void* block, std::size_t size) noexcept {
  if (block == nullptr) return;
  const std::size_t c = ClassOf(size);
  if (c >= kClasses) {
    ::operator delete(block);
    return;
  }
  auto* freed = static_cast<FreeBlock*>(block);
  FreeBlock*& head = Lists().heads[c];
  freed->next = head;
  head = freed;
}

}  // namespace engine::detail
