#pragma once

#include "core/Singleton.h"
#include "save/records/CareerScoreDAO.h"

// The player's career progress: the best stars of every career stage and skill item, read from
// the career score file, and the furthest stage opened.
class PlayerCareer : public SingletonInit<PlayerCareer> {
 public:
  static constexpr const char* scoreFilename = "cs.bytes";

  PlayerCareer(const PlayerCareer&) = delete;
  PlayerCareer& operator=(const PlayerCareer&) = delete;

  // Reads the score record from the local store again; a missing or unreadable file gives a new
  // empty record in memory (nothing is written).
  void ReloadModels();

  // The sum of the stars of every stage score, skill items and stages no longer authored
  // included.
  int TotalNumberOfStars() const;

  CareerScoreDAO scoreDAO;
  // Index of the furthest career stage opened; 0 in a new career. The score record's member.
  int& maxStageReached = scoreDAO.maxStageReached;

 private:
  friend class SingletonInit<PlayerCareer>;
  PlayerCareer() = default;
  void Init() override { ReloadModels(); }
};
