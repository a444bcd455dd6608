#include "platform/AdBundle.h"

#include "engine/Log.h"
#include "engine/WallClock.h"
#include "platform/ZbSupportMenu.h"

bool AdBundle::isNetworkAvailable() const { return ZbSupportMenu::instance().isNetworkConnected(); }

void AdBundle::TryToRefreshBundle(bool force, AdBundleLoadingListener listener) {
  if (isNetworkAvailable()) {
    const int64_t now = engine::WallClock::UnixSeconds();
    if (force || now - lastPoll_ >= kDefaultSecondsTillPoll) {
      // A poll counts as made whatever its outcome, so a failed one also waits a full interval.
      lastPoll_ = now;
      ++pollCount_;
      engine::Log::Info("Ad bundle polled");
    }
  }
  if (listener) listener();
}
