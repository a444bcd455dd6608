#include "save/records/CityRecords.h"

#include "save/records/RecordDescriptor.h"

const RecordDescriptor<CitiesData::CityPlayerData>& CitiesData::CityPlayerData::Descriptor() {
  static const RecordDescriptor<CitiesData::CityPlayerData> d(
      "ProtoModels.CitiesData.CityPlayerData",
      {
          Field(1, "id", &CitiesData::CityPlayerData::id),
          Field(2, "timesPlayed", &CitiesData::CityPlayerData::timesPlayed),
          Field(3, "timesWon", &CitiesData::CityPlayerData::timesWon),
          Field(4, "challengesWon", &CitiesData::CityPlayerData::challengesWon),
          Field(5, "isShownWinStory", &CitiesData::CityPlayerData::isShownWinStory),
      });
  return d;
}

const RecordDescriptor<CitiesData::CityData>& CitiesData::CityData::Descriptor() {
  static const RecordDescriptor<CitiesData::CityData> d("ProtoModels.CitiesData.CityData",
                                                        {
                                                            Field(1, "id", &CitiesData::CityData::id),
                                                            Field(2, "numWon", &CitiesData::CityData::numWon),
                                                            Field(4, "playersData", &CitiesData::CityData::playersData),
                                                        });
  return d;
}

const RecordDescriptor<CitiesData>& CitiesData::Descriptor() {
  static const RecordDescriptor<CitiesData> d("ProtoModels.CitiesData", {
                                                                            Field(1, "cities", &CitiesData::cities),
                                                                        });
  return d;
}

const RecordDescriptor<CityBossesData::CityBossPlayerData>& CityBossesData::CityBossPlayerData::Descriptor() {
  static const RecordDescriptor<CityBossesData::CityBossPlayerData> d(
      "ProtoModels.CityBossesData.CityBossPlayerData",
      {
          Field(1, "id", &CityBossesData::CityBossPlayerData::id),
          Field(2, "timesPlayed", &CityBossesData::CityBossPlayerData::timesPlayed),
          Field(3, "timesWon", &CityBossesData::CityBossPlayerData::timesWon),
          Field(4, "challengesWon", &CityBossesData::CityBossPlayerData::challengesWon),
      });
  return d;
}

const RecordDescriptor<CityBossesData::CityBossData>& CityBossesData::CityBossData::Descriptor() {
  static const RecordDescriptor<CityBossesData::CityBossData> d(
      "ProtoModels.CityBossesData.CityBossData",
      {
          Field(1, "id", &CityBossesData::CityBossData::id),
          Field(2, "timesPlayed", &CityBossesData::CityBossData::timesPlayed),
          Field(3, "timesWon", &CityBossesData::CityBossData::timesWon),
          Field(4, "playersData", &CityBossesData::CityBossData::playersData),
      });
  return d;
}

const RecordDescriptor<CityBossesData>& CityBossesData::Descriptor() {
  static const RecordDescriptor<CityBossesData> d("ProtoModels.CityBossesData",
                                                  {
                                                      Field(1, "bosses", &CityBossesData::bosses),
                                                  });
  return d;
}
