#pragma once

// Counts the heap allocations of a benchmark program by replacing the global operator new and
// delete. Include it in exactly one file of the program. The replacements forward to malloc and
// free, which GCC's inliner takes for a mismatched pair.

#include <cstdlib>
#include <new>

#include "engine/testing/BenchAllocations.h"

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  ++engine::testing::benchAllocations;
  ++engine::testing::benchThreadAllocations;
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
