#pragma once

#include <string>

#include "core/Bridge.h"

// The Amazon interstitial ad service. The backend is chosen at start-up (RegisterPlatformModule).
class ZbAmazonAds : public Bridge<ZbAmazonAds> {
 public:
  virtual ~ZbAmazonAds() = default;

  virtual void loadInterstitial(const std::string& appKey) = 0;
  virtual void showInterstitial() = 0;
  virtual bool isReady() const = 0;
};
