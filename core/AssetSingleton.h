#pragma once

#include <memory>
#include <string>

#include "core/AssetInit.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/TypeName.h"

// The one authored data asset of T, loaded by the type's full name ("SettingsUI" from
// "assets/SettingsUI.json") and initialised. An unloaded asset is loaded again (and initialised
// again) on the next call; once the asset is destroyed the getter answers null for the rest of
// the run. A class X derives from AssetSingleton<X>.
template <class T>
class AssetSingleton : public AssetInit {
 public:
  static std::shared_ptr<T> instance() {
    WatchReset();
    if (engine::IsAlive(instance_)) return instance_;
    if (applicationIsQuitting) return nullptr;
    const std::string name = engine::TypeNameOf<T>();
    engine::Log::Info("Loading singleton from " + name);
    instance_ = engine::Resources::Load<T>(name);
    if (instance_) instance_->Init();
    return instance_;
  }

  static inline std::shared_ptr<T> instance_;
  static inline bool applicationIsQuitting = false;

 protected:
  void OnDestroy() final { applicationIsQuitting = true; }

 private:
  static void WatchReset() {
    static const bool watching = [] {
      engine::RuntimeHooks::reset().Add([] {
        instance_.reset();
        applicationIsQuitting = false;
      });
      return true;
    }();
    (void)watching;
  }
};
