#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "core/ZbFormat.h"
#include "platform/ZbImageRequestCache.h"
#include "save/records/BackendStateRecords.h"

// The file cache of back-end answers: a RequestCache record in one file ("requestFileCache.bytes"
// for the shared instance; the picture cache keeps another over "imageCache.bytes"). Entries hold
// the bytes as Base64 and an expiry in local ticks; the whole file is rewritten on every store.
// Expired entries go at their first look-up.
class ZbRequestFileCache : public SingletonInit<ZbRequestFileCache>, public ZbImageRequestCache::FileStore {
 public:
  using TimeSpan = ZbFormat::TimeSpan;

  ZbRequestFileCache() = default;
  explicit ZbRequestFileCache(std::string file) : filename(std::move(file)) {}

  std::string filename = "requestFileCache.bytes";

  // Loads the file; a missing or unreadable one (kept aside) starts an empty cache, saved at once.
  void Init() override;
  void Save();
  // The first entry of the key; null when there is none.
  RequestCache::Request* GetRequest(const std::string& key);
  void Put(const std::string& key, const std::vector<uint8_t>& bytes, TimeSpan timeToLive) override;
  // The bytes of a valid entry; an expired one (now at or after its expiry) is removed and saved.
  std::optional<std::vector<uint8_t>> Get(const std::string& key) override;
  TimeSpan GetTimeToLive(const std::string& key) const override;
  static bool IsExpired(const RequestCache::Request& entry);
  size_t Count() const { return cache.requests.size(); }

  RequestCache cache;
};
