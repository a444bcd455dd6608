#pragma once

#include <optional>
#include <string>

#include "core/Singleton.h"
#include "save/records/CareerProgressDAO.h"
#include "save/records/CareerScoreDAO.h"

// The player's career progress: the best stars of every career stage and skill item ("SI-" + the
// item's id) in the score record, the runs through the stages' sub-stages in the progress record,
// and the furthest stage opened. Changes are made to the records in memory and reach the files
// through Save.
class PlayerCareer : public SingletonInit<PlayerCareer> {
 public:
  static constexpr const char* scoreFilename = "cs.bytes";
  static constexpr const char* progressFilename = "pg.bytes";
  // The score file's name; nothing reads it.
  static constexpr const char* careerProgressFilename = scoreFilename;

  // The run through one stage's sub-stages. It names its stage and finds the record anew on every
  // use, so it stays valid while other lookups add records (after ReloadModels it is the reloaded
  // record of that name).
  class StageProgress {
   public:
    explicit StageProgress(std::string name) : name_(std::move(name)) {}

    CareerProgressDAO::Stage& stage() const;
    // The current run has a sub-stage lost.
    bool isLost() const;
    // Starts the run again: counters and this run's stars to 0 (best stars, the most won and the
    // time stamp stay), then saves.
    void Reset();
    // Makes the run point at an existing sub-stage and never be lost, then saves.
    // `subStageCount`: the stage's number of sub-stages, none when there is no definition.
    void MakeSane(std::optional<int> subStageCount);
    // Sub-stage `index`, the list grown with empty entries up to it. Valid until the list grows.
    CareerProgressDAO::SubStage& GetSubStageProgress(int index);

    bool IsActive(int index) const { return index == stage().wonGames; }
    bool IsLocked(int index) const { return stage().wonGames < index; }
    bool IsPassed(int index) const { return index < stage().wonGames; }
    bool IsMaxWon(int index) const { return index == stage().maxWonGames; }
    bool IsWon(int substageCount) const { return stage().wonGames >= substageCount; }

   private:
    std::string name_;
  };

  PlayerCareer(const PlayerCareer&) = delete;
  PlayerCareer& operator=(const PlayerCareer&) = delete;

  // Reads both records from the local store again; a missing or unreadable file gives a new
  // empty record in memory (nothing is written).
  void ReloadModels();
  // Writes the score record, then the progress record, through the cloud-marked store; a failed
  // write is not reported.
  void Save();

  // The first score of that name, appended (0 stars) when there is none; does not save. Valid
  // until the list grows.
  CareerScoreDAO::StageScore& GetStageScore(const std::string& name);
  // The run of the stage of that name, its record appended when there is none; does not save.
  StageProgress GetStageProgress(const std::string& name);

  // The sum of the stars of every stage score, skill items and stages no longer authored
  // included.
  int TotalNumberOfStars() const;

  CareerScoreDAO scoreDAO;
  CareerProgressDAO progressDAO;
  // Index of the furthest career stage open to the player; 0 in a new career. The score record's member.
  int& maxStageReached = scoreDAO.maxStageReached;

 private:
  friend class SingletonInit<PlayerCareer>;
  PlayerCareer() = default;
  void Init() override { ReloadModels(); }

  CareerProgressDAO::Stage& FindOrAddStage(const std::string& name);
};
