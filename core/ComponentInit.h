#pragma once

#include "engine/Component.h"

// Base of scene components that BehaviourSingletonInit initialises when it creates them.
class ComponentInit : public engine::Component {
 public:
  virtual void Init() {}
};
