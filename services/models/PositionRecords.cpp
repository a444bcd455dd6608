#include "services/models/PositionRecords.h"

#include "save/records/RecordDescriptor.h"

using Standing = PlayerPositions::PlayerPosition;

const RecordDescriptor<Standing::LeadPosition>& Standing::LeadPosition::Descriptor() {
  static const RecordDescriptor<Standing::LeadPosition> d(
      "ProtoModels.PlayerPositions.PlayerPosition.LeadPosition",
      {
          Field(1, "leadName", &Standing::LeadPosition::leadName),
          Field(2, "prize", &Standing::LeadPosition::prize),
          Field(4, "leaderboardIndex", &Standing::LeadPosition::leaderboardIndex),
          Field(5, "totalInLead", &Standing::LeadPosition::totalInLead),
      },
      &Standing::LeadPosition::extensions);
  return d;
}

const RecordDescriptor<Standing>& Standing::Descriptor() {
  static const RecordDescriptor<Standing> d("ProtoModels.PlayerPositions.PlayerPosition",
                                            {
                                                Field(1, "name", &Standing::name),
                                                Field(2, "playerId", &Standing::playerId),
                                                Field(3, "stars", &Standing::stars),
                                                Field(4, "country", &Standing::country),
                                                Field(5, "imageUrl", &Standing::imageUrl),
                                                Field(6, "score", &Standing::score),
                                                Field(7, "leadPositions", &Standing::leadPositions),
                                            },
                                            &Standing::extensions);
  return d;
}

const RecordDescriptor<PlayerPositions>& PlayerPositions::Descriptor() {
  static const RecordDescriptor<PlayerPositions> d(
      "ProtoModels.PlayerPositions", {Field(1, "players", &PlayerPositions::players)}, &PlayerPositions::extensions);
  return d;
}

const RecordDescriptor<Position::PositionDataValue>& Position::PositionDataValue::Descriptor() {
  static const RecordDescriptor<Position::PositionDataValue> d(
      "ProtoModels.Position.PositionDataValue",
      {
          Field(1, "name", &Position::PositionDataValue::name),
          Field(2, "value", &Position::PositionDataValue::value),
      },
      &Position::PositionDataValue::extensions);
  return d;
}

const RecordDescriptor<Position::positionData>& Position::positionData::Descriptor() {
  static const RecordDescriptor<Position::positionData> d("ProtoModels.Position.positionData",
                                                          {
                                                              Field(1, "name", &Position::positionData::name),
                                                              Field(2, "value", &Position::positionData::value),
                                                              Field(3, "type", &Position::positionData::type),
                                                              Field(4, "index", &Position::positionData::index),
                                                              Field(5, "group", &Position::positionData::group),
                                                              Field(6, "platform", &Position::positionData::platform),
                                                          },
                                                          &Position::positionData::extensions);
  return d;
}

const RecordDescriptor<Position>& Position::Descriptor() {
  static const RecordDescriptor<Position> d("ProtoModels.Position",
                                            {
                                                Field(1, "position_id", &Position::position_id),
                                                Field(2, "data", &Position::data),
                                                Field(3, "app", &Position::app),
                                                Field(4, "name", &Position::name),
                                            },
                                            &Position::extensions);
  return d;
}

const RecordDescriptor<Positions>& Positions::Descriptor() {
  static const RecordDescriptor<Positions> d("ProtoModels.Positions",
                                             {
                                                 Field(1, "serverTimeTimestamp", &Positions::serverTimeTimestamp),
                                                 Field(2, "position", &Positions::position),
                                                 Field(3, "pid", &Positions::pid),
                                             },
                                             &Positions::extensions);
  return d;
}
