#include "services/backend/ZbRequestCache.h"

#include <chrono>

#include "core/ZbDebug.h"
#include "engine/WallClock.h"

void ZbRequestCache::Put(const std::string& key, std::any object, TimeSpan timeToLive) {
  if (!object.has_value()) return;
  ZbDebug::DebugLog("CACHE MEM-PUT: " + key + " time to live " + ZbFormat::FormatTimeSpan(timeToLive));
  CachedRequest& entry = cache_[key];
  entry.expireTime = engine::WallClock::LocalNowTicks() + timeToLive.count();
  entry.cachedObject = std::move(object);
}

const std::any* ZbRequestCache::Find(const std::string& key) {
  ZbDebug::DebugLog("CACHE MEM-GET: " + key);
  auto it = cache_.find(key);
  if (it == cache_.end()) return nullptr;
  const bool expired = engine::WallClock::LocalNowTicks() > it->second.expireTime;
  ZbDebug::DebugLog("Cache Hit: " + key + ", expired " + (expired ? "True" : "False"));
  if (expired) {
    cache_.erase(it);
    return nullptr;
  }
  return &it->second.cachedObject;
}

ZbRequestCache::TimeSpan ZbRequestCache::InfiniteTimeToLive() {
  return std::chrono::duration_cast<TimeSpan>(std::chrono::hours(24) * 100000);
}
