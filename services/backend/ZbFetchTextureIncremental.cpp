#include "services/backend/ZbFetchTextureIncremental.h"

#include <algorithm>

#include "core/ZbDebug.h"
#include "services/backend/WebRequest.h"
#include "services/backend/ZbRequestCache.h"

void ZbFetchTextureIncremental::Init() {
  // The engine here keeps no cache of downloaded content to clear.
  ZbDebug::DebugLog("clear cache");
}

int ZbFetchTextureIncremental::GetTicketForFetchTexturesQueue(std::vector<TextureRequest> request,
                                                              OnIncrementComplete incrementCallback) {
  ZbDebug::DebugLog(static_cast<int>(request.size()));
  const int ticket = nextUnusedTicket_++;
  Request& entry = requests_[ticket];
  entry.request = std::move(request);
  entry.incrementCallback = std::move(incrementCallback);
  idTickets_.push_back(ticket);
  if (currentTicket_ < 0) BeginProcessing();
  return ticket;
}

void ZbFetchTextureIncremental::StopRequest(int ticket) {
  if (ticket == currentTicket_) {
    StopAllCoroutines();
    RemoveRequest(ticket);
    BeginProcessing();
  } else {
    RemoveRequest(ticket);
  }
}

void ZbFetchTextureIncremental::StopCoroutinesForTicket(int ticket) {
  if (ticket == currentTicket_) StopAllCoroutines();
}

void ZbFetchTextureIncremental::BeginProcessing() {
  currentTicket_ = -1;
  while (!idTickets_.empty()) {
    const int ticket = idTickets_.front();
    idTickets_.pop_front();
    if (requests_.contains(ticket)) {
      currentTicket_ = ticket;
      break;
    }
  }
  if (currentTicket_ < 0) return;
  if (requests_[currentTicket_].request.empty()) {
    FinishIncrement();
  } else {
    FetchIncrement();
  }
}

void ZbFetchTextureIncremental::FetchIncrement() {
  Request& entry = requests_[currentTicket_];
  entry.result = std::make_unique<std::vector<TextureResult>>();
  const size_t first = static_cast<size_t>(entry.currentIncrement) * texturesInOneIncrement;
  const size_t end = std::min(entry.request.size(), first + texturesInOneIncrement);
  std::vector<TextureRequest> entries(entry.request.begin() + first, entry.request.begin() + end);
  const int ticket = currentTicket_;
  const int increment = entry.currentIncrement;
  for (auto& e : entries) {
    // A picture from the cache ends its download at once, which may end the increment.
    if (currentTicket_ != ticket || !requests_.contains(ticket) || requests_[ticket].currentIncrement != increment) {
      break;
    }
    StartCoroutine(Download(ticket, increment, std::move(e)));
  }
}

engine::Routine ZbFetchTextureIncremental::Download(int ticket, int increment, TextureRequest entry) {
  TextureResult result{entry.textureSetId, nullptr};
  std::optional<Picture> cached;
  if (!entry.url.empty()) cached = ZbRequestCache::Instance().Get<Picture>(entry.url);
  if (cached && *cached) {
    result.texture = *cached;
  } else {
    std::unique_ptr<WebRequest> query = WebRequest::Get(entry.url);
    while (!query->isDone()) co_await engine::NextFrame{};
    if (query->error().empty()) {
      result.texture = query->texture();
      if (!entry.url.empty() && result.texture) {
        ZbRequestCache::Instance().Put(entry.url, result.texture, cacheTimeToLive);
      }
    }
  }
  HandResult(ticket, increment, std::move(result));
}

void ZbFetchTextureIncremental::HandResult(int ticket, int increment, TextureResult result) {
  if (ticket != currentTicket_) return;
  auto it = requests_.find(ticket);
  if (it == requests_.end() || !it->second.result || it->second.currentIncrement != increment) return;
  Request& entry = it->second;
  entry.result->push_back(std::move(result));
  const int left = static_cast<int>(entry.request.size()) - entry.currentIncrement * texturesInOneIncrement;
  if (static_cast<int>(entry.result->size()) == std::min(texturesInOneIncrement, left)) FinishIncrement();
}

void ZbFetchTextureIncremental::FinishIncrement() {
  const int ticket = currentTicket_;
  Request& entry = requests_[ticket];
  ++entry.currentIncrement;
  const bool finished = static_cast<size_t>(texturesInOneIncrement) * entry.currentIncrement >= entry.request.size();
  std::unique_ptr<std::vector<TextureResult>> result = std::move(entry.result);
  if (entry.incrementCallback) entry.incrementCallback(result.get(), finished);
  // The callback may have stopped the ticket.
  if (ticket != currentTicket_ || !requests_.contains(ticket)) return;
  if (!finished) {
    FetchIncrement();
  } else {
    RemoveRequest(ticket);
    BeginProcessing();
  }
}
