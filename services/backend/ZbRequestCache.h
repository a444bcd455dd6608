#pragma once

#include <any>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

#include "core/Singleton.h"
#include "core/ZbFormat.h"

// The memory cache of back-end answers: any value by key, each with its own lifetime. Expired
// entries go at their first look-up. Lives for the process (until an engine reset).
class ZbRequestCache : public Singleton<ZbRequestCache> {
 public:
  using TimeSpan = ZbFormat::TimeSpan;

  struct CachedRequest {
    // Local wall-clock ticks.
    int64_t expireTime = 0;
    std::any cachedObject;
  };

  // An empty value is not stored; an entry of the key is replaced.
  void Put(const std::string& key, std::any object, TimeSpan timeToLive);
  // The value while its entry is valid (expiry not passed) and of type T; none otherwise.
  template <class T>
  std::optional<T> Get(const std::string& key) {
    const std::any* found = Find(key);
    if (!found) return std::nullopt;
    if (const T* value = std::any_cast<T>(found)) return *value;
    return std::nullopt;
  }
  size_t Count() const { return cache_.size(); }

  // 100000 days.
  static TimeSpan InfiniteTimeToLive();

 private:
  const std::any* Find(const std::string& key);

  std::unordered_map<std::string, CachedRequest> cache_;
};
