#include "services/backend/TextureRequest.h"

#include "engine/Log.h"
#include "platform/ZbImageRequestCache.h"
#include "save/store/Base64.h"
#include "services/backend/PictureDecoder.h"
#include "services/backend/ZbRequestCache.h"

using Backend = ZbServerRequestsBackend;

Backend::TextureRequest::Picture Backend::TextureRequest::response() const {
  const Picture* picture = GetResponse<Picture>();
  return picture ? *picture : nullptr;
}

void Backend::TextureRequest::setResponse(Picture picture) {
  if (picture) {
    responseObj = std::move(picture);
  } else {
    responseObj.reset();
  }
}

std::shared_ptr<Backend::TextureRequest> Backend::TextureRequest::DownloadImage(std::string url,
                                                                                OnComplete onComplete) {
  auto request = std::make_shared<TextureRequest>(std::move(url));
  request->onComplete = std::move(onComplete);
  request->cache = CacheStategy::CacheToFile;
  request->cacheTimeToLive = ZbRequestCache::InfiniteTimeToLive();
  return request;
}

void Backend::TextureRequest::ParseQueryResponse(WebRequest& query) {
  Picture picture;
  if (encoding == EncodingType::Base64) {
    const std::string text = query.text();
    if (!text.empty()) {
      if (auto bytes = base64::Decode(text)) {
        picture = picture_decoder::Decode(std::span<const uint8_t>(bytes->data(), bytes->size()));
      }
    }
  } else {
    picture = query.texture();
  }
  setResponse(picture);
  if (!picture) RejectAnswer("The answer is no picture");
}

void Backend::TextureRequest::ParseResponse(std::span<const uint8_t> bytes) {
  Picture picture = picture_decoder::Decode(bytes);
  if (!picture) engine::Log::Error("The picture could not be loaded");
  setResponse(picture);
}

bool Backend::TextureRequest::TryGetFromMemoryCache(const std::string& address) {
  Picture picture = ZbImageRequestCache::Instance().Get(GetCacheKey(address));
  if (!picture) return false;
  setResponse(picture);
  status = RequestStatus::Success;
  return true;
}

void Backend::TextureRequest::CacheResults(WebRequest& query) {
  ZbImageRequestCache::Instance().Put(GetCacheKey(query.url()), response(), cacheTimeToLive, false);
}

void Backend::TextureRequest::CacheToFile(WebRequest& query) {
  ZbImageRequestCache::Instance().Put(GetCacheKey(query.url()), response(), cacheTimeToLive, true);
}
