#pragma once

// The heap allocations counted so far by the counter of the benchmark program
// (BenchAllocationCounter.h, included by one file of the program); other files read it here.
namespace engine::testing {
inline long long benchAllocations = 0;
// The same count for the calling thread alone: a frame's own allocations, without those that
// worker threads (the storage writer) make meanwhile.
inline thread_local long long benchThreadAllocations = 0;
}  // namespace engine::testing
