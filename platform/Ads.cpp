/*
 * Routes interstitial requests to two ad services, checking on each call which are configured,
 * present and ready.
 */
#include "platform/Ads.h"

#include "core/config/ConfigBase.h"
#include "platform/ZbAmazonAds.h"
#include "platform/ZbMoPub.h"

std::string Ads::interstitialAdId() const { return ConfigBase::instance().interstitialAdId; }

void Ads::CreateInterstitial() {
  if (interstitialCreated) return;
  if (auto network = ZbMoPub::instance()) network->createInterstitial(interstitialAdId());
  interstitialCreated = true;
}

void Ads::LoadInterstitial() {
  const ConfigBase& config = ConfigBase::instance();
  if (config.shouldShowAmazonAds()) ZbAmazonAds::instance().loadInterstitial(config.amazonAppKey);
  if (auto network = ZbMoPub::instance()) network->load();
}

bool Ads::isInterstitialReady() const {
  if (auto network = ZbMoPub::instance(); network && network->isReady()) return true;
  return ConfigBase::instance().shouldShowAmazonAds() && ZbAmazonAds::instance().isReady();
}

void Ads::ShowInterstitial() {
  // With nothing ready, this call only starts a load; the caller has to ask again later to show
  // the advert.
  if (!isInterstitialReady()) {
    LoadInterstitial();
    return;
  }
  // Readiness above may have come from the other service alone, so Amazon is checked again before
  // it is chosen.
  if (ConfigBase::instance().shouldShowAmazonAds() && ZbAmazonAds::instance().isReady()) {
    ZbAmazonAds::instance().showInterstitial();
    return;
  }
  if (auto network = ZbMoPub::instance()) network->show();
}
