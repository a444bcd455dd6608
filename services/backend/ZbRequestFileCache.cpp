#include "services/backend/ZbRequestFileCache.h"

#include <span>

#include "core/ZbDebug.h"
#include "engine/WallClock.h"
#include "save/store/Base64.h"
#include "save/store/ProtoIO.h"
#include "save/store/ZbFileIO.h"

void ZbRequestFileCache::Init() {
  std::optional<RequestCache> loaded;
  if (ProtoIO::LoadFromFile(filename, loaded)) {
    cache = std::move(*loaded);
    return;
  }
  ProtoIO::KeepUnreadableFile(filename, ZbFileIO::instance());
  cache = RequestCache{};
  Save();
}

void ZbRequestFileCache::Save() { ProtoIO::SaveToFile(filename, cache); }

RequestCache::Request* ZbRequestFileCache::GetRequest(const std::string& key) {
  for (auto& entry : cache.requests) {
    if (entry.key && *entry.key == key) return &entry;
  }
  return nullptr;
}

void ZbRequestFileCache::Put(const std::string& key, const std::vector<uint8_t>& bytes, TimeSpan timeToLive) {
  ZbDebug::DebugLog("CACHE FILE-PUT: " + key);
  RequestCache::Request* entry = GetRequest(key);
  if (!entry) entry = &cache.requests.emplace_back();
  entry->key = key;
  entry->bytesString = base64::Encode(std::span<const uint8_t>(bytes.data(), bytes.size()));
  entry->ticksToExpire = engine::WallClock::LocalNowTicks() + timeToLive.count();
  Save();
}

std::optional<std::vector<uint8_t>> ZbRequestFileCache::Get(const std::string& key) {
  ZbDebug::DebugLog("CACHE FILE-GET: " + key);
  RequestCache::Request* entry = GetRequest(key);
  if (!entry) return std::nullopt;
  const bool expired = IsExpired(*entry);
  ZbDebug::DebugLog("Cache Hit: " + key + ", expired " + (expired ? "True" : "False"));
  if (expired) {
    std::erase_if(cache.requests, [&](const RequestCache::Request& r) { return &r == entry; });
    Save();
    return std::nullopt;
  }
  return base64::Decode(entry->bytesString.value_or(""));
}

ZbRequestFileCache::TimeSpan ZbRequestFileCache::GetTimeToLive(const std::string& key) const {
  for (const auto& entry : cache.requests) {
    if (entry.key && *entry.key == key) return TimeSpan(entry.ticksToExpire - engine::WallClock::LocalNowTicks());
  }
  return TimeSpan(0);
}

bool ZbRequestFileCache::IsExpired(const RequestCache::Request& entry) {
  return engine::WallClock::LocalNowTicks() >= entry.ticksToExpire;
}
