#include "save/records/TournamentCareerDAO.h"

#include "save/records/RecordDescriptor.h"

using GenericEventStats = TournamentCareerDAO::GenericEventStats;
using NamedEventPerformance = TournamentCareerDAO::NamedEventPerformance;
using ActiveSeasonInterval = TournamentCareerDAO::ActiveSeasonInterval;
using ActiveEvent = TournamentCareerDAO::ActiveSeasonInterval::ActiveEvent;

const RecordDescriptor<GenericEventStats>& GenericEventStats::Descriptor() {
  static const RecordDescriptor<GenericEventStats> d("ProtoModels.TournamentCareerDAO.GenericEventStats",
                                                     {
                                                         Field(1, "eventId", &GenericEventStats::eventId),
                                                         Field(2, "timesPlayed", &GenericEventStats::timesPlayed),
                                                         Field(3, "numberOfWins", &GenericEventStats::numberOfWins),
                                                         Field(4, "numberOfLosses", &GenericEventStats::numberOfLosses),
                                                     });
  return d;
}

const RecordDescriptor<NamedEventPerformance>& NamedEventPerformance::Descriptor() {
  static const RecordDescriptor<NamedEventPerformance> d(
      "ProtoModels.TournamentCareerDAO.NamedEventPerformance",
      {
          Field(1, "namedEventId", &NamedEventPerformance::namedEventId),
          Field(2, "score", &NamedEventPerformance::score),
      });
  return d;
}

const RecordDescriptor<ActiveEvent>& ActiveEvent::Descriptor() {
  static const RecordDescriptor<ActiveEvent> d("ProtoModels.TournamentCareerDAO.ActiveSeasonInterval.ActiveEvent",
                                               {
                                                   Field(1, "eventInfo", &ActiveEvent::eventInfo),
                                                   Field(2, "isStarted", &ActiveEvent::isStarted),
                                                   Field(3, "isFinished", &ActiveEvent::isFinished),
                                                   Field(4, "stageIndex", &ActiveEvent::stageIndex),
                                               });
  return d;
}

const RecordDescriptor<ActiveSeasonInterval>& ActiveSeasonInterval::Descriptor() {
  static const RecordDescriptor<ActiveSeasonInterval> d(
      "ProtoModels.TournamentCareerDAO.ActiveSeasonInterval",
      {
          Field(1, "seasonId", &ActiveSeasonInterval::seasonId),
          Field(2, "seasonIntervalId", &ActiveSeasonInterval::seasonIntervalId),
          Field(3, "currentEvents", &ActiveSeasonInterval::currentEvents),
      });
  return d;
}

const RecordDescriptor<TournamentCareerDAO>& TournamentCareerDAO::Descriptor() {
  static const RecordDescriptor<TournamentCareerDAO> d(
      "ProtoModels.TournamentCareerDAO",
      {
          Field(1, "genericTournamentStats", &TournamentCareerDAO::genericTournamentStats),
          Field(2, "namedTournamentPerformances", &TournamentCareerDAO::namedTournamentPerformances),
          Field(3, "activeSeasonInterval", &TournamentCareerDAO::activeSeasonInterval),
      });
  return d;
}
