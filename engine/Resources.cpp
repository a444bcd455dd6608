/*
 * Finds JSON files by asset name, turns them into ScriptableObjects and caches them in the world
 * in force, so that a second load gives the same object. LoadAsset checks the name, then the
 * cache, then the file, and hands the parsed JSON to the caller's reader; ThrowMissing is for
 * callers that can't go on without the asset. The root folder, the parsed files and the registered
 * types belong to the process instead and outlast a world. Destroy and UnloadAll run an asset's
 * OnDestroy, while Unload drops it without.
 */
#include "engine/Resources.h"

#include <cxxabi.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <system_error>
#include <vector>

#include "engine/Application.h"
#include "engine/CommandLine.h"
#include "engine/Log.h"
#include "engine/detail/WorldParts.h"

namespace engine {
namespace {

// The loaded assets of the world in force.
std::map<std::string, std::shared_ptr<ScriptableObject>, std::less<>>& Cache() { return detail::Parts().assets; }

// A file's parsed contents, or why it has none: not found, or not a JSON object (the reason).
struct ParsedFile {
  std::optional<nlohmann::json> contents;
  bool found = false;
  std::string error;
};

// Parsed files kept between loads while keepParsed: the process's, as the asset folder is.
struct ParsedFiles {
  bool keepParsed = false;
  // By the file a path leads to (links followed), while keepParsed.
  std::map<std::string, std::shared_ptr<const ParsedFile>, std::less<>> parsed;
};

ParsedFiles& store() {
  static ParsedFiles s;
  return s;
}

// The folder set by SetRoot: the process's, as the command line's is.
std::optional<std::string>& Root() {
  static std::optional<std::string> root;
  return root;
}

// Reads Linux's link to the running program. On failure the result is empty, which makes
// FindAssetsFolder skip its search and answer with the relative "assets".
std::string ExecutableFolder() {
  std::error_code error;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  return exe.parent_path().string();
}

std::string FindAssetsFolder() {
  std::error_code error;
  std::filesystem::path dir = ExecutableFolder();
  // Climbs from the program's folder: for /a/bin it tries /a/bin/assets, /a/assets, then /assets.
  while (!dir.empty()) {
    auto candidate = dir / "assets";
    if (std::filesystem::is_directory(candidate, error)) return candidate.string();
    // The top folder is its own parent and never becomes empty, so without this the loop would not
    // end.
    if (dir == dir.parent_path()) break;
    dir = dir.parent_path();
  }
  return "assets";
}

std::string TypeName(const std::type_info& type) {
  int status = 0;
  // __cxa_demangle returns memory from malloc, so it has to be released with free, not delete.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                   std::free);
  return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

std::string LastPart(std::string_view name) {
  auto slash = name.rfind('/');
  return std::string(slash == std::string_view::npos ? name : name.substr(slash + 1));
}

std::shared_ptr<const ParsedFile> Parse(const std::string& path) {
  auto file = std::make_shared<ParsedFile>();
  std::ifstream in(path, std::ios::binary);
  if (!in) return file;
  file->found = true;
  std::ostringstream text;
  text << in.rdbuf();
  try {
    auto j = nlohmann::json::parse(text.str());
    // Thrown to be caught just below, so that valid JSON of the wrong kind reports its reason the
    // same way as a syntax error.
    if (!j.is_object()) throw std::runtime_error("the file does not hold a JSON object");
    file->contents = std::move(j);
  } catch (const std::exception& e) {
    file->error = e.what();
  }
  return file;
}

// The file at path parsed, or kept from an earlier read of the same file while keepParsed.
std::shared_ptr<const ParsedFile> ParsedAt(const std::string& path) {
  ParsedFiles& s = store();
  if (!s.keepParsed) return Parse(path);
  std::error_code error;
  // Also accepts a path that does not exist. A link and its target get the same key, so the file
  // is parsed once.
  const std::filesystem::path target = std::filesystem::weakly_canonical(path, error);
  const std::string key = error ? path : target.string();
  if (auto it = s.parsed.find(key); it != s.parsed.end()) return it->second;
  auto file = Parse(path);
  // Missing and unreadable files are kept too: a file added or mended later is not noticed until
  // KeepParsedFiles(false) clears the store.
  s.parsed.emplace(key, file);
  return file;
}

}  // namespace

void ScriptableObject::DestroyNow() {
  if (!alive_) return;
  // Cleared before OnDestroy, so a call back into DestroyNow from there returns at once and
  // OnDestroy runs at most once.
  alive_ = false;
  OnDestroy();
}

void ScriptableObject::Destroy(const std::shared_ptr<ScriptableObject>& asset) {
  if (!asset) return;
  // Keep it alive through OnDestroy even when the cache held the last reference.
  std::shared_ptr<ScriptableObject> keep = asset;
  // Out of the cache first, so that an OnDestroy which loads the same name does not get the dying
  // object.
  Resources::Forget(*keep);
  keep->DestroyNow();
}

bool Resources::IsValidName(std::string_view name) {
  if (name.empty() || name.front() == '/') return false;
  size_t start = 0;
  // The <= lets a trailing slash be seen: for "a/" the second part starts at 2, the size, is empty
  // and is refused. For "a/b" start ends at 4, past the size of 3.
  while (start <= name.size()) {
    size_t end = name.find('/', start);
    if (end == std::string_view::npos) end = name.size();
    std::string_view part = name.substr(start, end - start);
    // A ".." part could lead out of the assets folder.
    if (part.empty() || part == "." || part == "..") return false;
    for (char ch : part) {
      if (ch == '\\' || ch == '\0') return false;
    }
    start = end + 1;
  }
  return true;
}

void Resources::SetRoot(std::string path) {
  if (path.empty()) {
    Root().reset();
  } else {
    Root() = std::move(path);
  }
}

// SetRoot wins over the option or environment variable, and the folder search comes last. The
// answer is worked out on each call, so a change affects the next load.
std::string Resources::root() {
  if (Root()) return *Root();
  if (auto option = CommandLine::Option("assets-dir", "TT_ASSETS_DIR"); option && !option->empty()) return *option;
  return FindAssetsFolder();
}

std::string Resources::PathOf(std::string_view name) {
  return (std::filesystem::path(root()) / (std::string(name) + ".json")).string();
}

bool Resources::IsLoaded(std::string_view name) { return Cache().find(name) != Cache().end(); }

void Resources::KeepParsedFiles(bool keep) {
  store().keepParsed = keep;
  if (!keep) store().parsed.clear();
}

std::shared_ptr<ScriptableObject> Resources::LoadAsset(std::string_view name, const std::type_info& type, Reader read,
                                                       TypeCheck isA) {
  if (!IsValidName(name)) {
    Log::Error("Resources: refused asset name \"" + std::string(name) + "\"");
    return nullptr;
  }
  auto& cache = Cache();
  if (auto it = cache.find(name); it != cache.end()) {
    // One name holds one object, whatever type is asked for; the check keeps a caller from getting
    // an object of another type.
    if (isA(*it->second)) return it->second;
    Log::Error("Resources: asset \"" + std::string(name) + "\" is loaded as another type than " + TypeName(type));
    return nullptr;
  }
  const std::string path = PathOf(name);
  const std::shared_ptr<const ParsedFile> file = ParsedAt(path);
  if (!file->found) {
    Log::Error("Resources: asset \"" + std::string(name) + "\" not found at " + path);
    return nullptr;
  }
  std::shared_ptr<ScriptableObject> asset;
  try {
    // Raises the stored parse error here so that it is logged by the same handler as a failure in
    // the reader.
    if (!file->contents) throw std::runtime_error(file->error);
    asset = read(*file->contents);
  } catch (const std::exception& e) {
    Log::Error("Resources: asset \"" + std::string(name) + "\" in " + path + " could not be read: " + e.what());
    return nullptr;
  }
  // The object carries just the last part of its name, "red" for "cars/red", while the cache key
  // is the full name.
  asset->SetName(LastPart(name));
  cache.emplace(std::string(name), asset);
  return asset;
}

namespace {
std::map<std::string, std::function<std::shared_ptr<ScriptableObject>(std::string_view)>, std::less<>>& AssetTypes() {
  // Built on first use, so types can be registered during static initialization in any order.
  static std::map<std::string, std::function<std::shared_ptr<ScriptableObject>(std::string_view)>, std::less<>> types;
  return types;
}
}  // namespace

void Resources::RegisterType(std::string name,
                             std::function<std::shared_ptr<ScriptableObject>(std::string_view)> load) {
  // Registering a name again replaces its earlier loader.
  AssetTypes()[std::move(name)] = std::move(load);
}

std::vector<std::string> Resources::RegisteredAssetNames() {
  std::vector<std::string> names;
  for (const auto& [name, load] : AssetTypes()) names.push_back(name);
  return names;
}

std::shared_ptr<ScriptableObject> Resources::LoadRegistered(std::string_view name) {
  auto it = AssetTypes().find(name);
  if (it == AssetTypes().end()) {
    Log::Error("Resources: asset \"" + std::string(name) + "\" has no registered type");
    return nullptr;
  }
  return it->second(name);
}

bool Resources::CheckRegistered() {
  bool readable = true;
  for (const auto& [name, load] : AssetTypes()) {
    // A loaded asset has already proved readable, and the Unload below would take it from those
    // using it.
    if (IsLoaded(name)) continue;
    if (load(name) == nullptr) {
      // Goes on after a failure, so one pass tries every registered asset.
      readable = false;
      continue;
    }
    Unload(name);
  }
  return readable;
}

void Resources::ThrowMissing(std::string_view name) {
  std::string message = "Required asset \"" + std::string(name) + "\" is missing or unreadable (" + PathOf(name) +
                        "); the game cannot start without it";
  Log::Error(message);
  // Quit comes before the throw, so the exit code is set even if a caller catches the exception.
  Application::Quit(1);
  throw MissingAssetError(message);
}

void Resources::Unload(std::string_view name) {
  auto& cache = Cache();
  auto it = cache.find(name);
  if (it == cache.end()) return;
  // Holds the object past the erase, which may drop the cache's last reference, because alive_ is
  // still to be written.
  auto asset = it->second;
  cache.erase(it);
  asset->alive_ = false;
}

void Resources::UnloadAll() {
  // Take the cache first: an OnDestroy may load or unload other assets.
  auto cache = std::move(Cache());
  // A moved-from map is not guaranteed to be empty. What an OnDestroy loads below goes into this
  // new cache and stays there.
  Cache().clear();
  for (auto& [name, asset] : cache) asset->DestroyNow();
}

void Resources::Forget(const ScriptableObject& asset) {
  auto& cache = Cache();
  // Searched by address, because the object does not know its full cache key. An asset that is not
  // cached changes nothing.
  for (auto it = cache.begin(); it != cache.end(); ++it) {
    if (it->second.get() == &asset) {
      cache.erase(it);
      return;
    }
  }
}

}  // namespace engine
