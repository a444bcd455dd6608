#pragma once

#include <string>

#include "platform/ZbMoPub.h"

// Has no ad network and shows no advert: it logs each call ("Create Interstitial <id>", "Load
// Interstitial", "Show Interstitial") and is always ready.
class LocalMoPub : public ZbMoPub {
 public:
  static constexpr const char* kTypeName = "LocalMoPub";

  void createInterstitial(const std::string& adId) override;
  bool isReady() const override { return true; }
  void load() override;
  void show() override;
};
