#include "services/ads/InAppAdLog.h"

#include "save/store/ProtoIO.h"

InAppAdLog::InAppAdLog() { ReloadModel(); }

void InAppAdLog::ReloadModel() {
  std::optional<InAppAdsLogModel> loaded;
  if (!ProtoIO::LoadFromFile(filename, loaded) || !loaded) {
    loaded.emplace();
    ProtoIO::SaveToFile(filename, *loaded);
  }
  model_ = std::move(*loaded);
  adLogs_.clear();
  for (size_t i = 0; i < model_.adLog.size(); ++i) {
    if (model_.adLog[i].adLink) adLogs_.emplace(*model_.adLog[i].adLink, i);  // the first entry wins
  }
}

void InAppAdLog::Save() { ProtoIO::SaveToFileCloudSync(filename, model_); }

AdLogModel* InAppAdLog::LogForKey(const std::optional<std::string>& key) {
  if (!key) return nullptr;
  if (auto found = adLogs_.find(*key); found != adLogs_.end()) return &model_.adLog[found->second];
  AdLogModel entry;
  entry.adLink = *key;
  model_.adLog.push_back(std::move(entry));
  adLogs_.emplace(*key, model_.adLog.size() - 1);
  return &model_.adLog.back();
}

AdLogModel* InAppAdLog::LogForAd(const AdConfigModel& ad) { return LogForKey(ad.actionLink); }

AdLogModel* InAppAdLog::LogForAd(const MessageAdConfigModel& ad) { return LogForKey(ad.adUID); }

int64_t InAppAdLog::lastSuccessfullPollUnixTimestamp() const { return model_.lastSuccessfullsuccessPollUnixTimestamp; }

void InAppAdLog::setLastSuccessfullPollUnixTimestamp(int64_t unixSeconds) {
  model_.lastSuccessfullsuccessPollUnixTimestamp = unixSeconds;
  // A poll is this device's own bookkeeping: it is saved without marking the cloud save changed,
  // which would upload the save after every poll. The counters' saves mark it.
  ProtoIO::SaveToFile(filename, model_);
}
