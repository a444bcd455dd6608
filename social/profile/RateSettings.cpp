/*
 * Decides when the player may be asked for a rating, by comparing the counters of one saved record
 * with the asset's thresholds. The event methods change the record through Model() and save at
 * once, while ShouldShowRate only reads it. Showing the dialog zeroes both counters, so the
 * thresholds count from the last showing.
 */
#include "social/profile/RateSettings.h"

#include <nlohmann/json.hpp>

#include "engine/JsonFields.h"
#include "engine/Log.h"
#include "engine/WallClock.h"
#include "save/store/ProtoIO.h"

// Both counts must reach their thresholds. With the defaults 5 and -1, a record of 5 games and 0
// stages passes, and one of 4 games fails whatever its stages.
bool RateSettings::SettingsBeforeAsk::ShouldShowRate(const AppRateDAO& record) const {
  return record.playerGamesSinceLastRate >= gamesPlayedBeforeAsk &&
         record.stagesPassedSinceLastRate >= stagesPassedBeforeAsk;
}

void RateSettings::Init() { ReloadModel(); }

void RateSettings::ReloadModel() {
  std::optional<AppRateDAO> loaded;
  // A load can report success and still leave the optional empty, so both are tested. Afterwards
  // the model holds a value, which the dereference in Model() relies on.
  if (!ProtoIO::LoadFromFileCloudSync(RateFilename, loaded) || !loaded) loaded = AppRateDAO{};
  model = std::move(loaded);
}

void RateSettings::Save() {
  if (!ProtoIO::SaveToFileCloudSync(RateFilename, Model())) engine::Log::Error("Saving rd.bytes failed");
}

// Loads on first use, so the event methods also work before Init has run.
AppRateDAO& RateSettings::Model() {
  if (!model) ReloadModel();
  return *model;
}

bool RateSettings::ShouldShowRate() {
  const AppRateDAO& record = Model();
  const bool shownBefore = record.timesRateShown >= 1;
  if (shownBefore && record.userRatedApp) return false;
  // With a limit of 3, the third showing is the last.
  if (maxAskTimes >= 1 && record.timesRateShown >= maxAskTimes) return false;
  // The first question has its own thresholds. After that the stored enjoyment answer chooses: one
  // showing and isUserEnjoying false gives askNotLike.
  const SettingsBeforeAsk& thresholds = !shownBefore ? askFirstTime : record.isUserEnjoying ? askAgain : askNotLike;
  return thresholds.ShouldShowRate(record);
}

void RateSettings::OnGameStarted() {
  Model().playerGamesSinceLastRate += 1;
  Save();
}

void RateSettings::OnStagePassed() {
  Model().stagesPassedSinceLastRate += 1;
  Save();
}

void RateSettings::OnRateDialogShown() {
  AppRateDAO& record = Model();
  record.timesRateShown += 1;
  record.timestampWhenAskedForRate = engine::WallClock::UtcNowTicks();
  record.playerGamesSinceLastRate = 0;
  record.stagesPassedSinceLastRate = 0;
  Save();
}

void RateSettings::OnUserEnjoying(bool enjoying) {
  engine::Log::Info(std::string("User enjoying ") + (enjoying ? "True" : "False"));
  Model().isUserEnjoying = enjoying;
  Save();
}

void RateSettings::OnUserRated() {
  engine::Log::Info("User rated");
  Model().userRatedApp = true;
  Save();
}

// The field table is built on the first call and reused. Its strings are the JSON keys, so
// renaming one breaks the match with existing data.
void from_json(const nlohmann::json& j, RateSettings::SettingsBeforeAsk& settings) {
  static const engine::json::Fields<RateSettings::SettingsBeforeAsk> fields =
      engine::json::Fields<RateSettings::SettingsBeforeAsk>()
          .Add("gamesPlayedBeforeAsk", &RateSettings::SettingsBeforeAsk::gamesPlayedBeforeAsk)
          .Add("stagesPassedBeforeAsk", &RateSettings::SettingsBeforeAsk::stagesPassedBeforeAsk);
  fields.Read(j, settings);
}

void from_json(const nlohmann::json& j, RateSettings& settings) {
  static const engine::json::Fields<RateSettings> fields = engine::json::Fields<RateSettings>()
                                                               .Add("askFirstTime", &RateSettings::askFirstTime)
                                                               .Add("askAgain", &RateSettings::askAgain)
                                                               .Add("askNotLike", &RateSettings::askNotLike)
                                                               .Add("maxAskTimes", &RateSettings::maxAskTimes);
  fields.Read(j, settings);
}
