#include "save/sync/ProtoModelExtensions.h"

#include <algorithm>

#include "core/ZbDebug.h"
#include "save/store/ProtoIO.h"
#include "save/sync/ZbCloudSyncFileIOSync.h"

namespace {

using Rule = ZbResolveConflict;

// The pattern of the records that are one merged list: local without a remote list, remote
// without a local list, else a new record holding only the merged list.
template <class R, class E>
std::optional<R> MergeList(const std::optional<R>& remote, const std::optional<R>& local, std::vector<E> R::*list,
                           const IMergeInterface<E>& merger) {
  if (!remote || ((*remote).*list).empty()) return local;
  if (!local || ((*local).*list).empty()) return remote;
  R merged{};
  merged.*list = Rule::ResolveConflictMerge((*remote).*list, (*local).*list, merger);
  return merged;
}

}  // namespace

bool ProtoModelExtensions::ScoreDAOMerger::MyEquals(const ScoreDAO& a, const ScoreDAO& b) const {
  return a.tournamentType == b.tournamentType;
}

ScoreDAO ProtoModelExtensions::ScoreDAOMerger::MyResolver(const ScoreDAO& a, const ScoreDAO& b) const {
  ScoreDAO merged;
  merged.tournamentType = a.tournamentType;
  merged.gold = Rule::ResolveConflictTakeMax(a.gold, b.gold);
  merged.silver = Rule::ResolveConflictTakeMax(a.silver, b.silver);
  merged.bronze = Rule::ResolveConflictTakeMax(a.bronze, b.bronze);
  return merged;
}

bool ProtoModelExtensions::OwnedItemDAOMerger::MyEquals(const OwnedItemDAO& a, const OwnedItemDAO& b) const {
  return a.name == b.name;
}

OwnedItemDAO ProtoModelExtensions::OwnedItemDAOMerger::MyResolver(const OwnedItemDAO& a, const OwnedItemDAO&) const {
  return a;
}

bool ProtoModelExtensions::CarrerStageDAOMerger::MyEquals(const CarrerStageDAO& a, const CarrerStageDAO& b) const {
  return a.name == b.name;
}

CarrerStageDAO ProtoModelExtensions::CarrerStageDAOMerger::MyResolver(const CarrerStageDAO& a,
                                                                      const CarrerStageDAO& b) const {
  CarrerStageDAO merged;
  merged.name = a.name;
  merged.bestScore = Rule::ResolveConflictTakeMax(a.bestScore, b.bestScore);
  merged.stars = Rule::ResolveConflictTakeMax(a.stars, b.stars);
  merged.timesPlayed = Rule::ResolveConflictTakeMax(a.timesPlayed, b.timesPlayed);
  return merged;
}

bool ProtoModelExtensions::CareerGroupDAOMerger::MyEquals(const CareerGroupDAO& a, const CareerGroupDAO& b) const {
  return a.id == b.id;
}

CareerGroupDAO ProtoModelExtensions::CareerGroupDAOMerger::MyResolver(const CareerGroupDAO& a,
                                                                      const CareerGroupDAO& b) const {
  return a.playedGames > b.playedGames ? a : b;
}

std::optional<LeagueDAO> ProtoModelExtensions::Merge(const std::optional<LeagueDAO>& remote,
                                                     const std::optional<LeagueDAO>& local) {
  return remote ? remote : local;
}

std::optional<TournamentDAO> ProtoModelExtensions::Merge(const std::optional<TournamentDAO>&,
                                                         const std::optional<TournamentDAO>&) {
  return std::nullopt;
}

std::optional<TournamentScoreDAO> ProtoModelExtensions::Merge(const std::optional<TournamentScoreDAO>& remote,
                                                              const std::optional<TournamentScoreDAO>& local) {
  return MergeList(remote, local, &TournamentScoreDAO::participants, ScoreDAOMerger{});
}

std::optional<OwnedItemsDAO> ProtoModelExtensions::Merge(const std::optional<OwnedItemsDAO>& remote,
                                                         const std::optional<OwnedItemsDAO>& local) {
  // The merged record holds only the owned items; its used items stay empty.
  return MergeList(remote, local, &OwnedItemsDAO::ownedItems, OwnedItemDAOMerger{});
}

std::optional<CareerDAO> ProtoModelExtensions::Merge(const std::optional<CareerDAO>& remote,
                                                     const std::optional<CareerDAO>& local) {
  return MergeList(remote, local, &CareerDAO::groups, CareerGroupDAOMerger{});
}

std::optional<CarrerDAO> ProtoModelExtensions::Merge(const std::optional<CarrerDAO>& remote,
                                                     const std::optional<CarrerDAO>& local) {
  if (!remote) return local;
  if (!local) return remote;
  CarrerDAO merged;
  merged.flag = remote->flag;
  merged.name = remote->name;
  // A list that is empty counts as none: the merge then gives the other one.
  merged.stages = Rule::ResolveConflictMerge(remote->stages, local->stages, CarrerStageDAOMerger{});
  return merged;
}

std::optional<AchivementsDAO> ProtoModelExtensions::Merge(const std::optional<AchivementsDAO>& remote,
                                                          const std::optional<AchivementsDAO>& local) {
  if (!remote || remote->achivements.empty()) {
    ZbDebug::DebugLog("Resolver: returning local achievements");
    return local;
  }
  if (!local || local->achivements.empty()) {
    ZbDebug::DebugLog("Resolver: returning remote achievements");
    return remote;
  }
  const auto& r = remote->achivements;
  const auto& l = local->achivements;
  AchivementsDAO merged;
  for (size_t i = 0; i < std::max(r.size(), l.size()); ++i) {
    if (i < r.size() && i < l.size()) {
      AchivementDAO both;
      both.name = r[i].name;
      both.numStepsCompleted = Rule::ResolveConflictTakeMax(r[i].numStepsCompleted, l[i].numStepsCompleted);
      both.numStepsReported = Rule::ResolveConflictTakeMax(r[i].numStepsReported, l[i].numStepsReported);
      both.numStepsSync = Rule::ResolveConflictTakeMax(r[i].numStepsSync, l[i].numStepsSync);
      merged.achivements.push_back(std::move(both));
    } else {
      merged.achivements.push_back(i < r.size() ? r[i] : l[i]);
    }
  }
  return merged;
}

std::optional<PlayerModel> ProtoModelExtensions::Merge(const std::optional<PlayerModel>& remote,
                                                       const std::optional<PlayerModel>& local) {
  if (!remote) return local;
  if (!local) return remote;
  const PlayerModel& r = *remote;
  const PlayerModel& l = *local;
  PlayerModel m;
  // True when true in either record.
  m.shownTutorial = r.shownTutorial || l.shownTutorial;
  m.playerRatedApp = r.playerRatedApp || l.playerRatedApp;
  m.shownMainMenuTutorial = r.shownMainMenuTutorial || l.shownMainMenuTutorial;
  m.playerLikedFacebookPage = r.playerLikedFacebookPage || l.playerLikedFacebookPage;
  m.starsForCoinsTipShown = r.starsForCoinsTipShown || l.starsForCoinsTipShown;
  m.leagueTutorialShown = r.leagueTutorialShown || l.leagueTutorialShown;
  m.spinTutorialShown = r.spinTutorialShown || l.spinTutorialShown;
  m.multiplayerMatchPlayed = r.multiplayerMatchPlayed || l.multiplayerMatchPlayed;
  m.lookChosen = r.lookChosen || l.lookChosen;
  // The remote's values.
  m.coinCount = r.coinCount;
  m.score = r.score;
  m.leagueGamesPlayed = r.leagueGamesPlayed;
  m.arcadeGamesPlayed = r.arcadeGamesPlayed;
  m.creationTime = r.creationTime;
  m.usedShoe = r.usedShoe;
  m.usedRacket = r.usedRacket;
  m.numBalls = r.numBalls;
  m.multiplayerWins = r.multiplayerWins;
  m.multiplayerLoses = r.multiplayerLoses;
  m.timeStartedCollectingPoints = r.timeStartedCollectingPoints;
  m.countryPoints = r.countryPoints;
  m.rankingsScore = r.rankingsScore;
  m.competitionStart = r.competitionStart;
  m.competitionEnd = r.competitionEnd;
  m.usedCourt = r.usedCourt;
  m.usedLook = r.usedLook;
  m.usedCameraView = r.usedCameraView;
  m.skillPoints = r.skillPoints;
  m.name = r.name;
  m.flag = r.flag;
  m.lastTimeTookEnergy = r.lastTimeTookEnergy;
  m.energy = r.energy;
  m.energyDrinkCount = r.energyDrinkCount;
  m.energyDrinkGiven = r.energyDrinkGiven;
  m.version = r.version;
  m.eloRating = r.eloRating;
  m.idNum = r.idNum;
  m.timeToNextDailyCoins = r.timeToNextDailyCoins;
  m.DailyCoinsCount = r.DailyCoinsCount;
  m.practiceModeGamesPlayed = r.practiceModeGamesPlayed;
  m.x01ModeGamesPlayed = r.x01ModeGamesPlayed;
  m.aroundTheClockGamesPlayed = r.aroundTheClockGamesPlayed;
  m.aiGamesPlayed = r.aiGamesPlayed;
  m.passAndPlayGamesPlayed = r.passAndPlayGamesPlayed;
  m.pid = r.pid;
  // The local values.
  m.lastBallsDelivery = l.lastBallsDelivery;
  m.purchases = l.purchases;
  m.notificationsOff = l.notificationsOff;
  m.coinsSinceLastSync = l.coinsSinceLastSync;
  m.dollarsSinceLastSync = l.dollarsSinceLastSync;
  m.gamesWonSinceLastSync = l.gamesWonSinceLastSync;
  // The remote's list when it has elements, else the local one.
  m.skills = Rule::ResolveConflictTakeRemoteListIfNotEmpty(r.skills, l.skills);
  m.trainings = Rule::ResolveConflictTakeRemoteListIfNotEmpty(r.trainings, l.trainings);
  m.trainingsCooldown = Rule::ResolveConflictTakeRemoteListIfNotEmpty(r.trainingsCooldown, l.trainingsCooldown);
  m.trainingsToDisplay = Rule::ResolveConflictTakeRemoteListIfNotEmpty(r.trainingsToDisplay, l.trainingsToDisplay);
  m.look = Rule::ResolveConflictTakeRemoteListIfNotEmpty(r.look, l.look);
  m.multiplayerMessages = Rule::ResolveConflictTakeRemoteListIfNotEmpty(r.multiplayerMessages, l.multiplayerMessages);
  m.timeToNextFreeCoins = Rule::ResolveConflictTakeMax(r.timeToNextFreeCoins, l.timeToNextFreeCoins);
  // The server's count plus what changed here since the last sync.
  m.coins = std::max(0, r.coins + l.coinsSinceLastSync);
  m.zarboDollars = std::max(0, r.zarboDollars + l.dollarsSinceLastSync);
  m.gamesWon = r.gamesWon + l.gamesWonSinceLastSync;
  return m;
}

std::optional<CloudSyncData::CloudSyncFile> ProtoModelExtensions::GetFile(const std::optional<CloudSyncData>& request,
                                                                          const std::string& key) {
  if (!request) return std::nullopt;
  auto it = std::find_if(request->files.begin(), request->files.end(),
                         [&](const CloudSyncData::CloudSyncFile& file) { return file.key == key; });
  if (it == request->files.end()) return std::nullopt;
  return *it;
}

template <class T>
bool ProtoModelExtensions::ServerRecord(ZbCloudSyncFileIOSync& sync, const std::string& fileKey,
                                        std::optional<T>& remote) {
  const auto bytes = sync.GetServerBytes(fileKey);
  return bytes && ProtoIO::LoadFromByteStream(*bytes, remote);
}

template bool ProtoModelExtensions::ServerRecord(ZbCloudSyncFileIOSync&, const std::string&,
                                                 std::optional<PlayerModel>&);
template bool ProtoModelExtensions::ServerRecord(ZbCloudSyncFileIOSync&, const std::string&, std::optional<LeagueDAO>&);
template bool ProtoModelExtensions::ServerRecord(ZbCloudSyncFileIOSync&, const std::string&,
                                                 std::optional<TournamentDAO>&);
template bool ProtoModelExtensions::ServerRecord(ZbCloudSyncFileIOSync&, const std::string&,
                                                 std::optional<TournamentScoreDAO>&);
template bool ProtoModelExtensions::ServerRecord(ZbCloudSyncFileIOSync&, const std::string&,
                                                 std::optional<OwnedItemsDAO>&);
template bool ProtoModelExtensions::ServerRecord(ZbCloudSyncFileIOSync&, const std::string&, std::optional<CarrerDAO>&);
template bool ProtoModelExtensions::ServerRecord(ZbCloudSyncFileIOSync&, const std::string&,
                                                 std::optional<AchivementsDAO>&);
template bool ProtoModelExtensions::ServerRecord(ZbCloudSyncFileIOSync&, const std::string&, std::optional<CareerDAO>&);
