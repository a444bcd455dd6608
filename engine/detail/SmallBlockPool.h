#pragma once

#include <cstddef>
#include <new>

namespace engine::detail {

// Free lists of small blocks by size class, per thread: a block given back is handed out again,
// so objects made and dropped every few frames (routine frames and their states) allocate
// nothing once warm. Larger blocks go to the global allocator.
class SmallBlockPool {
 public:
  static constexpr std::size_t kGranule = 64;
  static constexpr std::size_t kClasses = 32;  // blocks up to 2 KiB

  static void* Allocate(std::size_t size);
  static void Free(void* block, std::size_t size) noexcept;
};

// An allocator for std::allocate_shared over the pool.
template <class T>
struct SmallBlockAllocator {
  using value_type = T;
  SmallBlockAllocator() = default;
  template <class U>
  SmallBlockAllocator(const SmallBlockAllocator<U>&) noexcept {}
  T* allocate(std::size_t n) { return static_cast<T*>(SmallBlockPool::Allocate(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) noexcept { SmallBlockPool::Free(p, n * sizeof(T)); }
  template <class U>
  bool operator==(const SmallBlockAllocator<U>&) const noexcept {
    return true;
  }
};

}  // namespace engine::detail
