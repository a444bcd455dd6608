#pragma once

#include <string>
#include <vector>

#include "core/Singleton.h"

// The Amazon interstitial bridge. This build has no Amazon service: calls are recorded and no
// interstitial is ever ready unless the platform layer says so.
class ZbAmazonAds : public Singleton<ZbAmazonAds> {
 public:
  void loadInterstitial(const std::string& appKey) { loads.push_back(appKey); }
  void showInterstitial() { ++shows; }
  bool isReady() const { return ready; }

  bool ready = false;
  std::vector<std::string> loads;
  int shows = 0;
};
