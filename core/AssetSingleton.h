#pragma once

#include <memory>
#include <string>

#include "core/AssetInit.h"
#include "core/Singleton.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/Services.h"
#include "engine/TypeName.h"

// The one authored data asset of T, kept in its ServiceSlot (core/Singleton.h): the one put
// there, else the asset loaded by the type's full name ("SettingsUI" from
// "assets/SettingsUI.json") and initialised. An unloaded asset is loaded again (and initialised
// again) on the next call; once the asset is destroyed the getter answers null for the rest of the
// run (until an engine reset). A class X derives from AssetSingleton<X>.
template <class T>
class AssetSingleton : public AssetInit, public ServiceSlot<T> {
 public:
  static std::shared_ptr<T> instance() {
    WatchReset();
    std::shared_ptr<T> asset = engine::Services::Find<T>();
    if (engine::IsAlive(asset)) return asset;
    if (applicationIsQuitting) return nullptr;
    const std::string name = engine::TypeNameOf<T>();
    engine::Log::Info("Loading singleton from " + name);
    asset = engine::Resources::Load<T>(name);
    engine::Services::Put<T>(asset);
    if (asset) asset->Init();
    return asset;
  }

  static inline bool applicationIsQuitting = false;

 protected:
  // Also for an asset loaded by name without the getter: the next engine reset clears the flag.
  void OnDestroy() final {
    WatchReset();
    applicationIsQuitting = true;
  }

 private:
  static void WatchReset() {
    static const bool watching = [] {
      engine::RuntimeHooks::reset().Add([] { applicationIsQuitting = false; });
      return true;
    }();
    (void)watching;
  }
};

// The asset of T that T::LoadInstance() gives, kept in its ServiceSlot: the one put there while
// it is alive, else a new load, put in the slot (a null load is not kept: the next call tries
// again). LoadInstance defaults to the asset named T::kAssetName; a class that sets its asset up
// after the load declares its own (a public static answering std::shared_ptr<T>). Unlike
// AssetSingleton, a destroyed asset is simply loaded again. A class X derives from
// LoadedSingleton<X>.
template <class T>
class LoadedSingleton : public ServiceSlot<T> {
 public:
  static std::shared_ptr<T> instance() {
    if (std::shared_ptr<T> kept = engine::Services::Find<T>(); engine::IsAlive(kept)) return kept;
    std::shared_ptr<T> loaded;
    if constexpr (requires { T::LoadInstance(); }) {
      loaded = T::LoadInstance();
    } else {
      loaded = engine::Resources::Load<T>(T::kAssetName);
    }
    ServiceSlot<T>::SetInstance(loaded);
    return loaded;
  }

 protected:
  LoadedSingleton() = default;
  ~LoadedSingleton() = default;
};
