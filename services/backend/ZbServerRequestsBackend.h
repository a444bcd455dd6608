#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/BehaviourSingleton.h"
#include "engine/Routine.h"
#include "save/records/BackendStateRecords.h"

// The game's single entry to the back end: it knows the player's back-end id, keeps the last one
// it learned in "backendStorage.bytes", and runs request flows (player id, nonce, then the
// request) as routines on its own persistent object. Every flow calls its completion once, on the
// main thread, with the request; a request that a flow did not send completes with status
// NotSent. The request classes are nested here; each has its own header.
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
  template <class Base>
  class GetRequest;
  template <class T>
  class PlayerRecordRequest;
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

  engine::RoutineHandle ExecuteGetPlayerId(OnComplete onComplete);

  // The social login: its answer's player id becomes the known and stored one. The completion
  // gets the login request.
  engine::Routine GetFacebookLogin(OnComplete onComplete);

  // Runs the request, then calls the completion.
  engine::RoutineHandle ExecuteRequest(std::shared_ptr<ServerRequest> request, OnComplete onComplete);
  engine::Routine DoExecuteRequest(std::shared_ptr<ServerRequest> request, OnComplete onComplete);

  // Player id, then the request (a PidSetRequest gets the id); without an id the request is not
  // sent.
  engine::RoutineHandle ExecuteRequestWithPid(std::shared_ptr<ServerRequest> request, OnComplete onComplete);
  engine::Routine DoExecuteRequestWithPid(std::shared_ptr<ServerRequest> request, OnComplete onComplete);

  // A NonceSetRequest gets a fresh nonce first; without one it is not sent.
  engine::RoutineHandle ExecuteRequestWithNonce(std::shared_ptr<ServerRequest> request, OnComplete onComplete);
  engine::Routine DoExecuteNonceRequest(std::shared_ptr<ServerRequest> request, OnComplete onComplete);

  // Player id and nonce for the requests that take them, then the request, sent also when either
  // step failed (it then goes out without the missing value).
  engine::RoutineHandle ExecuteRequestAllInterfacesRequest(std::shared_ptr<ServerRequest> request,
                                                           OnComplete onComplete);
  engine::Routine DoExecuteAllInterfacesRequest(std::shared_ptr<ServerRequest> request, OnComplete onComplete);

  // The leaderboard score update: player id, nonce, then the update; not sent unless both came.
  engine::RoutineHandle UpdateUser(std::shared_ptr<UpdateRequest> update, OnComplete onComplete);
  engine::Routine DoUpdateUser(std::shared_ptr<UpdateRequest> update, OnComplete onComplete);

  // Cloud save: player id, nonce, then the request; a request never sent completes NotSent.
  engine::RoutineHandle GetCSData(std::shared_ptr<CloudSyncRequest> dataRequest, OnComplete onComplete);
  engine::RoutineHandle UpdateCSData(std::shared_ptr<CloudSyncRequest> dataRequest, OnComplete onComplete);
  engine::Routine DoSyncCsData(std::shared_ptr<CloudSyncRequest> dataRequest, OnComplete onComplete);

  // The running competition, as the caller set its caching (the memory cache keeps it until the
  // competition's end).
  engine::RoutineHandle GetActiveCompetition(std::shared_ptr<ActiveCompetitionRequest> req, OnComplete onComplete);
  engine::Routine DoRequest(std::shared_ptr<ActiveCompetitionRequest> req, OnComplete onComplete);

  // Requests that need the player id (ExecuteRequestWithPid), some with their memory caching.
  engine::RoutineHandle GetCompetitionLeaderboards(std::shared_ptr<LeaderboardsRequest> request, OnComplete onComplete);
  engine::RoutineHandle GetSegmentedCompetitionLeaderboards(std::shared_ptr<SegmentedLeaderboardsRequest> request,
                                                            OnComplete onComplete);
  engine::RoutineHandle GetPrizes(std::shared_ptr<GetPrizesRequest> request, OnComplete onComplete);
  engine::RoutineHandle GetCombinationPrizes(std::shared_ptr<GetPrizesRequestCombinationLead> request,
                                             OnComplete onComplete);
  engine::RoutineHandle AckPrizes(std::shared_ptr<AckPrizesRequest> request, OnComplete onComplete);
  // Memory cache, 10 minutes.
  engine::RoutineHandle GetMessagesForPlayer(std::shared_ptr<ZbServerPlayerMessages> request, OnComplete onComplete);
  // Memory cache, 30 seconds.
  engine::RoutineHandle GetFacebookInvites(std::shared_ptr<FacebookInviteFriends> request, OnComplete onComplete);
  // Memory cache, 30 seconds.
  engine::RoutineHandle GetFacebookPlayers(std::shared_ptr<FacebookPlayingFriends> request, OnComplete onComplete);
  // Caching as the caller set it.
  engine::RoutineHandle GetFriendProfiles(std::shared_ptr<ZbServerGetFriendProfiles> request, OnComplete onComplete);
  engine::RoutineHandle GetPlayerPositionList(std::shared_ptr<GetPlayerPositionsRequest> request,
                                              OnComplete onComplete);
  engine::RoutineHandle MarkMessagesAsRead(std::shared_ptr<ZbServerMarkMessagesAsRead> request, OnComplete onComplete);
  engine::RoutineHandle GetAppMessagesRequest(std::shared_ptr<AppMessagesRequest> request, OnComplete onComplete);
  engine::RoutineHandle UpdateAppMessagesRequest(std::shared_ptr<UpdateAppMessageRead> request, OnComplete onComplete);

  // Calls the action once the request has finished (hasEnded), at once with null for no request.
  engine::RoutineHandle CallWhenRequestComplete(std::shared_ptr<ServerRequest> request,
                                                std::function<void(ServerRequest*)> action);

  // Local wall-clock ticks of now plus the seconds: a competition reply's seconds to its end
  // turned into its end time (saturating far beyond any date).
  static int64_t GetDateTimeCompEnd(int64_t seconds);

  const RequestsBackendStorage& storage() const { return storage_; }

  static constexpr const char* kStorageFilename = "backendStorage.bytes";

 private:
  engine::Routine RunPlayerId(OnComplete onComplete, std::shared_ptr<IdRequest> idRequest, bool withLog);
  // Marks the request finished and calls the completion with it.
  static void Complete(ServerRequest& request, const OnComplete& onComplete);

  RequestsBackendStorage storage_;
  std::string memoryCachedPlayerId_;
};
