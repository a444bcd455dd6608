#include "platform/ZbImageRequestCache.h"

#include <span>

#include "core/ZbDebug.h"
#include "engine/WallClock.h"

void ZbImageRequestCache::CachedRequest::SetTimeToLive(TimeSpan timeToLive) {
  expireTime = engine::WallClock::LocalNowTicks() + timeToLive.count();
}

bool ZbImageRequestCache::CachedRequest::isExpired() const { return engine::WallClock::LocalNowTicks() > expireTime; }

void ZbImageRequestCache::Init() {
  if (const FileStoreMaker* make = Seam<FileStoreMaker>::Find()) fileCache_ = (*make)(kFileName);
}

void ZbImageRequestCache::Put(const std::string& key, Image image, TimeSpan timeToLive, bool useFile) {
  if (!image) return;
  ZbDebug::DebugLog("IMAGE CACHE - Put into cache " + key);
  CachedRequest& entry = cache_[key];
  entry.cachedImage = image;
  entry.SetTimeToLive(timeToLive);
  if (useFile && fileCache_) {
    ZbDebug::DebugLog("IMAGE CACHE - Put into FILE " + key);
    if (auto png = image->EncodeToPNG()) fileCache_->Put(key, *png, timeToLive);
  }
}

ZbImageRequestCache::Image ZbImageRequestCache::Get(const std::string& key) {
  ZbDebug::DebugLog("CACHE IMAGE-GET: " + key);
  auto it = cache_.find(key);
  if (it == cache_.end() && fileCache_) {
    if (auto bytes = fileCache_->Get(key)) {
      if (Image image = engine::Texture2D::LoadImage(std::span<const uint8_t>(bytes->data(), bytes->size()))) {
        Put(key, image, fileCache_->GetTimeToLive(key), false);
        it = cache_.find(key);
      }
    }
  }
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
