#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/ScriptableObject.h"

namespace engine {

// Thrown by Resources::LoadRequired: an asset the game cannot start without is missing or unreadable.
class MissingAssetError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Authored data assets by name: "<root>/<name>.json", names with folders allowed
// ("TournamentsDefinitions/PlayerDB"). An asset is read into a default-constructed T by
// nlohmann-json's from_json, so keys the file lacks keep the constructor's values. Loaded assets
// are cached by name. Main thread only.
class Resources {
 public:
  // The asset, or null with a logged error when the name is not a plain relative name, the file
  // is missing, is not JSON, has a key of the wrong type, or the name is cached as another type.
  template <class T>
  static std::shared_ptr<T> Load(std::string_view name) {
    static_assert(std::is_base_of_v<ScriptableObject, T>, "assets derive from engine::ScriptableObject");
    auto asset = LoadAsset(name, typeid(T), &Read<T>, &IsA<T>);
    return std::static_pointer_cast<T>(asset);
  }
  // For assets the game cannot run without: as Load, but on failure it logs which asset and
  // where, ends the run as failed (Application::Quit(1)) and throws MissingAssetError.
  template <class T>
  static std::shared_ptr<T> LoadRequired(std::string_view name) {
    auto asset = Load<T>(name);
    if (!asset) ThrowMissing(name);
    return asset;
  }

  // The type of each shipped asset, registered by the module that owns it at start-up (a later
  // registration of a name replaces the earlier one; an engine reset keeps them).
  template <class T>
  static void RegisterAssetType(std::string name) {
    static_assert(std::is_base_of_v<ScriptableObject, T>, "assets derive from engine::ScriptableObject");
    RegisterType(std::move(name),
                 [](std::string_view n) { return std::static_pointer_cast<ScriptableObject>(Load<T>(n)); });
  }
  // The registered asset names, sorted.
  static std::vector<std::string> RegisteredAssetNames();
  // The asset loaded as its registered type; null with a logged error when no type is registered.
  static std::shared_ptr<ScriptableObject> LoadRegistered(std::string_view name);
  // Reads every registered asset that is not loaded yet as its type and drops it again (the cache
  // is left as it was); false when one cannot be read, each such asset logged with its error.
  // The game asks this before its first scene, so a damaged asset stops it at once instead of
  // wherever it is first needed.
  static bool CheckRegistered();

  // Drops the cached asset; it is no longer alive (its OnDestroy is not called). Later loads read
  // the file again.
  static void Unload(std::string_view name);
  // Destroys every cached asset (OnDestroy on each) and empties the cache.
  static void UnloadAll();
  static bool IsLoaded(std::string_view name);
  // While on, a file's parsed contents (or why it could not be parsed) are kept after its first
  // read, by the file its path leads to, links followed; later loads of any name that leads
  // there make a new asset from them without reading the file again. Unload, UnloadAll and a
  // runtime reset keep them; turning it off drops them. For harnesses that reset the runtime
  // over and over on files that do not change meanwhile (fuzz targets); the game never turns
  // it on.
  static void KeepParsedFiles(bool keep);

  // The assets folder: the one set here, else the option --assets-dir (or TT_ASSETS_DIR), else
  // the first "assets" folder found from the executable's folder upward, else "assets".
  // SetRoot("") drops the folder set here.
  static void SetRoot(std::string path);
  static std::string root();
  static std::string PathOf(std::string_view name);
  // A relative name of non-empty parts other than "." and "..", with "/" as the only separator.
  static bool IsValidName(std::string_view name);

 private:
  friend class ScriptableObject;
  using Reader = std::shared_ptr<ScriptableObject> (*)(const nlohmann::json&);
  using TypeCheck = bool (*)(const ScriptableObject&);

  template <class T>
  static std::shared_ptr<ScriptableObject> Read(const nlohmann::json& j) {
    auto asset = std::make_shared<T>();
    j.get_to(*asset);
    return asset;
  }
  template <class T>
  static bool IsA(const ScriptableObject& asset) {
    return dynamic_cast<const T*>(&asset) != nullptr;
  }

  static std::shared_ptr<ScriptableObject> LoadAsset(std::string_view name, const std::type_info& type, Reader read,
                                                     TypeCheck isA);
  [[noreturn]] static void ThrowMissing(std::string_view name);
  static void RegisterType(std::string name, std::function<std::shared_ptr<ScriptableObject>(std::string_view)> load);
  static void Forget(const ScriptableObject& asset);
};

}  // namespace engine
