#include "save/records/LeagueRecords.h"

#include "save/records/RecordDescriptor.h"

const RecordDescriptor<CarrerStageDAO>& CarrerStageDAO::Descriptor() {
  static const RecordDescriptor<CarrerStageDAO> d("ProtoModels.CarrerStageDAO",
                                                  {
                                                      Field(1, "name", &CarrerStageDAO::name),
                                                      Field(2, "stars", &CarrerStageDAO::stars),
                                                      Field(3, "bestScore", &CarrerStageDAO::bestScore),
                                                      Field(4, "timesPlayed", &CarrerStageDAO::timesPlayed),
                                                  });
  return d;
}

const RecordDescriptor<CarrerDAO>& CarrerDAO::Descriptor() {
  static const RecordDescriptor<CarrerDAO> d("ProtoModels.CarrerDAO", {
                                                                          Field(1, "stages", &CarrerDAO::stages),
                                                                          Field(2, "flag", &CarrerDAO::flag),
                                                                          Field(3, "name", &CarrerDAO::name),
                                                                      });
  return d;
}

const RecordDescriptor<LeagueMemberDAO>& LeagueMemberDAO::Descriptor() {
  static const RecordDescriptor<LeagueMemberDAO> d("ProtoModels.LeagueMemberDAO",
                                                   {
                                                       Field(1, "name", &LeagueMemberDAO::name),
                                                       Field(2, "isHuman", &LeagueMemberDAO::isHuman),
                                                       Field(3, "flag", &LeagueMemberDAO::flag),
                                                       Field(4, "wins", &LeagueMemberDAO::wins),
                                                       Field(5, "points", &LeagueMemberDAO::points),
                                                       Field(6, "difficulty", &LeagueMemberDAO::difficulty),
                                                       Field(7, "prevRank", &LeagueMemberDAO::prevRank),
                                                   });
  return d;
}

const RecordDescriptor<LeagueDAO>& LeagueDAO::Descriptor() {
  static const RecordDescriptor<LeagueDAO> d("ProtoModels.LeagueDAO",
                                             {
                                                 Field(1, "participants", &LeagueDAO::participants),
                                                 Field(2, "machesPlayed", &LeagueDAO::machesPlayed),
                                                 Field(3, "nextMatchActiveTime", &LeagueDAO::nextMatchActiveTime),
                                                 Field(4, "creationTime", &LeagueDAO::creationTime),
                                                 Field(5, "leagueLevel", &LeagueDAO::leagueLevel),
                                             });
  return d;
}

const RecordDescriptor<TournamentDAO>& TournamentDAO::Descriptor() {
  static const RecordDescriptor<TournamentDAO> d("ProtoModels.TournamentDAO",
                                                 {
                                                     Field(1, "participants", &TournamentDAO::participants),
                                                     Field(2, "machesPlayed", &TournamentDAO::machesPlayed),
                                                     Field(3, "tournamentType", &TournamentDAO::tournamentType),
                                                     Field(4, "stage", &TournamentDAO::stage),
                                                     Field(5, "semiName", &TournamentDAO::semiName),
                                                     Field(6, "quarterName", &TournamentDAO::quarterName),
                                                     Field(7, "tirdPlaceName", &TournamentDAO::tirdPlaceName),
                                                     Field(8, "finalsName", &TournamentDAO::finalsName),
                                                     Field(9, "buttonName", &TournamentDAO::buttonName),
                                                 });
  return d;
}

const RecordDescriptor<ScoreDAO>& ScoreDAO::Descriptor() {
  static const RecordDescriptor<ScoreDAO> d("ProtoModels.ScoreDAO",
                                            {
                                                Field(1, "tournamentType", &ScoreDAO::tournamentType),
                                                Field(2, "gold", &ScoreDAO::gold),
                                                Field(3, "silver", &ScoreDAO::silver),
                                                Field(4, "bronze", &ScoreDAO::bronze),
                                            });
  return d;
}

const RecordDescriptor<TournamentScoreDAO>& TournamentScoreDAO::Descriptor() {
  static const RecordDescriptor<TournamentScoreDAO> d("ProtoModels.TournamentScoreDAO",
                                                      {
                                                          Field(1, "participants", &TournamentScoreDAO::participants),
                                                      });
  return d;
}
