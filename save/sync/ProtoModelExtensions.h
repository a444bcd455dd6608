#pragma once

#include <optional>
#include <string>
#include <type_traits>

#include "save/records/AchievementRecords.h"
#include "save/records/CareerDAO.h"
#include "save/records/CloudSyncRecords.h"
#include "save/records/ItemRecords.h"
#include "save/records/LeagueRecords.h"
#include "save/records/PlayerModel.h"
#include "save/sync/ZbResolveConflict.h"

class ZbCloudSyncFileIOSync;

// The merge rules of the save records for a file whose server and local versions differ under the
// per-file sync: each DefaultConflictResolution combines the local record with the server's
// current version of the file (decoded from the sync's server bytes; when there is none or it
// does not decode, the local record is the result). A per-file resolver calls them; the game's
// resolver merges nothing.
class ProtoModelExtensions {
 public:
  ProtoModelExtensions() = delete;

  class ScoreDAOMerger : public IMergeInterface<ScoreDAO> {
   public:
    bool MyEquals(const ScoreDAO& a, const ScoreDAO& b) const override;
    ScoreDAO MyResolver(const ScoreDAO& a, const ScoreDAO& b) const override;
  };
  class OwnedItemDAOMerger : public IMergeInterface<OwnedItemDAO> {
   public:
    bool MyEquals(const OwnedItemDAO& a, const OwnedItemDAO& b) const override;
    OwnedItemDAO MyResolver(const OwnedItemDAO& a, const OwnedItemDAO& b) const override;
  };
  class CarrerStageDAOMerger : public IMergeInterface<CarrerStageDAO> {
   public:
    bool MyEquals(const CarrerStageDAO& a, const CarrerStageDAO& b) const override;
    CarrerStageDAO MyResolver(const CarrerStageDAO& a, const CarrerStageDAO& b) const override;
  };
  class CareerGroupDAOMerger : public IMergeInterface<CareerGroupDAO> {
   public:
    bool MyEquals(const CareerGroupDAO& a, const CareerGroupDAO& b) const override;
    CareerGroupDAO MyResolver(const CareerGroupDAO& a, const CareerGroupDAO& b) const override;
  };

  // The merges of a remote and a local record (none stands for a record that is missing).
  static std::optional<PlayerModel> Merge(const std::optional<PlayerModel>& remote,
                                          const std::optional<PlayerModel>& local);
  static std::optional<LeagueDAO> Merge(const std::optional<LeagueDAO>& remote, const std::optional<LeagueDAO>& local);
  static std::optional<TournamentDAO> Merge(const std::optional<TournamentDAO>& remote,
                                            const std::optional<TournamentDAO>& local);
  static std::optional<TournamentScoreDAO> Merge(const std::optional<TournamentScoreDAO>& remote,
                                                 const std::optional<TournamentScoreDAO>& local);
  static std::optional<OwnedItemsDAO> Merge(const std::optional<OwnedItemsDAO>& remote,
                                            const std::optional<OwnedItemsDAO>& local);
  static std::optional<CarrerDAO> Merge(const std::optional<CarrerDAO>& remote, const std::optional<CarrerDAO>& local);
  static std::optional<AchivementsDAO> Merge(const std::optional<AchivementsDAO>& remote,
                                             const std::optional<AchivementsDAO>& local);
  static std::optional<CareerDAO> Merge(const std::optional<CareerDAO>& remote, const std::optional<CareerDAO>& local);

  // The local record merged with the server's version of the file `fileKey` of the sync.
  template <class T>
  static std::optional<T> DefaultConflictResolution(const std::optional<T>& local, ZbCloudSyncFileIOSync& sync,
                                                    const std::string& fileKey) {
    if constexpr (std::is_same_v<T, TournamentDAO>) return std::nullopt;  // never kept, whatever the files
    std::optional<T> remote;
    if (!ServerRecord(sync, fileKey, remote)) return local;
    return Merge(remote, local);
  }

  // The first file of the payload with that key, or none (also without a payload).
  static std::optional<CloudSyncData::CloudSyncFile> GetFile(const std::optional<CloudSyncData>& request,
                                                             const std::string& key);

 private:
  template <class T>
  static bool ServerRecord(ZbCloudSyncFileIOSync& sync, const std::string& fileKey, std::optional<T>& remote);
};
