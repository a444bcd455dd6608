#include "save/records/CareerDAO.h"

#include "save/records/RecordDescriptor.h"

const RecordDescriptor<GameScoreDAO>& GameScoreDAO::Descriptor() {
  static const RecordDescriptor<GameScoreDAO> d("ProtoModels.GameScoreDAO",
                                                {
                                                    Field(1, "player1Pts", &GameScoreDAO::player1Pts),
                                                    Field(2, "player1Games", &GameScoreDAO::player1Games),
                                                    Field(3, "player2Pts", &GameScoreDAO::player2Pts),
                                                    Field(4, "player2Games", &GameScoreDAO::player2Games),
                                                });
  return d;
}

const RecordDescriptor<CareerGroupStageDAO>& CareerGroupStageDAO::Descriptor() {
  static const RecordDescriptor<CareerGroupStageDAO> d("ProtoModels.CareerGroupStageDAO",
                                                       {
                                                           Field(1, "timesPlayed", &CareerGroupStageDAO::timesPlayed),
                                                           Field(2, "stars", &CareerGroupStageDAO::stars),
                                                       });
  return d;
}

const RecordDescriptor<CareerGroupDAO>& CareerGroupDAO::Descriptor() {
  static const RecordDescriptor<CareerGroupDAO> d("ProtoModels.CareerGroupDAO",
                                                  {
                                                      Field(1, "playedGames", &CareerGroupDAO::playedGames),
                                                      Field(2, "wonGames", &CareerGroupDAO::wonGames),
                                                      Field(3, "bestWonGames", &CareerGroupDAO::bestWonGames),
                                                      Field(4, "timesWon", &CareerGroupDAO::timesWon),
                                                      Field(5, "startWaitTime", &CareerGroupDAO::startWaitTime),
                                                      Field(6, "waitDuration", &CareerGroupDAO::waitDuration),
                                                      Field(7, "scores", &CareerGroupDAO::scores),
                                                      Field(8, "bestScores", &CareerGroupDAO::bestScores),
                                                      Field(9, "id", &CareerGroupDAO::id),
                                                      Field(10, "isActive", &CareerGroupDAO::isActive),
                                                      Field(11, "stages", &CareerGroupDAO::stages),
                                                  });
  return d;
}

const RecordDescriptor<CareerDAO>& CareerDAO::Descriptor() {
  static const RecordDescriptor<CareerDAO> d("ProtoModels.CareerDAO", {
                                                                          Field(1, "groups", &CareerDAO::groups),
                                                                      });
  return d;
}
