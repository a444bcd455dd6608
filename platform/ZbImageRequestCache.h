#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Seam.h"
#include "core/Singleton.h"
#include "core/ZbFormat.h"
#include "engine/Texture2D.h"

// The cache of downloaded pictures, by key: decoded pictures in memory and, when asked, their PNG
// bytes in the file "imageCache.bytes". The file is kept by a store that the back-end module sets
// at start-up (the seam FileStoreMaker); without one, pictures are kept in memory only.
class ZbImageRequestCache : public SingletonInit<ZbImageRequestCache> {
 public:
  using Image = std::shared_ptr<const engine::Texture2D>;
  using TimeSpan = ZbFormat::TimeSpan;

  // Bytes by key on file, each with its own lifetime.
  class FileStore {
   public:
    virtual ~FileStore() = default;
    virtual void Put(const std::string& key, const std::vector<uint8_t>& bytes, TimeSpan timeToLive) = 0;
    // None when there is no entry or it has expired (an expired entry is removed).
    virtual std::optional<std::vector<uint8_t>> Get(const std::string& key) = 0;
    // The entry's expiry minus now; zero when there is none.
    virtual TimeSpan GetTimeToLive(const std::string& key) const = 0;
  };
  struct FileStoreMaker : SeamCall<std::unique_ptr<FileStore>(const std::string& filename)> {
    using SeamCall::SeamCall;
  };

  struct CachedRequest {
    // Local wall-clock ticks.
    int64_t expireTime = 0;
    Image cachedImage;

    void SetTimeToLive(TimeSpan timeToLive);
    // Now later than the expiry.
    bool isExpired() const;
  };

  static constexpr const char* kFileName = "imageCache.bytes";

  // Opens the file store, when one is set.
  void Init() override;
  // Stores the picture for the time to live (a missing picture is not stored); an existing entry
  // takes the new picture and expiry. With useFile its PNG bytes go to the file too.
  void Put(const std::string& key, Image image, TimeSpan timeToLive, bool useFile);
  // The picture while its entry is valid; an expired entry is removed. Without a memory entry the
  // file is asked, and a picture found there is kept in memory for the file entry's time left.
  Image Get(const std::string& key);
  // Empties the memory cache; the file stays.
  void ClearCache() { cache_.clear(); }
  size_t size() const { return cache_.size(); }

  static TimeSpan InfiniteTimeToLive();

 private:
  std::unique_ptr<FileStore> fileCache_;
  std::map<std::string, CachedRequest> cache_;
};
