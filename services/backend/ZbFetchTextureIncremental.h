#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/BehaviourSingleton.h"
#include "core/ZbFormat.h"
#include "engine/Routine.h"
#include "engine/Texture2D.h"

// Fetches lists of pictures by ticket, four pictures per step: a ticket's list is downloaded in
// increments of four, each increment reported to the ticket's callback when all its downloads have
// ended (in the order they ended), one ticket at a time in the order handed out. Pictures are kept
// in the memory cache (ZbRequestCache) under their address. Downloads have no time-out.
class ZbFetchTextureIncremental : public BehaviourSingletonInit<ZbFetchTextureIncremental> {
 public:
  using Picture = std::shared_ptr<const engine::Texture2D>;

  struct TextureRequest {
    int textureSetId = 0;
    std::string url;
  };
  struct TextureResult {
    int textureSetId = 0;
    Picture texture;
  };
  // The increment's results (null for an empty list) and whether the ticket is done.
  using OnIncrementComplete = std::function<void(const std::vector<TextureResult>* textureIncrement, bool isFinished)>;
  struct Request {
    std::vector<TextureRequest> request;
    OnIncrementComplete incrementCallback;
    std::unique_ptr<std::vector<TextureResult>> result;
    int currentIncrement = 0;
  };

  static constexpr const char* kTypeName = "ZbFetchTextureIncremental";

  int texturesInOneIncrement = 4;
  ZbFormat::TimeSpan cacheTimeToLive = std::chrono::hours(6);

  void Init() override;
  int GetTicketForFetchTexturesQueue(std::vector<TextureRequest> request, OnIncrementComplete incrementCallback);
  void StopRequest(int ticket);
  void StopCoroutinesForTicket(int ticket);
  void RemoveRequest(int ticket) { requests_.erase(ticket); }

  int currentTicket() const { return currentTicket_; }

 private:
  void BeginProcessing();
  void FetchIncrement();
  void FinishIncrement();
  void HandResult(int ticket, int increment, TextureResult result);
  engine::Routine Download(int ticket, int increment, TextureRequest entry);

  int nextUnusedTicket_ = 0;
  std::map<int, Request> requests_;
  std::deque<int> idTickets_;
  int currentTicket_ = -1;
};
