#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/BehaviourSingleton.h"
#include "engine/Routine.h"
#include "save/records/BackendStateRecords.h"

// The game's single entry to the back end: it knows the player's back-end id, keeps the last one
// it learned in "backendStorage.bytes", and runs request flows (player id, nonce, then the
// request) as routines on its own persistent object. Every flow calls its completion once, on the
// main thread, with the request. The request classes are nested here; each has its own header.
//
// Built so far: the player id, the nonce and the cloud-save flows and ExecuteRequest. The
// leaderboard, prize, friends, message and login flows are not built yet.
class ZbServerRequestsBackend : public BehaviourSingletonInit<ZbServerRequestsBackend> {
 public:
  class UrlBuilder;
  class ServerRequest;
  class PidSetRequest;
  class NonceSetRequest;
  template <class T>
  class ProtoRequest;
  template <class T>
  class ProtoRequestPid;
  template <class T>
  class ProtoBase64DataRequest;
  template <class T>
  class LeaderboardDataRequest;
  class TextureRequest;
  class IdRequest;
  class NonceRequest;
  class ServerTimeRequest;
  class CloudSyncRequest;
  class GetCloudSyncDataRequest;
  class UpdateCloudSyncDataRequest;
  class LeaderboardsRequest;
  class SegmentedLeaderboardsRequest;
  class UpdateRequest;
  class GetPrizesRequest;
  class GetPrizesRequestCombinationLead;
  class AckPrizesRequest;
  class ActiveCompetitionRequest;
  class GetPlayerPositionsRequest;
  class AppDataPositionsRequest;
  class FacebookLoginRequest;
  class FacebookInviteFriends;
  class FacebookPlayingFriends;
  class PlayerProfileRequest;
  class ZbServerGetFriendProfiles;
  class ZbServerPlayerMessages;
  class ZbServerMarkMessagesAsRead;
  class AppMessagesRequest;
  class EventMessagesRequest;
  class UpdateAppMessageRead;
  class CreateAppMessagesRequest;
  class LikeReplayRequest;
  class LikeUserChallengeRequest;
  class RateUserChallengeRequest;
  class UserChallengeIncrementDownloadRequest;
  class ReportChallenge;
  class ExchangeCurrencyRequest;

  // Which cache a request uses: none, the memory cache, or the file cache.
  enum class CacheStategy { DontCache = 0, GetFromCache = 1, CacheToFile = 2 };
  // When the cache is consulted: before sending, or only after a failed transfer.
  enum class CacheGetStrategy { GetFromCache = 0, GetFromCacheOnlyIfRequestFails = 1 };

  using OnComplete = std::function<void(ServerRequest&)>;

  static constexpr const char* kTypeName = "ZbServerRequestsBackend";

  void Init() override;
  void Save();

  // The memory id, else the stored last known id, else empty.
  std::string cachedPlayerId() const;
  // Sets the memory id and the stored id and saves the file.
  void SetCachedPlayerId(const std::string& pid);
  void ClearMemoryCachedPlayerId() { memoryCachedPlayerId_.clear(); }

  // The player id flow: a known id completes at once; otherwise the id request runs, and on its
  // failure a stored last known id answers. The completion gets the id request.
  engine::Routine GetPlayerId(OnComplete onComplete);
  engine::Routine GetPlayerId(OnComplete onComplete, std::shared_ptr<IdRequest> idRequest);

  // Runs the request, then calls the completion.
  engine::RoutineHandle ExecuteRequest(std::shared_ptr<ServerRequest> request, OnComplete onComplete);
  engine::Routine DoExecuteRequest(std::shared_ptr<ServerRequest> request, OnComplete onComplete);

  // Cloud save: player id, nonce, then the request; a request never sent completes NotSent.
  engine::RoutineHandle GetCSData(std::shared_ptr<CloudSyncRequest> dataRequest, OnComplete onComplete);
  engine::RoutineHandle UpdateCSData(std::shared_ptr<CloudSyncRequest> dataRequest, OnComplete onComplete);
  engine::Routine DoSyncCsData(std::shared_ptr<CloudSyncRequest> dataRequest, OnComplete onComplete);

  const RequestsBackendStorage& storage() const { return storage_; }

  static constexpr const char* kStorageFilename = "backendStorage.bytes";

 private:
  engine::Routine RunPlayerId(OnComplete onComplete, std::shared_ptr<IdRequest> idRequest, bool withLog);

  RequestsBackendStorage storage_;
  std::string memoryCachedPlayerId_;
};
