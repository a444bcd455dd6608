#pragma once

// Older progress formats: a career of named stages (the type names are spelled so), a league, a
// knockout tournament and medal counts. No file holds them; they stay encodable for the save
// merge rules. Plain records: every member starts at 0, false or none, and unknown members are
// dropped.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "save/records/ProtoRecord.h"

struct CarrerStageDAO {
  std::optional<std::string> name;
  int32_t stars = 0;
  int32_t bestScore = 0;
  int32_t timesPlayed = 0;

  bool operator==(const CarrerStageDAO&) const = default;
  static const RecordDescriptor<CarrerStageDAO>& Descriptor();
};

struct CarrerDAO {
  std::vector<CarrerStageDAO> stages;
  int32_t flag = 0;
  std::optional<std::string> name;

  bool operator==(const CarrerDAO&) const = default;
  static const RecordDescriptor<CarrerDAO>& Descriptor();
};

// A member of a league or a participant of a tournament.
struct LeagueMemberDAO {
  std::optional<std::string> name;
  bool isHuman = false;
  int32_t flag = 0;
  int32_t wins = 0;
  int32_t points = 0;
  int32_t difficulty = 0;
  int32_t prevRank = 0;

  bool operator==(const LeagueMemberDAO&) const = default;
  static const RecordDescriptor<LeagueMemberDAO>& Descriptor();
};

struct LeagueDAO {
  std::vector<LeagueMemberDAO> participants;
  int32_t machesPlayed = 0;
  int64_t nextMatchActiveTime = 0;
  int64_t creationTime = 0;
  int32_t leagueLevel = 0;

  bool operator==(const LeagueDAO&) const = default;
  static const RecordDescriptor<LeagueDAO>& Descriptor();
};

struct TournamentDAO {
  std::vector<LeagueMemberDAO> participants;
  int32_t machesPlayed = 0;
  int32_t tournamentType = 0;
  std::optional<std::string> stage;
  std::optional<std::string> semiName;
  std::optional<std::string> quarterName;
  std::optional<std::string> tirdPlaceName;
  std::optional<std::string> finalsName;
  std::optional<std::string> buttonName;

  bool operator==(const TournamentDAO&) const = default;
  static const RecordDescriptor<TournamentDAO>& Descriptor();
};

// Medals won in one kind of tournament.
struct ScoreDAO {
  int32_t tournamentType = 0;
  int32_t gold = 0;
  int32_t silver = 0;
  int32_t bronze = 0;

  bool operator==(const ScoreDAO&) const = default;
  static const RecordDescriptor<ScoreDAO>& Descriptor();
};

struct TournamentScoreDAO {
  std::vector<ScoreDAO> participants;

  bool operator==(const TournamentScoreDAO&) const = default;
  static const RecordDescriptor<TournamentScoreDAO>& Descriptor();
};
