// Feeds arbitrary bytes to the ad bundle's reader: the archive, the picture, the sprite sheet's
// text and the model. Each input gives a bundle or a clean refusal, never a crash.
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/Log.h"
#include "services/ads/AdBundle.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::Log::SetEchoToStderr(false);  // refused inputs log by design
  ad_archive::Limits limits;
  limits.pictureBytes = 1 << 20;  // keeps each run small; the bounds' checks are the same
  limits.totalBytes = 2 << 20;
  const AdBundle::ReadBundle read = AdBundle::BundleFromStream(std::span<const uint8_t>(data, size), limits);
  if (read.bundle && !read.error.empty()) __builtin_trap();
  if (!read.bundle && read.error.empty()) __builtin_trap();
  return 0;
}
