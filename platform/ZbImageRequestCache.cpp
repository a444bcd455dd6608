#include "platform/ZbImageRequestCache.h"

#include "core/ZbDebug.h"
#include "engine/WallClock.h"

void ZbImageRequestCache::CachedRequest::SetTimeToLive(TimeSpan timeToLive) {
  expireTime = engine::WallClock::LocalNowTicks() + timeToLive.count();
}

bool ZbImageRequestCache::CachedRequest::isExpired() const { return engine::WallClock::LocalNowTicks() > expireTime; }

void ZbImageRequestCache::Put(const std::string& key, Image image, TimeSpan timeToLive, bool /*useFile*/) {
  if (!image) return;
  ZbDebug::DebugLog("IMAGE CACHE - Put into cache " + key);
  CachedRequest& entry = cache_[key];
  entry.cachedImage = std::move(image);
  entry.SetTimeToLive(timeToLive);
}

ZbImageRequestCache::Image ZbImageRequestCache::Get(const std::string& key) {
  ZbDebug::DebugLog("CACHE IMAGE-GET: " + key);
  auto it = cache_.find(key);
  if (it == cache_.end()) return nullptr;
  const bool expired = it->second.isExpired();
  ZbDebug::DebugLog("Cache Hit: " + key + ", expired " + (expired ? "True" : "False"));
  if (expired) {
    cache_.erase(it);
    return nullptr;
  }
  return it->second.cachedImage;
}

ZbImageRequestCache::TimeSpan ZbImageRequestCache::InfiniteTimeToLive() {
  return std::chrono::duration_cast<TimeSpan>(std::chrono::hours(24) * 100000);
}
