/*
 * Keeps the list of recent online opponents in memory and on disk, and answers whether one was met
 * within a time window. Init must run first to fill the model; the queries then only read it, and
 * OnGamePlayed prunes, updates and saves it. Stale entries may therefore stay in the list, which
 * is why IsGamePlayed tests the time as well as the id.
 */
#include "multiplayer/lobby/PlayedGamesManager.h"

#include <algorithm>

#include "engine/WallClock.h"
#include "save/store/ProtoIO.h"
#include "save/store/ZbFileIO.h"

void PlayedGamesManager::Init() {
  std::optional<PlayedGamesTracker> loaded;
  if (ProtoIO::LoadFromFile(kFileName, ZbFileIO::instance(), loaded) && loaded) {
    model = std::move(*loaded);
    return;
  }
  // Must come before the save below, which writes to the same file name.
  ProtoIO::KeepUnreadableFile(kFileName, ZbFileIO::instance());
  model = PlayedGamesTracker{};
  ProtoIO::SaveToFile(kFileName, ZbFileIO::instance(), model);
}

// 24LL makes the product 64-bit; a day of 100 ns ticks is 864,000,000,000, too large for 32 bits.
int64_t PlayedGamesManager::TimeSpanTillResetPlayedGame() { return 24LL * 3600 * engine::WallClock::kTicksPerSecond; }

bool PlayedGamesManager::IsTimeOk(const PlayedGame& game) const {
  return IsTimeOk(TimeSpanTillResetPlayedGame(), game);
}

bool PlayedGamesManager::IsTimeOk(int64_t maxTimeBeforePlayed, const PlayedGame& game) const {
  // The comparison is strict, so a game exactly one span old is already outside.
  return game.timePlayed + maxTimeBeforePlayed > engine::WallClock::UtcNowTicks();
}

bool PlayedGamesManager::IsGamePlayed(const std::string& playerId) const {
  return IsGamePlayed(playerId, TimeSpanTillResetPlayedGame());
}

bool PlayedGamesManager::IsGamePlayed(const std::string& playerId, int64_t maxTimeBeforePlayed) const {
  for (const PlayedGame& game : model.playedGames) {
    if (game.opponentId && *game.opponentId == playerId) return IsTimeOk(maxTimeBeforePlayed, game);
  }
  return false;
}

PlayedGamesManager::PlayedGame* PlayedGamesManager::GetGameForOpponentId(const std::string& opponentId) {
  if (opponentId.empty()) return nullptr;
  for (PlayedGame& game : model.playedGames) {
    if (game.opponentId && *game.opponentId == opponentId) return &game;
  }
  return nullptr;
}

void PlayedGamesManager::RemoveStaleGames(int64_t minTimeBeforeStale) {
  std::erase_if(model.playedGames, [&](const PlayedGame& game) { return !IsTimeOk(minTimeBeforeStale, game); });
}

void PlayedGamesManager::OnGamePlayed(const std::string& opponentId, MultiplayerRoomType room) {
  // Pruning comes before the lookup because erasing moves entries and would leave the pointer
  // dangling.
  RemoveStaleGames(TimeSpanTillResetPlayedGame());
  PlayedGame* game = GetGameForOpponentId(opponentId);
  if (game == nullptr) game = &model.playedGames.emplace_back();
  game->opponentId = opponentId;
  game->room = static_cast<int32_t>(room);
  game->timePlayed = engine::WallClock::UtcNowTicks();
  Save();
}

bool PlayedGamesManager::Save() { return ProtoIO::SaveToFileCloudSync(kFileName, model); }
