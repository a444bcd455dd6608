#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/Singleton.h"
#include "match/setup/MultiplayerRoomType.h"
#include "save/records/SmallProgressRecords.h"

// The online opponents met in a paid room during the last day, kept in "mp.bytes".
// Time spans are in wall-clock ticks (100 ns).
class PlayedGamesManager : public SingletonInit<PlayedGamesManager> {
 public:
  using PlayedGame = PlayedGamesTracker::PlayedGame;

  static constexpr const char* kFileName = "mp.bytes";

  PlayedGamesManager() = default;

  // Reads "mp.bytes"; a missing or unreadable file is replaced by an empty record at once (an
  // unreadable one is kept aside first).
  void Init() override;

  static int64_t TimeSpanTillResetPlayedGame();
  // The game lies within the window (one day unless given) before now.
  bool IsTimeOk(const PlayedGame& game) const;
  bool IsTimeOk(int64_t maxTimeBeforePlayed, const PlayedGame& game) const;
  // Decided by the first entry of that opponent.
  bool IsGamePlayed(const std::string& playerId) const;
  bool IsGamePlayed(const std::string& playerId, int64_t maxTimeBeforePlayed) const;
  // The first entry of that opponent; null for an empty id or none.
  PlayedGame* GetGameForOpponentId(const std::string& opponentId);
  void RemoveStaleGames(int64_t minTimeBeforeStale);
  // Drops entries older than the window, then records (or moves forward) the opponent's game
  // and saves.
  void OnGamePlayed(const std::string& opponentId, MultiplayerRoomType room);
  bool Save();

  PlayedGamesTracker model;
};
