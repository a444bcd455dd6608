#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "core/Singleton.h"
#include "services/ads/AdModels.h"

// The local log of the cross-promotion ads ("AdLog.bytes"): how often each ad was shown and
// clicked, and the UTC second of the last successful bundle poll.
class InAppAdLog : public Singleton<InAppAdLog> {
 public:
  static constexpr const char* filename = "AdLog.bytes";

  // Loads the log (ReloadModel).
  InAppAdLog();

  // Loads "AdLog.bytes"; a missing or unreadable file gives an empty log, written at once.
  void ReloadModel();
  // Saves through the cloud-sync store.
  void Save();

  // The ad's entry, made (unsaved) when missing; null for an ad without a key (no actionLink, or
  // a full-screen ad without adUID). Valid until the next entry is made.
  AdLogModel* LogForAd(const AdConfigModel& ad);
  AdLogModel* LogForAd(const MessageAdConfigModel& ad);

  int64_t lastSuccessfullPollUnixTimestamp() const;
  // Stores the time and saves it locally (the cloud save is not marked changed).
  void setLastSuccessfullPollUnixTimestamp(int64_t unixSeconds);

  const InAppAdsLogModel& model() const { return model_; }

 private:
  AdLogModel* LogForKey(const std::optional<std::string>& key);

  InAppAdsLogModel model_;
  std::map<std::string, size_t> adLogs_;  // link -> index in model_.adLog
};
