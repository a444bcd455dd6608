#pragma once

#include <memory>
#include <string>

#include "engine/Texture2D.h"
#include "services/backend/ServerRequest.h"

// A picture download (GET of the address) whose answer is a picture, cached in the picture cache
// (ZbImageRequestCache): in memory with GetFromCache, in memory and as PNG in "imageCache.bytes"
// with CacheToFile. An answer that is no picture fails the request. Reads PNG and JPEG pictures, told apart by their
// bytes.
class ZbServerRequestsBackend::TextureRequest : public ZbServerRequestsBackend::ServerRequest {
 public:
  enum class EncodingType { Bytes = 0, Base64 = 1 };
  using Picture = std::shared_ptr<const engine::Texture2D>;

  explicit TextureRequest(std::string address) : url(std::move(address)) {}

  EncodingType encoding = EncodingType::Bytes;
  std::string url;

  // The picture; none before success.
  Picture response() const;
  void setResponse(Picture picture);

  // A request of the address with the completion, cached on file for ever.
  static std::shared_ptr<TextureRequest> DownloadImage(std::string url, OnComplete onComplete);

  std::string GetUrl() override { return url; }
  std::unique_ptr<WebRequest> CreateQuery() override { return WebRequest::Get(url); }
  void ParseQueryResponse(WebRequest& query) override;
  void ParseResponse(std::span<const uint8_t> bytes) override;
  bool TryGetFromMemoryCache(const std::string& url) override;
  bool TryGetFromFileCache(const std::string& url) override { return TryGetFromMemoryCache(url); }
  void CacheResults(WebRequest& query) override;
  void CacheToFile(WebRequest& query) override;
};
