#pragma once

#include <string>

#include "core/BehaviourSingleton.h"

// The second interstitial ad network, a component on the object named "ZbMoPub" (where the
// network's answers arrive). The backend is chosen at start-up (RegisterPlatformModule).
class ZbMoPub : public BehaviourSingletonInit<ZbMoPub> {
 public:
  static constexpr const char* kTypeName = "ZbMoPub";

  virtual void createInterstitial(const std::string& adId) = 0;
  virtual bool isReady() const = 0;
  virtual void load() = 0;
  virtual void show() = 0;
};
