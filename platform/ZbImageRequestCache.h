#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "core/ZbFormat.h"

// The in-memory cache of downloaded pictures, by key. A picture is kept as its encoded bytes.
class ZbImageRequestCache : public SingletonInit<ZbImageRequestCache> {
 public:
  using Image = std::shared_ptr<const std::vector<uint8_t>>;
  using TimeSpan = ZbFormat::TimeSpan;

  struct CachedRequest {
    // Local wall-clock ticks.
    int64_t expireTime = 0;
    Image cachedImage;

    void SetTimeToLive(TimeSpan timeToLive);
    // Now later than the expiry.
    bool isExpired() const;
  };

  // Stores the picture for the time to live (a missing picture is not stored); an existing entry
  // takes the new picture and expiry. This build keeps no picture file: useFile changes nothing.
  void Put(const std::string& key, Image image, TimeSpan timeToLive, bool useFile);
  // The picture while its entry is valid; an expired entry is removed. None when there is none.
  Image Get(const std::string& key);
  // Empties the memory cache.
  void ClearCache() { cache_.clear(); }
  size_t size() const { return cache_.size(); }

  static TimeSpan InfiniteTimeToLive();

 private:
  std::map<std::string, CachedRequest> cache_;
};
