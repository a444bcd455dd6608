#pragma once

#include <cstdint>
#include <functional>

#include "core/BehaviourSingleton.h"

// The cross-promotion ad bundle, polled from the ad server when its interval has passed. This build
// has no ad server: a poll is recorded and completes at once without a bundle.
class AdBundle : public BehaviourSingleton<AdBundle> {
 public:
  static constexpr const char* kTypeName = "AdBundle";
  // Called when a refresh attempt is over, whatever its outcome.
  using AdBundleLoadingListener = std::function<void()>;

  // Seconds between polls while no bundle names its own interval (12 h).
  static constexpr int64_t kDefaultSecondsTillPoll = 43200;

  // Polls when the network is available and the interval has passed since the last poll, or when
  // forced (still only with a network). The listener hears of the end in every case.
  void TryToRefreshBundle(bool force, AdBundleLoadingListener listener);
  bool isNetworkAvailable() const;

  // Polls made so far and the Unix time of the last one (0 for none).
  int pollCount() const { return pollCount_; }
  int64_t lastPollUnixTimestamp() const { return lastPoll_; }

 private:
  int64_t lastPoll_ = 0;
  int pollCount_ = 0;
};
