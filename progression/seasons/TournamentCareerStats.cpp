#include "progression/seasons/TournamentCareerStats.h"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/Log.h"
#include "save/records/TournamentCareerDAO.h"
#include "save/store/ProtoIO.h"
#include "save/store/ZbFileIO.h"

TournamentCareerStats::TournamentCareerStats() { ReloadModel(); }

TournamentCareerStats::~TournamentCareerStats() = default;

void TournamentCareerStats::ReloadModel() {
  ZbFileIO& store = ZbFileIO::instance();
  std::optional<TournamentCareerDAO> loaded;
  if (!ProtoIO::LoadFromFile(kFileName, store, loaded)) {
    engine::Log::Info("creating TournamentCareerDAO");
    ProtoIO::KeepUnreadableFile(kFileName, store);
    loaded = GetTournamentCareerStart();
    ProtoIO::SaveToFile(kFileName, store, *loaded);
  }
  record_ = std::make_unique<TournamentCareerDAO>(std::move(*loaded));
}

void TournamentCareerStats::Save() { ProtoIO::SaveToFileCloudSync(kFileName, *record_); }

TournamentCareerDAO TournamentCareerStats::GetTournamentCareerStart() const {
  TournamentCareerDAO start;
  // The season definitions are not part of this build yet: the first interval is the empty one.
  start.activeSeasonInterval.emplace();
  return start;
}

TournamentCareerStats::ActiveEvent TournamentCareerStats::CreateNewEventEntryForType(
    SeasonDefinitions::NamedEventId eventId) {
  ActiveEvent entry;
  entry.eventInfo.emplace();
  entry.eventInfo->namedEventId = static_cast<int32_t>(eventId);
  return entry;
}

TournamentCareerStats::ActiveEvent* TournamentCareerStats::GetActiveEvent(SeasonDefinitions::NamedEventId eventId) {
  if (!record_->activeSeasonInterval) return nullptr;
  for (ActiveEvent& entry : record_->activeSeasonInterval->currentEvents) {
    // An entry saved without its key belongs to no event.
    if (entry.eventInfo && entry.eventInfo->namedEventId == static_cast<int32_t>(eventId)) return &entry;
  }
  return nullptr;
}

TournamentCareerStats::GenericEventStats& TournamentCareerStats::GetGenericEventStats(
    Events::EventDefinitionId eventId) {
  const auto id = static_cast<int32_t>(eventId);
  for (GenericEventStats& stats : record_->genericTournamentStats) {
    if (stats.eventId == id) return stats;
  }
  GenericEventStats& added = record_->genericTournamentStats.emplace_back();
  added.eventId = id;
  return added;
}

void TournamentCareerStats::UpdateStatsForNamedEventRecord(SeasonDefinitions::NamedEventId eventId, EventScore score) {
  const auto id = static_cast<int32_t>(eventId);
  auto& list = record_->namedTournamentPerformances;
  auto it = std::find_if(list.begin(), list.end(), [id](const auto& entry) { return entry.namedEventId == id; });
  if (it == list.end()) {
    it = list.emplace(list.end());
    it->namedEventId = id;
  }
  it->score = std::max(it->score, static_cast<int32_t>(score));
}

void TournamentCareerStats::ReportGameStarted(const SeasonDefinitions::SeasonEvent& seasonEvent) {
  ++GetGenericEventStats(seasonEvent.eventDefinitionId).timesPlayed;
  Save();
}

bool TournamentCareerStats::AdvanceActiveEvent(const SeasonDefinitions::SeasonEvent& seasonEvent, EventScore score,
                                               bool isWin) {
  const Events::EventDefinition* definition = seasonEvent.GetEvent();
  if (definition == nullptr) {
    engine::Log::Error("Season event " + std::to_string(static_cast<int>(seasonEvent.namedEventId)) +
                       " not recorded: no event definition " +
                       std::to_string(static_cast<int>(seasonEvent.eventDefinitionId)));
    return false;
  }
  ActiveEvent* entry = GetActiveEvent(seasonEvent.namedEventId);
  if (entry == nullptr) {
    if (!record_->activeSeasonInterval) record_->activeSeasonInterval.emplace();
    entry = &record_->activeSeasonInterval->currentEvents.emplace_back(
        CreateNewEventEntryForType(seasonEvent.namedEventId));
  }
  const int stages = static_cast<int>(definition->tournamentStages.size());
  entry->stageIndex = std::clamp(entry->stageIndex + (isWin ? 1 : 0), 0, stages);
  entry->isStarted = true;
  entry->isFinished = !(isWin && entry->stageIndex < stages);
  entry->eventInfo->score = static_cast<int32_t>(score);
  if (entry->isFinished) {
    GenericEventStats& stats = GetGenericEventStats(seasonEvent.eventDefinitionId);
    if (isWin) ++stats.numberOfWins;
    UpdateStatsForNamedEventRecord(seasonEvent.namedEventId, score);
  }
  Save();
  return true;
}
