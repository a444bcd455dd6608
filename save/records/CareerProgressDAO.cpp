#include "save/records/CareerProgressDAO.h"

#include "save/records/RecordDescriptor.h"

using SubStage = CareerProgressDAO::SubStage;
using Score = CareerProgressDAO::SubStage::Score;
using Stage = CareerProgressDAO::Stage;

const RecordDescriptor<PlayerProgressScoreDAO>& PlayerProgressScoreDAO::Descriptor() {
  static const RecordDescriptor<PlayerProgressScoreDAO> d(
      "ProtoModels.PlayerProgressScoreDAO", {
                                                Field(1, "playedGames", &PlayerProgressScoreDAO::playedGames),
                                                Field(2, "wonGames", &PlayerProgressScoreDAO::wonGames),
                                                Field(3, "maxBreak", &PlayerProgressScoreDAO::maxBreak),
                                            });
  return d;
}

const RecordDescriptor<Score>& Score::Descriptor() {
  static const RecordDescriptor<Score> d("ProtoModels.CareerProgressDAO.SubStage.Score",
                                         {
                                             Field(1, "score1", &Score::score1),
                                             Field(2, "score2", &Score::score2),
                                         });
  return d;
}

const RecordDescriptor<SubStage>& SubStage::Descriptor() {
  static const RecordDescriptor<SubStage> d("ProtoModels.CareerProgressDAO.SubStage",
                                            {
                                                Field(1, "playerScore", &SubStage::playerScore),
                                                Field(2, "opponentScore", &SubStage::opponentScore),
                                                Field(3, "p1Score", &SubStage::p1Score),
                                            });
  return d;
}

const RecordDescriptor<Stage>& Stage::Descriptor() {
  static const RecordDescriptor<Stage> d("ProtoModels.CareerProgressDAO.Stage",
                                         {
                                             Field(1, "subStages", &Stage::subStages),
                                             Field(2, "name", &Stage::name),
                                             Field(3, "playedGames", &Stage::playedGames),
                                             Field(4, "wonGames", &Stage::wonGames),
                                             Field(5, "lastPlayedTime", &Stage::lastPlayedTime),
                                             Field(6, "maxWonGames", &Stage::maxWonGames),
                                         });
  return d;
}

const RecordDescriptor<CareerProgressDAO>& CareerProgressDAO::Descriptor() {
  static const RecordDescriptor<CareerProgressDAO> d("ProtoModels.CareerProgressDAO",
                                                     {
                                                         Field(1, "stageProgress", &CareerProgressDAO::stageProgress),
                                                     });
  return d;
}
