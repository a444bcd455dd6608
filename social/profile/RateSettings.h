#pragma once

#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "core/AssetSingleton.h"
#include "engine/ScriptableObject.h"
#include "save/records/SmallProgressRecords.h"

// When to ask the player to rate the game: counters in "rd.bytes" (through the cloud-sync file
// layer, so they travel with the cloud save) against the asset's thresholds. A missing or
// unreadable file starts from a fresh record, written at the next change.
class RateSettings : public AssetSingleton<RateSettings> {
 public:
  static constexpr const char* kTypeName = "RateSettings";
  static constexpr const char* RateFilename = "rd.bytes";

  struct SettingsBeforeAsk {
    int gamesPlayedBeforeAsk = 5;
    int stagesPassedBeforeAsk = -1;  // every count meets it
    bool ShouldShowRate(const AppRateDAO& model) const;
  };

  std::optional<AppRateDAO> model;
  SettingsBeforeAsk askFirstTime;
  SettingsBeforeAsk askAgain;
  SettingsBeforeAsk askNotLike;
  int maxAskTimes = -1;  // 0 or less: no limit

  void Init() override;
  void ReloadModel();
  void Save();
  bool ShouldShowRate();
  void OnGameStarted();
  void OnStagePassed();
  void OnRateDialogShown();
  void OnUserEnjoying(bool enjoying);
  void OnUserRated();

 private:
  AppRateDAO& Model();
};

void from_json(const nlohmann::json& j, RateSettings& settings);
void from_json(const nlohmann::json& j, RateSettings::SettingsBeforeAsk& settings);
