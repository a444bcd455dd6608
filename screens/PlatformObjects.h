#pragma once

#include <vector>

#include "core/config/ConfigBase.h"
#include "engine/Application.h"
#include "engine/Component.h"

// Shows its object only on some platforms (or everywhere but there), optionally only with one
// social-services provider. Decides once, when created.
class UIPlatformSpecific : public engine::Component {
 public:
  bool everythingExcept = false;
  engine::RuntimePlatform platform = engine::RuntimePlatform::Android;
  std::vector<engine::RuntimePlatform> platforms;
  bool socialProviderSpecific = false;
  ConfigBase::SocialProvider socialProvider = ConfigBase::SocialProvider::GooglePlayServices;

  void Awake() override;
};
