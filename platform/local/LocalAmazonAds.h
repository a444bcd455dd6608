#pragma once

#include <string>
#include <vector>

#include "platform/ZbAmazonAds.h"

// Has no Amazon service and shows no advert: loads and shows are recorded, and an interstitial is
// ready only when `ready` is set.
class LocalAmazonAds : public ZbAmazonAds {
 public:
  void loadInterstitial(const std::string& appKey) override { loads.push_back(appKey); }
  void showInterstitial() override { ++shows; }
  bool isReady() const override { return ready; }

  bool ready = false;
  // The app keys of every load, oldest first.
  std::vector<std::string> loads;
  int shows = 0;
};
