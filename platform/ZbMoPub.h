#pragma once

#include <string>

#include "core/BehaviourSingleton.h"

// The seam of the second interstitial network. No network stands behind it in this build: it
// logs each call and is always ready.
class ZbMoPub : public BehaviourSingletonInit<ZbMoPub> {
 public:
  static constexpr const char* kTypeName = "ZbMoPub";

  virtual void createInterstitial(const std::string& adId);
  virtual bool isReady() const { return true; }
  virtual void load();
  virtual void show();
};
