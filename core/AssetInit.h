#pragma once

#include "engine/ScriptableObject.h"

// Base of authored data assets with an Init hook (AssetSingleton calls it after loading).
class AssetInit : public engine::ScriptableObject {
 public:
  virtual void Init() {}
};
