#pragma once

#include <string>

#include "core/Singleton.h"

// The interstitial adverts of the two ad services and the banner mark. The Amazon interstitial is
// used when an Amazon app key is configured and it is ready.
class Ads : public Singleton<Ads> {
 public:
  bool interstitialCreated = false;

  // The configured ad unit id of the second network.
  std::string interstitialAdId() const;
  // Creates the second network's interstitial once.
  void CreateInterstitial();
  // Asks both services to load an interstitial.
  void LoadInterstitial();
  bool isInterstitialReady() const;
  // Shows an interstitial when one is ready (the Amazon one first), else starts loading one.
  void ShowInterstitial();
  void createBanner() { adsShown_ = true; }
  // Has no visible effect.
  void hideBanner(bool /*hideBanner*/) {}

  bool adsShown() const { return adsShown_; }
  void adsShown(bool shown) { adsShown_ = shown; }

 private:
  bool adsShown_ = false;
};
